// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/settings_file.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <system_error>

#include "platform/failure_text.h"

namespace gestiva {

namespace {

// Builds the run's settings from defaults, the settings file and the environment, and writes the
// help and first-run texts from the same key table. readSettings locates the file and passes its
// text to applySettingsText, which looks up each name with keyNamed and gives the value to that
// key's read function. The environment goes through the same read functions afterwards, so its
// values replace those of the file. A value that a reader refuses ends as a SettingsError. The
// index passed to a reader is the letter's place in the family, so names(), variableOf() and the
// drives array must keep the same order.
constexpr std::string_view Blanks = " \t\r";
constexpr double LongestPrinterWait_s = 86400;  // a day
constexpr long LongestScrollPace_ms = 1000;

std::string_view trimmed(std::string_view text) {
    // When a first non-blank exists a last one does too, so the second search needs no check. A
    // text of blanks alone gives an empty view.
    const auto first = text.find_first_not_of(Blanks);
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(Blanks);
    return text.substr(first, last - first + 1);
}

// Seconds, a fraction allowed, above 0 and at most a day.
std::optional<std::chrono::milliseconds> secondsValue(const std::string& text) {
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it on success, so an old value would
    // refuse a good number.
    errno = 0;
    const double seconds = std::strtod(text.c_str(), &end);
    // The end pointer must reach the end of the text, so "30s" is refused. Writing the test as
    // !(seconds > 0) also catches NaN, for which each comparison is false; infinity fails the
    // upper limit.
    if (end != text.c_str() + text.size() || errno != 0 || !(seconds > 0) || seconds > LongestPrinterWait_s)
        return std::nullopt;
    // Rounded to the nearest millisecond: "2.5" becomes 2500.
    return std::chrono::milliseconds(std::llround(seconds * 1000.0));
}

// Whole milliseconds, 0 to a second.
std::optional<std::chrono::milliseconds> millisecondsValue(const std::string& text) {
    // Digits alone means that a sign, a blank or a fraction is refused before strtol sees it. Four
    // characters are enough for "1000" and keep the number far from overflow; "00005" is refused
    // for its length.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos || text.size() > 4)
        return std::nullopt;
    const long value = std::strtol(text.c_str(), nullptr, 10);
    // Four digits still allow 1001 to 9999, which are stopped here.
    if (value > LongestScrollPace_ms) return std::nullopt;
    return std::chrono::milliseconds(value);
}

// "~/..." is in the home folder.
std::string withHome(std::string_view value, const std::filesystem::path& home) {
    // With home "/home/u", "~/stampe" drops two characters and becomes "/home/u/stampe"; a bare
    // "~" drops one. "~other/x" stays as written, and so does any value when home is empty, which
    // is how the environment's values pass through unchanged.
    if (!home.empty() && (value == "~" || value.substr(0, 2) == "~/"))
        return (home / std::string(value.substr(value.size() > 1 ? 2 : 1))).string();
    return std::string(value);
}

// A printer setting names a file, a command ("|..."), or a PDF or text
// target ("pdf:FOLDER", "text:FILE"): the home folder is expanded in the
// path part.
std::string printerWithHome(std::string_view value, const std::filesystem::path& home) {
    // The prefix is set aside so that the "~" behind it comes first: "pdf:~/stampe" expands to
    // "pdf:" plus the home path. Commands such as "|lp" or "pdf|lp" match neither prefix and come
    // back from withHome unchanged.
    for (std::string_view prefix : {"pdf:", "text:"})
        if (value.substr(0, prefix.size()) == prefix)
            return std::string(prefix) + withHome(value.substr(prefix.size()), home);
    return withHome(value, home);
}

// Being noreturn matters to applySettingsText, which uses the key pointer right after the null
// check that calls this.
[[noreturn]] void wrongLine(const std::string& fileName, int line, const std::string& problem) {
    throw SettingsError(fileName + ", riga " + std::to_string(line) + ": " + problem, line);
}

// A key's names, or its environment variables, as the messages and the
// help tell them: the one name, or a family's first and last ("unita-a ...
// unita-f").
std::string nameSpan(const SettingKey& key) {
    // There is at least one name, since a key without a family returns its own, so front() and
    // back() are valid.
    const std::vector<std::string> names = key.names();
    return names.size() == 1 ? names.front() : names.front() + " ... " + names.back();
}
// A key without a variable gives an empty text here; the callers skip such keys first, or their
// lists would hold an empty entry.
std::string variableSpan(const SettingKey& key) {
    const std::size_t count = key.names().size();
    return count == 1 ? key.variableOf(0) : key.variableOf(0) + " ... " + key.variableOf(count - 1);
}

// The names of every key, for the message about a key that is not one of
// them.
std::string keyList() {
    std::string list;
    for (const SettingKey& key : settingKeys()) {
        if (!list.empty()) list += ", ";
        list += nameSpan(key);
    }
    return list;
}

// The key called `name` and the place of the name in its family.
const SettingKey* keyNamed(const std::string& name, std::size_t& index) {
    // Names are compared exactly, capitals included. `index` is written on a match alone, so it
    // keeps the caller's value when the result is null.
    for (const SettingKey& key : settingKeys()) {
        const std::vector<std::string> names = key.names();
        for (std::size_t i = 0; i < names.size(); ++i)
            if (names[i] == name) {
                index = i;
                return &key;
            }
    }
    return nullptr;
}

}  // namespace

std::filesystem::path settingsFilePath(const EnvironmentLookup& environment) {
    std::filesystem::path folder;
    // A relative XDG_CONFIG_HOME counts as unset and falls through to HOME. The empty path
    // returned when neither helps makes readSettings skip the file.
    if (const std::string config = environment("XDG_CONFIG_HOME"); !config.empty() && config.front() == '/')
        folder = config;
    else if (const std::string home = environment("HOME"); !home.empty())
        folder = std::filesystem::path(home) / ".config";
    else
        return {};
    return folder / "gestiva" / "gestiva.conf";
}

std::vector<std::string> SettingKey::names() const {
    if (family.empty()) return {std::string(name)};
    std::vector<std::string> out;
    for (char letter : family) out.push_back(std::string(name) + letter);
    return out;
}

// `i` must be below names().size(), because it indexes the family letters unchecked. The letters
// must be lowercase: for i = 2 in "abcdef", 'c' becomes 'C' and the result is "GESTIVA_DRIVE_C".
std::string SettingKey::variableOf(std::size_t i) const {
    if (variable.empty()) return {};
    if (family.empty()) return std::string(variable);
    const char letter = family[i];
    return std::string(variable) + static_cast<char>(letter - 'a' + 'A');
}

const std::vector<SettingKey>& settingKeys() {
    // Built on the first call and kept for the life of the program, so references and pointers to
    // its keys stay valid. An empty example marks the key that firstRunSettingsText writes as a
    // live line; an empty problem text goes with a reader that accepts each value.
    static const std::vector<SettingKey> keys{
        {"stampante", "GESTIVA_PRINTER", "", "...",
         "dove va la stampa: un file (la stampa si aggiunge in coda), \"|comando\" (per esempio \"|lp -o raw\"), "
         "\"pdf:CARTELLA\" (un file PDF per stampa), \"pdf:FILE.pdf\", \"pdf|comando\" (per esempio "
         "\"pdf|lp\") o \"text:FILE\" (testo UTF-8); se manca, il file LPT1.PRN nella cartella corrente",
         "", "",
         [](Settings& s, std::size_t, const std::string& value, const std::filesystem::path& home) {
             s.printer = printerWithHome(value, home);
             return true;
         }},
        {"attesa-stampante", "GESTIVA_PRINTER_TIMEOUT", "", "30", "i secondi di attesa di un comando di stampa",
         "attesa-stampante vuole i secondi (per esempio 30 o 2.5)", "30",
         [](Settings& s, std::size_t, const std::string& value, const std::filesystem::path&) {
             const auto wait = secondsValue(value);
             // Written only after a successful parse, so a refused value leaves the previous wait
             // in place.
             if (wait) s.printerWait = *wait;
             return wait.has_value();
         }},
        {"unita-", "GESTIVA_DRIVE_", "abcdef", "CARTELLA",
         "la cartella che fa da drive A: ... F: quando il programma chiede un drive; se manca, il drive non c'e'", "",
         "/media/chiavetta",
         [](Settings& s, std::size_t i, const std::string& value, const std::filesystem::path& home) {
             // No bounds check: the family's six letters match the six elements of drives, and a
             // longer family would need a larger array.
             s.drives[i] = withHome(value, home);
             return true;
         }},
        {"ritmo-scorrimento", "", "", "5", "i millesimi di secondo per riga che scorre (0: nessuna attesa)",
         "ritmo-scorrimento vuole i millesimi di secondo, da 0 a 1000", "5",
         [](Settings& s, std::size_t, const std::string& value, const std::filesystem::path&) {
             const auto pace = millisecondsValue(value);
             // Tests whether there is a value, not whether it is above zero, since 0 is a valid
             // pace.
             if (pace) s.scrollPace = *pace;
             return pace.has_value();
         }},
    };
    return keys;
}

std::string firstRunSettingsText(const std::string& printer) {
    std::string variables;
    for (const SettingKey& key : settingKeys()) {
        if (key.variable.empty()) continue;
        if (!variables.empty()) variables += ", ";
        variables += variableSpan(key);
    }
    std::string out;
    const std::string head =
        "Impostazioni di GESTIVA' (man 5 gestiva). Una riga \"nome = valore\"; \"#\" apre "
        "un commento. Le variabili d'ambiente " +
        variables + " valgono sopra questo file.";
    // The "# " comes on top of the 74 columns asked for, and it must open each row, or the wrapped
    // text would be read as settings.
    for (const std::string& row : wrappedAtBlanks(head, 74)) out += "# " + row + "\n";
    for (const SettingKey& key : settingKeys()) {
        out += "\n";
        for (const std::string& row : wrappedAtBlanks(key.help, 74)) out += "# " + row + "\n";
        // A family is shown by its first name alone, as in "# unita-a = /media/chiavetta".
        const std::string name = key.names().front();
        if (!key.example.empty()) out += "# ";
        out += name;
        out += " = ";
        out += key.example.empty() ? printer : std::string(key.example);
        out += "\n";
    }
    return out;
}

std::string settingsHelpLines() {
    constexpr std::size_t HelpColumn = 23;
    std::string out;
    std::string variables;
    for (const SettingKey& key : settingKeys()) {
        const std::vector<std::string> names = key.names();
        std::string head = "  " + names.front() + " = " + std::string(key.value);
        if (names.size() > 1) head += " ... " + names.back() + " = " + std::string(key.value);
        const std::vector<std::string> rows = wrappedAtBlanks(key.help, 80 - static_cast<int>(HelpColumn));
        std::size_t first = 0;
        // Leaves at least two blanks between head and help. "  stampante = ..." is 17 characters
        // and gets 6 blanks; "  attesa-stampante = 30" is 23, so its help starts on the next row.
        if (head.size() + 1 < HelpColumn) {
            out += head + std::string(HelpColumn - head.size(), ' ') + rows.front() + "\n";
            first = 1;
        } else {
            out += head + "\n";
        }
        // Starts at 1 when the first help row already stands beside the head, and at 0 when the
        // head has a row to itself.
        for (std::size_t i = first; i < rows.size(); ++i) out += std::string(HelpColumn, ' ') + rows[i] + "\n";
        if (key.variable.empty()) continue;
        if (!variables.empty()) variables += ", ";
        variables += variableSpan(key) + " (" + nameSpan(key) + ")";
    }
    for (const std::string& row :
         wrappedAtBlanks("Le variabili d'ambiente valgono sopra il file: " + variables + ".", 80))
        out += row + "\n";
    return out;
}

void applySettingsText(Settings& settings, std::string_view text, const std::string& fileName,
                       const std::filesystem::path& home) {
    // Keyed by the full name, so "unita-a" and "unita-b" do not clash. emplace keeps the first
    // entry on a repeat, which lets the message name both lines.
    std::map<std::string, int> seen;  // the line each key was set on
    int lineNumber = 0;
    while (!text.empty()) {
        const auto end = text.find('\n');
        // Without a newline `end` is npos and substr takes the rest, so a last line without a line
        // end is still read.
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        ++lineNumber;
        // The cut comes before the split at "=", so a "#" ends the line even inside a value.
        if (const auto comment = line.find('#'); comment != std::string_view::npos) line = line.substr(0, comment);
        line = trimmed(line);
        if (line.empty()) continue;
        // The first "=" splits the line; later ones belong to the value, as in "stampante = |lp -o
        // a=b".
        const auto equals = line.find('=');
        if (equals == std::string_view::npos) wrongLine(fileName, lineNumber, "manca \"=\": si scrive nome = valore");
        const std::string name(trimmed(line.substr(0, equals)));
        const std::string value(trimmed(line.substr(equals + 1)));
        if (value.empty()) wrongLine(fileName, lineNumber, "manca il valore di \"" + name + "\"");
        std::size_t index = 0;
        const SettingKey* key = keyNamed(name, index);
        if (key == nullptr)
            wrongLine(fileName, lineNumber, "\"" + name + "\" non e' un'impostazione (" + keyList() + ")");
        // A key set twice: which line holds is not for the reader to guess.
        if (const auto [at, fresh] = seen.emplace(name, lineNumber); !fresh)
            wrongLine(fileName, lineNumber,
                      "\"" + name + "\" c'e' gia' alla riga " + std::to_string(at->second) + " (righe " +
                          std::to_string(at->second) + " e " + std::to_string(lineNumber) + ")");
        // Values are stored line by line, so a throw leaves the earlier lines applied.
        // readSettings works on a local Settings, which is lost with the exception.
        if (!key->read(settings, index, value, home)) wrongLine(fileName, lineNumber, std::string(key->problem));
    }
}

Settings readSettings(const EnvironmentLookup& environment) {
    Settings settings;
    const std::string home = environment("HOME");
    if (const std::filesystem::path file = settingsFilePath(environment); !file.empty()) {
        std::error_code error;
        if (std::filesystem::exists(file, error)) {
            std::ifstream in(file, std::ios::binary);
            // The file type is checked as well because opening a directory for reading can succeed
            // on some platforms.
            if (!std::filesystem::is_regular_file(file, error) || !in.is_open())
                throw SettingsError(file.string() + ": non si riesce a leggere", 0);
            std::ostringstream text;
            text << in.rdbuf();
            applySettingsText(settings, text.str(), file.string(), home);
        }
    }
    // The environment over the file, its values taken as they stand ("~"
    // is the shell's to expand); a value that cannot be used ("abc", "0"
    // or "-1" seconds) is refused as a wrong line of the file is.
    for (const SettingKey& key : settingKeys()) {
        for (std::size_t i = 0; i < key.names().size(); ++i) {
            const std::string variable = key.variableOf(i);
            if (variable.empty()) continue;
            const std::string value = environment(variable.c_str());
            // An empty variable counts as unset, so it cannot blank out a value from the file.
            if (value.empty()) continue;
            // The empty home makes withHome return the value untouched.
            if (!key.read(settings, i, value, {})) {
                std::string message = variable;
                message += " = \"" + value + "\": ";
                message += key.problem;
                throw SettingsError(message, 0);
            }
        }
    }
    return settings;
}

}  // namespace gestiva
