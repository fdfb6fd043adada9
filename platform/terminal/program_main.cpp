// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/program_main.h"
#include "platform/printer_state.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <memory>
#include <new>
#include <string>
#include <system_error>

#include <unistd.h>

#include "platform/failure_text.h"
#include "platform/run_error.h"
#include "platform/screen.h"
#include "platform/printer_targets.h"
#include "platform/settings_file.h"
#include "platform/terminal/fd_write.h"
#include "platform/terminal/piped_front_end.h"
#include "platform/terminal/terminal_front_end.h"
#include "platform/terminal/terminal_signals.h"

namespace gestiva {

namespace {

constexpr int BreakExitCode = 130;  // as a shell reports a process ended by Ctrl-C
constexpr int RunErrorExitCode = 1;
constexpr int InternalFailureExitCode = 70;
constexpr int UsageExitCode = 2;  // a command line the program does not take

#ifndef GESTIVA_VERSION
#define GESTIVA_VERSION "1.00"
#endif

// The keys every program knows, and how numbers and years are typed, for
// --help.
constexpr const char* KeysHelp =
    "Tasti:\n"
    "  F1 ... F10      i tasti funzione: nel menu' di AVVIO avviano i programmi,\n"
    "                  nelle schermate d'errore scelgono che cosa fare\n"
    "  Invio           chiude la riga battuta; nelle correzioni (REGMESE, BANCA)\n"
    "                  una risposta vuota tiene il valore che c'era\n"
    "  Ctrl-S (Pausa)  ferma lo scorrimento delle righe fino al tasto seguente\n"
    "  Maiusc+PagSu / Maiusc+PagGiu (o la rotella del mouse)\n"
    "                  rilegge le ultime 2000 righe scorse via; un altro tasto\n"
    "                  torna allo schermo\n"
    "  Ctrl-C          termina subito il programma, senza salvare\n"
    "I numeri si battono col punto decimale (12.50, non 12,50). Gli anni si\n"
    "battono con le ultime tre cifre o con tutte e quattro: 992 o 1992, 026 o 2026.\n";

// The settings every program reads, for --help: the file, then each key
// from the table of the settings (settingKeys), then the other variables.
constexpr const char* SettingsHelpHead =
    "Impostazioni: il file $XDG_CONFIG_HOME/gestiva/gestiva.conf (se manca\n"
    "XDG_CONFIG_HOME, ~/.config/gestiva/gestiva.conf), una riga \"nome = valore\"\n"
    "per impostazione, \"#\" apre un commento; una riga sbagliata o ripetuta e'\n"
    "segnalata con il suo numero e il programma non parte:\n";
constexpr const char* SettingsHelpTail =
    "Inoltre:\n"
    "  XDG_STATE_HOME       la cartella dove la stampante PDF o testo ricorda le\n"
    "                       impostazioni (gestiva/printer-state; se manca,\n"
    "                       ~/.local/state)\n"
    "  TERM                 il tipo del terminale, che deve avere almeno 80 colonne\n"
    "                       e 24 righe\n"
    "\n"
    "Tutti i file sono nella cartella corrente (o nella cartella di un drive).\n";

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::string{} : std::string{value};
}

// The folder of the running executable, where the other programs of the
// suite are looked for.
std::filesystem::path programFolder(const char* argv0) {
    std::error_code error;
    auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) return self.parent_path();
    if (argv0 != nullptr) {
        auto path = std::filesystem::absolute(argv0, error);
        if (!error) return path.parent_path();
    }
    return std::filesystem::current_path();
}

// Where the emulated printer keeps its settings: the user's state folder
// ($XDG_STATE_HOME, or ~/.local/state), so that every program and every
// later run finds them, as a printer keeps them until it is switched off.
std::filesystem::path printerStateFile(const std::filesystem::path& currentDir) {
    std::filesystem::path folder;
    if (const std::string state = environment("XDG_STATE_HOME"); !state.empty() && state.front() == '/')
        folder = state;
    else if (const std::string home = environment("HOME"); !home.empty())
        folder = std::filesystem::path(home) / ".local" / "state";
    else
        return currentDir / "printer-state";
    return folder / "gestiva" / "printer-state";
}

