// SPDX-License-Identifier: GPL-3.0-or-later
// One import's files as one piece: every month it changes is written and
// synced before the first is renamed, a failure at any system call leaves
// every month file as it was (and is told as a write failure when a write
// failed), a file another program saves meanwhile is not overwritten, and
// two imports into one folder run one after the other.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "common/bank_file.h"
#include "platform/folder_lock.h"
#include "tests/import/import_fixture.h"
#include "tests/import/month_fixture.h"
#include "tests/support/recorded_disk_calls.h"
#include "tests/support/text_search.h"

namespace gestiva::importer {
namespace {

namespace fs = std::filesystem;
using test_support::contains;
using test_support::RecordedDiskCalls;

const std::string firstExport =
    "Data;Descrizione;Importo\n"
    "02/02/2026;ACCREDITO STIPENDIO GENNAIO;2.000,00\n"
    "05/03/2026;PAGAMENTO POS ESSELUNGA;-85,40\n";

// New movements in both months of the first export.
const std::string secondExport =
    "Data;Descrizione;Importo\n"
    "20/02/2026;ENEL ENERGIA BOLLETTA;-90,00\n"
    "21/03/2026;ESSELUNGA VIA ROMA;-30,00\n";

const std::vector<std::string> months = {"CA026M02.CCA", "CA026M03.CCA"};

std::map<std::string, std::string> filesIn(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::directory_iterator(folder)) files[e.path().filename().string()] = test::fileText(e.path());
    return files;
}

// A folder holding the chart and the months of the first export.
void prepare(ScriptedRun& run) {
    run.writeFile("GEN.ASC", test::chartText());
    ASSERT_EQ(test::importCsv(run, firstExport, {"--saldo-iniziale", "1000"}).status, 0);
}

TEST(ImportFiles, EachFailingCallOfASecondImportLeavesEveryMonthAsItWasAndAWriteFailureIsToldAsOne) {
    RecordedDiskCalls recorded;
    const UseDiskCalls use(recorded);
    ScriptedRun clean;
    prepare(clean);
    recorded.clear();
    ASSERT_EQ(test::importCsv(clean, secondExport).status, 0);
    const std::vector<RecordedDiskCalls::Call> calls = recorded.calls();
    // The two months, the copies of both as they were and the log twice.
    ASSERT_EQ(test_support::cleanSavesProblem(calls, 6), "");
    // Both months are whole beside their files before either is renamed.
    const auto isMonth = [](const fs::path& p) { return p.filename().string().find(".CCA") != std::string::npos; };
    std::size_t firstMonthRename = calls.size(), lastMonthClose = 0;
    for (std::size_t i = 0; i < calls.size(); ++i) {
        if (calls[i].kind == RecordedDiskCalls::Kind::Rename && isMonth(calls[i].path))
            firstMonthRename = std::min(firstMonthRename, i);
        if (calls[i].kind == RecordedDiskCalls::Kind::Close && isMonth(calls[i].path)) lastMonthClose = i;
    }
    EXPECT_LT(lastMonthClose, firstMonthRename) << test_support::callList(calls);

    for (const int nth : test_support::stoppingCalls(calls)) {
        const RecordedDiskCalls::Kind kind = calls[static_cast<std::size_t>(nth - 1)].kind;
        SCOPED_TRACE(test_support::callList(calls) + "failing call " + std::to_string(nth));
        ScriptedRun run;
        prepare(run);
        const std::map<std::string, std::string> before = filesIn(run.dir());
        recorded.clear();
        recorded.failCall(nth);
        const test::MonthRun failed = test::importCsv(run, secondExport);
        recorded.failCall(0);
        EXPECT_EQ(failed.status, ExitFailed) << failed.err;
        for (const std::string& name : months) EXPECT_TRUE(run.readFile(name) == before.at(name)) << name;
        for (const auto& [name, bytes] : filesIn(run.dir())) EXPECT_NE(name.front(), '.') << "left: " << name;
        EXPECT_FALSE(contains(failed.err, "lettura")) << failed.err;
        if (kind == RecordedDiskCalls::Kind::Write || kind == RecordedDiskCalls::Kind::Fsync ||
            kind == RecordedDiskCalls::Kind::Close || kind == RecordedDiskCalls::Kind::Rename) {
            EXPECT_TRUE(contains(failed.err, "errore 57 (errore di scrittura)")) << failed.err;
        }
    }
}

// The disk's calls of the import, with another program's save of one file
// done at a chosen moment: when the import opens its first file to write
// (after it read everything), or right after its first rename.
class SaveMeanwhile : public DiskCalls {
public:
    enum class When { FirstWrite, AfterFirstRename };
    SaveMeanwhile(When when, fs::path file) : when_(when), file_(std::move(file)) {}
    int open(const fs::path& path, int flags, mode_t mode) override {
        if (when_ == When::FirstWrite) saveOnce();
        return DiskCalls::open(path, flags, mode);
    }
    int rename(const fs::path& from, const fs::path& to) override {
        const int result = DiskCalls::rename(from, to);
        if (when_ == When::AfterFirstRename) saveOnce();
        return result;
    }
    static constexpr const char* Saved = "salvato da un altro programma\r\n";

private:
    // As any save: a whole new file renamed over the old name.
    void saveOnce() {
        if (done_) return;
        done_ = true;
        const fs::path beside = file_.string() + ".other";
        test::writeText(beside, Saved);
        fs::rename(beside, file_);
    }
    When when_;
    fs::path file_;
    bool done_ = false;
};

TEST(ImportFiles, AFileSavedByAnotherProgramMeanwhileIsNotOverwrittenAndTheRunWritesNothing) {
    struct Case {
        SaveMeanwhile::When when;
        std::string saved;  // the file another program saves
    };
    using W = SaveMeanwhile::When;
    const std::vector<Case> cases = {
        {W::FirstWrite, "CA026M02.CCA"},
        {W::FirstWrite, "CA026M03.CCA"},
        {W::AfterFirstRename, "CA026M03.CCA"},  // the first month goes back as it was
        {W::FirstWrite, "CA026M04.CCA"},        // a month that was missing when the import read
    };
    const std::string withApril = secondExport + "01/04/2026;BONIFICO A ROSSI AFFITTO APRILE;-700,00\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved + (c.when == W::FirstWrite ? " at the first write" : " after the first rename"));
        ScriptedRun run;
        prepare(run);
        std::map<std::string, std::string> expected = filesIn(run.dir());
        SaveMeanwhile calls(c.when, run.dir() / c.saved);
        test::MonthRun failed;
        {
            const UseDiskCalls use(calls);
            failed = test::importCsv(run, withApril);
        }
        expected["ESTRATTO.CSV"] = withApril;
        expected[c.saved] = SaveMeanwhile::Saved;
        EXPECT_EQ(failed.status, ExitFailed);
        EXPECT_TRUE(contains(failed.err, "importa: " + c.saved + ": cambiato da un altro programma")) << failed.err;
        EXPECT_TRUE(contains(failed.err, "nessun file scritto")) << failed.err;
        EXPECT_TRUE(filesIn(run.dir()) == expected);
    }
}

