// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/settings_file.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <system_error>

namespace gestiva {

namespace {

constexpr std::string_view Blanks = " \t\r";
constexpr double LongestPrinterWait_s = 86400;  // a day
constexpr long LongestScrollPace_ms = 1000;
constexpr std::string_view DriveKeyPrefix = "unita-";

std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(Blanks);
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(Blanks);
    return text.substr(first, last - first + 1);
}

// Seconds, a fraction allowed, above 0 and at most a day.
std::optional<std::chrono::milliseconds> secondsValue(const std::string& text) {
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    errno = 0;
    const double seconds = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size() || errno != 0 || !(seconds > 0) || seconds > LongestPrinterWait_s)
        return std::nullopt;
    return std::chrono::milliseconds(std::llround(seconds * 1000.0));
}

// Whole milliseconds, 0 to a second.
std::optional<std::chrono::milliseconds> millisecondsValue(const std::string& text) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos || text.size() > 4)
        return std::nullopt;
    const long value = std::strtol(text.c_str(), nullptr, 10);
    if (value > LongestScrollPace_ms) return std::nullopt;
    return std::chrono::milliseconds(value);
}

// "~/..." is in the home folder.
std::string withHome(std::string_view value, const std::filesystem::path& home) {
    if (!home.empty() && (value == "~" || value.substr(0, 2) == "~/"))
        return (home / std::string(value.substr(value.size() > 1 ? 2 : 1))).string();
    return std::string(value);
}

// A printer setting names a file, a command ("|..."), or a PDF or text
// target ("pdf:FOLDER", "text:FILE"): the home folder is expanded in the
// path part.
std::string printerWithHome(std::string_view value, const std::filesystem::path& home) {
    for (std::string_view prefix : {"pdf:", "text:"})
        if (value.substr(0, prefix.size()) == prefix)
            return std::string(prefix) + withHome(value.substr(prefix.size()), home);
    return withHome(value, home);
}

[[noreturn]] void wrongLine(const std::string& fileName, int line, const std::string& problem) {
    throw SettingsError(fileName + ", riga " + std::to_string(line) + ": " + problem, line);
}

}  // namespace

std::filesystem::path settingsFilePath(const EnvironmentLookup& environment) {
    std::filesystem::path folder;
    if (const std::string config = environment("XDG_CONFIG_HOME"); !config.empty() && config.front() == '/')
        folder = config;
    else if (const std::string home = environment("HOME"); !home.empty())
        folder = std::filesystem::path(home) / ".config";
    else
        return {};
    return folder / "gestiva" / "gestiva.conf";
}

void applySettingsText(Settings& settings, std::string_view text, const std::string& fileName,
                       const std::filesystem::path& home) {
    int lineNumber = 0;
    while (!text.empty()) {
        const auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        ++lineNumber;
        if (const auto comment = line.find('#'); comment != std::string_view::npos) line = line.substr(0, comment);
        line = trimmed(line);
        if (line.empty()) continue;
        const auto equals = line.find('=');
        if (equals == std::string_view::npos) wrongLine(fileName, lineNumber, "manca \"=\": si scrive nome = valore");
        const std::string key(trimmed(line.substr(0, equals)));
        const std::string value(trimmed(line.substr(equals + 1)));
        if (value.empty()) wrongLine(fileName, lineNumber, "manca il valore di \"" + key + "\"");
        if (key == "stampante") {
            settings.printer = printerWithHome(value, home);
        } else if (key == "attesa-stampante") {
            const auto wait = secondsValue(value);
            if (!wait) wrongLine(fileName, lineNumber, "attesa-stampante vuole i secondi (per esempio 30 o 2.5)");
            settings.printerWait = *wait;
        } else if (key == "ritmo-scorrimento") {
            const auto pace = millisecondsValue(value);
            if (!pace) wrongLine(fileName, lineNumber, "ritmo-scorrimento vuole i millesimi di secondo, da 0 a 1000");
            settings.scrollPace = *pace;
        } else if (key.size() == DriveKeyPrefix.size() + 1 &&
                   key.compare(0, DriveKeyPrefix.size(), DriveKeyPrefix) == 0 && key.back() >= 'a' &&
                   key.back() <= 'f') {
            settings.drives[static_cast<std::size_t>(key.back() - 'a')] = withHome(value, home);
        } else {
            wrongLine(fileName, lineNumber,
                      "\"" + key +
                          "\" non e' un'impostazione (stampante, attesa-stampante, unita-a ... unita-f, "
                          "ritmo-scorrimento)");
        }
    }
}

Settings readSettings(const EnvironmentLookup& environment) {
    Settings settings;
    const std::string home = environment("HOME");
    if (const std::filesystem::path file = settingsFilePath(environment); !file.empty()) {
        std::error_code error;
        if (std::filesystem::exists(file, error)) {
            std::ifstream in(file, std::ios::binary);
            if (!std::filesystem::is_regular_file(file, error) || !in.is_open())
                throw SettingsError(file.string() + ": non si riesce a leggere", 0);
            std::ostringstream text;
            text << in.rdbuf();
            applySettingsText(settings, text.str(), file.string(), home);
        }
    }
    if (std::string printer = environment("GESTIVA_PRINTER"); !printer.empty()) settings.printer = std::move(printer);
    // A wait that is not wholly a number of seconds above 0 ("abc", "0",
    // "-1", "5x") is refused as a wrong line of the file is.
    if (const std::string text = environment("GESTIVA_PRINTER_TIMEOUT"); !text.empty()) {
        const auto wait = secondsValue(text);
        if (!wait)
            throw SettingsError(
                "GESTIVA_PRINTER_TIMEOUT = \"" + text + "\": attesa-stampante vuole i secondi (per esempio 30 o 2.5)",
                0);
        settings.printerWait = *wait;
    }
    for (std::size_t i = 0; i < settings.drives.size(); ++i) {
        const std::string variable = std::string("GESTIVA_DRIVE_") + static_cast<char>('A' + i);
        if (std::string folder = environment(variable.c_str()); !folder.empty()) settings.drives[i] = folder;
    }
    return settings;
}

}  // namespace gestiva