// The machine's devices from the run's settings (the settings file and
// the environment over it): the current directory, the drive folders, the
// printer with its wait and its state file, and the function-key texts
// left by the program this one replaced.
MachineParts machineParts(FrontEnd* frontEnd, const Settings& settings, const char* argv0) {
    MachineParts parts;
    parts.frontEnd = frontEnd;
    parts.disk.currentDir = std::filesystem::current_path();
    for (std::size_t i = 0; i < parts.disk.drives.size() && i < settings.drives.size(); ++i)
        if (!settings.drives[i].empty()) parts.disk.drives[i] = settings.drives[i];
    std::string printer = settings.printer;
    if (printer.empty()) printer = (parts.disk.currentDir / "LPT1.PRN").string();
    PrinterOptions printerOptions;
    printerOptions.commandTimeout = settings.printerWait;
    printerOptions.stateFile = printerStateFile(parts.disk.currentDir);
    parts.printer = makePrinterSink(printer, printerOptions);
    parts.starter = std::make_unique<ExecProgramStarter>(programFolder(argv0));
    parts.handover = environment(HandoverVariable);
    return parts;
}

// What stays on a terminal when a program ends: its last screen, as on a
// machine where the next prompt simply follows the program's output. The
// rows down to the last one holding text; a cleared screen leaves nothing.
std::string finalScreenText(const TextScreen& screen) {
    int last = 0;
    for (int r = 1; r <= TextScreen::Rows; ++r)
        if (!screen.rowUtf8(r).empty()) last = r;
    std::string out;
    for (int r = 1; r <= last; ++r) out += screen.rowUtf8(r) + "\n";
    return out;
}

// The key pause's bar under the last screen, until a key is pressed.
void holdFinalScreen(Machine& machine, FrontEnd& frontEnd) {
    TextScreen& screen = machine.screen();
    screen.setOutputHook({});
    screen.setScrollHook({});
    if (screen.cursorColumn() != 1) screen.newline();
    screen.color(colour::LightRed, colour::Magenta);
    screen.print("                          PREMI UN TASTO PER PROSEGUIRE                         ");
    screen.setCursorVisible(false);
    frontEnd.waitKey(screen);
}

std::string commandName(const char* argv0, const char* name) {
    if (argv0 != nullptr && *argv0 != '\0') return std::filesystem::path(argv0).filename().string();
    std::string lower(name);
    for (char& c : lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return lower;
}

}  // namespace

CommandLineAction commandLineAction(int argc, char** argv) {
    if (argc <= 1) return CommandLineAction::Run;
    if (argc > 2) return CommandLineAction::Refused;
    const std::string argument = argv[1];
    if (argument == "--help" || argument == "-h") return CommandLineAction::Help;
    if (argument == "--version") return CommandLineAction::Version;
    return CommandLineAction::Refused;
}

std::string versionText(const ProgramDescription& description) {
    return std::string(description.name) + " (GESTIVA') versione " + GESTIVA_VERSION + "\n";
}

std::string helpText(const ProgramDescription& description, const char* command) {
    std::string text = "Uso: " + std::string(command) + " [--help | --version]\n\n";
    text += std::string(description.name) + " - GESTIVA', la contabilita' di casa\n";
    text += description.purpose;
    text += "\nFile:\n";
    text += description.files;
    text += "\n";
    text += KeysHelp;
    text += "\n";
    text += SettingsHelpHead;
    text += settingsHelpLines();
    text += SettingsHelpTail;
    text +=
        "\nOpzioni:\n"
        "  --help      mostra questo aiuto ed esce\n"
        "  --version   mostra la versione ed esce\n";
    return text;
}

