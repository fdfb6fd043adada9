// SPDX-License-Identifier: GPL-3.0-or-later
#include "import/month_import.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <fstream>
#include <map>
#include <memory>
#include <new>
#include <sstream>
#include <stdexcept>
#include <tuple>
#include <utility>
#include <vector>

#include "common/calendar_year.h"
#include "common/chart.h"
#include "platform/failure_text.h"
#include "common/month_balance.h"
#include "common/month_file.h"
#include "common/month_file_ledger.h"
#include "common/numbers.h"
#include "import/balance_check.h"
#include "import/import_files.h"
#include "import/month_note.h"
#include "import/outside_file.h"
#include "import/progress.h"
#include "import/rules.h"
#include "import/readable_description.h"
#include "import/suggestions.h"
#include "platform/file_beside.h"
#include "import/terminal_safe_text.h"
#include "platform/cp437.h"
#include "platform/disk.h"
#include "platform/run_error.h"

namespace gestiva::importer {

namespace {

// A failure that stops the run with nothing written: the message for
// standard error and the exit status.
struct Stop {
    std::string message;
    int status = ExitFailed;
};

[[noreturn]] void stopOnFile(const std::string& name, const RunError& e) {
    throw Stop{name + ": " + failureMessage(e.number())};
}

// One movement made an operation, with what the messages need.
struct Movement {
    const StatementMovement* source = nullptr;
    CalendarMonth month;
    Operation operation;
};

std::string movementDate(const StatementDate& d) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d/%02d/%04d", d.day, d.month, d.year);
    return text;
}

std::string signedAmount(const StatementMovement& m) { return (m.moneyIn ? "+" : "-") + m.amountText; }

// The line of a movement in the messages: its line in the statement, date,
// description and amount.
std::string movementLine(const StatementMovement& m) {
    return "riga " + std::to_string(m.line) + ": " + movementDate(m.booking) + " \"" + oneLine(m.description) + "\" " +
           signedAmount(m);
}

std::string trimmedNumber(float value) {
    std::string text = plainNumber(value);
    if (!text.empty() && text.back() == ' ') text.pop_back();
    if (!text.empty() && text.front() == ' ') text.erase(0, 1);
    return text;
}

// The rules file, named by a path of the host like the statement.
std::string rulesFileText(const std::string& path) {
    try {
        return outsideFileBytes(path);
    } catch (const OutsideFileFailure& f) {
        throw Stop{path + ": " + f.what};
    }
}

ChartOfAccounts readChartIn(Disk& disk) {
    const std::string name(ChartFileName);
    try {
        const std::string bytes = disk.readFile(name);
        if (chartHoldsNoData(bytes)) throw Stop{name + ": il file e' danneggiato (non contiene dati)"};
        return readChartText(bytes);
    } catch (const RunError& e) {
        stopOnFile(name, e);
    }
}

// An empty month with the tables the ledger makes from the chart: slots
// 0 .. N and the per-account tables 0 .. A.
MonthLedger emptyMonth(const ChartOfAccounts& chart) {
    MonthLedger month;
    month.operations.assign(static_cast<std::size_t>(std::max(0LL, chart.operations())) + 1);
    month.results.makeAccountTables(static_cast<std::size_t>(chart.accounts()));
    return month;
}

// The month file `name` read as the ledger's load reads it, or nothing
// when there is no such file.
std::optional<MonthLedger> readMonthIn(ImportFiles& files, const std::string& name, const ChartOfAccounts& chart) {
    std::optional<std::string> bytes;
    try {
        bytes = files.read(name);
    } catch (const RunError& e) {
        stopOnFile(name, e);
    }
    if (!bytes) return std::nullopt;
    MonthLedger month = emptyMonth(chart);
    try {
        if (readMonthFileBytes(std::move(*bytes), month) != MonthFileReading::Complete)
            throw Stop{name + ": il file e' sciupato (vuoto, o finisce tra le righe dei conti)"};
    } catch (const RunError& e) {
        stopOnFile(name, e);
    }
    return month;
}

// The balance the month ends with: its last operation's running balance,
// its opening balance when it has none.
float closingBalance(const MonthLedger& month) {
    const std::size_t count = month.operationCount();
    return count == 0 ? month.openingBalance : month.operations[count - 1].balance;
}

// The balance calculation as the ledger runs it on the month: running
// balances from the opening balance, then the results; a pass that finds
// the totals at odds with the accounts is made again from the results as
// they stood at the check.
void calculateBalance(MonthLedger& month, const ChartOfAccounts& chart) {
    MonthBalance balance = calculateMonthBalance(month, chart);
    if (balance.repeatWithWorkingDisplay) {
        month.results = std::move(balance.checked);
        balance = calculateMonthBalance(month, chart);
    }
    for (std::size_t n = 0; n < balance.runningBalances.size(); ++n)
        month.operations[n].balance = balance.runningBalances[n];
    month.results = std::move(balance.results);
}

// What the run does to one month.
struct MonthPlan {
    CalendarMonth month;
    std::string fileName;
    bool existed = false;
    MonthLedger ledger;
    std::vector<const Movement*> added;
    int alreadyPresent = 0;
    int otherAccount = 0;        // movements imported before whose operation has another account now
    bool reassigned = false;     // --riassegna moved some of those
    std::size_t firstAdded = 0;  // the slot of the first operation added
    std::string bytes;           // the file to write, when operations were added
};

class MonthImport {
public:
    MonthImport(const MonthImportOptions& options, const StatementReader& readStatement, std::ostream& out,
                std::ostream& err)
        : options_(options),
          readStatement_(readStatement),
          out_(out),
          err_(err),
          disk_(DiskConfig{options.folder, {}}) {}

