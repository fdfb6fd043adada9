// SPDX-License-Identifier: GPL-3.0-or-later
#include "import/import_history.h"

#include <map>
#include <new>

#include "platform/failure_text.h"
#include "import/import_files.h"
#include "platform/disk.h"
#include "platform/run_error.h"

namespace gestiva::importer {

namespace {

// "CA026M02.CCA (3 movimenti)", each file of the import with the
// movements it added there.
std::string filesOf(const LoggedImport& i) {
    // Movements are tallied by file name first, so the text can then follow the order of the
    // import's file records.
    std::map<std::string, int> added;
    for (const LoggedMovement& m : i.movements) ++added[m.file];
    std::string text;
    for (const LoggedFile& f : i.files) {
        const int n = added[f.name];  // 0 for a file given no movement
        // An empty old hash means the import made the file. One movement in such a file reads "(1
        // movimento, file nuovo)", three in an older one "(3 movimenti)".
        text += (text.empty() ? "" : ", ") + f.name + " (" + std::to_string(n) +
                (n == 1 ? " movimento" : " movimenti") + (f.oldHash.empty() ? ", file nuovo" : "") + ")";
    }
    return text;
}

// Shared frame of runUndo and runHistory: it opens the folder, hands the ImportFiles to `work` and
// gives back its exit status. The failures caught here become one line on `err` and ExitFailed, so
// `work` can let them through.
template <typename Work>
int onFolder(const HistoryOptions& o, std::ostream& err, Work work) {
    try {
        Disk disk(DiskConfig{o.folder, {}});
        // Lives until `work` has returned, so the folder's lock covers all that `work` reads and
        // changes.
        ImportFiles files(disk, o.folder, ImportLockWait, err);
        return work(files);
    } catch (const ImportFilesFailure& f) {
        err << "importa: " << f.file << ": " << f.message << "\n";
    } catch (const RunError& e) {
        // A RunError is reported by its number alone, so the message names the folder instead of a
        // file.
        err << "importa: " << o.folder << ": " << failureMessage(e.number()) << "\n";
    } catch (const std::bad_alloc&) {
        // Before "::" C++ looks up only namespaces, types and templates, so the stream parameter
        // `err` does not hide the namespace.
        err << "importa: " << failureMessage(err::NoMemory) << "\n";
    }
    return ExitFailed;
}

}  // namespace

// `undo` decides whether --forza is known: "storia" refuses it like a mistyped option. A repeated
// --cartella keeps its last value.
HistoryOptions historyOptions(ArgumentList& args, bool undo) {
    HistoryOptions o;
    while (!args.done()) {
        const std::string arg = args.take();
        if (arg == "--cartella")
            o.folder = args.valueOf(arg);
        else if (undo && arg == "--forza")
            o.force = true;
        else
            refuse("argomento non valido: '" + arg + "'");
    }
    return o;
}

// Writes nothing to `out`: both the report and the refusal go to `err`.
int runUndo(const HistoryOptions& o, std::ostream& out, std::ostream& err) {
    (void)out;
    return onFolder(o, err, [&](ImportFiles& files) {
        const std::optional<LoggedImport> undone = files.undoLast(o.force);
        if (!undone) {
            err << "importa: " << ImportLogName << ": nessuna importazione da annullare\n";
            return ExitFailed;
        }
        // The count and the file list come from the log's record of the import, not from a
        // comparison of the files.
        err << "importa: annullata l'importazione " << undone->number << " del " << undone->time << " (" << undone->verb
            << " " << undone->source << "): tolti " << undone->movements.size()
            << " movimenti; file rimessi com'erano prima: " << filesOf(*undone) << "\n";
        return ExitDone;
    });
}

int runHistory(const HistoryOptions& o, std::ostream& out, std::ostream& err) {
    // Listing goes through ImportFiles too, so it waits for the lock and may first put back a
    // stopped import; the list then shows the state after that.
    return onFolder(o, err, [&](ImportFiles& files) {
        if (files.log().imports.empty()) out << "Nessuna importazione in questa cartella.\n";
        for (const LoggedImport& i : files.log().imports)
            out << i.number << "  " << i.time << "  " << i.verb << "  " << i.state << "  " << i.source << "\n    "
                << filesOf(i) << "\n";
        // The flush comes before the test because a failed write may show only when the buffer is
        // emptied. With SIGPIPE ignored in main, a closed pipe ends here as ExitFailed.
        out.flush();
        if (!out) {
            err << "importa: scrittura sull'uscita standard non riuscita\n";
            return ExitFailed;
        }
        return ExitDone;
    });
}

std::string undoHelp() {
    return "Uso: importa annulla [--cartella DIR] [--forza]\n"
           "\n"
           "Annulla l'ultima importazione fatta nella cartella: rimette com'erano prima\n"
           "tutti i file che ha cambiato (un file che ha creato e' tolto), tutti o\n"
           "nessuno, e dice quali e quanti movimenti ha tolto. Se uno di quei file e'\n"
           "cambiato dopo l'importazione (in REGMESE o in BANCA, per esempio), rifiuta e\n"
           "lo nomina.\n"
           "\n"
           "Opzioni:\n"
           "  --cartella DIR      la cartella (di norma quella corrente)\n"
           "  --forza             annulla anche sopra i cambiamenti fatti dopo\n"
           "                      l'importazione, che vanno persi\n"
           "\n"
           "Stato d'uscita: 0 a buon fine, 1 se non c'e' nulla da annullare o un file non\n"
           "si puo' rimettere (tutti i file restano come sono), 2 per un comando non valido.\n";
}

std::string historyHelp() {
    return "Uso: importa storia [--cartella DIR]\n"
           "\n"
           "Elenca le importazioni del registro IMPORTA.LOG della cartella: numero, data e\n"
           "ora, verbo, stato (fatta, annullata, interrotta), estratto, e i file cambiati\n"
           "coi movimenti aggiunti in ciascuno.\n"
           "\n"
           "Opzioni:\n"
           "  --cartella DIR      la cartella (di norma quella corrente)\n";
}

}  // namespace gestiva::importer