// The disk's calls of an import killed outright (no handler runs) just
// before it renames `file` into place.
class KilledBeforeRename : public DiskCalls {
public:
    explicit KilledBeforeRename(std::string file) : file_(std::move(file)) {}
    int rename(const fs::path& from, const fs::path& to) override {
        if (to.filename() == file_) ::kill(::getpid(), SIGKILL);
        return DiskCalls::rename(from, to);
    }

private:
    std::string file_;
};

TEST(ImportFiles, AnImportKilledBetweenTwoRenamesIsPutBackByTheNextRun) {
    ScriptedRun clean;
    prepare(clean);
    ASSERT_EQ(test::importCsv(clean, secondExport).status, 0);

    ScriptedRun run;
    prepare(run);
    const std::map<std::string, std::string> before = filesIn(run.dir());
    run.writeFile("ESTRATTO.CSV", secondExport);
    const pid_t child = ::fork();
    if (child == 0) {
        KilledBeforeRename calls("CA026M03.CCA");
        const UseDiskCalls use(calls);
        test::importCsv(run, secondExport);
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    // February in place, March not: the log says the import is under way.
    EXPECT_TRUE(run.readFile("CA026M02.CCA") == clean.readFile("CA026M02.CCA"));
    EXPECT_TRUE(run.readFile("CA026M03.CCA") == before.at("CA026M03.CCA"));
    EXPECT_TRUE(contains(run.readFile("IMPORTA.LOG"), " mese in_corso "));

    // A trial run puts the folder back as it was before the stopped import.
    const test::MonthRun trial = test::importCsv(run, secondExport, {"--prova"});
    EXPECT_EQ(trial.status, 0) << trial.err;
    EXPECT_TRUE(contains(trial.err, "l'importazione 2 del ")) << trial.err;
    EXPECT_TRUE(contains(trial.err, "si era fermata a meta': i suoi file sono tornati com'erano prima")) << trial.err;
    for (const std::string& name : months) EXPECT_TRUE(run.readFile(name) == before.at(name)) << name;
    EXPECT_FALSE(run.fileExists("CA026M02.K02"));
    EXPECT_TRUE(contains(run.readFile("IMPORTA.LOG"), " mese interrotta "));
    // The import again: the months as one uninterrupted run made them.
    const test::MonthRun again = test::importCsv(run, secondExport);
    EXPECT_EQ(again.status, 0) << again.err;
    EXPECT_FALSE(contains(again.err, "fermata")) << again.err;
    for (const std::string& name : months) EXPECT_TRUE(run.readFile(name) == clean.readFile(name)) << name;
}

TEST(ImportFiles, AnImportWaitsForAnotherInTheSameFolderAndGivesUpAfterItsWait) {
    ScriptedRun run;
    prepare(run);
    const std::map<std::string, std::string> before = filesIn(run.dir());
    FolderLock other;
    ASSERT_EQ(other.take(run.dir(), std::chrono::milliseconds(0)), FolderLock::Taken::Held);
    run.writeFile("ESTRATTO.CSV", secondExport);
    run.writeFile("REGOLE.TXT", test::rulesText);
    std::vector<std::string> args{(run.dir() / "ESTRATTO.CSV").string(), "--regole",
                                  (run.dir() / "REGOLE.TXT").string(), "--cartella", run.dir().string()};
    ArgumentList list(args);
    MonthImportOptions options = monthImportOptions(list);
    options.lockWait = std::chrono::milliseconds(50);
    std::ostringstream out, err;
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(runMonthImport(options, out, err), ExitFailed);
    EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(50));
    EXPECT_TRUE(contains(err.str(), "un'altra importazione e' in corso in questa cartella")) << err.str();
    for (const std::string& name : months) EXPECT_TRUE(run.readFile(name) == before.at(name)) << name;
}