    int run() {
        try {
            files_.emplace(disk_, options_.folder, options_.lockWait, err_);
        } catch (const ImportFilesFailure& f) {
            throw Stop{f.file + ": " + f.message};
        }
        logged_.emplace(files_->log());
        chart_ = readChartIn(disk_);
        checkOtherAccounts();
        readRules();
        readMovements();
        if (statement_.movements.empty())
            err_ << "importa: " << options_.statementPath
                 << ": l'estratto non ha movimenti: nessuna operazione da aggiungere\n";
        {
            const ProgressPhase shown("movimenti nei mesi");
            planMonths();
            if (options_.trial) {
                listTrial();
            } else {
                writeMonths();
                appendAskedRules();
            }
        }
        for (const MonthPlan& plan : plans_)
            err_ << "importa: " << plan.fileName << ": " << plan.added.size() << " operazioni aggiunte"
                 << (options_.trial ? " (prova)" : "") << ", " << plan.alreadyPresent << " gia' presenti, "
                 << otherAccountText(plan) << "saldo finale " << trimmedNumber(closingBalance(plan.ledger)) << "\n";
        if (suggestionsTaken_ > 0)
            err_ << "importa: " << options_.statementPath << ": " << suggestionsTaken_
                 << (suggestionsTaken_ == 1 ? " movimento col conto suggerito" : " movimenti col conto suggerito")
                 << "\n";
        if (leftOutByRule_ > 0)
            err_ << "importa: " << options_.statementPath << ": " << leftOutByRule_
                 << (leftOutByRule_ == 1 ? " movimento lasciato fuori dalle regole"
                                         : " movimenti lasciati fuori dalle regole")
                 << "\n";
        for (const std::string& line : leftOutLines(statement_))
            err_ << "importa: " << options_.statementPath << ": " << line << "\n";
        return checkBankBalance();
    }

private:
    // "2 gia' presenti con un altro conto (...), ", or nothing.
    std::string otherAccountText(const MonthPlan& plan) const {
        if (plan.otherAccount == 0) return "";
        return std::to_string(plan.otherAccount) + " gia' presenti con un altro conto (" +
               (options_.reassign ? (options_.trial ? "--riassegna li sposterebbe" : "spostati al conto delle regole")
                                  : "--riassegna li sposta al conto delle regole") +
               "), ";
    }

