// SPDX-License-Identifier: GPL-3.0-or-later
// The bank file: the exact layout, the file-name dialogue, save and load
// through the menu, and damaged files that must fail without a crash.

#include <bit>
#include <cstdint>
#include <filesystem>
#include <random>

#include <gtest/gtest.h>

#include "common/bank_file.h"
#include "bank/file_name.h"
#include "bank_run.h"
#include "common/numbers.h"
#include "platform/run_error.h"

namespace gestiva::bank {
namespace {

using testing::fixture;
namespace key = testing::key;
using testing::rowWith;

// A new account holding only the opening balance "A" 1000, rate 5, tax 30.
const std::string kOpeningOnly =
    key::newAccount("10") + key::opening("A", "1000") + key::EndOfEntry + key::interest("5") + key::AnyKey;
// Save as account 1, year 26, on the current drive.
const std::string kSave = key::save("26", "1");
// Load account 1, year 26; the interest questions follow.
const std::string kLoad = key::load("26", "1");
// The same over movements not saved: "S" to the question first.
const std::string kLoadGivingUp = key::chooseGivingUp(key::mainMenu::Load) + key::bankFile("26", "1");
// The interest kept as loaded, and the closing pause.
const std::string kKeepInterest = key::interest() + key::AnyKey;

// Compares the whole file, byte for byte, with the hand-written fixture, so a change in spacing or
// line ends fails too. This needs a known time stamp: the scripted run gives 03-15-2026 at
// 09:30:00, as row 10 shows.
TEST(BankFile, SavedFileOfTheOpeningBalanceHasThirteenLines) {
    ScriptedRun run;
    run.keys(kOpeningOnly + kSave);
    run.run(bank::run);
    ASSERT_TRUE(run.fileExists("C0010026.ASC")) << run.screenText();
    EXPECT_EQ(run.readFile("C0010026.ASC"), fixture("C0010026.ASC"));
    EXPECT_EQ(run.row(10), "In memoria : C0010026.ASC del 03-15-2026 ore 09:30:00");
}

TEST(BankFile, EveryStoredValueComesBackExactly) {
    // Random single-precision values of every size go through the long
    // number form of the file and back.
    std::mt19937 rng(8);
    // Raw 32-bit patterns reach very small and very large exponents, which an evenly spread range
    // of numbers would hardly touch. The fixed seed makes a failure repeatable.
    std::uniform_int_distribution<std::uint32_t> any;
    BankAccount a;
    a.tableExists = true;
    // Row 0 is not used, so 40 places hold rows 1 to 39. Closing row 37 and the two rows after it
    // fill the table exactly.
    a.rows.resize(40);
    a.maxRows = 39;
    a.closingRow = 37;
    auto randomFloat = [&] {
        for (;;) {
            float f = std::bit_cast<float>(any(rng));
            // NaN would fail EXPECT_EQ even after a perfect round trip, and parseBankFile refuses
            // values that are not finite, so such patterns are drawn again, as are magnitudes from
            // 1e30 up.
            if (std::isfinite(f) && std::fabs(f) < 1e30f) return f;
        }
    };
    a.rate = randomFloat();
    a.taxPercent = randomFloat();
    a.grossInterest = randomFloat();
    a.reservedValue = randomFloat();
    for (std::size_t r = 1; r <= 39; ++r) {
        Movement& m = a.rows[r];
        m.dateText = "1/" + std::to_string(r);
        m.description = "riga " + std::to_string(r);
        // From row 1 on the sides run D, *, A, so debits, notes and credits come up thirteen times
        // each.
        m.side = r % 3 == 0 ? "A" : r % 3 == 1 ? "D" : "*";
        m.balanceSide = "A";
        m.capital = randomFloat();
        m.balanceAmount = randomFloat();
        m.valueDay = randomFloat();
        m.valueMonth = randomFloat();
        m.days = randomFloat();
        // A row carries numbers on its own side; the other column, and both columns of a note row,
        // must come back as 0.
        m.debitNumbers = m.side == "D" ? randomFloat() : 0;
        m.creditNumbers = m.side == "A" ? randomFloat() : 0;
    }
    a.stampTime = "10:11:12";
    a.stampDate = "01-02-2026";
    LoadedBankFile back = parseBankFile(bankFileText(a));
    EXPECT_EQ(back.stampTime, a.stampTime);
    EXPECT_EQ(back.stampDate, a.stampDate);
    EXPECT_EQ(back.rate, a.rate);
    EXPECT_EQ(back.taxPercent, a.taxPercent);
    EXPECT_EQ(back.grossInterest, a.grossInterest);
    EXPECT_EQ(back.reservedValue, a.reservedValue);
    ASSERT_EQ(back.rows.size(), 39u);
    for (std::size_t r = 1; r <= 39; ++r) {
        const Movement& m = a.rows[r];
        // Loaded rows are counted from 0, the account's from 1, hence the shift.
        const Movement& b = back.rows[r - 1];
        EXPECT_EQ(b.dateText, m.dateText);
        EXPECT_EQ(b.description, m.description);
        EXPECT_EQ(b.side, m.side);
        EXPECT_EQ(b.capital, m.capital) << r;
        EXPECT_EQ(b.balanceAmount, m.balanceAmount) << r;
        EXPECT_EQ(b.valueDay, m.valueDay) << r;
        EXPECT_EQ(b.valueMonth, m.valueMonth) << r;
        EXPECT_EQ(b.days, m.days) << r;
        EXPECT_EQ(b.debitNumbers, m.debitNumbers) << r;
        EXPECT_EQ(b.creditNumbers, m.creditNumbers) << r;
    }
}

TEST(BankFile, SaveLoadSaveThroughTheMenu) {
    // An account with a note row and a capital typed as 1234.56, saved,
    // loaded in a new run and saved again: the same bytes.
    // Side "x" makes a note row: no capital is asked.
    const std::string noteRow = key::line("3/2") + key::line("nota") + key::line("x");
    const std::string entry = key::newAccount("12") + key::opening("A", "1234.56") + noteRow +
                              key::movement("5/5", "assegno", "D", "99.99", "5,5") + key::EndOfEntry +
                              key::interest("2.5") + key::AnyKey;
    ScriptedRun first;
    first.keys(entry + kSave);
    first.run(bank::run);
    const std::string saved = first.readFile("C0010026.ASC");
    // 1234.56 has no exact single-precision form. The file carries the exact value of the nearest
    // float, 1234.56005859375, so that loading restores the same bits. It stands there twice
    // because after the opening row the balance equals the capital.
    EXPECT_NE(saved.find("\r\n 1234.56005859375            1234.56005859375"), std::string::npos) << saved;

    ScriptedRun second;
    second.writeFile("C0010026.ASC", saved);
    // Saving as account 2 makes a new file, so the comparison below reads what this run wrote and
    // not the file it was given.
    second.keys(kLoad + kKeepInterest + key::save("26", "2"));
    second.run(bank::run);
    ASSERT_TRUE(second.fileExists("C0020026.ASC")) << second.screenText();
    EXPECT_EQ(second.readFile("C0020026.ASC"), saved);
    EXPECT_EQ(second.row(10), "In memoria : C0020026.ASC del 03-15-2026 ore 09:30:00");
}

// The fixture with the stamp of an earlier save, which the run's own clock
// (03-15-2026 09:30:00) cannot be mistaken for.
std::string savedEarlier() {
    std::string file = fixture("C0010026.ASC");
    file.replace(0, file.find('\r'), "08:00:00,01-02-2026");
    return file;
}
const std::string kEarlierStamp = "In memoria : C0010026.ASC del 01-02-2026 ore 08:00:00";

TEST(BankFile, LoadOfTheAccountInMemoryLoadsItAgain) {
    // Loaded, unchanged, and "1 - CARICA" of the same file: it is read
    // again (its interest questions, then the main screen naming it).
    ScriptedRun again;
    again.writeFile("C0010026.ASC", savedEarlier());
    again.keys(kLoad + kKeepInterest + kLoad + key::line(""));
    again.run(bank::run);
    EXPECT_EQ(again.row(2), "  C  A  R  I  C  A") << again.screenText();
    EXPECT_NE(rowWith(again, "Ritenuta fiscale ( 30  ) ?"), 0) << again.screenText();

    ScriptedRun shown;
    shown.writeFile("C0010026.ASC", savedEarlier());
    shown.keys(kLoad + kKeepInterest + kLoad + kKeepInterest);
    shown.run(bank::run);
    EXPECT_EQ(shown.row(10), kEarlierStamp) << shown.screenText();
    EXPECT_TRUE(shown.row(11).ends_with("    Operazioni massime :  10")) << shown.screenText();

    // Given up at the question after a correction: the file as saved.
    ScriptedRun givenUp;
    givenUp.writeFile("C0010026.ASC", savedEarlier());
    givenUp.keys(kLoad + kKeepInterest + key::choose(key::mainMenu::Correct) + key::rowRange("1") +
                 key::movement("", "", "", "2000", "") + kKeepInterest + kLoadGivingUp + kKeepInterest + kSave);
    givenUp.run(bank::run);
    EXPECT_NE(givenUp.readFile("C0010026.ASC").find("\r\n 1000          1000 "), std::string::npos)
        << givenUp.readFile("C0010026.ASC");

    // Another account over the one in memory still stops at the table
    // (memory reset, nothing loaded); the second attempt loads it.
    ScriptedRun other;
    other.writeFile("C0010026.ASC", savedEarlier());
    other.writeFile("C0020026.ASC", savedEarlier());
    other.keys(kLoad + kKeepInterest + key::load("26", "2"));
    other.run(bank::run);
    EXPECT_EQ(rowWith(other, "In memoria"), 0) << other.screenText();
    EXPECT_TRUE(other.row(10).ends_with("    Operazioni massime :  0")) << other.screenText();
}

TEST(BankFile, DeclinedSaveLeavesTheMainScreenAsItWas) {
    // The file replaced by another program after the load; "N" at the
    // question: nothing written, and the main screen still names the
    // account with the stamp of its load, not the time of the declined save.
    ScriptedRun run;
    run.writeFile("C0010026.ASC", savedEarlier());
    const std::string other = savedEarlier() + " ";
    bool replaced = false;
    run.keys(kLoad + kKeepInterest);
    run.frontEnd().onWait = [&](const TextScreen&) {
        if (replaced || run.frontEnd().keysLeft() != 0) return;
        replaced = true;
        run.writeFile("C0010026.tmp", other);
        std::filesystem::rename(run.dir() / "C0010026.tmp", run.dir() / "C0010026.ASC");
        run.keys(key::choose(key::mainMenu::Save) + key::bankFile("26", "1") + "N");
    };
    run.run(bank::run);
    ASSERT_TRUE(replaced);
    EXPECT_EQ(run.readFile("C0010026.ASC"), other);
    EXPECT_EQ(run.row(1), "C O N T O   C O R R E N T E") << run.screenText();
    EXPECT_EQ(run.row(10), kEarlierStamp) << run.screenText();
}

TEST(BankFile, LoadShowsTheFileValuesAtTheInterestPrompts) {
    std::string file = fixture("C0010026.ASC");
    // The same account with tax 12.5 and rate 4.
    file.replace(file.find(" 5             30 "), 18, " 4             12.5 ");
    ScriptedRun run;
    run.writeFile("C0010026.ASC", file);
    // The keys stop after the load, which leaves the rate question on the screen to be read.
    run.keys(kLoad);
    run.run(bank::run);
    EXPECT_NE(rowWith(run, "Tasso interessi ( 4  ) ?"), 0) << run.screenText();
}

TEST(BankFile, TaxRateOfTheCalculationSurvivesTheSave) {
    // The worked example computed at 26 %: the file keeps 26.
    ScriptedRun first;
    first.keys(key::newAccount("10") + key::opening("A", "1000") + key::movement("2/7", "prelievo", "d", "400", "1,7") +
               key::EndOfEntry + key::interest("5", "26") + key::AnyKey + kSave);
    first.run(bank::run);
    const std::vector<std::string> lines = test_support::crlfLines(first.readFile("C0010026.ASC"));
    ASSERT_GE(lines.size(), 2u);
    EXPECT_TRUE(lines[1].ends_with(" 5             26 ")) << lines[1];

    // Loaded again, the tax prompt offers 26; Enter keeps the figures, and
    // the statement states them at 26.
    ScriptedRun second;
    second.writeFile("C0010026.ASC", first.readFile("C0010026.ASC"));
    second.keys(kLoad + key::line(""));
    second.run(bank::run);
    EXPECT_NE(rowWith(second, "Ritenuta fiscale ( 26  ) ?"), 0) << second.screenText();
    ScriptedRun third;
    third.writeFile("C0010026.ASC", first.readFile("C0010026.ASC"));
    third.keys(kLoad + kKeepInterest + key::statement() + "NNk");
    third.run(bank::run);
    const int r = rowWith(third, "Interessi =");
    ASSERT_NE(r, 0) << third.screenText();
    EXPECT_EQ(third.row(r + 1) + third.row(r + 2),
              "- Ritenuta fiscale  26  % =  10.53722286224365   (= Interessi netti  29.99055576324463  )");
}

TEST(FileName, YearAccountAndDrive) {
    EXPECT_EQ(bankFileNameFor("89", 1, "03-15-2026"), "C0010089.ASC");
    // The current year is the date's own four-digit year, never "19" + two
    // digits (which would name this year's file after 1926).
    EXPECT_EQ(bankFileNameFor("", 1, "03-15-2026"), "C0012026.ASC");
    EXPECT_EQ(bankFileNameFor("", 1, "12-31-1999"), "C0011999.ASC");
    EXPECT_EQ(bankFileNameFor("", 1, "03-15-89"), "C0011989.ASC");  // a hand-edited two-digit date
    EXPECT_EQ(bankFileNameFor("2026", 0, "03-15-2026"), "C0012026.ASC");
    EXPECT_EQ(bankFileNameFor("2026", 5, "03-15-2026"), "C0052026.ASC");
    EXPECT_EQ(bankFileNameFor("12345", 999, "03-15-2026"), "C9992345.ASC");
    // Three digits are the suite's form of a year; other texts are padded
    // or cut as before.
    const struct {
        const char* year;
        const char* name;
    } years[] = {{"026", "C0012026.ASC"},  {"992", "C0011992.ASC"}, {"899", "C0012899.ASC"}, {"1992", "C0011992.ASC"},
                 {"1899", "C0011899.ASC"}, {"abc", "C0010abc.ASC"}, {"92", "C0010092.ASC"}};
    for (const auto& y : years) EXPECT_EQ(bankFileNameFor(y.year, 1, "03-15-2026"), y.name) << y.year;
    EXPECT_FALSE(isAcceptedAccount(1000));
    EXPECT_FALSE(isAcceptedAccount(-1));
    EXPECT_FALSE(isAcceptedAccount(12.5f));
    EXPECT_TRUE(isAcceptedAccount(0));
}

TEST(FileName, DialogueOnScreen) {
    // Empty year, account 1000 and -1 asked again, then 0 shown as 001;
    // device 3 refused, then drive b.
    ScriptedRun run;
    // The device is chosen by single keys, so "3b" is two answers without {ENTER}: 3 is refused,
    // then b is taken.
    run.keys(kOpeningOnly + key::choose(key::mainMenu::Save) + "{ENTER}1000{ENTER}-1{ENTER}0{ENTER}3b");
    run.run(bank::run);
    const int r = rowWith(run, "DISPOSITIVO :");
    // The rows are checked relative to this heading; above 6, the row r - 6 still lies on the
    // screen.
    ASSERT_GT(r, 6) << run.screenText();
    EXPECT_EQ(run.row(r - 6), "Ora 09:30:00   Data 03-15-2026   Anno: 2026");
    EXPECT_EQ(run.row(r - 4), "Anno ?2026");
    // Asked again over the same row: the longer old reply shows through.
    EXPECT_EQ(run.row(r - 2), "N. C/C (1-999) ?00100");
    EXPECT_EQ(run.row(r + 1), "1) DRIVE A (A)  2) DRIVE B (B)   3) REGISTRATORE (CAS) 4) MEMORIA (MEM)");
    EXPECT_EQ(run.row(r + 2), "Oppure immetti A-F come lettera del dispositivo da usare o [RETURN]");
    EXPECT_EQ(run.row(r + 3), "per lasciar il dispositivo di default");
    EXPECT_EQ(run.row(r + 5), ">3");
    EXPECT_EQ(run.row(r + 8), "Dispositivo non consentito sul PC");
    EXPECT_EQ(run.row(r + 10), ">b");
    EXPECT_TRUE(std::filesystem::exists(run.driveDir('B') / "C0012026.ASC"));
}

TEST(Load, MissingFileThenMenu) {
    ScriptedRun run;
    run.keys(kOpeningOnly + kLoadGivingUp + "{F4}");
    run.run(bank::run);
    EXPECT_NE(run.row(1).find("C O N T O"), std::string::npos);
    EXPECT_TRUE(run.row(11).ends_with("Operazioni massime :  10")) << run.screenText();

    ScriptedRun shown;
    shown.keys(kLoad);
    shown.run(bank::run);
    const int r = rowWith(shown, "Archivio non trovato");
    ASSERT_NE(r, 0) << shown.screenText();
    EXPECT_EQ(shown.row(r + 1), "");
    EXPECT_EQ(shown.row(r + 2), "E R R O R E  :  53  alla linea  110");
    EXPECT_EQ(shown.row(r + 3), "file non trovato");
    EXPECT_EQ(shown.row(r + 4), "File: C0010026.ASC");
    EXPECT_EQ(shown.row(r + 6), "?");
}

TEST(Load, AfterAnEntryTheFirstAttemptResetsMemory) {
    ScriptedRun run;
    run.writeFile("C0010026.ASC", fixture("C0010026.ASC"));
    run.keys(kOpeningOnly + kLoadGivingUp + "{WAIT}");
    run.run(bank::run);
    EXPECT_EQ(rowWith(run, "E R R O R E"), 0);
    EXPECT_EQ(run.row(1), "C O N T O   C O R R E N T E");
    EXPECT_TRUE(run.row(10).ends_with("Operazioni massime :  0")) << run.screenText();

    ScriptedRun twice;
    twice.writeFile("C0010026.ASC", fixture("C0010026.ASC"));
    twice.keys(kOpeningOnly + kLoadGivingUp + "{WAIT}" + kLoad + kKeepInterest);
    twice.run(bank::run);
    EXPECT_EQ(twice.row(10), "In memoria : C0010026.ASC del 03-15-2026 ore 09:30:00");
    EXPECT_TRUE(twice.row(11).ends_with("Operazioni massime :  10"));
}

// `text` with the first `part` replaced by `by`.
std::string withFirst(std::string text, const std::string& part, const std::string& by) {
    // If `part` is missing the text comes back unchanged. A damage case built on it would then
    // parse and be reported as "no failure", so a changed fixture cannot hide the case.
    const std::size_t at = text.find(part);
    if (at != std::string::npos) text.replace(at, part.size(), by);
    return text;
}

TEST(Load, DamagedFilesFailWithTheirNumbers) {
    const std::string good = fixture("C0010026.ASC");
    const std::string head = "09:30:00,03-15-2026\r\n";
    // The second line of a file holds nine numbers: the first is the highest row, the seventh the
    // closing row, the last two the rate and the tax. The closing row needs two more rows after
    // it, so with 5 rows a closing row of 4 would reach row 6 and fails with BadIndex. It must
    // also be a whole number of at least 2.
    struct Case {
        const char* what;
        std::string bytes;
        int number;
    } cases[] = {
        {"empty", "", err::PastEnd},
        {"only the first line", head, err::PastEnd},
        {"header short of numbers", head + " 10 0 365000\r\n", err::PastEnd},
        {"cut after a text line", good.substr(0, good.find("31/12,BILANCIO NUMERI,,A\r\n") + 26), err::PastEnd},
        {"cut before a credit line", good.substr(0, good.find(" 365000 \r\n31/12")), err::PastEnd},
        {"junk numbers", head + "abc def ghi jkl mno pqr stu vwx yz\r\n", err::BadIndex},
        {"closing rows past the table", head + " 5 0 0 0 0 0 4 5 30\r\n", err::BadIndex},
        {"closing row below 2", head + " 10 0 0 0 0 0 1 5 30\r\n", err::BadIndex},
        {"fractional closing row", head + " 10 0 0 0 0 0 2.5 5 30\r\n", err::BadIndex},
        {"number beyond single precision", head + " 1E99 0 0 0 0 0 2 5 30\r\n", err::NumberOverflow},
        // No save writes a value that is not finite: such a file is damaged.
        {"infinite total", head + " 10 0 INF 0 0 0 2 5 30\r\n", err::PastEnd},
        {"capital not a number", withFirst(good, " 1000 ", "-NAN "), err::PastEnd},
    };
    for (const Case& c : cases) {
        try {
            // Any exception other than RunError is not caught here and fails the test as well.
            parseBankFile(c.bytes);
            ADD_FAILURE() << c.what << ": no failure";
        } catch (const RunError& e) {
            EXPECT_EQ(e.number(), c.number) << c.what;
        }
    }
    // Truncated at a row's end is a shorter account, not a failure.
    LoadedBankFile shorter = parseBankFile(good.substr(0, good.find("31/12,Interessi")));
    // What is left is the opening row and the row "BILANCIO NUMERI".
    EXPECT_EQ(shorter.rows.size(), 2u);
}

// Every text the entry accepts reads back whole, a leading double quote
// included: such a text is written between quotes, its quotes doubled.
TEST(BankFile, TextsBeginningWithADoubleQuoteReadBackWhole) {
    const std::vector<std::string> texts = {"\"prelievo", "\"",     "\"\"",       "\"bonifico\" Rossi",
                                            "a\"b",       "fine\"", "prelievo  ", "\"tra virgolette\""};
    BankAccount a;
    a.tableExists = true;
    a.rows.resize(texts.size() + 4);
    a.maxRows = static_cast<float>(texts.size() + 3);
    a.closingRow = static_cast<float>(texts.size() + 1);
    for (std::size_t r = 1; r <= texts.size() + 3; ++r) a.rows[r].side = "A";
    for (std::size_t i = 0; i < texts.size(); ++i) {
        a.rows[i + 1].description = texts[i];
        a.rows[i + 1].dateText = texts[texts.size() - 1 - i];
    }
    const std::string bytes = bankFileText(a);
    // A text without a leading quote is written as it is.
    EXPECT_NE(bytes.find(",a\"b,A,"), std::string::npos) << bytes;
    EXPECT_NE(bytes.find(",\"\"\"prelievo\",A,"), std::string::npos) << bytes;
    const LoadedBankFile back = parseBankFile(bytes);
    ASSERT_EQ(back.rows.size(), texts.size() + 3);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(back.rows[i].description, texts[i]);
        EXPECT_EQ(back.rows[i].dateText, texts[texts.size() - 1 - i]);
        EXPECT_EQ(back.rows[i].side, "A") << texts[i];
    }
}

// The same through the menus: typed, saved, loaded back and saved again.
TEST(BankFile, DescriptionWithALeadingQuoteSavesAndLoadsThroughTheMenu) {
    ScriptedRun first;
    first.keys(key::newAccount("10") + key::opening("A", "1000") +
               key::movement("2/7", "\"prelievo", "d", "400", "1,7") + key::EndOfEntry + key::interest("5") +
               key::AnyKey + kSave);
    first.run(bank::run);
    ASSERT_TRUE(first.fileExists("C0010026.ASC")) << first.screenText();
    const std::string saved = first.readFile("C0010026.ASC");
    const LoadedBankFile parsed = parseBankFile(saved);
    // Stops the test before rows[1], the movement after the opening row, is read from a list that
    // is too short.
    ASSERT_GE(parsed.rows.size(), 2u);
    EXPECT_EQ(parsed.rows[1].description, "\"prelievo");
    // The side was typed as a small "d" and is stored as a capital.
    EXPECT_EQ(parsed.rows[1].side, "D");

    ScriptedRun second;
    second.writeFile("C0010026.ASC", saved);
    second.keys(kLoad + kKeepInterest + kSave);
    second.run(bank::run);
    EXPECT_EQ(second.screenText().find("E R R O R E"), std::string::npos) << second.screenText();
    // Saved again after the load: the same rows (only the time stamp may differ).
    const std::string again = second.readFile("C0010026.ASC");
    // The time stamp is the whole first line, so the comparison starts at the first line end.
    EXPECT_EQ(again.substr(again.find("\r\n")), saved.substr(saved.find("\r\n")));
}

TEST(Load, DamagedFileLeavesMemoryAsItWas) {
    // A huge table and closing rows outside the table: the error screen
    // with 7 and 9; the entered account is still there afterwards.
    for (const auto& [line2, number] :
         {std::pair<std::string, std::string>{" 1E30 0 0 0 0 0 2 5 30", " 7 "}, {" 3 0 0 0 0 0 2 5 30", " 9 "}}) {
        ScriptedRun run;
        run.writeFile("C0010026.ASC", "09:30:00,03-15-2026\r\n" + line2 + "\r\n");
        run.keys(kOpeningOnly + kLoadGivingUp + "{F4}");
        run.run(bank::run);
        EXPECT_NE(rowWith(run, "Operazioni massime :  10"), 0) << run.screenText();
        ScriptedRun shown;
        shown.writeFile("C0010026.ASC", "09:30:00,03-15-2026\r\n" + line2 + "\r\n");
        shown.keys(kOpeningOnly + kLoadGivingUp);
        shown.run(bank::run);
        EXPECT_NE(rowWith(shown, "E R R O R E  : " + number + " alla linea  120"), 0) << shown.screenText();
    }
}

TEST(Load, RandomBytesNeverCrash) {
    std::mt19937 rng(26);
    const std::string good = fixture("C0010026.ASC");
    for (int i = 0; i < 300; ++i) {
        std::string bytes = good;
        int changes = 1 + static_cast<int>(rng() % 6);
        for (int k = 0; k < changes; ++k) {
            std::size_t at = rng() % bytes.size();
            switch (rng() % 3) {
                case 0: bytes[at] = static_cast<char>(rng() % 256); break;
                case 1: bytes.erase(at, 1 + rng() % 20); break;
                default: bytes.insert(at, std::string(1, " ,\r\n-9E\"."[rng() % 10])); break;
            }
            if (bytes.empty()) bytes = "x";
        }
        try {
            LoadedBankFile f = parseBankFile(bytes);
            EXPECT_LE(f.rows.size() + 1, static_cast<std::size_t>(f.closingRow) + 3);
        } catch (const RunError&) {}
    }
}

TEST(Save, RefusedWhenNothingIsInMemory) {
    ScriptedRun run;
    run.keys(key::choose(key::mainMenu::Save) + key::AnyKey);
    run.run(bank::run);
    // The run directory must stay empty: a refused save may not leave even an empty file behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(run.dir()), {}), 0);
    ScriptedRun shown;
    shown.keys(key::choose(key::mainMenu::Save));
    shown.run(bank::run);
    EXPECT_EQ(shown.row(7), "Non \u00E8 presente nessun file in memoria");
    EXPECT_EQ(shown.row(9), std::string(79, '-'));
}

TEST(Save, FailedWriteKeepsTheOldFileAndRepeatWrites) {
    ScriptedRun run;
    run.writeFile("C0010026.ASC", "old contents\r\n");
    // Makes a write fail with disk full, error 61 on the screen. The failure does not come back,
    // so the repeat in the second run goes through.
    run.machine().disk().failWrite(1, err::DiskFull);
    run.keys(kOpeningOnly + key::choose(key::mainMenu::Save) + key::bankFile("26", "1"));
    run.run(bank::run);
    EXPECT_NE(rowWith(run, "E R R O R E  :  61  alla linea  210"), 0) << run.screenText();
    // The old contents must survive, so a save may not empty or overwrite the existing file before
    // its new bytes are written.
    EXPECT_EQ(run.readFile("C0010026.ASC"), "old contents\r\n");

    ScriptedRun repeat;
    repeat.writeFile("C0010026.ASC", "old contents\r\n");
    repeat.machine().disk().failWrite(1, err::DiskFull);
    repeat.keys(kOpeningOnly + key::choose(key::mainMenu::Save) + key::bankFile("26", "1") + key::Repeat + key::AnyKey);
    repeat.run(bank::run);
    // The repeated save gives the same bytes as one that never failed, with nothing left of the
    // old contents.
    EXPECT_EQ(repeat.readFile("C0010026.ASC"), fixture("C0010026.ASC"));
}

}  // namespace
}  // namespace gestiva::bank

