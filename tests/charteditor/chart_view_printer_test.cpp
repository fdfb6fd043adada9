// SPDX-License-Identifier: GPL-3.0-or-later
// A user prints a chart with the printer switched off: the editor's error
// screen comes up below the line that was being printed, and F1 after
// switching the printer on goes on with the listing.

#include <gtest/gtest.h>

#include <string>

#include "charteditor/program.h"
#include "platform/scripted.h"
#include "tests/support/keys.h"
#include "tests/support/text_search.h"

namespace gestiva {
namespace {

const std::string chart =
    " 50            2             0             - - -  s p a z i o   d i s p o n i b i l e  - - -\r\n"
    "E\r\nStipendio. . . . . .\r\nU\r\nAffitto. . . . . . .\r\n";

using test_support::rowOf;
namespace key = test_support::keys::charteditor;

TEST(ChartViewPrinter, ErrorScreenStartsOnARowOfItsOwnAndF1GoesOn) {
    ScriptedRun run;
    run.writeFile("GEN.ASC", chart);
    run.machine().printer().failSend(1, 24);
    // View, print, file GEN.ASC; the first printer line fails; F1.
    run.keys(key::mainMenu::View + key::Yes + key::viewFile::Chart + key::Retry);
    run.run(charteditor::run);
    const int banner = rowOf(run, std::string(79, '*'));
    ASSERT_GT(banner, 0) << run.screenText();
    EXPECT_EQ(run.row(banner - 1), "N. op. max per mese :  50");
    EXPECT_EQ(run.row(banner + 1).rfind("Errore n. 24  alla linea n.", 0), 0u) << run.row(banner + 1);
    EXPECT_EQ(run.row(banner + 2), "la stampante non risponde");
    EXPECT_EQ(run.row(banner + 4), "Immetti [F1] ripete  [F2] a menu'  [F3] stop");
    // The retried line reached the paper once, and the listing went on.
    EXPECT_EQ(run.printed().rfind("N. op. max per mese :  50 \r\nN. max di conti per mese :  2 \r\n", 0), 0u)
        << run.printed();
}

}  // namespace
}  // namespace gestiva