    // The bank's stated balance against the running balance of the month
    // files at its day (as this run leaves them, or would with --prova):
    // the last operation of that day or before (before it, for an opening
    // balance), else the month's opening balance.
    int checkBankBalance() {
        const StatedBalance* stated = balanceToCheck(statement_);
        if (!stated) return ExitDone;
        const CalendarMonth month{stated->date->year, stated->date->month};
        if (!month.named()) return ExitDone;
        const MonthLedger* ledger = nullptr;
        std::optional<MonthLedger> file;
        for (const MonthPlan& plan : plans_)
            if (plan.month == month) ledger = &plan.ledger;
        if (!ledger) {
            file = readMonthIn(*files_, month.monthFileName(), chart_);
            if (!file) return ExitDone;
            ledger = &*file;
        }
        float balance = ledger->openingBalance;
        const std::size_t count = ledger->operationCount();
        const auto day = static_cast<float>(stated->date->day);
        for (std::size_t n = 0; n < count; ++n) {
            const Operation& op = ledger->operations[n];
            if (stated->opening ? op.date < day : op.date <= day) balance = op.balance;
        }
        const float bank = *statedValue(*stated);
        err_ << "importa: " << month.monthFileName() << ": " << balanceCheckLine(*stated->date, bank, balance) << "\n";
        return balancesAgree(bank, balance) ? ExitDone : ExitBalanceDiffers;
    }

    // The accounts of --altre-entrate and --altre-uscite must have a name on
    // their side.
    void checkOtherAccounts() {
        const auto check = [&](int account, bool income, const char* option) {
            if (account == 0) return;
            const bool named = account <= chart_.accounts() &&
                               !(income ? chart_.incomeName(account) : chart_.expenseName(account)).empty();
            if (!named)
                throw Stop{std::string(option) + " " + std::to_string(account) +
                               ": nel piano dei conti non c'e' il conto " + std::to_string(account) +
                               (income ? " delle entrate" : " delle uscite"),
                           ExitUsage};
        };
        check(options_.otherIncome, true, "--altre-entrate");
        check(options_.otherExpense, false, "--altre-uscite");
    }

    void readRules() {
        rulesText_ = rulesFileText(options_.rulesPath);
        const std::string& text = rulesText_;
        try {
            rules_ = parseRules(text, chart_);
        } catch (const RulesError& e) {
            throw Stop{options_.rulesPath + " riga " + std::to_string(e.line) + ": " + e.message};
        }
    }

    // The statement's movements as operations, each with its account; the
    // movements no rule takes, or that cannot be operations, are listed and
    // stop the run.
    void readMovements() {
        try {
            statement_ = readStatement_(options_.statementPath, options_.reading);
        } catch (const StatementError& e) {
            throw Stop{options_.statementPath + ": " + statementErrorText(e)};
        }
        std::vector<std::string> unmatched;
        std::vector<std::string> refused;
        for (const StatementMovement& m : statement_.movements) {
            Movement movement{&m, {m.booking.year, m.booking.month}, {}};
            if (!movement.month.named() || m.booking.month < 1 || m.booking.month > 12 || m.booking.day < 1 ||
                m.booking.day > 31) {
                refused.push_back(movementLine(m) + ": data fuori dagli anni dei file mensili (1900-2899)");
                continue;
            }
            Operation& op = movement.operation;
            op.date = static_cast<float>(m.booking.day);
            try {
                op.amount = numberValue((m.moneyIn ? "" : "-") + m.amountText);
            } catch (const RunError&) {
                refused.push_back(movementLine(m) + ": importo oltre la precisione singola");
                continue;
            }
            if (op.amount == 0.0f) {
                refused.push_back(movementLine(m) + ": importo zero, che il registro non accetta");
                continue;
            }
            const Rule* rule = ruleFor(rules_, m.description, m.moneyIn);
            int account = rule ? (m.moneyIn ? rule->incomeAccount : rule->expenseAccount) : 0;
            if (account == LeftOutAccount) {
                ++leftOutByRule_;
                continue;
            }
            // No rule: the account a rule added by --chiedi in this run
            // gives, or the one asked; else the suggestion with
            // --suggerimenti, else the account of --altre-entrate or
            // --altre-uscite.
            if (account == 0 && options_.answers) account = askedAccount(m);
            if (account == LeftOutAccount) {
                ++leftOutByRule_;
                continue;
            }
            const int suggested = account == 0 ? history().suggest(m.description, m.moneyIn) : 0;
            if (suggested != 0 && options_.takeSuggestions) {
                account = suggested;
                ++suggestionsTaken_;
            }
            if (account == 0) account = m.moneyIn ? options_.otherIncome : options_.otherExpense;
            if (account == 0) {
                unmatched.push_back(movementLine(m) + ": nessuna regola" +
                                    (suggested ? " (suggerito: " + accountLabel(suggested, m.moneyIn) + ")" : ""));
                suggestionsLeft_ += suggested != 0;
                continue;
            }
            op.accountCode = static_cast<float>(account);
            op.note = noteOfDescription(rule && !rule->note.empty() ? rule->note : m.description);
            movements_.push_back(std::move(movement));
        }
        for (const std::string& line : refused) err_ << "importa: " << options_.statementPath << " " << line << "\n";
        for (const std::string& line : unmatched) err_ << "importa: " << options_.statementPath << " " << line << "\n";
        if (!unmatched.empty())
            throw Stop{std::to_string(unmatched.size()) +
                       " movimenti senza regola: aggiungi le regole (o --altre-entrate/--altre-uscite) e ripeti" +
                       (suggestionsLeft_ ? std::string("; --suggerimenti prende i conti suggeriti") : std::string()) +
                       "; nessun file scritto"};
        if (!refused.empty()) throw Stop{"movimenti non importabili: nessun file scritto"};
    }

