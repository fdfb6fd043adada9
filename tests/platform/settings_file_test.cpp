// SPDX-License-Identifier: GPL-3.0-or-later
// The settings file gestiva.conf and the environment variables over it.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "platform/settings_file.h"

namespace gestiva {
namespace {

using namespace std::chrono_literals;

// Checks how settings come together: applySettingsText lays the lines of a text over a Settings
// object that starts with the defaults, and readSettings finds gestiva.conf, reads it and puts the
// environment variables on top. A wrong line or value is thrown as SettingsError, with the line
// number when it comes from a text. The tests go from text alone, through this helper with a fixed
// home folder, to a real file in a temporary folder with a map as the environment. The last ones
// hold the table from settingKeys against the README, the manual page, the help text and the first
// run's file.
Settings fromText(const std::string& text) {
    Settings settings;
    applySettingsText(settings, text, "gestiva.conf", "/home/anna");
    return settings;
}

TEST(SettingsFile, EachKeySetsItsSetting) {
    // The lines differ in form on purpose: with and without spaces around "=", indented, with a
    // comment after the value, and one ending in "\r\n". None of this may end up in a value.
    const Settings settings = fromText(
        "# stampa in PDF\n"
        "stampante = pdf:~/gestiva/stampe\n"
        "  attesa-stampante=2.5   # secondi\n"
        "\n"
        "unita-a = /media/chiavetta\n"
        "unita-f = ~/archivio\r\n"
        "ritmo-scorrimento = 0\n");
    // "~" becomes the home folder given to the reader, also when it follows a "pdf:" prefix.
    EXPECT_EQ(settings.printer, "pdf:/home/anna/gestiva/stampe");
    // The file gives seconds and the setting holds milliseconds: 2.5 becomes 2500.
    EXPECT_EQ(settings.printerWait, 2500ms);
    EXPECT_EQ(settings.drives[0], "/media/chiavetta");
    // A drive's place is its letter counted from a, so unita-f is number 5; the loop below sees
    // that 1 to 4 stay unset.
    EXPECT_EQ(settings.drives[5], "/home/anna/archivio");
    for (std::size_t i = 1; i < 5; ++i) EXPECT_TRUE(settings.drives[i].empty()) << i;
    EXPECT_EQ(settings.scrollPace, 0ms);
}

TEST(SettingsFile, WithoutAFileTheDefaultsHold) {
    const Settings settings = fromText("# niente\n\n   \n");
    EXPECT_EQ(settings.printer, "");  // LPT1.PRN in the current folder
    EXPECT_EQ(settings.printerWait, 30s);
    EXPECT_EQ(settings.scrollPace, 5ms);
    for (const auto& drive : settings.drives) EXPECT_TRUE(drive.empty());
}

TEST(SettingsFile, PrinterValuesKeepTheirForm) {
    // What follows "|" is a command and is kept as written, spaces included.
    EXPECT_EQ(fromText("stampante = |lp -o raw\n").printer, "|lp -o raw");
    EXPECT_EQ(fromText("stampante = pdf|lp\n").printer, "pdf|lp");
    EXPECT_EQ(fromText("stampante = text:~/stampa.txt\n").printer, "text:/home/anna/stampa.txt");
    EXPECT_EQ(fromText("stampante = ~/LPT1.PRN\n").printer, "/home/anna/LPT1.PRN");
}

// One text the reader must refuse, with the line it must blame and a piece of the message it must
// give.
struct WrongLine {
    const char* text;
    int line;
    const char* said;  // part of the message
};

TEST(SettingsFile, AWrongLineIsToldWithItsNumber) {
    // The two number settings have different rules: the printer wait takes fractions such as 2.5
    // but not 0, while the scroll pace takes 0 but neither 2.5 nor a value as large as 5000. Keys
    // are matched with their case, so "Stampante" is unknown.
    const WrongLine cases[] = {
        {"stampante = x\nstampa = y\n", 2, "\"stampa\" non e' un'impostazione"},
        {"# commento\n\nunita-g = /tmp\n", 3, "\"unita-g\" non e' un'impostazione"},
        {"stampante pdf:\n", 1, "manca \"=\""},
        {"stampante =\n", 1, "manca il valore di \"stampante\""},
        {"attesa-stampante = mezzo\n", 1, "attesa-stampante vuole i secondi"},
        {"attesa-stampante = 0\n", 1, "attesa-stampante vuole i secondi"},
        {"ritmo-scorrimento = 2.5\n", 1, "ritmo-scorrimento vuole i millesimi"},
        {"ritmo-scorrimento = 5000\n", 1, "ritmo-scorrimento vuole i millesimi"},
        {"Stampante = x\n", 1, "\"Stampante\" non e' un'impostazione"},
        // A key set twice: both lines named.
        {"stampante = x\n# altro\nstampante = y\n", 3, "\"stampante\" c'e' gia' alla riga 1 (righe 1 e 3)"},
        {"unita-a = /a\nunita-b = /b\nunita-a = /c\n", 3, "\"unita-a\" c'e' gia' alla riga 1 (righe 1 e 3)"},
    };
    for (const WrongLine& c : cases) {
        try {
            fromText(c.text);
            // Reached only when the reader accepted the text, since a refusal jumps to the catch.
            ADD_FAILURE() << "taken: " << c.text;
        } catch (const SettingsError& e) {
            EXPECT_EQ(e.lineNumber, c.line) << c.text;
            const std::string message = e.what();
            EXPECT_NE(message.find("gestiva.conf, riga " + std::to_string(c.line) + ": "), std::string::npos)
                << message;
            EXPECT_NE(message.find(c.said), std::string::npos) << message;
        }
    }
}

// Gives each test a configuration folder on disk and a map in place of the process environment, so
// the user's own variables and files play no part.
class SettingsOnDisk : public ::testing::Test {
protected:
    void SetUp() override {
        // The running test's name is part of the folder's name, so two tests of this fixture do
        // not meet in one folder.
        root_ = std::filesystem::temp_directory_path() /
                ("gestiva-settings-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // The same name can come back in a later run, and a gestiva.conf left from an earlier one
        // would spoil the tests that expect none.
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ / "config" / "gestiva");
        variables_["HOME"] = (root_ / "home").string();
        variables_["XDG_CONFIG_HOME"] = (root_ / "config").string();
    }
    void TearDown() override { std::filesystem::remove_all(root_); }
    void writeConf(const std::string& text) { std::ofstream(root_ / "config" / "gestiva" / "gestiva.conf") << text; }
    // Builds the settings from scratch at each call, so a test can change variables_ or the file
    // and read again. A variable that is not in the map is given as an empty string, which counts
    // as not set.
    Settings read() const {
        return readSettings([this](const char* name) {
            auto it = variables_.find(name);
            return it == variables_.end() ? std::string{} : it->second;
        });
    }

