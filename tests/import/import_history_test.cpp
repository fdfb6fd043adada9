// SPDX-License-Identifier: GPL-3.0-or-later
// `importa annulla` and `importa storia` on the import log: an undone
// multi-month import gives back every byte of every file, a file changed
// since is refused (unless --forza), only the last import is undone, and
// the history lists what the log holds.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "import/import_history.h"
#include "tests/import/import_fixture.h"
#include "tests/import/month_fixture.h"
#include "tests/support/text_search.h"

namespace gestiva::importer {
namespace {

namespace fs = std::filesystem;
using test_support::contains;

// Runs the undo and the history on throwaway folders and compares whole files byte for byte. The
// main scenario imports twice and takes a snapshot between the two imports; an undo must then
// bring the snapshot back, or, when refused, leave the folder as it found it. The first export
// fills February and March, and the second adds to both and opens April, so an undo has to restore
// two months and remove one. The log and the copies stay out of the snapshots, since they belong
// to the undo itself.
const std::string firstExport =
    "Data;Descrizione;Importo\n"
    "02/02/2026;ACCREDITO STIPENDIO GENNAIO;2.000,00\n"
    "05/03/2026;PAGAMENTO POS ESSELUNGA;-85,40\n";

// New movements in both months and in a new April.
const std::string secondExport =
    "Data;Descrizione;Importo\n"
    "20/02/2026;ENEL ENERGIA BOLLETTA;-90,00\n"
    "21/03/2026;ESSELUNGA VIA ROMA;-30,00\n"
    "01/04/2026;BONIFICO A ROSSI AFFITTO APRILE;-700,00\n";

// The user's files of a folder: every name but the log and the copies.
std::map<std::string, std::string> userFiles(const fs::path& folder) {
    // The map sorts by name, so two snapshots compare equal whatever order the directory iterator
    // gives.
    std::map<std::string, std::string> files;
    for (const auto& e : fs::directory_iterator(folder)) {
        const std::string name = e.path().filename().string();
        // The log is matched by its full name, a copy by ".K" anywhere in its name.
        if (name == "IMPORTA.LOG" || name.find(".K") != std::string::npos) continue;
        files[name] = test::fileText(e.path());
    }
    return files;
}

std::vector<std::string> copiesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder))
        if (e.path().filename().string().find(".K") != std::string::npos) names.push_back(e.path().filename());
    return names;
}

// Runs the undo when `undo` is true, the history otherwise. Unlike Folder::importBank it catches
// nothing: a UsageError would end the test instead of becoming a status.
test::ImportRun logVerb(const fs::path& folder, bool undo, std::vector<std::string> args = {}) {
    args.push_back("--cartella");
    args.push_back(folder.string());
    ArgumentList list(args);
    const HistoryOptions options = historyOptions(list, undo);
    std::ostringstream out, err;
    test::ImportRun run;
    run.status = undo ? runUndo(options, out, err) : runHistory(options, out, err);
    run.out = out.str();
    run.err = err.str();
    return run;
}