    // The account typed for a movement no rule takes (`-` for none: it is
    // left out), the suggestion on Enter; the rule asked about after it is
    // kept for the movements after it and added to the rules file once
    // the months are written.
    int askedAccount(const StatementMovement& m) {
        const std::string folded = foldedText(m.description);
        for (const AskedRule& rule : askedRules_)
            if (rule.moneyIn == m.moneyIn && folded.find(rule.text) != std::string::npos) return rule.account;
        std::istream& in = *options_.answers;
        const int suggested = history().suggest(m.description, m.moneyIn);
        err_ << movementLine(m) << "\n";
        int account = 0;
        while (account == 0) {
            err_ << "Conto (" << (suggested ? "Invio: " + accountLabel(suggested, m.moneyIn) + "; " : std::string())
                 << "un numero, un nome, o - per lasciarlo fuori) ? " << std::flush;
            std::string answer;
            if (!std::getline(in, answer)) throw Stop{"risposte finite: nessun file scritto"};
            answer = blankTrimmed(answer);
            if (answer.empty()) {
                account = suggested;
            } else if (answer == "-") {
                account = LeftOutAccount;
            } else {
                account = accountAnswered(answer, m.moneyIn);
                if (account == 0)
                    err_ << "Tra " << (m.moneyIn ? "le entrate" : "le uscite") << " non c'e' il conto '"
                         << oneLine(answer) << "'\n";
            }
        }
        const std::string shop = shopName(m.description);
        if (shop.empty()) return account;
        const std::string accountText =
            account == LeftOutAccount
                ? std::string("-")
                : cp437ToUtf8(unpaddedName(m.moneyIn ? chart_.incomeName(account) : chart_.expenseName(account)));
        err_ << "Aggiungo la regola '" << shop << " = " << accountText << "' (S/N) ? " << std::flush;
        std::string answer;
        if (!std::getline(in, answer)) throw Stop{"risposte finite: nessun file scritto"};
        answer = blankTrimmed(answer);
        if (!answer.empty() && (answer[0] == 'S' || answer[0] == 's')) {
            askedRules_.push_back(AskedRule{shop, account, m.moneyIn});
            newRules_ += shop + " = " + accountText + "\n";
        }
        return account;
    }

    static std::string blankTrimmed(const std::string& text) {
        const std::size_t first = text.find_first_not_of(" \t\r");
        if (first == std::string::npos) return "";
        return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
    }