int runProgramMain(int argc, char** argv, const ProgramDescription& description, ProgramFn program) {
    const char* name = description.name;
    const char* argv0 = argc > 0 ? argv[0] : nullptr;
    switch (commandLineAction(argc, argv)) {
        case CommandLineAction::Run: break;
        case CommandLineAction::Help:
            writeAll(STDOUT_FILENO, helpText(description, commandName(argv0, name).c_str()));
            return 0;
        case CommandLineAction::Version: writeAll(STDOUT_FILENO, versionText(description)); return 0;
        case CommandLineAction::Refused: {
            const std::string command = commandName(argv0, name);
            std::string message = command + ": argomento non previsto: \"" + std::string(argv[1]) + "\"";
            if (argc > 2) message = command + ": troppi argomenti";
            message += "\nIl programma non prende argomenti; " + command + " --help spiega come si usa.\n";
            writeAll(STDERR_FILENO, message);
            return UsageExitCode;
        }
    }
    // A settings file that cannot be used is told before anything starts.
    Settings settings;
    try {
        settings = readSettings([](const char* variable) { return environment(variable); });
    } catch (const SettingsError& e) {
        writeAll(STDERR_FILENO, commandName(argv0, name) + ": " + e.what() + "\n");
        return UsageExitCode;
    }
    // A PDF or text printer whose folder is not there: said once, before
    // the screen starts; the program runs, and a print fails until the
    // folder is made.
    if (const std::filesystem::path folder = printerTargetFolder(settings.printer); !folder.empty()) {
        std::error_code error;
        if (!std::filesystem::is_directory(folder, error))
            writeAll(STDERR_FILENO, commandName(argv0, name) + ": la cartella delle stampe " + folder.string() +
                                        " non c'e' (stampante = " + settings.printer + "): le stampe non riescono\n");
    }
    // Started from the launcher's menu: the menu comes back when this ends.
    const bool fromLauncher = !environment(FromLauncherVariable).empty();
    ::unsetenv(FromLauncherVariable);
    terminal_signals::armProcess();
    bool piped = !(isatty(STDIN_FILENO) && isatty(STDOUT_FILENO));
    std::unique_ptr<FrontEnd> frontEnd;
    try {
        if (piped)
            frontEnd = std::make_unique<PipedFrontEnd>(STDIN_FILENO);
        else {
            auto terminal = std::make_unique<TerminalFrontEnd>();
            terminal->setScrollPace(settings.scrollPace);
            frontEnd = std::move(terminal);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", name, e.what());
        return InternalFailureExitCode;
    }

    int exitCode = 0;
    std::string report;   // the final report of a failure no error screen took
    std::string failure;  // a fault of the program itself, for standard error
    std::unique_ptr<Machine> machine;
    try {
        machine = std::make_unique<Machine>(machineParts(frontEnd.get(), settings, argv0));
        exitCode = program(*machine);
    } catch (const ProgramEnd& end) {
        exitCode = end.exitCode;
    } catch (const BreakPressed&) {
        exitCode = BreakExitCode;
    } catch (const InputExhausted&) {
        exitCode = 0;
    } catch (const RunError& e) {
        report = "Errore n. " + std::to_string(e.number());
        for (const std::string& line : failureLines(e, machine ? machine->screen().columns() : TextScreen::MaxColumns))
            report += "\n" + line;
        exitCode = RunErrorExitCode;
    } catch (const std::bad_alloc&) {
        // Memory that could not be had outside any step: no memory left.
        report = "Errore n. " + std::to_string(err::NoMemory) + "\n" + failureText(err::NoMemory);
        exitCode = RunErrorExitCode;
    } catch (const std::exception& e) {
        failure = e.what();
        exitCode = InternalFailureExitCode;
    } catch (...) {
        failure = "unexpected failure";
        exitCode = InternalFailureExitCode;
    }

    if (machine) {
        try {
            if (!report.empty()) {
                TextScreen& screen = machine->screen();
                screen.setOutputHook({});  // a pending break must not stop the report
                screen.setScrollHook({});
                screen.newline();
                // One row for the failure and one for each line under it.
                for (std::size_t start = 0;;) {
                    const std::size_t end = report.find('\n', start);
                    screen.printLine(report.substr(start, end == std::string::npos ? std::string::npos : end - start));
                    if (end == std::string::npos) break;
                    start = end + 1;
                }
                frontEnd->present(screen);
            }
        } catch (...) {}
        try {
            machine->printer().closeJob();
        } catch (const RunError& e) {
            if (failure.empty()) failure = std::string("printer: ") + e.what();
        } catch (...) {}
    }

    // Going back to the launcher's menu, which takes the whole screen: what
    // the program left to read (a summary, a final report) is held for a
    // key first. A break goes back at once.
    const bool backToMenu = fromLauncher && !piped && machine && exitCode != BreakExitCode;
    if (backToMenu && !finalScreenText(machine->screen()).empty()) {
        try {
            holdFinalScreen(*machine, *frontEnd);
        } catch (...) {}
    }

    frontEnd->shutdown();
    bool written = true;
    if (piped) {
        if (machine) written = writeAll(STDOUT_FILENO, machine->screen().dump());
    } else if (machine) {
        if (!backToMenu) written = writeAll(STDOUT_FILENO, finalScreenText(machine->screen()));
    } else if (!report.empty()) {
        written = writeAll(STDOUT_FILENO, report + "\n");
    }
    // Standard output sent to a file or a pipe is the program's result:
    // a final screen that did not get there (a full disk) is a failure.
    if (!written && !isatty(STDOUT_FILENO)) {
        std::fprintf(stderr, "%s: lo schermo finale non si scrive sull'uscita standard: %s\n", name,
                     std::strerror(errno));
        if (exitCode == 0) exitCode = RunErrorExitCode;
    }
    if (!failure.empty()) std::fprintf(stderr, "%s: %s\n", name, failure.c_str());
    const std::string stateProblems = takePrinterStateProblems();
    if (!stateProblems.empty()) std::fprintf(stderr, "%s: %s", name, stateProblems.c_str());
    return exitCode;
}

}  // namespace gestiva
