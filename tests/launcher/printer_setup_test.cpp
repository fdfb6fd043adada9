// SPDX-License-Identifier: GPL-3.0-or-later
// The launcher's printer set-up: the bytes sent for each answer, and the
// notice and restart when the printer cannot take them.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "launcher/launcher.h"
#include "platform/scripted.h"
#include "tests/support/keys.h"

namespace gestiva {
namespace {

namespace key = test_support::keys::launcher;

// From the title screen into the set-up: a key, then F5.
const std::string IntoSetup = key::PastTitle + key::mainMenu::PrinterSetUp;

// The text is built byte by byte because the sequences contain zeros: a plain literal turned into
// a string would end at the first one. bytes({27, 77, 0}) is three characters long.
std::string bytes(std::initializer_list<int> values) {
    std::string text;
    for (int v : values) text.push_back(static_cast<char>(v));
    return text;
}

// The search covers the whole screen as one text, so a text with line ends in it can match several
// rows in sequence.
bool shows(ScriptedRun& run, const std::string& text) { return run.screenText().find(text) != std::string::npos; }

TEST(PrinterSetup, ScreenAndQuestions) {
    ScriptedRun run;
    // The letter quality question takes a single key without Enter, so "s" alone leads on to the
    // margin question.
    run.keys(IntoSetup + "s");
    const RunResult result = run.run(launcher::run);  // waits at the margin

    EXPECT_EQ(result.end, RunEnd::InputExhausted);
    EXPECT_EQ(run.screen().columns(), 80);
    EXPECT_EQ(run.row(1), "PROGRAMMAZIONE STAMPANTE");
    EXPECT_EQ(run.row(2), std::string(79, '-'));
    EXPECT_EQ(run.row(3), "Se non inserisci niente, il parametro non sara' variato");
    EXPECT_EQ(run.row(4), "");
    EXPECT_EQ(run.row(5), "Accendi la stampante, e tienila accesa finche' non avrai fatto");
    EXPECT_EQ(run.row(6), "le stampa che ti interessavano: se la spegnerai i parametri di");
    EXPECT_EQ(run.row(7), "programmazione verranno cancellati e sara' come se la program_");
    EXPECT_EQ(run.row(8), "mazione non fosse mai avvenuta quando riaccenderai la stampante.");
    // Joining the rows checks in one step that all three are empty.
    EXPECT_EQ(run.row(9) + run.row(10) + run.row(11), "");
    EXPECT_EQ(run.row(12), " N.L.Q. si/no > s");
    EXPECT_EQ(run.row(13) + run.row(14), "");
    EXPECT_EQ(run.row(15), " Margine sinistro (1-20) ?");
    // The question fills columns 1 to 26 and the cursor stands in 28: a blank follows the question
    // mark, which the row's text does not show.
    EXPECT_EQ(run.screen().cursorColumn(), 28);
}

TEST(PrinterSetup, PitchChoicesAndClosing) {
    ScriptedRun run;
    // "x" is neither yes nor no and the margin is left empty, so "2" is the only answer here that
    // has an effect on the printer.
    run.keys(IntoSetup + key::printerSetUp("x", "", "2"));
    const RunResult result = run.run(launcher::run);  // waits at "Premi un tasto"

    EXPECT_EQ(result.end, RunEnd::InputExhausted);
    EXPECT_TRUE(shows(run,
                      "\n Seleziona:\n 1 Pica\n 2 Elite\n 3 Condensed\n -----------\n >2\n\n\n"
                      "PROGRAMMAZIONE EFFETTUATA\n\n\nPremi un tasto\n"))
        << run.screenText();
}

// The expected bytes are held in a std::string because they may contain zeros, which a character
// pointer could not carry without a separate length.
struct SetupCase {
    const char* answers;  // letter quality, margin line, pitch
    std::string sent;
};

void PrintTo(const SetupCase& c, std::ostream* os) { *os << '"' << c.answers << '"'; }

class PrinterSetupBytes : public ::testing::TestWithParam<SetupCase> {};

TEST_P(PrinterSetupBytes, SendsTheSequencesOfTheAnswers) {
    ScriptedRun run;
    // The added Enter answers "Premi un tasto" at the end of the set-up; without it the run would
    // stop there and the menu would not be back.
    run.keys(IntoSetup + GetParam().answers + "{ENTER}");
    const RunResult result = run.run(launcher::run);

    EXPECT_EQ(result.end, RunEnd::InputExhausted);
    // The complete output is compared, so an answer that should send nothing may not add a single
    // byte.
    EXPECT_EQ(run.printed(), GetParam().sent);
    // back at the menu, in 40 columns again
    EXPECT_EQ(run.screen().columns(), 40);
    EXPECT_EQ(run.row(3), std::string(15, ' ') + "MENU'");
}

// Each answer adds its own sequence, in the order of the questions. "S10{ENTER}1" gives 27, 120,
// 49 for the yes, 27, 108, 10 for the margin and 27, 33, 0 for the pitch. Capital and small
// letters count alike, while "x" or "9" adds nothing. The margin is tested before it is rounded
// and must lie above 0 and below 21: 20.6 passes and goes out as 21, but 21 itself is refused.
INSTANTIATE_TEST_SUITE_P(Answers, PrinterSetupBytes,
                         ::testing::Values(
                             // a margin of 25 is out of range and sends nothing
                             SetupCase{"s25{ENTER}2", bytes({27, 120, 49, 27, 77, 0})}, SetupCase{"x{ENTER}9", ""},
                             SetupCase{"S10{ENTER}1", bytes({27, 120, 49, 27, 108, 10, 27, 33, 0})},
                             // 20.6 is below 21 and is sent rounded; 0.3 is above 0 and gives 0
                             SetupCase{"n20.6{ENTER}3", bytes({27, 120, 48, 27, 108, 21, 27, 15, 0})},
                             SetupCase{"N0.3{ENTER}x", bytes({27, 120, 48, 27, 108, 0})},
                             SetupCase{"x20.5{ENTER}x", bytes({27, 108, 20})},  // a half goes to the even column
                             SetupCase{"x1{ENTER}x", bytes({27, 108, 1})}, SetupCase{"x21{ENTER}x", ""},
                             SetupCase{"x-3{ENTER}x", ""}, SetupCase{"xabc{ENTER}x", ""},
                             SetupCase{"x1E99{ENTER}x", ""},  // too large to hold: out of range, no failure
                             SetupCase{"{ENTER}{ENTER}{ENTER}", ""}));

struct FailureCase {
    int nth;     // which send fails
    int number;  // the printer's failure number
    const char* answers;
    std::string keptSent;  // what reached the printer before the failure
};

void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << "send " << c.nth << " fails, answers \"" << c.answers << '"';
}

class PrinterSetupFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(PrinterSetupFailure, ShowsTheNoticeRightAfterTheFailingAnswer) {
    ScriptedRun run;
    // The failure has to be set before the run, since the sends are counted from the first one the
    // launcher makes.
    run.machine().printer().failSend(GetParam().nth, GetParam().number);
    // No key follows the failing answer, so the notice is still on the screen when the input ends.
    run.keys(IntoSetup + GetParam().answers);
    const RunResult result = run.run(launcher::run);