    // The account a typed number or name stands for on one side; 0 for none.
    int accountAnswered(const std::string& answer, bool moneyIn) const {
        const auto nameOf = [&](long long k) -> const std::string& {
            return moneyIn ? chart_.incomeName(k) : chart_.expenseName(k);
        };
        long number = 0;
        if (readWholeNumber(answer, number))
            return number >= 1 && number <= chart_.accounts() && !nameOf(number).empty() ? static_cast<int>(number) : 0;
        const std::string wanted = foldedText(answer);
        for (long long k = 1; k <= chart_.accounts(); ++k)
            if (!nameOf(k).empty() && foldedText(cp437ToUtf8(unpaddedName(nameOf(k)))) == wanted)
                return static_cast<int>(k);
        return 0;
    }

    // The shop's name in a bank's text, as a text rule takes it: its
    // readable form without the bank's own opening phrase, folded.
    static std::string shopName(std::string_view description) {
        std::string name = foldedText(readableDescription(description));
        for (const std::string_view opening : {"bonifico da ", "bonifico a ", "pos ", "sdd ", "prelievo "})
            if (name.starts_with(opening) && name.size() > opening.size()) {
                name.erase(0, opening.size());
                break;
            }
        // A rule's text ends at its last "=", and "#" starts a comment.
        std::string kept;
        for (const char c : name)
            if (c != '=' && c != '#' && c != ':') kept += c;
        return blankTrimmed(kept);
    }

    // The rules --chiedi added, after the rules file's own.
    void appendAskedRules() {
        if (newRules_.empty() || options_.trial) return;
        std::string bytes = rulesText_;
        if (!bytes.empty() && bytes.back() != '\n') bytes += '\n';
        bytes += newRules_;
        if (const int host = replaceWhole(options_.rulesPath, bytes))
            throw Stop{options_.rulesPath + ": le regole nuove non si scrivono: " + std::strerror(host) +
                       " (i mesi sono scritti)"};
        err_ << "importa: " << options_.rulesPath << ": aggiunte le regole\n" << newRules_;
    }

    // "2 Spesa": an account with its name on the side of a movement.
    std::string accountLabel(int account, bool moneyIn) const {
        return std::to_string(account) + " " +
               cp437ToUtf8(unpaddedName(moneyIn ? chart_.incomeName(account) : chart_.expenseName(account)));
    }

    // What the household booked in the twelve months up to the statement's
    // last: the month files' notes and, for the operations the log holds
    // as imported, the bank's own text; learned once, when first asked.
    const AccountHistory& history() {
        if (history_) return *history_;
        history_.emplace();
        CalendarMonth latest{};
        for (const StatementMovement& m : statement_.movements)
            latest = std::max(latest, CalendarMonth{m.booking.year, m.booking.month});
        std::map<std::pair<std::string, int>, const LoggedMovement*> imported;
        for (const LoggedImport& i : files_->log().imports)
            if (i.state == "fatta")
                for (const LoggedMovement& m : i.movements) imported[{m.file, m.place}] = &m;
        for (int back = 0; back < 12; ++back) {
            const CalendarMonth month = CalendarMonth::ofOrdinal(latest.ordinal() - back);
            if (!month.named()) break;
            const std::string name = month.monthFileName();
            const std::optional<MonthLedger> file = readMonthIn(*files_, name, chart_);
            if (!file) continue;
            for (std::size_t n = 0; n < file->operationCount(); ++n) {
                const Operation& op = file->operations[n];
                const bool moneyIn = op.amount > 0;
                const int account = static_cast<int>(op.accountCode);
                history_->add(cp437ToUtf8(op.note), moneyIn, account);
                const auto logged = imported.find({name, static_cast<int>(n) + 1});
                if (logged != imported.end() &&
                    AccountHistory::key(logged->second->text) != AccountHistory::key(cp437ToUtf8(op.note)))
                    history_->add(logged->second->text, moneyIn, account);
            }
        }
        return *history_;
    }

    // The closing balance of a month as its file holds it, or will once
    // this run writes it: read back from the bytes to be written, so that
    // a month chained to it opens with the very value a later run would
    // read from the file (one run of several months and one run a month
    // give the same bytes).
    float closingAsWritten(const MonthPlan& plan) const {
        if (plan.bytes.empty()) return closingBalance(plan.ledger);
        MonthLedger written = emptyMonth(chart_);
        readMonthFileBytes(std::string(plan.bytes), written);
        return closingBalance(written);
    }

