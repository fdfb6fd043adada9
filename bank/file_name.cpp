// SPDX-License-Identifier: GPL-3.0-or-later
#include "bank/file_name.h"

#include "common/bank_numbers.h"
#include "common/calendar_year.h"
#include "common/typed_year.h"

namespace gestiva::bank {

namespace {

// Builds the bank file's name and path from a typed year, account number and drive.
// askBankFileName runs the dialogue and passes the replies to bankFileNameFor, which pads them to
// a fixed width; the drive letter is put in front only in the path. The stamp date supplies the
// year when none is typed, so it must be set beforehand.
std::string lastChars(const std::string& text, std::size_t n) {
    return text.size() <= n ? text : text.substr(text.size() - n);
}

}  // namespace

std::string yearOfDate(const std::string& dateText) {
    // "03-15-2026" gives "2026". For "03-15-85" the last four characters are "5-85", not all
    // digits, so the result is "1985".
    const std::string year = lastChars(dateText, 4);
    bool digits = year.size() == 4;
    for (char c : year) digits = digits && c >= '0' && c <= '9';
    return digits ? year : "19" + lastChars(dateText, 2);
}

// 0 is accepted because an empty reply reads as 0; the name then uses account 001.
bool isAcceptedAccount(float account) { return account >= 0 && account <= 999 && isWhole(account); }

std::string bankFileNameFor(const std::string& yearItem, float account, const std::string& stampDate) {
    std::string year = yearItem.empty() ? yearOfDate(stampDate) : lastChars("0000" + yearItem, 4);
    // Three digits are the suite's form of a year: "026" is 2026.
    if (const std::optional<std::string> whole = wholeYearOfThreeDigits(yearItem)) year = *whole;
    // Account 12 becomes "00012", cut to "012"; with the year 2026 the name is C0122026.ASC.
    std::string accountText = account == 0 ? "001" : lastChars("000" + longNumberBare(account), 3);
    std::string name = bankFileName(accountText, year);
    // A blank inside a typed year would end up in the name: "20 6" becomes "2006".
    for (std::size_t i = 0; i < 8 && i < name.size(); ++i)
        if (name[i] == ' ') name[i] = '0';
    return name;
}

void askBankFileName(BankProgram& p) {
    BankConsole& c = p.console;
    BankAccount& a = p.account;
    c.print("Anno ");
    std::string yearItem = textItem(c.readLine());
    if (yearItem.empty()) {
        c.up();
        // Column 7 is the second cell of the "? " after "Anno ", so the year in use appears just
        // after the question mark.
        c.at(7);
        c.line(yearOfDate(a.stampDate));
    }
    c.line();
    float account = 0;
    for (;;) {
        c.print("N. C/C (1-999) ");
        account = numberItem(c.readLine());
        if (isAcceptedAccount(account)) break;
        c.up();
    }
    if (account == 0) {
        c.up();
        c.at(17);
        c.line("001");
    }
    c.line();
    a.bankFileName = bankFileNameFor(yearItem, account, a.stampDate);
    c.line("DISPOSITIVO :");
    c.line("1) DRIVE A (A)  2) DRIVE B (B)   3) REGISTRATORE (CAS) 4) MEMORIA (MEM)");
    c.line("Oppure immetti A-F come lettera del dispositivo da usare o [RETURN]");
    c.line("per lasciar il dispositivo di default");
    for (;;) {
        c.line();
        c.print(">");
        std::uint8_t key = c.waitCharEchoed();
        c.line();
        c.line();
        if (key == '3' || key == '4') {
            c.line("Dispositivo non consentito sul PC");
            continue;
        }
        // Stays 0 for Enter and for keys that name no drive; the path is then the bare name, on
        // the default drive.
        char drive = 0;
        if (key == '1' || key == 'A' || key == 'a') drive = 'A';
        if (key == '2' || key == 'B' || key == 'b') drive = 'B';
        if (key >= 'C' && key <= 'F') drive = static_cast<char>(key);
        if (key >= 'c' && key <= 'f') drive = static_cast<char>(key - 'a' + 'A');
        a.bankFilePath = drive ? std::string(1, drive) + ":" + a.bankFileName : a.bankFileName;
        return;
    }
}

}  // namespace gestiva::bank
