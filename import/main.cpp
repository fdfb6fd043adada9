// SPDX-License-Identifier: GPL-3.0-or-later
// importa: a bank's statement of movements into the suite's files.
#include <csignal>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "import/bank_import.h"
#include "import/command_line.h"
#include "import/import_history.h"
#include "import/month_import.h"
#include "import/month_options.h"
#include "import/ofx_statement.h"
#include "import/progress.h"
#include "import/terminal_safe_text.h"
#include "platform/clock.h"
#include "platform/disk.h"

#ifndef GESTIVA_VERSION
#define GESTIVA_VERSION "1.00"
#endif

namespace {

using namespace gestiva::importer;

// One verb of the command line: its name, what it does, its help text.
struct Verb {
    const char* name;
    int (*run)(ArgumentList& args);
    std::string (*help)();
};

int runBank(ArgumentList& args) {
    const BankImportOptions options = bankImportOptions(args);
    return runBankImport(options, std::cout, std::cerr, gestiva::Clock().now());
}

int runMonth(ArgumentList& args) { return runMonthImport(monthImportOptions(args), std::cout, std::cerr); }

int runUndoVerb(ArgumentList& args) { return runUndo(historyOptions(args, true), std::cout, std::cerr); }

int runHistoryVerb(ArgumentList& args) { return runHistory(historyOptions(args, false), std::cout, std::cerr); }

// The verbs importa knows; a new import adds its line here.
const Verb Verbs[] = {
    {"banca", runBank, bankImportHelp},
    {"mese", runMonth, monthImportHelp},
    {"annulla", runUndoVerb, undoHelp},
    {"storia", runHistoryVerb, historyHelp},
};

// "banca", or "banca o mese": the verbs for the messages.
std::string verbNames() {
    std::string names;
    const std::size_t count = std::size(Verbs);
    for (std::size_t i = 0; i < count; ++i)
        names += (i == 0 ? "" : i + 1 == count ? " o " : ", ") + std::string(Verbs[i].name);
    return names;
}

std::string helpText() {
    std::string text =
        "Uso: importa VERBO ESTRATTO [opzioni]\n"
        "     importa annulla | storia [opzioni]\n"
        "     importa VERBO --help\n"
        "     importa --help | --version\n"
        "\n"
        "Porta nei file della suite i movimenti che la banca da' come file: l'estratto\n"
        "CSV (\"esporta movimenti\" dell'home banking, anche salvato da un foglio di\n"
        "calcolo), Excel (.xlsx, .xls), OFX 1.x e 2.x, CAMT.053.\n"
        "\n"
        "Verbi:\n";
    for (const Verb& v : Verbs) text += std::string("  ") + v.name + "\n";
    text += "\n";
    for (const Verb& v : Verbs) text += v.help() + "\n";
    return text;
}

// A signal that ends the process first removes the account file being
// written beside the old one, and libofx's copy of the statement.
extern "C" void onEndingSignal(int number) {
    gestiva::removeTemporaryFilesNow();
    removeOfxCopyNow();
    std::signal(number, SIG_DFL);
    std::raise(number);
}

bool asksHelp(const std::vector<std::string>& args) {
    for (const std::string& a : args)
        if (a == "--help" || a == "-h") return true;
    return false;
}

// Standard output and error through the filter while importa runs.
class SafeStandardStreams {
public:
    SafeStandardStreams() : out_(std::cout.rdbuf()), err_(std::cerr.rdbuf()) {
        std::cout.rdbuf(&out_);
        std::cerr.rdbuf(&err_);
    }
    ~SafeStandardStreams() {
        std::cout.flush();
        std::cout.rdbuf(out_.target());
        std::cerr.rdbuf(err_.target());
    }
    SafeStandardStreams(const SafeStandardStreams&) = delete;
    SafeStandardStreams& operator=(const SafeStandardStreams&) = delete;

private:
    TerminalSafeText out_, err_;
};

int run(int argc, char** argv) {
    // A closed pipe or a file-size limit makes the write fail, not the
    // process die.
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
    for (int number : {SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGUSR1, SIGUSR2, SIGALRM, SIGXCPU, SIGVTALRM, SIGPROF})
        std::signal(number, onEndingSignal);
    std::vector<std::string> args(argv + 1, argv + argc);
    try {
        if (args.empty()) refuse("manca il verbo (" + verbNames() + "); importa --help spiega l'uso");
        if (args[0] == "--version") {
            std::cout << "importa (GESTIVA') versione " << GESTIVA_VERSION << "\n";
            return ExitDone;
        }
        if (args[0] == "--help" || args[0] == "-h") {
            std::cout << helpText();
            return ExitDone;
        }
        for (const Verb& v : Verbs) {
            if (args[0] != v.name) continue;
            if (asksHelp(args)) {
                std::cout << v.help();
                return ExitDone;
            }
            ArgumentList rest(std::vector<std::string>(args.begin() + 1, args.end()));
            return v.run(rest);
        }
        refuse("verbo sconosciuto: '" + args[0] + "'; importa --help spiega l'uso");
    } catch (const UsageError& e) {
        std::cerr << "importa: " << e.message << "\n";
        return ExitUsage;
    }
}

}  // namespace

int main(int argc, char** argv) {
    const SafeStandardStreams safe;
    const ProgressShown progress;
    return run(argc, argv);
}