    // How many months without a file a chain of month balances is
    // followed over.
    static constexpr int ChainReach = 120;

    // The opening balance of a new month: the closing balance of the last
    // month before it that has a file (or is worked out in this run), over
    // any months without one; else --saldo-iniziale.
    float openingOfNewMonth(const CalendarMonth& month) {
        for (int back = 1; back <= ChainReach; ++back) {
            const CalendarMonth before = CalendarMonth::ofOrdinal(month.ordinal() - back);
            if (!before.named()) break;
            for (const MonthPlan& plan : plans_)
                if (plan.month == before) return closingAsWritten(plan);
            if (const std::optional<MonthLedger> file = readMonthIn(*files_, before.monthFileName(), chart_))
                return closingBalance(*file);
        }
        if (options_.openingBalance) return *options_.openingBalance;
        const CalendarMonth before = month.previous();
        throw Stop{month.monthFileName() + " e' un mese nuovo e " + before.monthFileName() +
                       " non c'e': serve --saldo-iniziale IMPORTO",
                   ExitUsage};
    }

    // Works out the month's running balances and results again, and its file.
    void recalculate(MonthPlan& plan) {
        plan.ledger.fileName = plan.fileName;
        try {
            calculateBalance(plan.ledger, chart_);
        } catch (const RunError& e) {
            stopOnFile(plan.fileName, e);
        }
        plan.bytes = monthFileBytes(plan.ledger, static_cast<int>(chart_.accounts()));
    }

    // The months after the first one of this run, in calendar order
    // over months without a file: each should open with the closing
    // balance of the month before it as its file holds it. One that does
    // not is told, and with --ricollega given that opening balance and
    // worked out again, written with the others.
    void chainLaterMonths() {
        if (plans_.empty()) return;
        const auto first = plans_.begin();
        float closing = closingAsWritten(*first);
        std::string closedBy = first->fileName;
        std::vector<MonthPlan> relinked;
        int misses = 0;
        for (int ordinal = first->month.ordinal() + 1; misses < ChainReach; ++ordinal) {
            const CalendarMonth month = CalendarMonth::ofOrdinal(ordinal);
            if (!month.named()) break;
            MonthPlan* plan = nullptr;
            for (MonthPlan& p : plans_)
                if (p.month == month) plan = &p;
            std::optional<MonthPlan> later;
            if (!plan) {
                std::optional<MonthLedger> file = readMonthIn(*files_, month.monthFileName(), chart_);
                if (!file) {
                    ++misses;
                    continue;
                }
                later.emplace();
                later->month = month;
                later->fileName = month.monthFileName();
                later->existed = true;
                later->ledger = std::move(*file);
                plan = &*later;
            }
            misses = 0;
            const float opening = plan->ledger.openingBalance;
            if (opening != closing) {
                if (options_.relink) {
                    plan->ledger.openingBalance = closing;
                    recalculate(*plan);
                    err_ << "importa: " << plan->fileName << ": saldo iniziale portato da " << trimmedNumber(opening)
                         << " a " << trimmedNumber(closing) << ", il saldo finale di " << closedBy
                         << (options_.trial ? " (prova)" : "") << "\n";
                } else {
                    err_ << "importa: " << plan->fileName << ": comincia con " << trimmedNumber(opening) << " ma "
                         << closedBy << " finisce con " << trimmedNumber(closing)
                         << ": --ricollega porta il saldo nei mesi dopo\n";
                }
            }
            closing = closingAsWritten(*plan);
            closedBy = plan->fileName;
            if (later && !later->bytes.empty()) relinked.push_back(std::move(*later));
        }
        for (MonthPlan& plan : relinked) plans_.push_back(std::move(plan));
        std::stable_sort(plans_.begin(), plans_.end(),
                         [](const MonthPlan& a, const MonthPlan& b) { return a.month < b.month; });
    }

