// SPDX-License-Identifier: GPL-3.0-or-later
// OFX dates are read from their text: the day written in DTPOSTED is the
// booking day whatever the machine's time zone and whatever time and zone
// follow it; a date that cannot be read, a day the calendar does not have
// or a zone no place on earth keeps refuses the statement at its line.

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "import_fixture.h"

namespace gestiva::importer::test {
namespace {

const std::vector<std::string> NewAccount = {"--conto", "C0012026.ASC", "--nuovo", "--saldo-iniziale", "1500,00"};

// The machine's time zone set for one scope, as another user's would be.
class MachineZone {
public:
    explicit MachineZone(const char* zone) {
        if (const char* old = std::getenv("TZ")) old_ = old;
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    ~MachineZone() {
        if (old_.empty())
            ::unsetenv("TZ");
        else
            ::setenv("TZ", old_.c_str(), 1);
        ::tzset();
    }

private:
    std::string old_;
};

ImportRun newAccountFrom(const Folder& folder, const std::string& name, const std::string& bytes) {
    std::vector<std::string> args = {folder.statementFile(name, bytes)};
    args.insert(args.end(), NewAccount.begin(), NewAccount.end());
    return folder.importBank(args);
}

// The sample OFX 1.x with the text of its second DTPOSTED (31/01/2026,
// line 49) replaced.
std::string withSecondPosted(const std::string& text) {
    std::string ofx = fileText(sample("statement_1x.ofx"));
    const std::string mark = "<DTPOSTED>20260131";
    const std::size_t at = ofx.find(mark);
    EXPECT_NE(at, std::string::npos);
    ofx.replace(at + 10, 8, text);
    return ofx;
}

TEST(OfxDates, TheWrittenDayWhateverTheMachinesZoneAndTheTimeAfterIt) {
    Folder csvFolder;
    std::vector<std::string> args = {sample("statement_it.csv")};
    args.insert(args.end(), NewAccount.begin(), NewAccount.end());
    ASSERT_EQ(csvFolder.importBank(args).status, ExitDone);
    const std::string expected = csvFolder.account();
    // A time and zone after the day never move it: the last second of the
    // day twelve hours behind, the first one fourteen hours ahead.
    const std::string late = withSecondPosted("20260131235959.999[-12:BIT]");
    const std::string early = withSecondPosted("20260131000000[+14:LINT]");
    const std::string halfHour = withSecondPosted("202601312330[+5.30:IST]");
    for (const char* zone : {"Pacific/Kiritimati", "Etc/GMT+12", "UTC"}) {
        MachineZone machine(zone);
        for (const auto& [name, bytes] :
             std::vector<std::pair<std::string, std::string>>{{"1x.ofx", fileText(sample("statement_1x.ofx"))},
                                                              {"2x.ofx", fileText(sample("statement_2x.ofx"))},
                                                              {"late.ofx", late},
                                                              {"early.ofx", early},
                                                              {"half.ofx", halfHour}}) {
            SCOPED_TRACE(std::string(zone) + " " + name);
            Folder folder;
            const ImportRun run = newAccountFrom(folder, name, bytes);
            ASSERT_EQ(run.status, ExitDone) << run.err;
            EXPECT_EQ(folder.account(), expected);
        }
    }
}

TEST(OfxDates, ADateNotWrittenAsADayOfTheCalendarRefusesTheStatementAtItsLine) {
    struct Case {
        const char* written;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"yesterday", "riga 49: data non leggibile (DTPOSTED): 'yesterday'"},
        {"2026", "riga 49: data non leggibile (DTPOSTED): '2026'"},
        {"20260231", "riga 49: data non leggibile (DTPOSTED): '20260231'"},
        {"20250229", "riga 49: data non leggibile (DTPOSTED): '20250229'"},
        {"20261301", "riga 49: data non leggibile (DTPOSTED): '20261301'"},
        {"20260131250000", "riga 49: data non leggibile (DTPOSTED): '20260131250000'"},
        {"20260131120000[+5", "riga 49: data non leggibile (DTPOSTED): '20260131120000[+5'"},
        {"20260131[+99:X]", "riga 49: fuso orario fuori da -12..+14 (DTPOSTED): '20260131[+99:X]'"},
        {"20260131120000[-13:X]", "riga 49: fuso orario fuori da -12..+14 (DTPOSTED): '20260131120000[-13:X]'"},
        {"20260131120000[+14.30]", "riga 49: fuso orario fuori da -12..+14 (DTPOSTED): '20260131120000[+14.30]'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written);
        Folder folder;
        const ImportRun run = newAccountFrom(folder, "bad.ofx", withSecondPosted(c.written));
        EXPECT_EQ(run.status, ExitFailed);
        EXPECT_NE(run.err.find("bad.ofx: " + c.message), std::string::npos) << run.err;
        EXPECT_FALSE(std::filesystem::exists(folder / "C0012026.ASC"));
    }
    // The value date and the user's date are read the same way.
    std::string ofx = fileText(sample("statement_1x.ofx"));
    ofx.replace(ofx.find("<DTAVAIL>20260201"), 17, "<DTAVAIL>20260230");
    Folder folder;
    const ImportRun run = newAccountFrom(folder, "value.ofx", ofx);
    EXPECT_EQ(run.status, ExitFailed);
    EXPECT_NE(run.err.find("riga 50: data non leggibile (DTAVAIL): '20260230'"), std::string::npos) << run.err;
    ofx = withSecondPosted("20260131\n<DTUSER>today");
    const ImportRun user = newAccountFrom(folder, "user.ofx", ofx);
    EXPECT_EQ(user.status, ExitFailed);
    EXPECT_NE(user.err.find("riga 50: data non leggibile (DTUSER): 'today'"), std::string::npos) << user.err;
}

}  // namespace
}  // namespace gestiva::importer::test