TEST(ImportHistory, AnUndoneImportGivesBackEveryByteOrIsRefusedWhenAFileChangedSince) {
    struct Case {
        std::string name;
        bool changeMarch;  // March saved by another program after the import
        bool force;
        int status;
        bool putBack;  // the files as before the import
    };
    const std::vector<Case> cases = {
        {"plain", false, false, ExitDone, true},
        {"changed since", true, false, ExitFailed, false},
        {"changed since, forced", true, true, ExitDone, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedRun run;
        run.writeFile("GEN.ASC", test::chartText());
        ASSERT_EQ(test::importCsv(run, firstExport, {"--saldo-iniziale", "1000"}).status, 0);
        // importCsv writes ESTRATTO.CSV itself, so the file must hold the second export before the
        // snapshot is taken. Otherwise `before` would keep the first export's text and could not
        // equal the folder after the undo.
        run.writeFile("ESTRATTO.CSV", secondExport);
        const std::map<std::string, std::string> before = userFiles(run.dir());
        ASSERT_EQ(test::importCsv(run, secondExport).status, 0);
        ASSERT_TRUE(run.fileExists("CA026M04.CCA"));
        // Two more bytes at the end of March count as a change. They are added before
        // `afterImport` is taken, so a refused undo must keep them, while a forced one discards
        // them.
        if (c.changeMarch) run.writeFile("CA026M03.CCA", run.readFile("CA026M03.CCA") + "\r\n");
        const std::map<std::string, std::string> afterImport = userFiles(run.dir());

        const test::ImportRun undone =
            logVerb(run.dir(), true, c.force ? std::vector<std::string>{"--forza"} : std::vector<std::string>{});
        EXPECT_EQ(undone.status, c.status) << undone.err;
        if (c.putBack) {
            EXPECT_TRUE(userFiles(run.dir()) == before);
            EXPECT_TRUE(contains(undone.err, "annullata l'importazione 2 del ")) << undone.err;
            // One movement each from February, March and April.
            EXPECT_TRUE(contains(undone.err, "tolti 3 movimenti")) << undone.err;
            EXPECT_TRUE(contains(undone.err, "CA026M04.CCA (1 movimento, file nuovo)")) << undone.err;
            EXPECT_TRUE(copiesIn(run.dir()).empty());
            // Only the last import is undone, once.
            const test::ImportRun again = logVerb(run.dir(), true);
            // The first import is still in force, yet a second undo does not step back to it.
            EXPECT_EQ(again.status, ExitFailed);
            EXPECT_TRUE(contains(again.err, "l'ultima importazione (2) e' gia' annullata")) << again.err;
        } else {
            EXPECT_TRUE(userFiles(run.dir()) == afterImport);
            EXPECT_TRUE(contains(undone.err, "importa: CA026M03.CCA: e' cambiato dopo l'importazione 2")) << undone.err;
        }
        const test::ImportRun history = logVerb(run.dir(), false);
        EXPECT_EQ(history.status, ExitDone);
        EXPECT_TRUE(contains(history.out, "1  ")) << history.out;
        EXPECT_TRUE(contains(history.out, std::string("  mese  ") + (c.putBack ? "annullata" : "fatta")))
            << history.out;
        EXPECT_TRUE(contains(history.out, "CA026M02.CCA (1 movimento), CA026M03.CCA (1 movimento)")) << history.out;
    }
}

// The same promise for the one account file a bank import writes, then both verbs on an empty
// folder: having nothing to do is a failure for the undo but a normal end for the history.
TEST(ImportHistory, AnUndoneBankImportGivesBackTheAccountAndAFolderWithoutImportsHasNothingToUndo) {
    test::Folder folder;
    const std::string header = "Data;Valuta;Descrizione;Importo\r\n";
    ASSERT_EQ(folder
                  .importBank({folder.statementFile("a.csv", header + "10/01/2026;;Affitto;-650,00\r\n"), "--conto",
                               "C0012026.ASC", "--nuovo", "--saldo-iniziale", "1000"})
                  .status,
              0);
    const std::string account = folder.account();
    ASSERT_EQ(folder
                  .importBank({folder.statementFile("b.csv", header + "12/02/2026;;Luce;-80,00\r\n"), "--conto",
                               "C0012026.ASC"})
                  .status,
              0);
    // Shows that the second import did change the account; without this, the comparison after the
    // undo could pass with nothing undone.
    EXPECT_NE(folder.account(), account);
    const test::ImportRun undone = logVerb(folder.path(), true);
    EXPECT_EQ(undone.status, ExitDone) << undone.err;
    EXPECT_TRUE(folder.account() == account);

    test::Folder empty;
    const test::ImportRun nothing = logVerb(empty.path(), true);
    EXPECT_EQ(nothing.status, ExitFailed);
    EXPECT_TRUE(contains(nothing.err, "nessuna importazione da annullare")) << nothing.err;
    // The history answers on standard output, while the undo's refusal goes to the error stream.
    const test::ImportRun history = logVerb(empty.path(), false);
    EXPECT_EQ(history.status, ExitDone);
    EXPECT_EQ(history.out, "Nessuna importazione in questa cartella.\n");
}

}  // namespace
}  // namespace gestiva::importer
