#pragma once
// Shared by the tests that run the ledger's dialogues: the chart of
// accounts they start from, written out by hand, and the keys that load
// the March 992 month file.

#include <string>

#include "tests/support/keys.h"
#include "tests/support/text_search.h"

namespace gestiva::test_support {

// Income accounts 1 "Stipendio", 2 "Regali" (3 has no income name);
// expense accounts 1 "Affitto", 2 "Spesa", 3 "Auto"; three accounts,
// `maxOperations` operations a month at most.
inline std::string threeAccountChart(int maxOperations) {
    return " " + std::to_string(maxOperations) +
           "           3             0             - - -  s p a z i o   d i s p o n i b i l e  - - -\r\n"
           "E\r\nStipendio\r\nRegali\r\nU\r\nAffitto\r\nSpesa\r\nAuto\r\n";
}

// From the main menu: load CA992M03.CCA from the current directory
// through the entry sub-menu, and stay in that sub-menu.
inline const std::string loadMarch992 = keys::ledger::loadMonth("3", "992");

}  // namespace gestiva::test_support