    std::filesystem::path root_;
    std::map<std::string, std::string> variables_;
};

TEST_F(SettingsOnDisk, TheFileIsFoundInTheConfigurationFolder) {
    EXPECT_EQ(settingsFilePath([this](const char* n) { return variables_.count(n) ? variables_.at(n) : ""; }),
              root_ / "config" / "gestiva" / "gestiva.conf");
    // Without XDG_CONFIG_HOME the path falls back to .config under HOME.
    variables_.erase("XDG_CONFIG_HOME");
    EXPECT_EQ(settingsFilePath([this](const char* n) { return variables_.count(n) ? variables_.at(n) : ""; }),
              root_ / "home" / ".config" / "gestiva" / "gestiva.conf");
}

TEST_F(SettingsOnDisk, TheEnvironmentOverridesTheFile) {
    writeConf("stampante = text:/tmp/a.txt\nattesa-stampante = 5\nunita-a = /mnt/a\nunita-b = /mnt/b\n");
    Settings settings = read();
    EXPECT_EQ(settings.printer, "text:/tmp/a.txt");
    EXPECT_EQ(settings.printerWait, 5s);
    EXPECT_EQ(settings.drives[1], "/mnt/b");

    variables_["GESTIVA_PRINTER"] = "pdf:/tmp";
    // The variable is in seconds like the key in the file: 0.4 becomes 400 ms and replaces the
    // file's 5 s.
    variables_["GESTIVA_PRINTER_TIMEOUT"] = "0.4";
    variables_["GESTIVA_DRIVE_A"] = "/media/usb";
    variables_["GESTIVA_DRIVE_C"] = "/srv/c";
    settings = read();
    EXPECT_EQ(settings.printer, "pdf:/tmp");
    EXPECT_EQ(settings.printerWait, 400ms);
    EXPECT_EQ(settings.drives[0], "/media/usb");
    EXPECT_EQ(settings.drives[1], "/mnt/b");  // not overridden
    // Drive C is not in the file at all: a variable can set a drive by itself.
    EXPECT_EQ(settings.drives[2], "/srv/c");
}

TEST_F(SettingsOnDisk, AMissingFileIsNoFailureButAWrongOneIs) {
    // The fixture has made the folder but no gestiva.conf in it, so this reading falls back on the
    // defaults.
    EXPECT_EQ(read().printer, "");
    writeConf("stampante = x\nunita-z = /\n");
    try {
        read();
        ADD_FAILURE() << "the wrong line was taken";
    } catch (const SettingsError& e) {
        EXPECT_EQ(e.lineNumber, 2);
        // Here the message carries the file's whole path, where the tests on plain text see the
        // bare name they passed in.
        EXPECT_NE(std::string(e.what()).find((root_ / "config" / "gestiva" / "gestiva.conf").string() + ", riga 2"),
                  std::string::npos)
            << e.what();
    }
}

TEST(SettingsFile, UnknownKeyListsEveryKeyOfTheTable) {
    try {
        fromText("stampa = x\n");
        ADD_FAILURE() << "taken";
    } catch (const SettingsError& e) {
        // The six drive keys are listed as a family, by the first and the last.
        EXPECT_NE(std::string(e.what()).find("(stampante, attesa-stampante, unita-a ... unita-f, ritmo-scorrimento)"),
                  std::string::npos)
            << e.what();
    }
}

TEST(SettingsFile, PrinterWaitFromTheEnvironmentMustBeSeconds) {
    // Covers a word, zero, a negative number, and a number with something after it, which must not
    // be taken as 5.
    for (const std::string value : {"abc", "0", "-1", "5x"}) {
        SCOPED_TRACE(value);
        try {
            // Each other variable is answered with an empty string, so the bad value is the only
            // thing to complain of. The message then names the variable, having no line to point
            // to.
            readSettings([&](const char* n) { return std::string(n) == "GESTIVA_PRINTER_TIMEOUT" ? value : ""; });
            ADD_FAILURE() << "taken";
        } catch (const SettingsError& e) {
            EXPECT_EQ(std::string(e.what()), "GESTIVA_PRINTER_TIMEOUT = \"" + value +
                                                 "\": attesa-stampante vuole i secondi (per esempio 30 o 2.5)");
        }
    }
    const Settings taken =
        readSettings([](const char* n) { return std::string(n) == "GESTIVA_PRINTER_TIMEOUT" ? "2.5" : ""; });
    EXPECT_EQ(taken.printerWait, std::chrono::milliseconds(2500));
}

// Reads a file of the source tree. One that cannot be opened gives an empty string, which is why
// the caller checks for that before searching in it.
std::string sourceFile(const std::string& name) {
    std::ifstream in(std::string(GESTIVA_SOURCE_DIR) + "/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Each key of the table, and its environment variable, is named by the
// README (in backticks) and by man 5 gestiva (its "-" written "\-"), and
// --help tells it.
TEST(SettingsFile, TheTableIsTheOneTheDocumentsAndHelpName) {
    const std::string readme = sourceFile("README.md");
    const std::string man = sourceFile("man/gestiva.5");
    ASSERT_FALSE(readme.empty());
    ASSERT_FALSE(man.empty());
    const std::string help = settingsHelpLines();
    auto manForm = [](std::string name) {
        // The search goes on two characters further, past the "\-" just put in; from any earlier
        // it would find the same "-" again and never end. "unita-a" becomes "unita\-a".
        for (std::size_t at = name.find('-'); at != std::string::npos; at = name.find('-', at + 2))
            name.replace(at, 1, "\\-");
        return name;
    };
    // With an empty table the loop below would check nothing and the test would pass.
    ASSERT_FALSE(settingKeys().empty());
    for (const SettingKey& key : settingKeys()) {
        const std::vector<std::string> names = key.names();
        for (std::size_t i = 0; i < names.size(); ++i) {
            SCOPED_TRACE(names[i]);
            // A family is named by its first and last members.
            if (i != 0 && i + 1 != names.size()) continue;
            EXPECT_NE(readme.find("`" + names[i] + "`"), std::string::npos);
            EXPECT_NE(man.find(manForm(names[i])), std::string::npos);
            EXPECT_NE(help.find(names[i] + " = "), std::string::npos) << help;
            const std::string variable = key.variableOf(i);
            // A key may have no variable; then there is nothing more to look for under this name.
            if (variable.empty()) continue;
            EXPECT_NE(readme.find("`" + variable + "`"), std::string::npos);
            EXPECT_NE(man.find(variable), std::string::npos);
            EXPECT_NE(help.find(variable), std::string::npos) << help;
        }
        // Only the first 20 characters are looked for, so the help text is free to lay out the
        // rest of the sentence in its own way.
        EXPECT_NE(help.find(std::string(key.help.substr(0, 20))), std::string::npos) << help;
    }
}

TEST(SettingsFile, TheFirstRunsFileReadsBackAsItsPrinterAndTheDefaults) {
    const std::string text = firstRunSettingsText("pdf:/home/anna/gestiva/stampe");
    Settings settings;
    applySettingsText(settings, text, "gestiva.conf", "/home/anna");
    EXPECT_EQ(settings.printer, "pdf:/home/anna/gestiva/stampe");
    // Comparing with a fresh Settings, not with written numbers, keeps the test right when a
    // default changes. It also shows that the file sets nothing but the printer.
    const Settings defaults;
    EXPECT_EQ(settings.printerWait, defaults.printerWait);
    EXPECT_EQ(settings.scrollPace, defaults.scrollPace);
    EXPECT_EQ(settings.drives, defaults.drives);
    // Every key of the table is shown, the others as examples; each example
    // is a line the reader takes.
    for (const SettingKey& key : settingKeys()) {
        // For a family of keys the example uses the first name, such as unita-a for the drives.
        const std::string name = key.names().front();
        if (key.example.empty()) continue;
        const std::string example = name + " = " + std::string(key.example);
        // The "# " in front is what keeps an example from taking effect, and the line ends around
        // it make sure that it has a line to itself.
        EXPECT_NE(text.find("\n# " + example + "\n"), std::string::npos) << text;
        // Each example is read alone into new settings, without its "# ", as if the user had just
        // made that line active.
        Settings taken;
        EXPECT_NO_THROW(applySettingsText(taken, example + "\n", "gestiva.conf", "/home/anna")) << example;
    }
}

}  // namespace
}  // namespace gestiva
