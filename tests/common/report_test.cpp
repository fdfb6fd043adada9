// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "common/report.h"
#include "platform/run_error.h"
#include "platform/scripted.h"

namespace gestiva {
namespace {

TEST(ReportOutput, ScreenAlwaysPrinterOnlyWithTheFlag) {
    ScriptedRun run;
    ReportOutput out(run.machine(), 0);
    out.line("prima");
    out.setPrinting(true);
    run.machine().screen().color(14, 1);
    out.piece("B I L A N C I O  ");
    out.piece("del ");
    out.endLine();
    out.printerLine("solo carta");
    out.finish();
    EXPECT_FALSE(out.printing());
    EXPECT_EQ(run.row(1), "prima");
    EXPECT_EQ(run.row(2), "B I L A N C I O  del");
    EXPECT_EQ(run.row(3), "");
    EXPECT_EQ(run.printed(), "B I L A N C I O  del \r\nsolo carta\r\n");
}

TEST(ReportOutput, ColumnsByBlanksOnPaper) {
    ScriptedRun run;
    ReportOutput out(run.machine(), 0);
    out.setPrinting(true);
    out.piece("TOTALE");
    out.tab(28);
    out.piece("1,234.50");
    out.endLine();
    out.piece("Un nome di conto molto lungo");  // past column 26
    out.tab(26);
    out.piece("L.");
    out.endLine();
    EXPECT_EQ(run.printed(), "TOTALE" + std::string(21, ' ') + "1,234.50\r\n" + "Un nome di conto molto lungo\r\n" +
                                 std::string(25, ' ') + "L.\r\n");
    EXPECT_EQ(run.row(1), "TOTALE" + std::string(21, ' ') + "1,234.50");
    EXPECT_EQ(run.row(2), "Un nome di conto molto luL.o");  // the screen overwrites
}

TEST(ReportOutput, FailedLineIsSentOnceOnRetry) {
    ScriptedRun run;
    Machine& m = run.machine();
    int screens = 0;
    m.setErrorHandler([&](const RunError& e, int) {
        EXPECT_EQ(e.number(), err::PaperOut);
        ++screens;
        return ErrorAnswer::Retry;
    });
    ReportOutput out(m, 0);
    out.setPrinting(true);
    m.printer().failSend(1, err::PaperOut, 2);
    out.piece("riga uno");
    out.endLine();  // its own retry point: the piece is not written again
    out.line("riga due");
    EXPECT_EQ(screens, 2);
    EXPECT_EQ(run.printed(), "riga uno\r\nriga due\r\n");
    EXPECT_EQ(run.row(1), "riga uno");
    EXPECT_EQ(run.row(2), "riga due");
    EXPECT_EQ(run.screen().cursorRow(), 3);
}

// A report's line sent from inside a step would be sent again by the
// step's retry: refused at once, before anything is sent.
TEST(ReportOutput, ASendInsideAStepIsRefusedAtOnce) {
    ScriptedRun run;
    Machine& m = run.machine();
    m.setErrorHandler([](const RunError&, int) { return ErrorAnswer::Retry; });
    ReportOutput out(m, 0);
    out.setPrinting(true);
    out.piece("riga");
    EXPECT_THROW(m.step(1, [&] { out.endLine(); }), std::logic_error);
    EXPECT_EQ(run.printed(), "");
    // Nor inside a function run by a step, which the step would run again.
    EXPECT_THROW(m.step(2, [&] { m.functionStep(3, [&] { out.endLine(); }); }), std::logic_error);
    EXPECT_EQ(run.printed(), "");
    // A whole function prints: its retry starts it anew, as the user would.
    m.functionStep(4, [&] { out.endLine(); });
    EXPECT_EQ(run.printed(), "riga\r\n");
}

TEST(ReportOutput, FailureLeavesTheLinePending) {
    ScriptedRun run;
    ReportOutput out(run.machine(), 0);
    out.setPrinting(true);
    run.machine().printer().failSend(1, err::PrinterTimeout);
    out.piece("x");
    EXPECT_THROW(out.endLine(), RunError);
    EXPECT_EQ(out.pendingLine(), "x");
    EXPECT_EQ(run.screen().cursorRow(), 1);  // no line end on the screen yet
    out.discardPendingLine();
    out.line("y");
    EXPECT_EQ(run.printed(), "y\r\n");
}

TEST(ReportOutput, FinishSendsAnUnfinishedLine) {
    ScriptedRun run;
    ReportOutput out(run.machine(), 0);
    out.setPrinting(true);
    out.printerPiece("Anno 992   Mesi: ");
    out.finish();
    EXPECT_EQ(run.printed(), "Anno 992   Mesi: ");
    out.piece("dopo");  // the flag is off now
    out.endLine();
    EXPECT_EQ(run.printed(), "Anno 992   Mesi: ");
}

TEST(ReportOutput, GivenUpReportSendsItsUnfinishedLine) {
    // A failure unwinds past a report whose line is still open: the pieces
    // printed so far reach the printer, without a line end.
    ScriptedRun run;
    try {
        ReportOutput out(run.machine(), 0);
        out.setPrinting(true);
        out.line("Titolo");
        out.printerPiece("Anno 992   Mesi: ");
        out.printerPiece(" 1  / ");
        raise(err::PastEnd, "a month file ends early");
    } catch (const RunError&) {}
    EXPECT_EQ(run.printed(), "Titolo\r\nAnno 992   Mesi:  1  / ");
}

TEST(ReportOutput, GivenUpReportKeepsBackTheLineThePrinterRefused) {
    // The printer refused the line and the user gave the report up: the
    // line is not tried again behind the user's back.
    ScriptedRun run;
    {
        ReportOutput out(run.machine(), 0);
        out.setPrinting(true);
        run.machine().printer().failSend(1, err::PaperOut);
        out.piece("riga rifiutata");
        EXPECT_THROW(out.endLine(), RunError);
    }
    EXPECT_EQ(run.printed(), "");

    // A line given up (discarded) clears the refusal: the next open line
    // goes out when the report is given up.
    ScriptedRun next;
    {
        ReportOutput out(next.machine(), 0);
        out.setPrinting(true);
        next.machine().printer().failSend(1, err::PaperOut);
        out.piece("riga rifiutata");
        EXPECT_THROW(out.endLine(), RunError);
        out.discardPendingLine();
        out.piece("aperta");
    }
    EXPECT_EQ(next.printed(), "aperta");

    // With the print flag off nothing is sent.
    ScriptedRun off;
    {
        ReportOutput out(off.machine(), 0);
        out.piece("solo sullo schermo");
    }
    EXPECT_EQ(off.printed(), "");
}

}  // namespace
}  // namespace gestiva
