// SPDX-License-Identifier: GPL-3.0-or-later
// Random-key soak: each program typed at by a long seeded run of random
// keys, in a folder with a chart and a few month files. Whatever is typed,
// a program ends only by itself, by running out of keys or by starting
// another program (never by a failure escaping its error screen, an
// exception or a crash), and every chart and month file it leaves reads
// back. When a program ends before the keys do, it is started again in
// the same folder with the keys that are left. The failure numbers the
// programs end on or show on their error screens must be ones random keys
// can reach.
//
// GESTIVA_SOAK_KEYS sets the keys per program (a long soak); the seed of
// each program is fixed, so a failure repeats.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <vector>
#include <map>
#include <ostream>
#include <random>
#include <set>
#include <string>
#include <string_view>

#include "bank/program.h"
#include "charteditor/program.h"
#include "finder/finder.h"
#include "launcher/launcher.h"
#include "ledger/program.h"
#include "platform/run_error.h"
#include "platform/scripted.h"
#include "tests/support/keys.h"
#include "tests/support/suite_files.h"
#include "summary/summary.h"

namespace gestiva {
namespace {

long long keysPerProgram() {
    if (const char* v = std::getenv("GESTIVA_SOAK_KEYS")) return std::atoll(v);
    return 20000;
}

// The keys a user presses, the dialogues' own answers more often than the
// rest: digits, a few letters and marks, Enter, Esc, Backspace, blank,
// comma, the function keys, "?", "N", "S", and now and then any character.
struct KeyMix {
    explicit KeyMix(std::uint32_t seed) : random(seed) {}
    std::mt19937 random;
    bool waits = false;  // put {WAIT} before some keys (the bank's polling window)

