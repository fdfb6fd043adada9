#pragma once
// What the reports of the month in memory share: the balance report, the
// month listing and the listing by account write their lines through a
// MonthReport, and look up account names with accountName.
//
// A MonthReport is the report output of common/report.h with every call
// that sends a printer line run as one step of the ledger's error screen:
// a printer that fails shows the error screen with the report's printer
// place, and F1 sends the line that failed again, once, and the report
// goes on from there.

#include <string>
#include <string_view>

#include "common/report.h"
#include "ledger/ledger_state.h"

namespace gestiva::ledger {

namespace place {
// A printer line of each report (inside the ranges of their functions).
constexpr int ListMonthPrinterLine = 610;
constexpr int PrintBalancePrinterLine = 710;
constexpr int ListMonthByAccountPrinterLine = 810;
}  // namespace place

class MonthReport {
public:
    MonthReport(Ledger& ledger, int printerPlace);
    // A report left from the error screen (F2 or F3) with the print flag
    // still on ends its printer job, so that what was printed comes out.
    ~MonthReport();
    MonthReport(const MonthReport&) = delete;
    MonthReport& operator=(const MonthReport&) = delete;

    void setPrinting(bool on) { out_.setPrinting(on); }
    bool printing() const { return out_.printing(); }

    // On the screen and, with the print flag on, on the printer.
    void piece(std::string_view text) { out_.piece(text); }
    void piece(int foreground, std::string_view text);  // in that colour
    void endLine();
    void line(std::string_view text);
    void line(int foreground, std::string_view text);
    void tab(int column);

    // On the printer only (nothing while the flag is off).
    void printerPiece(std::string_view text) { out_.printerPiece(text); }
    void printerEndLine();
    void printerLine(std::string_view text);
    void printerTab(int column);

    // Ends the report: a pending printer piece is sent, the printer job
    // ended, the print flag switched off.
    void finish();

private:
    template <class F>
    void send(F&& f) {
        ledger_.machine.step(printerPlace_, f);
    }

    Ledger& ledger_;
    int printerPlace_;
    ReportOutput out_;
};

// The name of account k in the expense list (expense) or the income list;
// the empty text, like an unnamed account, for a k outside the lists.
const std::string& accountName(const Ledger& ledger, long long k, bool expense);

}  // namespace gestiva::ledger
