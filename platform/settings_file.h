// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The user's settings: the file gestiva.conf in the user's configuration
// folder ($XDG_CONFIG_HOME/gestiva, or ~/.config/gestiva), one
// "nome = valore" a line, "#" starting a comment, and the environment
// variables that override it (GESTIVA_PRINTER, GESTIVA_PRINTER_TIMEOUT,
// GESTIVA_DRIVE_A ... GESTIVA_DRIVE_F). Neither is needed: without them
// the printer is the file LPT1.PRN in the current folder and no drive
// letter is available.

#include <array>
#include <chrono>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace gestiva {

struct Settings {
    // Where printed reports go (a GESTIVA_PRINTER value); empty: the file
    // LPT1.PRN in the current folder.
    std::string printer;
    // How long a printer command may go without taking bytes.
    std::chrono::milliseconds printerWait{std::chrono::seconds(30)};
    // The folders of drives A: to F:; empty: no such drive.
    std::array<std::filesystem::path, 6> drives{};
    // How long each row that scrolls stays on the terminal before the next.
    std::chrono::milliseconds scrollPace{5};
};

// A line of the settings file that cannot be used: `what()` names the
// file, the line number and what is wrong with it (in Italian).
struct SettingsError : std::runtime_error {
    SettingsError(const std::string& message, int line) : std::runtime_error(message), lineNumber(line) {}
    int lineNumber;
};

// One key of the settings file, as the one table of them (settingKeys)
// declares it: the reader, its messages, --help and the file that the
// first run writes all come from it. A key of a family (the drives
// "unita-a" ... "unita-f") stands for one key per letter.
struct SettingKey {
    std::string_view name;      // "stampante"; a family's prefix ("unita-")
    std::string_view variable;  // the environment variable over it; a family's prefix; empty: none
    std::string_view family;    // the letters of a family ("abcdef"); empty for a single key
    std::string_view value;     // how its value is written, for --help ("30", "CARTELLA")
    std::string_view help;      // one line saying what it does, and its default
    std::string_view problem;   // what is wrong with a value that cannot be used
    std::string_view example;   // a value for the file the first run writes, shown in a comment
    // Puts the value into `settings` (`index`: the letter's place in the
    // family); false when the value cannot be used.
    // A value may begin with "~/" for the home folder (`home`; none for
    // the environment's values).
    bool (*read)(Settings& settings, std::size_t index, const std::string& value, const std::filesystem::path& home);

    // The key's names: itself, or one for each letter of its family.
    std::vector<std::string> names() const;
    // The environment variable of name `i` of names(), or "".
    std::string variableOf(std::size_t i) const;
};

// Every key of the settings file, in the order --help tells them.
const std::vector<SettingKey>& settingKeys();

// The settings file the first run writes (scripts/first_run.sh): a line
// of help for each key, then the key itself, printing to `printer`; the
// other keys as examples in comments.
std::string firstRunSettingsText(const std::string& printer);

// The settings lines of --help: each key with its value and its help line,
// then the environment variables over them.
std::string settingsHelpLines();

// Reads an environment variable; empty when it is not set.
using EnvironmentLookup = std::function<std::string(const char* name)>;

// $XDG_CONFIG_HOME/gestiva/gestiva.conf, or ~/.config/gestiva/gestiva.conf
// when XDG_CONFIG_HOME is unset or not an absolute path; empty without a
// home folder either.
std::filesystem::path settingsFilePath(const EnvironmentLookup& environment);

// Applies the text of a settings file to `settings`. Throws SettingsError
// for the first line that is not a comment, a blank line or a known
// setting with a usable value; `fileName` is named in the message.
// A value may begin with "~/" for the home folder (`home`).
void applySettingsText(Settings& settings, std::string_view text, const std::string& fileName,
                       const std::filesystem::path& home);

// The settings of this run: the defaults, the settings file when there is
// one, then the environment variables over them. Throws SettingsError for
// a wrong line of the file (and, line 0, for a file that exists but cannot
// be read or a GESTIVA_PRINTER_TIMEOUT that is not a number of seconds).
Settings readSettings(const EnvironmentLookup& environment);

}  // namespace gestiva