    void planMonths() {
        std::map<CalendarMonth, std::vector<const Movement*>> byMonth;
        for (const Movement& m : movements_) byMonth[m.month].push_back(&m);
        std::vector<std::string> overflows;
        for (auto& [month, movements] : byMonth) {
            // Booking-date order, the statement's own order for equal dates.
            std::stable_sort(movements.begin(), movements.end(), [](const Movement* a, const Movement* b) {
                return a->source->booking.day < b->source->booking.day;
            });
            MonthPlan plan;
            plan.month = month;
            plan.fileName = month.monthFileName();
            if (std::optional<MonthLedger> file = readMonthIn(*files_, plan.fileName, chart_)) {
                plan.existed = true;
                plan.ledger = std::move(*file);
            } else {
                plan.ledger = emptyMonth(chart_);
                plan.ledger.openingBalance = openingOfNewMonth(month);
            }
            addNewOperations(plan, movements);
            const std::size_t existing = plan.ledger.operationCount();
            const std::size_t needed = existing + plan.added.size();
            const std::size_t slots = plan.ledger.operations.size();
            if (needed > slots) {
                overflows.push_back(plan.fileName + ": servono " + std::to_string(needed) +
                                    " operazioni, il piano dei conti ne consente " + std::to_string(slots));
            } else if (!plan.added.empty() || plan.reassigned) {
                appendOperations(plan, existing);
                recalculate(plan);
            }
            plans_.push_back(std::move(plan));
        }
        if (!overflows.empty()) {
            for (const std::string& line : overflows) err_ << "importa: " << line << "\n";
            throw Stop{"operazioni oltre il massimo del mese (in GEN.ASC): nessun file scritto"};
        }
        chainLaterMonths();
    }

    // The movements not already in the month. A movement the log holds as
    // imported into this month is there, whatever was done to its
    // operation since (a note or account corrected in REGMESE); one whose
    // operation has another account than the rules give now is counted
    // apart, and moved to that account with --riassegna. Otherwise an
    // operation of the file with the same day, account, note and amount
    // (typed by hand, or imported before the log) stands for one
    // movement, each operation of the file once.
    void addNewOperations(MonthPlan& plan, const std::vector<const Movement*>& movements) {
        using Key = std::tuple<float, float, std::string, float>;
        std::map<Key, int> held;
        const std::size_t existing = plan.ledger.operationCount();
        for (std::size_t n = 0; n < existing; ++n) {
            const Operation& op = plan.ledger.operations[n];
            ++held[Key{op.date, op.accountCode, op.note, op.amount}];
        }
        const auto takeHeld = [&](const Operation& op) {
            const auto found = held.find(Key{op.date, op.accountCode, op.note, op.amount});
            if (found == held.end() || found->second == 0) return false;
            --found->second;
            return true;
        };
        for (const Movement* m : movements) {
            const Operation& wanted = m->operation;
            if (const LoggedMovement* logged = logged_->take(*m->source, plan.fileName)) {
                const std::size_t slot = static_cast<std::size_t>(logged->place) - 1;
                Operation* op = slot < existing ? &plan.ledger.operations[slot] : nullptr;
                // Its operation, when the slot still holds that movement.
                if (op && (op->date != wanted.date || op->amount != wanted.amount)) op = nullptr;
                if (op) takeHeld(*op);
                if (op && op->accountCode != wanted.accountCode) {
                    ++plan.otherAccount;
                    if (options_.reassign) {
                        op->accountCode = wanted.accountCode;
                        plan.reassigned = true;
                    }
                } else {
                    ++plan.alreadyPresent;
                }
                continue;
            }
            if (takeHeld(wanted)) {
                ++plan.alreadyPresent;
            } else {
                plan.added.push_back(m);
            }
        }
    }

    // The new operations after the month's own, each with the running
    // balance entry gives it: the balance before it plus its amount.
    static void appendOperations(MonthPlan& plan, std::size_t existing) {
        MonthLedger& month = plan.ledger;
        float running = closingBalance(month);
        std::size_t n = existing;
        plan.firstAdded = existing;
        for (const Movement* m : plan.added) {
            Operation op = m->operation;
            running = storedValue(running + op.amount);
            op.balance = running;
            month.operations[n++] = std::move(op);
        }
        month.fileName = plan.fileName;
    }

