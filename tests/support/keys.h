#pragma once
// Names for the keys the tests type, so that a script reads as what the
// user does: the menu choices of each program and the answers of their
// dialogues. Every name stands for the exact keys of the key-script
// notation of platform/keys.h ("{ENTER}", "{F1}", ...).

#include <string>
#include <string_view>

namespace gestiva::test_support::keys {

inline const std::string Enter = "{ENTER}";

// A line typed and ended with Enter; an empty one is Enter alone.
inline std::string line(std::string_view typed) { return std::string(typed) + Enter; }

// REGMESE, the monthly ledger.
namespace ledger {

using keys::Enter;
using keys::line;

// The main menu.
namespace mainMenu {
inline const std::string EntryMenu = "1";
inline const std::string MonthlyMenu = "2";
inline const std::string AnnualMenu = "3";
inline const std::string Quit = "0";
}  // namespace mainMenu

// "SOTTO-MENU' IMMISSIONI".
namespace entryMenu {
inline const std::string NewMonth = "1";
inline const std::string ContinueMonth = "2";
inline const std::string Correction = "3";
inline const std::string MonthListing = "4";
inline const std::string Save = "5";
inline const std::string Load = "6";
inline const std::string Back = "0";
}  // namespace entryMenu

// "SOTTO-MENU' STAMPE MENSILI/CALCOLI".
namespace monthlyMenu {
inline const std::string CalculateBalance = "1";
inline const std::string Save = "2";
inline const std::string Load = "3";
inline const std::string BalanceReport = "4";
inline const std::string ListingByAccount = "5";
inline const std::string MonthListing = "6";
inline const std::string Back = "0";
}  // namespace monthlyMenu

// "SOTTO-MENU' STAMPE ANNUALI".
namespace annualMenu {
inline const std::string Accounts = "1";
inline const std::string AnnualSummary = "2";
inline const std::string YearListing = "3";
inline const std::string MonthEndBalances = "4";
inline const std::string Back = "0";
}  // namespace annualMenu

// The one-key answers of the yes/no questions ("(S/N)").
inline const std::string Yes = "s";
inline const std::string No = "n";

// The error screen's answers.
inline const std::string Retry = "{F1}";
inline const std::string ToMenu = "{F2}";
inline const std::string Exit = "{F3}";

// The month file's name: the month ("3") and the three-digit year ("992").
inline std::string monthName(std::string_view month, std::string_view year) { return line(month) + line(year); }

// The drive question: a letter ("A"), or Enter alone for the current drive.
inline std::string drive(std::string_view letter = "") { return line(letter); }

// The save's questions after "Posso salvarlo con tale nome": the month's
// name, then its drive.
inline std::string saveAs(std::string_view month, std::string_view year, std::string_view letter = "") {
    return monthName(month, year) + drive(letter);
}

// From the main menu: load a month file through the entry sub-menu and
// stay in that sub-menu. The load asks for the drive first.
inline std::string loadMonth(std::string_view month, std::string_view year, std::string_view letter = "") {
    return mainMenu::EntryMenu + entryMenu::Load + drive(letter) + monthName(month, year);
}

// From the main menu: a new month with its opening balance, at the first
// operation.
inline std::string newMonth(std::string_view opening) {
    return mainMenu::EntryMenu + entryMenu::NewMonth + line(opening);
}

// The range of months of the annual functions: first year and month,
// last year and month (an empty answer takes its default).
inline std::string yearRange(std::string_view fromYear, std::string_view fromMonth, std::string_view toYear,
                             std::string_view toMonth) {
    return line(fromYear) + line(fromMonth) + line(toYear) + line(toMonth);
}

// An empty day ends the month entry; its closing questions follow.
inline const std::string EndOfMonth = Enter;

// One operation of the month entry: day, account code, note, amount.
inline std::string operation(std::string_view day, std::string_view code, std::string_view note,
                             std::string_view amount) {
    return line(day) + line(code) + line(note) + line(amount);
}

}  // namespace ledger
}  // namespace gestiva::test_support::keys