    std::string next() {
        std::string key = pick();
        if (waits && random() % 4 == 0) key = "{WAIT}" + key;
        return key;
    }

private:
    std::string pick() {
        static constexpr std::string_view marks = "?NSnsUE.-+ ,*/";
        static constexpr std::string_view letters = "abcdefghijklmnopqrstuvwxyz";
        switch (random() % 10) {
            case 0:
            case 1:
            case 2: return std::string(1, static_cast<char>('0' + random() % 10));
            case 3:
            case 4: return "{ENTER}";
            case 5: return std::string(1, marks[random() % marks.size()]);
            case 6:
                // A letter, or any character at all (control characters,
                // Ctrl-Z, accented letters of the code page).
                if (random() % 2) return std::string(1, letters[random() % letters.size()]);
                return "{#" + std::to_string(1 + random() % 255) + "}";
            case 7: return "{F" + std::to_string(1 + random() % 10) + "}";
            case 8: return random() % 2 ? "{ESC}" : "{BS}";
            default: {
                // A number typed whole, sometimes far too large.
                const std::string digits = std::to_string(random() % 40);
                return digits + (random() % 8 == 0 ? "E39" : "") + "{ENTER}";
            }
        }
    }
};

namespace L = test_support::keys::ledger;
namespace E = L::entryMenu;
namespace M = L::monthlyMenu;
namespace A = L::annualMenu;
// A choice of a ledger sub-menu, from the main menu.
std::string entry(const std::string& choice) { return L::mainMenu::EntryMenu + choice; }
std::string monthly(const std::string& choice) { return L::mainMenu::MonthlyMenu + choice; }
std::string annual(const std::string& choice) { return L::mainMenu::AnnualMenu + choice; }
// From the entry sub-menu, a choice of the monthly-reports one.
std::string toMonthly(const std::string& choice) { return E::Back + monthly(choice); }

namespace C = test_support::keys::charteditor;
namespace B = test_support::keys::bank;
namespace F = test_support::keys::finder;
namespace V = test_support::keys::launcher;
// A choice of BANCA's menu; and one after the bank file is loaded, its
// interest questions left to the random keys.
std::string bank(const std::string& choice) { return B::choose(choice); }
std::string afterLoad(const std::string& choice) {
    return B::load("26", "1") + "{WAIT}" + B::AnyKey + B::choose(choice);
}

// Each run begins with one of these, picked at random, so the random keys
// after it reach deep into the dialogues (most random first keys only
// leave a menu): the functions of each program's menus, some with a
// plausible first answer.
// clang-format off
const std::map<std::string, std::vector<std::string>> openers{
    {"REGMESE.EXE",
     {L::newMonth("1000"), L::newMonth("1000") + L::operation("1", "1", "Stipendio", "2000"), entry(E::ContinueMonth),
      entry(E::Correction), entry(E::MonthListing), entry(E::Save), L::loadMonth("3", "992"), L::loadMonth("2", "992"),
      L::loadMonth("2", "992", "A"), L::loadMonth("3", "992") + E::Correction, L::loadMonth("3", "992") + E::MonthListing,
      L::loadMonth("3", "992") + E::Save + "S", L::loadMonth("2", "992") + E::Save + L::No + L::monthName("4", "992"),
      L::loadMonth("2", "992") + E::ContinueMonth,
      L::newMonth("1000") + L::operation("1", "1", "x", "20") + L::EndOfMonth + L::Yes,
      L::newMonth("-5") + L::operation("3", "2", "Luce", "-45.5") + L::EndOfMonth + L::Yes + L::saveAs("4", "992"),
      L::loadMonth("3", "992") + E::ContinueMonth + L::operation("9", "2", "", "100") + L::EndOfMonth + L::Yes +
          L::saveAs("5", "992", "A"),
      L::loadMonth("1", "992") + toMonthly(M::CalculateBalance) + L::Enter + L::Yes,
      L::loadMonth("3", "992") + toMonthly(M::CalculateBalance), L::loadMonth("1", "992") + toMonthly(M::BalanceReport),
      L::loadMonth("1", "992") + toMonthly(M::ListingByAccount), L::loadMonth("1", "992") + toMonthly(M::MonthListing),
      monthly(M::Save), monthly(M::Load), annual(A::Accounts), annual(A::AnnualSummary), annual(A::YearListing),
      annual(A::MonthEndBalances), ""}},
    {"CONTIGEN.EXE",
     {C::mainMenu::Generation, C::mainMenu::Update, C::mainMenu::View, C::mainMenu::Generation + C::limits("300", "3"),
      C::mainMenu::Update + C::limits("", ""), ""}},
    {"BANCA.EXE",
     {B::load("26", "1"), bank(B::mainMenu::Load) + B::line("26") + B::line("1") + "A{ENTER}", bank(B::mainMenu::Save),
      bank(B::mainMenu::Movements), B::newAccount("10"), bank(B::mainMenu::Correct), bank(B::mainMenu::Statement),
      afterLoad(B::mainMenu::Correct), afterLoad(B::mainMenu::Statement), afterLoad(B::mainMenu::Save), ""}},
    {"SINTESI.EXE", {test_support::keys::summary::year("992") + " ", test_support::keys::summary::year("992"), ""}},
    {"TROVAOP.EXE", {F::line("3") + F::line("992"), F::search("1", "992", "1000"), F::line("2") + F::line("992"), ""}},
    {"AVVIO.EXE",
     {V::mainMenu::Ledger, V::mainMenu::ChartEditor, V::mainMenu::Bank, V::mainMenu::Summary, V::mainMenu::PrinterSetUp,
      V::mainMenu::Leave, ""}},
};
// clang-format on

const std::map<std::string, ProgramFn> programsByFile{
    {"REGMESE.EXE", ledger::run},  {"CONTIGEN.EXE", charteditor::run}, {"BANCA.EXE", bank::run},
    {"SINTESI.EXE", summary::run}, {"TROVAOP.EXE", finder::run},       {"AVVIO.EXE", launcher::run},
};

struct SoakFigures {
    long long keys = 0;
    int runs = 0;
    int finalReports = 0;                               // runs ended by a failure the program reports as it ends
    std::map<std::string, int> reportedFailures;        // "SINTESI.EXE 64" -> how many runs
    int filesWritten = 0;                               // files new or changed after a run, each read back
    std::map<std::string, std::set<int>> errorScreens;  // "REGMESE.EXE" -> the numbers its error screen showed
};

// The failure numbers an error screen shows on `screen`: REGMESE and
// CONTIGEN write "Errore n. 53  alla linea ...", BANCA
// "E R R O R E  :  53  alla linea ...".
std::set<int> errorScreenNumbers(const TextScreen& screen) {
    std::set<int> numbers;
    const std::string text = screen.dump();
    for (const std::string_view prefix : {std::string_view("Errore n."), std::string_view("E R R O R E  : ")}) {
        for (std::size_t at = text.find(prefix); at != std::string::npos; at = text.find(prefix, at + 1)) {
            const std::size_t digits = text.find_first_not_of(' ', at + prefix.size());
            if (digits == std::string::npos) continue;
            const std::size_t end = text.find_first_not_of("0123456789", digits);
            if (end == std::string::npos || end == digits || end - digits > 6) continue;
            const std::size_t after = text.find_first_not_of(' ', end);
            if (after == std::string::npos || text.compare(after, 10, "alla linea") != 0) continue;
            numbers.insert(std::stoi(text.substr(digits, end - digits)));
        }
    }
    return numbers;
}

// The failures a program may end on, with the final report of its
// number, when random keys are typed at it in the working folder. SINTESI,
// TROVAOP and AVVIO have no error screen: every failure ends them. BANCA
// ends so only when its error screen is answered "STOP" ("Break!!").
// REGMESE and CONTIGEN never end on a failure: their error screens go on
// or end the program by itself. Any other number is a fault the keys
// found.
const std::map<std::string, std::set<int>> finalReportsByFile{
    // The year is typed as three characters of any kind and goes into the
    // month files' names as it stands: a mark, a blank or a dot makes a
    // name the disk refuses, a colon names a drive that is not there. A
    // month file written under a chart of other size (the editor, started
    // from the launcher, rewrites "GEN.ASC" in the same folder) can end
    // inside its account rows, and a chart of as many accounts as the user
    // asked the editor for can need tables larger than memory. Month files
    // the ledger wrote there with amounts near the largest single-precision
    // number add up past it.
    {"SINTESI.EXE", {err::NumberOverflow, err::NoMemory, err::BadFileName, err::DeviceUnavailable, err::PastEnd}},
    // The month's typed line is taken by its number value, which fails on a
    // number too large; month and year texts go into the file name as
    // they stand.
    {"TROVAOP.EXE", {err::NumberOverflow, err::BadFileName, err::DeviceUnavailable}},
    // A program of the menu missing from the current folder.
    {"AVVIO.EXE", {err::FileNotFound}},
    // What its error screen can show under random keys: a corrected value
    // date with month 13 or 0 (the day count has no such month; the
    // correction does not check it), a corrected capital so large that its
    // numbers leave single precision, a table too large for memory, a
    // table created twice, a bank file that is not there, a year or an
    // account typed so that the bank file's name is no file name (the year
    // goes into it as typed, a mark, a dot or a colon included), a drive
    // letter that names no drive or one without a disk.
    {"BANCA.EXE",
     {err::OutOfMonth, err::NumberOverflow, err::NoMemory, err::BadIndex, err::AlreadyExists, err::FileNotFound,
      err::BadFileName, err::DeviceUnavailable, err::DriveNotReady}},
};

// The failures the error screens of REGMESE, CONTIGEN and BANCA may show
// under random keys; any other number shown is a fault the keys found.
const std::map<std::string, std::set<int>> errorScreensByFile{
    // Typed numbers or sums too large for single precision; a month file
    // that is not there (and, on F1, its forgotten name); a year typed with
    // marks; a drive typed that is not there or has no disk. Started from
    // the launcher after the editor rewrote "GEN.ASC": month files of
    // another chart end early or hold account codes beyond the new chart's
    // tables, and a chart can ask for tables larger than memory.
    {"REGMESE.EXE",
     {err::NumberOverflow, err::NoMemory, err::BadIndex, err::FileNotFound, err::PastEnd, err::BadFileName,
      err::DeviceUnavailable, err::DriveNotReady}},
    // Typed numbers too large; a chart file named for the view or the
    // update that is not there, is no file name, names a drive that is not
    // there or has no disk, or is some other file that ends early; a chart
    // of more accounts than memory holds.
    {"CONTIGEN.EXE",
     {err::NumberOverflow, err::NoMemory, err::FileNotFound, err::PastEnd, err::BadFileName, err::DeviceUnavailable,
      err::DriveNotReady}},
    // BANCA's STOP reports the number its error screen showed.
    {"BANCA.EXE", finalReportsByFile.at("BANCA.EXE")},
};

// How a run may end: by itself, out of keys, by starting another program,
// or on one of the program's final reports.
bool endsAsDesigned(const std::string& exeName, const RunResult& result, const ScriptedRun& run) {
    if (result.end == RunEnd::Returned || result.end == RunEnd::InputExhausted || result.end == RunEnd::Replaced)
        return true;
    if (result.end != RunEnd::Unhandled) return false;
    const auto allowed = finalReportsByFile.find(exeName);
    if (allowed == finalReportsByFile.end() || !allowed->second.contains(result.errorNumber)) return false;
    return exeName != "BANCA.EXE" || run.screenText().find("Break!!") != std::string::npos;
}

// Types `total` random keys at `program`, starting it again each time it
// ends; a program started by another one runs next, as after a launcher.
// After every run, each file it wrote must read back.
SoakFigures soak(const char* exeName, std::uint32_t seed, bool waits = false) {
    SoakFigures figures;
    ScriptedRun run;
    suitefiles::writeWorkingFolder(run.dir(), run.driveDir('A'));
    const std::vector<std::filesystem::path> folders{run.dir(), run.driveDir('A'), run.driveDir('B')};
    KeyMix mix(seed);
    mix.waits = waits;
    // What the error screens show, noted at every wait for a key of a
    // program that has one.
    std::set<int> shown;
    std::string shownScreen;
    std::string current = exeName;
    run.frontEnd().onWait = [&](const TextScreen& screen) {
        if (!errorScreensByFile.contains(current)) return;
        for (const int number : errorScreenNumbers(screen))
            if (shown.insert(number).second) shownScreen = screen.dump();
    };
    const long long total = keysPerProgram();
    int idleRuns = 0;
    while (figures.keys < total) {
        // Keys in batches, so a program that ends early starts again on
        // the next part of the same sequence.
        const std::vector<std::string>& starts = openers.at(current);
        run.keys(starts[mix.random() % starts.size()]);
        for (int i = 0; i < 200; ++i) run.keys(mix.next());
        const int takenBefore = run.frontEnd().keysTaken();
        const suitefiles::FolderSnapshot before = suitefiles::snapshot(folders);
        const ChartOfAccounts chart = suitefiles::chartIn(run.dir());
        shown.clear();
        const RunResult result = run.run(programsByFile.at(current));
        ++figures.runs;
        figures.keys += run.frontEnd().keysTaken() - takenBefore;
        if (result.end == RunEnd::Unhandled) {
            ++figures.finalReports;
            ++figures.reportedFailures[current + " " + std::to_string(result.errorNumber)];
        }
        const std::string where =
            current + " run " + std::to_string(figures.runs) + " after " + std::to_string(figures.keys) + " keys";
        if (const auto allowed = errorScreensByFile.find(current); allowed != errorScreensByFile.end()) {
            for (const int number : shown) {
                figures.errorScreens[current].insert(number);
                if (!allowed->second.contains(number))
                    ADD_FAILURE() << where << ": the error screen showed failure " << number
                                  << ", which random keys should not reach there\n"
                                  << shownScreen;
            }
        }
        if (!endsAsDesigned(current, result, run)) {
            ADD_FAILURE() << where << ": ended by failure " << result.errorNumber
                          << ", which random keys should not reach there\n"
                          << run.screenText();
            break;
        }
        const suitefiles::FolderSnapshot after = suitefiles::snapshot(folders);
        figures.filesWritten += suitefiles::changedFileCount(before, after);
        for (const std::string& problem : suitefiles::changedFileProblems(before, after, chart))
            ADD_FAILURE() << where << " left " << problem;
        if (::testing::Test::HasFailure()) break;
        // Drop what is left of the batch; the next run takes fresh keys.
        while (run.frontEnd().keysLeft() > 0) (void)run.frontEnd().waitKey(run.screen());
        if (run.frontEnd().keysTaken() == takenBefore && ++idleRuns > 50) {
            ADD_FAILURE() << current << " keeps ending without taking a key";
            break;
        }
        if (result.end == RunEnd::Replaced)
            current = result.replacedBy;
        else if (result.end != RunEnd::InputExhausted)
            current = exeName;
        if (auto* capture = dynamic_cast<CapturePrinterSink*>(&run.machine().printer().sink())) capture->clear();
    }
    std::printf("[ soak ] %s: %lld keys in %d runs, %d ended with a final report, %d files written and read back\n",
                exeName, figures.keys, figures.runs, figures.finalReports, figures.filesWritten);
    for (const auto& [failure, runs] : figures.reportedFailures)
        std::printf("[ soak ]   final report of %s: %d runs\n", failure.c_str(), runs);
    for (const auto& [program, numbers] : figures.errorScreens) {
        std::printf("[ soak ]   error screens of %s:", program.c_str());
        for (const int number : numbers) std::printf(" %d", number);
        std::printf("\n");
    }
    return figures;
}

struct SoakCase {
    const char* exeName;
    std::uint32_t seed;
    bool waits;
};

void PrintTo(const SoakCase& c, std::ostream* os) { *os << c.exeName << " seed " << c.seed; }

class Soak : public ::testing::TestWithParam<SoakCase> {};

TEST_P(Soak, RandomKeysNeitherCrashNorSpoilFiles) {
    const SoakCase& c = GetParam();
    const SoakFigures figures = soak(c.exeName, c.seed, c.waits);
    EXPECT_GE(figures.keys, keysPerProgram());
}

INSTANTIATE_TEST_SUITE_P(EveryProgram, Soak,
                         ::testing::Values(SoakCase{"REGMESE.EXE", 1001, false}, SoakCase{"CONTIGEN.EXE", 2002, false},
                                           SoakCase{"BANCA.EXE", 3003, true}, SoakCase{"SINTESI.EXE", 4004, false},
                                           SoakCase{"TROVAOP.EXE", 5005, false}, SoakCase{"AVVIO.EXE", 6006, false}),
                         [](const auto& param) {
                             std::string name = param.param.exeName;
                             return name.substr(0, name.find('.'));
                         });

}  // namespace
}  // namespace gestiva