    EXPECT_EQ(result.end, RunEnd::InputExhausted);
    // The sequences sent earlier stay with the printer, while the failing one leaves no byte
    // behind.
    EXPECT_EQ(run.printed(), GetParam().keptSent);
    EXPECT_EQ(run.row(1), "");
    EXPECT_EQ(run.row(2), "La stampante non e' collegata");
    EXPECT_EQ(run.row(3), "");
    EXPECT_EQ(run.row(4), "PREMI UN TASTO PER RINCOMINCIARE");
    EXPECT_EQ(run.screen().cursorRow(), 4);
    // The line is 32 characters long and a blank follows it, which puts the cursor in column 34.
    EXPECT_EQ(run.screen().cursorColumn(), 34);
}

// The count is of sends, not of questions. With "s10{ENTER}3" the pitch is the third send; with
// "x{ENTER}1" the first two answers send nothing, so the pitch is already the first.
INSTANTIATE_TEST_SUITE_P(Printers, PrinterSetupFailure,
                         ::testing::Values(FailureCase{1, err::PrinterTimeout, "s", ""},
                                           FailureCase{2, err::PaperOut, "s10{ENTER}", bytes({27, 120, 49})},
                                           FailureCase{3, err::PrinterFault, "s10{ENTER}3",
                                                       bytes({27, 120, 49, 27, 108, 10})},
                                           FailureCase{1, err::DeviceIo, "x{ENTER}1", ""}));

TEST(PrinterSetup, AfterTheNoticeEverythingStartsAgain) {
    ScriptedRun run;
    run.machine().printer().failSend(1, err::PrinterTimeout);
    run.keys(IntoSetup + "s" + "q");  // the failure, then the key of the notice
    const RunResult result = run.run(launcher::run);

    EXPECT_EQ(result.end, RunEnd::InputExhausted);
    EXPECT_EQ(run.screen().columns(), 40);
    EXPECT_FALSE(run.machine().keyboard().labelsShown());
    // The restart leads to the title screen and not to the menu, so a further key is needed before
    // a choice.
    EXPECT_EQ(run.row(3), std::string(13, ' ') + "GESTIVA'");
    EXPECT_EQ(run.row(22), std::string(12, ' ') + "PREMI UN TASTO");
}

TEST(PrinterSetup, TheSetupWorksAgainAfterTheRestart) {
    ScriptedRun run;
    run.machine().printer().failSend(1, err::PrinterTimeout);
    // The failure applies to the first send only. The second pass therefore begins with IntoSetup
    // again, for the title screen and F5, and its sends go through.
    run.keys(IntoSetup + "s" + "q" + IntoSetup + "s{ENTER}2{ENTER}{F1}");
    const RunResult result = run.run(launcher::run);

    // No onStart callback is set here, and the start of the program ends the run as Replaced, with
    // the program's name in the result.
    EXPECT_EQ(result.end, RunEnd::Replaced);
    EXPECT_EQ(result.replacedBy, "REGMESE.EXE");
    EXPECT_EQ(run.printed(), bytes({27, 120, 49, 27, 77, 0}));
}

TEST(PrinterSetup, NothingSentMeansAMissingPrinterGoesUnnoticed) {
    ScriptedRun run;
    run.machine().printer().failSend(1, err::PrinterTimeout);
    // None of these three answers sends anything, so the failure waiting for the first send never
    // comes up and the closing text appears as usual.
    run.keys(IntoSetup + key::printerSetUp("x", "", "9"));
    const RunResult result = run.run(launcher::run);

    EXPECT_EQ(result.end, RunEnd::InputExhausted);
    EXPECT_TRUE(shows(run, "PROGRAMMAZIONE EFFETTUATA"));
    EXPECT_FALSE(shows(run, "La stampante non e' collegata"));
}

}  // namespace
}  // namespace gestiva