    std::string accountName(const Operation& op) const {
        const auto k = static_cast<long long>(op.accountCode);
        return cp437ToUtf8(unpaddedName(op.amount < 0 ? chart_.expenseName(k) : chart_.incomeName(k)));
    }

    // What --prova shows: per month the operations that would be added.
    void listTrial() {
        for (const MonthPlan& plan : plans_) {
            out_ << plan.fileName << (plan.existed ? "" : " (nuovo)") << ": " << plan.added.size()
                 << " operazioni da aggiungere\n";
            for (const Movement* m : plan.added) {
                const Operation& op = m->operation;
                char head[32];
                std::snprintf(head, sizeof head, "  %2d  %c %2d ", m->source->booking.day, op.amount < 0 ? 'U' : 'E',
                              static_cast<int>(op.accountCode));
                std::string name = accountName(op);
                name.resize(std::max<std::size_t>(name.size(), 20), ' ');
                std::string amount = trimmedNumber(op.amount);
                amount.insert(0, amount.size() < 12 ? 12 - amount.size() : 0, ' ');
                out_ << head << name << " " << amount << "  " << cp437ToUtf8(op.note) << "\n";
            }
        }
    }

    // Every month written beside its file and synced, then each put in
    // place: a failure leaves every old file as it was.
    void writeMonths() {
        LoggedImport record;
        record.time = logTime(Clock().now());
        record.verb = "mese";
        record.source = options_.statementPath;
        for (const MonthPlan& plan : plans_) {
            if (plan.bytes.empty()) continue;
            files_->change(plan.fileName, plan.bytes);
            int place = static_cast<int>(plan.firstAdded);
            for (const Movement* m : plan.added)
                record.movements.push_back(loggedMovement(*m->source, plan.fileName, ++place));
        }
        try {
            files_->write(std::move(record));
        } catch (const ImportFilesFailure& f) {
            throw Stop{f.file + ": " + f.message};
        }
    }

    const MonthImportOptions& options_;
    const StatementReader& readStatement_;
    std::ostream& out_;
    std::ostream& err_;
    Disk disk_;
    std::optional<ImportFiles> files_;  // the folder's lock held while it lives
    std::optional<LoggedMovements> logged_;
    int leftOutByRule_ = 0;  // movements a rule with account "-" leaves out
    std::optional<AccountHistory> history_;
    std::string rulesText_;  // the rules file as read
    struct AskedRule {
        std::string text;  // folded
        int account;
        bool moneyIn;
    };
    std::vector<AskedRule> askedRules_;  // the rules --chiedi added in this run
    std::string newRules_;               // their lines, for the rules file
    int suggestionsTaken_ = 0;           // movements given the suggested account (--suggerimenti)
    int suggestionsLeft_ = 0;            // movements listed with a suggestion
    ChartOfAccounts chart_;
    Rules rules_;
    BankStatement statement_;
    std::vector<Movement> movements_;
    std::vector<MonthPlan> plans_;
};

}  // namespace

int importMonths(const MonthImportOptions& options, const StatementReader& readStatement, std::ostream& out,
                 std::ostream& err) {
    try {
        return MonthImport(options, readStatement, out, err).run();
    } catch (const Stop& stop) {
        err << "importa: " << stop.message << "\n";
        return stop.status;
    } catch (const std::bad_alloc&) {
        err << "importa: " << failureMessage(err::NoMemory) << "\n";
        return ExitFailed;
    } catch (const std::length_error&) {
        err << "importa: " << failureMessage(err::NoMemory) << "\n";
        return ExitFailed;
    }
}

int runMonthImport(const MonthImportOptions& options, std::ostream& out, std::ostream& err) {
    if (!options.ask) return importMonths(options, readStatement, out, err);
    // The questions of --chiedi are typed at a terminal.
    if (!::isatty(0)) {
        err << "importa: --chiedi vuole un terminale sull'ingresso standard\n";
        return ExitUsage;
    }
    MonthImportOptions asking = options;
    asking.answers = &std::cin;
    return importMonths(asking, readStatement, out, err);
}

}  // namespace gestiva::importer