// Two imports started together, each in a process of its own, into the
// same months and the same bank account: each waits for the other, and
// the files end with the movements of both.
TEST(ImportFiles, TwoImportsAtOnceBothLand) {
    const std::string header = "Data;Descrizione;Importo\n";
    const std::vector<std::string> exports = {
        header + "10/02/2026;ESSELUNGA UNO;-10,00\n11/03/2026;ESSELUNGA UNO;-11,00\n",
        header + "12/02/2026;ESSELUNGA DUE;-12,00\n13/03/2026;ESSELUNGA DUE;-13,00\n"};
    for (int pair = 0; pair < 3; ++pair) {
        SCOPED_TRACE("pair " + std::to_string(pair));
        test::Folder folder;
        test::writeText(folder / "GEN.ASC", test::chartText());
        test::writeText(folder / "REGOLE.TXT", test::rulesText);
        ASSERT_EQ(folder
                      .importBank({folder.statementFile("E.CSV", header + "02/01/2026;APERTURA;1,00\n"), "--conto",
                                   "C0012026.ASC", "--nuovo", "--saldo-iniziale", "100"})
                      .status,
                  0);
        std::vector<pid_t> children;
        for (std::size_t i = 0; i < exports.size(); ++i) {
            const std::string path = folder.statementFile("E" + std::to_string(i) + ".CSV", exports[i]);
            const pid_t child = ::fork();
            if (child == 0) {
                std::ostringstream out, err;
                std::vector<std::string> args{path,
                                              "--regole",
                                              (folder / "REGOLE.TXT").string(),
                                              "--cartella",
                                              folder.path().string(),
                                              "--saldo-iniziale",
                                              "100"};
                ArgumentList list(args);
                const int month = runMonthImport(monthImportOptions(list), out, err);
                const test::ImportRun bank = folder.importBank({path, "--conto", "C0012026.ASC"});
                ::_exit(month == 0 && bank.status == 0 ? 0 : 1);
            }
            children.push_back(child);
        }
        for (const pid_t child : children) {
            int status = -1;
            ::waitpid(child, &status, 0);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        }
        for (const char* name : {"CA026M02.CCA", "CA026M03.CCA"}) {
            const MonthLedger month = test::monthOf(test::fileText(folder / name));
            int held = 0;
            while (month.operations[static_cast<std::size_t>(held)].date != 0) ++held;
            EXPECT_EQ(held, 2) << name;
        }
        // The opening row, the first export's movement and the four.
        const BankAccount account = [&] {
            BankAccount a;
            putIntoAccount(a, parseBankFile(folder.account()));
            return a;
        }();
        EXPECT_EQ(wholeNumber(account.closingRow), 7);
    }
}

}  // namespace
}  // namespace gestiva::importer
