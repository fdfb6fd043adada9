// SPDX-License-Identifier: GPL-3.0-or-later
// A number typed with a decimal comma at the prompts that take one number:
// refused with the hint on the row below and asked again on its row, so
// that "2,5" is never taken as 2.

#include <gtest/gtest.h>

#include "bank_run.h"

namespace gestiva::bank {
namespace {

namespace key = testing::key;
using testing::rowWith;

TEST(DecimalComma, WhichRepliesAreMended) {
    const struct {
        const char* reply;
        const char* mended;  // nullptr: taken as it is
    } cases[] = {
        {"2,5", "2.5"},   {"26,5", "26.5"},  {" 3,75", " 3.75"}, {"-1,5", "-1.5"}, {"1000,50", "1000.50"},
        {"2", nullptr},   {"2.5", nullptr},  {"2,", nullptr},    {"2,x", nullptr}, {",5", nullptr},
        {"x,5", nullptr}, {"2 ,5", nullptr}, {"", nullptr},
    };
    for (const auto& c : cases) {
        const std::optional<std::string> mended = decimalCommaMended(c.reply);
        if (c.mended)
            EXPECT_EQ(mended, std::optional<std::string>(c.mended)) << c.reply;
        else
            EXPECT_FALSE(mended) << c.reply;
    }
}

TEST(DecimalComma, RateIsAskedAgainOnItsRowWithTheHintBelow) {
    const std::string entry = key::newAccount() + key::opening("A", "1000") +
                              key::movement("2/7", "prelievo", "d", "400", "1,7") + key::EndOfEntry;
    ScriptedRun asking;
    asking.keys(entry + key::line("2,5"));
    asking.run(bank::run);
    const int prompt = rowWith(asking, "Tasso interessi");
    ASSERT_NE(prompt, 0) << asking.screenText();
    EXPECT_EQ(asking.row(prompt), "Tasso interessi ( 0  ) ?");
    EXPECT_EQ(asking.row(prompt + 1), "Usa il punto per i decimali (2.5)");
    EXPECT_EQ(asking.row(prompt + 2), "");

    // Typed again with the point: taken, and the hint's row is free again.
    ScriptedRun again;
    again.keys(entry + key::line("2,5") + key::line("2.5"));
    again.run(bank::run);
    EXPECT_EQ(again.row(prompt), "Tasso interessi ( 0  ) ? 2.5");
    EXPECT_EQ(again.row(prompt + 1), "");
    EXPECT_EQ(again.row(prompt + 2), "Ritenuta fiscale ( 30  ) ?");

    // The reply with the point is taken, the hint goes; the correction's
    // calculation (no row: "Inizio" beyond the rows) offers the rate as 2.5.
    ScriptedRun taken;
    taken.keys(entry + key::line("2,5") + key::line("2.5") + key::line("") + key::AnyKey +
               key::choose(key::mainMenu::Correct) + key::rowRange("9"));
    taken.run(bank::run);
    EXPECT_NE(rowWith(taken, "Tasso interessi ( 2.5  ) ?"), 0) << taken.screenText();
}

TEST(DecimalComma, EveryOneNumberPromptAsksAgain) {
    const std::string entered = testing::workedExampleEntry();
    const struct {
        const char* name;
        std::string keys;  // up to the prompt
        const char* prompt;
    } cases[] = {
        {"Operazioni massime", key::choose(key::mainMenu::Movements), "Operazioni massime ?"},
        {"the opening capital", key::newAccount() + key::line("A"), "?"},
        {"a movement's capital",
         key::newAccount() + key::opening("A", "1000") + key::line("2/7") + key::line("prelievo") + key::line("d"),
         "d  ?"},
        {"the tax", key::newAccount() + key::opening("A", "1000") + key::EndOfEntry + key::line("5"),
         "Ritenuta fiscale ( 30  ) ?"},
        {"the correction's capital",
         entered + key::choose(key::mainMenu::Correct) + key::rowRange("2") + key::line("") + key::line("") +
             key::line(""),
         "Capitale  400  >?"},
        {"the statement's tax", entered + key::choose(key::mainMenu::Statement), "Ritenuta fiscale ( 30  ) ?"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedRun run;
        run.keys(c.keys + key::line("12,5"));
        run.run(bank::run);
        const int hint = rowWith(run, "Usa il punto per i decimali (12.5)");
        ASSERT_NE(hint, 0) << run.screenText();
        EXPECT_TRUE(run.row(hint - 1).ends_with(c.prompt)) << run.screenText();
    }
}

TEST(ValueDate, SlashOrDashIsReadAsTheComma) {
    const struct {
        const char* typed;
        const char* read;
    } cases[] = {
        {"1/3", "1,3"}, {"1-3", "1,3"},     {"12/10", "12,10"}, {" 1/7", " 1,7"},
        {"1,3", "1,3"}, {"1,3/4", "1,3/4"},  // a comma already: as typed
        {"x/3", "x/3"}, {"1/", "1/"},       {"-1", "-1"},       {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(valueDateMended(c.typed), c.read) << c.typed;

    // In the entry: "1/7" gives the value date 1/7 and its 183 days, as
    // "1,7" does; the correction takes "1-7" the same way.
    ScriptedRun run;
    run.keys(key::newAccount("10") + key::opening("A", "1000") + key::movement("2/7", "prelievo", "d", "400", "1/7") +
             key::EndOfEntry + key::interest("5") + key::AnyKey + key::statement() + "Nn");
    run.run(bank::run);
    const std::string row = "2/7   prelievo" + std::string(11, ' ') + "D" + std::string(2, ' ') + "       400.00" +
                            " " + " 1/ 7" + " " + "183";
    EXPECT_NE(rowWith(run, row), 0) << run.screenText();
}

}  // namespace
}  // namespace gestiva::bank
