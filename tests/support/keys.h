// SPDX-License-Identifier: GPL-3.0-or-later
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

// BANCA, the bank current account.
namespace bank {

using keys::Enter;
using keys::line;

// The main screen's menu.
namespace mainMenu {
inline const std::string Load = "1";
inline const std::string Save = "2";
inline const std::string Movements = "3";
inline const std::string Correct = "4";
inline const std::string Statement = "5";
inline const std::string Reset = "8";
inline const std::string Leave = "9";
}  // namespace mainMenu

// A menu choice: the key, then nothing typed within the polling window
// (a second key within it would cancel the first).
inline std::string choose(std::string_view key) { return std::string(key) + "{WAIT}"; }

// A menu choice that gives up movements not saved ("1", "8" or "9"): the
// key, "S" to the question asked first, then the polling window.
inline std::string chooseGivingUp(std::string_view key) { return std::string(key) + "S{WAIT}"; }

// Any key at "PREMI UN TASTO", the wait of the entry's notes and of the
// closing "Finito!" of every function.
inline const std::string AnyKey = "k";

// "3 - IMMETTE" with nothing in memory: the "Operazioni massime" asked,
// then the key after the notes; the opening balance is asked next.
inline std::string newAccount(std::string_view maxRows = "10") {
    return choose(mainMenu::Movements) + line(maxRows) + AnyKey;
}

// The opening balance: its side ("A" or "D") and capital.
inline std::string opening(std::string_view side, std::string_view capital) { return line(side) + line(capital); }

// One movement: date, description, side, capital and value date
// ("GIORNO,MESE").
inline std::string movement(std::string_view date, std::string_view description, std::string_view side,
                            std::string_view capital, std::string_view valueDate) {
    return line(date) + line(description) + line(side) + line(capital) + line(valueDate);
}

// An empty date, then yes to "Vuoi terminare l'immissione (S/N) ? ".
inline const std::string EndOfEntry = Enter + "S";

// The interest calculation's questions: rate and tax percentage (an empty
// answer keeps the value shown).
inline std::string interest(std::string_view rate = "", std::string_view taxPercent = "") {
    return line(rate) + line(taxPercent);
}

// The bank file's name: the year, the account number, then the device key
// (Enter keeps the default device).
inline std::string bankFile(std::string_view year, std::string_view account) {
    return line(year) + line(account) + Enter;
}

// "2 - SALVA" of the account in memory, to its closing pause.
inline std::string save(std::string_view year, std::string_view account) {
    return choose(mainMenu::Save) + bankFile(year, account) + AnyKey;
}

// "1 - CARICA": the load is followed by the interest calculation.
inline std::string load(std::string_view year, std::string_view account) {
    return choose(mainMenu::Load) + bankFile(year, account);
}

// "4 - CORREGGE": the rows to correct, "Inizio" and "Fine" (an empty
// "Fine" corrects the start row only).
inline std::string rowRange(std::string_view start, std::string_view end = "") { return line(start) + line(end); }

// "5 - STAMPA/VISUALIZZA" to its first question: the tax percentage
// asked again (empty keeps it); "Stampo (S/N) ? " follows.
inline std::string statement(std::string_view taxPercent = "") {
    return choose(mainMenu::Statement) + line(taxPercent);
}

// The error screen's function keys.
inline const std::string Repeat = "{F1}";
inline const std::string Cont = "{F2}";
inline const std::string Stop = "{F3}";
inline const std::string Menu = "{F4}";
inline const std::string ResetAll = "{F5}";

}  // namespace bank

// CONTIGEN, the chart-of-accounts editor.
namespace charteditor {

using keys::Enter;
using keys::line;

// The main menu.
namespace mainMenu {
inline const std::string Generation = "1";
inline const std::string Update = "2";
inline const std::string View = "3";
inline const std::string Quit = "4";
}  // namespace mainMenu

// The one-key answers of "Devo stampare", "Vuoi rifarla" and
// "Vuoi aggiungere dei valori" ("(S/N)").
inline const std::string Yes = "S";
inline const std::string No = "N";

// An empty answer of the update keeps the value offered.
inline const std::string Keep = Enter;

// A name typed at "Nome (..) =>"; an empty name is Enter alone.
inline std::string name(std::string_view typed) { return line(typed); }

// The two limits of the chart: "Max operazioni per mese" and "Numero max
// di conti" (empty answers keep the offered values in the update).
inline std::string limits(std::string_view maxOperations, std::string_view accountCount) {
    return line(maxOperations) + line(accountCount);
}

// The view's "SCEGLI" of the file to show.
namespace viewFile {
inline const std::string Chart = "1";      // "GEN.ASC"
inline const std::string ChartCopy = "2";  // "GEN-COP.ASC"
inline const std::string Other = "3";      // a name typed after it
inline const std::string Leave = "4";
}  // namespace viewFile

// The view's choice of another file by its name.
inline std::string otherFile(std::string_view fileName) { return viewFile::Other + line(fileName); }

// Any key at "*** Premi un tasto ***".
inline const std::string AnyKey = " ";

// The error screen's answers.
inline const std::string Retry = "{F1}";
inline const std::string ToMenu = "{F2}";
inline const std::string Stop = "{F3}";

}  // namespace charteditor

// SINTESI, the year summary.
namespace summary {

using keys::line;

// "Anno (3 cifre) > ": the three-digit year of the month files.
inline std::string year(std::string_view digits) { return line(digits); }

// Any key at "Accendi la stampante e premi un tasto ".
inline const std::string PrinterOn = "x";

}  // namespace summary

// TROVAOP, the month-file finder.
namespace finder {

using keys::line;

// The three questions: "Mese (numero)", "Anno (3 cfr)" and "Saldo
// iniziale".
inline std::string search(std::string_view month, std::string_view year, std::string_view opening) {
    return line(month) + line(year) + line(opening);
}

}  // namespace finder

// AVVIO, the launcher.
namespace launcher {

using keys::line;

// Any key on the title screen leads to the menu.
inline const std::string PastTitle = "{ENTER}";

// The menu on the function keys.
namespace mainMenu {
inline const std::string Ledger = "{F1}";
inline const std::string ChartEditor = "{F2}";
inline const std::string Bank = "{F3}";
inline const std::string Summary = "{F4}";
inline const std::string PrinterSetUp = "{F5}";
inline const std::string Leave = "{F6}";
}  // namespace mainMenu

// The printer set-up's answers: letter quality (one key, "s" or "n"), the
// left margin, and the pitch (one key, "1" to "3").
inline std::string printerSetUp(std::string_view letterQuality, std::string_view margin, std::string_view pitch) {
    return std::string(letterQuality) + line(margin) + std::string(pitch);
}

}  // namespace launcher
}  // namespace gestiva::test_support::keys