namespace gestiva::bank {
namespace {

TEST(ContinuedEntry, StartsOverTheNumbersBalanceRow) {
    const std::string& opening = kOpeningOnly;
    const std::string& save = kSave;
    ScriptedRun run;
    run.keys(opening + save + key::choose(key::mainMenu::Movements) + key::AnyKey +
             key::movement("5/5", "spesa", "d", "100", "5,5") + key::EndOfEntry);
    run.run(bank::run);
    const int r = testing::rowWith(run, "Prosegui l'immissione dal punto  2");
    ASSERT_NE(r, 0) << run.screenText();
    EXPECT_EQ(run.row(r + 2), "PREMI UN TASTO");
    EXPECT_EQ(run.row(r + 4), "DATA  OPERAZIONI         S    CAPITALE    VALUT GRN       N U M E R I  (/1000)");
    EXPECT_TRUE(run.row(r + 7).starts_with("5/5   spesa")) << run.row(r + 7);

    // Saved again, the new movement is row 2 and the closing rows follow it.
    ScriptedRun saved;
    saved.keys(opening + save + key::choose(key::mainMenu::Movements) + key::AnyKey +
               key::movement("5/5", "spesa", "d", "100", "5,5") + key::EndOfEntry + key::interest() + key::AnyKey +
               save);
    saved.run(bank::run);
    const std::string file = saved.readFile("C0010026.ASC");
    const std::string row2 =
        "\r\n 365000 \r\n5/5,spesa,D,A\r\n 100           900           5             5             240 \r\n 24000 "
        "\r\n31/12,BILANCIO NUMERI,,A\r\n";
    EXPECT_NE(file.find(row2), std::string::npos) << file;
    EXPECT_NE(file.find(" 0             3             5             30 \r\n"), std::string::npos) << file;
}

}  // namespace
}  // namespace gestiva::bank
