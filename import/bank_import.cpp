// SPDX-License-Identifier: GPL-3.0-or-later
#include "import/bank_import.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <new>
#include <optional>
#include <tuple>
#include <vector>

#include "common/bank_day_count.h"
#include "common/bank_file.h"
#include "common/bank_interest.h"
#include "common/bank_statement_row_text.h"
#include "common/calendar_year.h"
#include "platform/failure_text.h"
#include "common/numbers.h"
#include "import/balance_check.h"
#include "import/bank_movement.h"
#include "import/bank_report.h"
#include "import/outside_file.h"
#include "import/progress.h"
#include "import/rules.h"
#include "import/outside_file.h"
#include "platform/disk.h"
#include "platform/run_error.h"

namespace gestiva::importer {

namespace {

// The most rows --righe may ask for.
constexpr int MostRows = 100000;

// A failure that stops the import: the file it concerns and what was
// wrong. Nothing has been written.
struct ImportFailure {
    std::string file;
    std::string what;
};

// A movement's identity for telling whether the account holds it already.
using MovementKey = std::tuple<int, int, std::string, float, std::string>;

// The year is not part of the key, since an account file holds a single year. Descriptions pass
// through bankDescription on both sides, so a statement's text and a row's text are compared in
// the same form. A row whose date text gives no day and month has no key.
std::optional<MovementKey> keyOf(const Movement& m) {
    int day = 0, month = 0;
    if (!dayAndMonthOf(m.dateText, day, month)) return std::nullopt;
    return MovementKey{day, month, m.side, m.capital, bankDescription(m.description)};
}

// The opening row of a new account, as the entry makes row 1.
Movement openingRow(float balance) {
    Movement m;
    m.dateText = "1/1";
    m.description = "Ns.resid. CRED/DEB";
    // The sign goes into the side and the capital stays positive: -250 becomes side D with capital
    // 250, and 0 falls under A.
    m.side = balance < 0 ? "D" : "A";
    m.capital = std::fabs(balance);
    m.valueDay = 1;
    m.valueMonth = 1;
    m.days = dayCount(m.valueDay, m.valueMonth);
    setMovementNumbers(m);
    return m;
}

// Unless the import is refused, each movement of the statement ends in exactly one of these
// counts, which the summary line prints.
struct Counts {
    int added = 0;
    int present = 0;
    int outside = 0;
};

// The statement's movements of the account's year that the account does not
// hold yet, in booking-date order: neither in the import log as imported
// into the account (whatever BANCA did to its row since) nor an equal row
// of the account (typed, or imported before the log). `sources` takes the
// statement's movement of each, for the log.
std::vector<Movement> newMovements(const BankStatement& ex, const Rules& notes, const BankAccount& a,
                                   const std::string& accountName, LoggedMovements& logged, int year, Counts& counts,
                                   const std::string& statementPath, std::ostream& err,
                                   std::vector<const StatementMovement*>& sources) {
    // Keeps the full booking date for sorting, because the row holds only a date text. The source
    // pointer refers to an element of the statement's own list, so it stays good while rows are
    // moved and sorted.
    struct Made {
        StatementDate booking;
        Movement row;
        const StatementMovement* source;
    };
    std::vector<Made> made;
    // Refusal is only noted inside the loop, so that every unacceptable amount gets its own line
    // on err before the whole import is given up.
    bool refused = false;
    for (const StatementMovement& e : ex.movements) {
        if (e.booking.year != year) {
            ++counts.outside;
            continue;
        }
        Made m{e.booking, bankMovement(e), &e};
        // The note replaces the bank's text before any key is made, so the account's rows are
        // compared with the note. A movement imported earlier under another note no longer equals
        // its row and is recognized only through the log.
        if (const std::string note = noteFor(notes, e.description); !note.empty())
            m.row.description = bankDescription(note);
        if (!isAcceptedCapital(m.row.capital)) {
            err << "importa: " << statementPath << ": riga " << e.line << ": importo " << e.amountText
                << " non accettato (da 0.01 a 99999999)\n";
            refused = true;
        }
        made.push_back(std::move(m));
    }
    if (refused) throw ImportFailure{statementPath, "importi non accettati: nessun movimento importato"};

    // Each row of the account stands for one equal movement of the statement.
    std::map<MovementKey, int> held;
    // Counts rows instead of just noting them, so that equal movements pair off one to one: with
    // one 5,00 payment in the account and two equal ones in the statement, one is present and one
    // is added. Row 1 is the opening balance and the closing row is no movement, so both stay out.
    for (int r = 2; r < wholeNumber(a.closingRow); ++r)
        if (const auto key = keyOf(a.row(r))) ++held[*key];
    std::vector<Made> fresh;
    for (Made& m : made) {
        // The log is asked before the rows are compared, because a logged movement counts as
        // present even if its row has since been edited or removed.
        if (const LoggedMovement* l = logged.take(*m.source, accountName)) {
            // The row at the logged place is used up here. Otherwise a second, equal movement that
            // is not in the log would find that row still counted and be left out. The place is
            // checked against the present rows, as the account may have become shorter since, and
            // the count never goes below 0.
            ++counts.present;
            // Its row stands for no other movement.
            if (l->place >= 2 && l->place < wholeNumber(a.closingRow))
                if (const auto key = keyOf(a.row(l->place)); key && held[*key] > 0) --held[*key];
            continue;
        }
        const auto key = keyOf(m.row);
        const auto at = held.find(*key);
        if (at != held.end() && at->second > 0) {
            // Uses up one equal row, so the next equal movement needs another row to count as
            // present.
            --at->second;
            ++counts.present;
        } else {
            fresh.push_back(std::move(m));
        }
    }
    // The sort is stable, so movements booked on the same day keep the statement's order.
    std::stable_sort(fresh.begin(), fresh.end(), [](const Made& x, const Made& y) {
        return std::tie(x.booking.year, x.booking.month, x.booking.day) <
               std::tie(y.booking.year, y.booking.month, y.booking.day);
    });
    // Rows and sources are filled in step: sources[i] is the movement behind rows[i], which the
    // log record relies on to give each one its row number.
    std::vector<Movement> rows;
    rows.reserve(fresh.size());
    for (Made& m : fresh) {
        rows.push_back(std::move(m.row));
        sources.push_back(m.source);
    }
    counts.added = static_cast<int>(rows.size());
    return rows;
}

// The account as its file holds it, or a new one.
BankAccount startingAccount(const BankImportOptions& o, ImportFiles& files) {
    BankAccount a;
    // Something that is no file under the account's name: told as what it
    // is, never taken for an account to open.
    if (const auto kind = notARegularFile(std::filesystem::path(o.folder) / o.accountName))
        throw ImportFailure{o.accountName, *kind};
    // The file's presence must agree with --nuovo both ways: an existing account is never replaced
    // by a new one, and a mistyped name does not open one.
    const std::optional<std::string> bytes = files.read(o.accountName);
    const bool exists = bytes.has_value();
    if (exists && o.create) throw ImportFailure{o.accountName, "il conto esiste gia' (--nuovo e' per un conto nuovo)"};
    if (!exists && !o.create)
        throw ImportFailure{o.accountName, "il conto non c'e'; --nuovo --saldo-iniziale IMPORTO lo apre"};
    if (exists) {
        putIntoAccount(a, parseBankFile(*bytes));
        return a;
    }
    // Index 0 is unused, since rows are numbered from 1. maxRows is left alone here because
    // placeMovements sets it for a new account.
    a.rows.assign(4, Movement{});
    a.tableExists = true;
    // checkOptions has made sure that --nuovo comes with an opening balance, so the value is there
    // to read.
    a.rows[1] = openingRow(*o.openingBalance);
    // The closing row is the one after the last movement, and the first imported movement takes
    // its place.
    a.closingRow = 2;
    a.rate = 0;
    a.taxPercent = 30;
    return a;
}

// The rows of the account after the import, and its maxRows: --righe, or
// for an account whose rows are not enough the rows it needs and 20 more
// (the number it had is returned, for the summary to tell).
std::optional<int> placeMovements(BankAccount& a, std::vector<Movement>&& fresh, const BankImportOptions& o) {
    std::optional<int> grownFrom;
    const int oldClosing = wholeNumber(a.closingRow);
    // With the closing row at 12 and 5 new movements it moves to 17, and 19 rows are needed. An
    // account with 19 rows keeps them, while one with 18 grows to 39.
    const int newClosing = oldClosing + static_cast<int>(fresh.size());
    const int needed = newClosing + 2;
    int maxRows = wholeNumber(a.maxRows);
    if (o.rows) {
        // A number given with --righe may also make the account smaller, as long as it covers the
        // rows needed.
        if (*o.rows < needed)
            throw ImportFailure{o.accountName, "--righe " + std::to_string(*o.rows) + " non basta: servono " +
                                                   std::to_string(needed) + " righe"};
        maxRows = *o.rows;
    } else if (o.create) {
        maxRows = needed + 20;
    } else if (newClosing > maxRows - 2) {
        grownFrom = maxRows;
        maxRows = needed + 20;
    }
    // One element more than maxRows, as index 0 is unused. Rows past the last movement stay blank.
    std::vector<Movement> rows(static_cast<std::size_t>(maxRows) + 1);
    // Stops before the old closing row, which is not carried over: the first new movement is put
    // there. The old rows are moved from, so nothing may read them until the new table replaces
    // them below.
    for (int r = 1; r < oldClosing; ++r) rows[static_cast<std::size_t>(r)] = std::move(a.row(r));
    int r = oldClosing;
    for (Movement& m : fresh) rows[static_cast<std::size_t>(r++)] = std::move(m);
    a.rows = std::move(rows);
    a.maxRows = static_cast<float>(maxRows);
    a.closingRow = static_cast<float>(newClosing);
    return grownFrom;
}

// The account's signed running balance at the day a balance is stated
// for: row 1 holds the balance the year opens with; after it the last row
// of that day or before (before it, for an opening balance). Nothing for
// a day of another year.
std::optional<float> accountBalanceAt(const BankAccount& a, const StatedBalance& b, int year) {
    if (!b.date || b.date->year != year) return std::nullopt;
    const int closing = wholeNumber(a.closingRow);
    // Starts from the opening row, so a day before the first movement gets the balance the year
    // opened with.
    const Movement* last = &a.row(1);
    // Goes through to the end without stopping at the first later date, because imported rows are
    // added after the existing ones and dates need not rise down the table. The last row that
    // qualifies wins.
    for (int r = 2; r < closing; ++r) {
        const Movement& m = a.row(r);
        int day = 0, month = 0;
        if (!dayAndMonthOf(m.dateText, day, month)) continue;
        // Month is compared before day. A closing balance of 31/03 includes the rows of 31/03,
        // while an opening balance of 01/03 stops at the last row dated in February or earlier.
        const auto when = std::tie(month, day);
        const auto stated = std::tie(b.date->month, b.date->day);
        if (b.opening ? when < stated : when <= stated) last = &m;
    }
    // Side D is a debt and comes out negative, A positive; a row with neither side counts as 0.
    return last->balanceSide == "D" ? -last->balanceAmount : last->balanceSide == "A" ? last->balanceAmount : 0.0f;
}

// Works on the finished options, because --nuovo and --saldo-iniziale depend on each other and may
// come in either order.
void checkOptions(const BankImportOptions& o) {
    if (o.statementPath.empty()) refuse("manca il file dell'estratto della banca");
    if (o.accountName.empty()) refuse("manca --conto CaaaYYYY.ASC");
    // runBankImport takes the year out of this name without checking it again, so a name of
    // another form must not get past here.
    if (!isBankFileName(o.accountName))
        refuse("--conto: '" + o.accountName + "' non e' il nome di un file della banca (per esempio C0012026.ASC)");
    if (o.create && !o.openingBalance) refuse("--nuovo vuole --saldo-iniziale IMPORTO");
    if (!o.create && o.openingBalance) refuse("--saldo-iniziale vale solo con --nuovo");
    // The sign only tells credit from debt, so the limits apply to the amount without it.
    if (o.openingBalance && !isAcceptedOpeningBalance(std::fabs(*o.openingBalance)))
        refuse("--saldo-iniziale: importo non accettato (0, o da 0.01 a 99999999)");
}

}  // namespace

BankImportOptions bankImportOptions(ArgumentList& args) {
    BankImportOptions o;
    // Options may come in any order, and one given twice keeps its last value. The first word
    // without a leading dash is the statement; a second such word is refused as an invalid
    // argument.
    while (!args.done()) {
        const std::string arg = args.take();
        if (arg == "--conto")
            o.accountName = args.valueOf(arg);
        else if (arg == "--cartella")
            o.folder = args.valueOf(arg);
        else if (arg == "--formato")
            o.reading.format = formatNamed(args.valueOf(arg));
        else if (arg == "--colonne")
            o.reading.columns = columnsNamed(args.valueOf(arg));
        else if (arg == "--prova")
            o.trial = true;
        else if (arg == "--regole")
            o.rulesPath = args.valueOf(arg);
        else if (arg == "--righe") {
            long rows = 0;
            const std::string& text = args.valueOf(arg);
            // The upper limit also keeps the later conversion from long to int exact.
            if (!readWholeNumber(text, rows) || rows < MinMaxRows || rows > MostRows)
                refuse("--righe: '" + text + "' non e' un numero di righe da " + std::to_string(MinMaxRows) + " a " +
                       std::to_string(MostRows));
            o.rows = static_cast<int>(rows);
        } else if (arg == "--nuovo")
            o.create = true;
        else if (arg == "--saldo-iniziale")
            o.openingBalance = amountOption(arg, args.valueOf(arg));
        else if (arg == "--tasso")
            o.rate = amountOption(arg, args.valueOf(arg));
        else if (arg == "--ritenuta")
            o.taxPercent = amountOption(arg, args.valueOf(arg));
        else if (o.statementPath.empty() && !arg.starts_with("-"))
            o.statementPath = arg;
        else
            refuse("argomento non valido: '" + arg + "'");
    }
    checkOptions(o);
    return o;
}

// Reads the statement and the rules before touching the account's folder, then works out the whole
// new account in memory and hands it over for writing in a single place near the end. Inner
// handlers turn each kind of failure into an ImportFailure with the file it concerns, and the
// outer ones print it as one line and return ExitFailed.
int runBankImport(const BankImportOptions& o, std::ostream& out, std::ostream& err, const DateTime& now) {
    try {
        // Must stay unchanged and alive until the log record is made, since the sources point at
        // its movements.
        BankStatement ex;
        try {
            ex = readStatement(o.statementPath, o.reading);
        } catch (const StatementError& e) {
            throw ImportFailure{o.statementPath, statementErrorText(e)};
        }
        // Without --regole this stays empty and the bank's own texts are kept.
        Rules notes;
        if (!o.rulesPath.empty()) {
            try {
                notes = parseRuleNotes(outsideFileBytes(o.rulesPath));
            } catch (const OutsideFileFailure& f) {
                throw ImportFailure{o.rulesPath, f.what};
            } catch (const RulesError& e) {
                throw ImportFailure{o.rulesPath, "riga " + std::to_string(e.line) + ": " + e.message};
            }
        }
        Disk disk(DiskConfig{o.folder, {}});
        try {
            // The account and the log are read through the same object that later writes them.
            ImportFiles files(disk, o.folder, o.lockWait, err);
            BankAccount a = startingAccount(o, files);
            const int year = std::stoi(bankFileNameParts(o.accountName)->year);
            // Held in an optional so that the progress phase can be ended before the summary is
            // printed; when something throws, leaving the scope ends it.
            std::optional<ProgressPhase> shown;
            shown.emplace("movimenti nel conto");
            Counts counts;
            std::vector<const StatementMovement*> sources;
            LoggedMovements logged(files.log());
            std::vector<Movement> fresh =
                newMovements(ex, notes, a, o.accountName, logged, year, counts, o.statementPath, err, sources);
            // Must be read before placeMovements moves the closing row: it is the row the first
            // new movement gets. With 12 here, three movements are logged at rows 12, 13 and 14.
            const int firstRow = wholeNumber(a.closingRow);
            // The listing has to come before placeMovements, which moves the rows out of the list.
            // The flush and the check make a failed output end the run with an error instead of
            // passing for a complete list.
            if (o.trial) {
                for (const std::string& line : statementRowsHeading()) out << line << "\n";
                for (const Movement& m : fresh) out << statementRowLine(m) << "\n";
                out.flush();
                if (!out) throw ImportFailure{o.statementPath, "scrittura sull'uscita standard non riuscita"};
            }
            const std::optional<int> grownFrom = placeMovements(a, std::move(fresh), o);
            // Importing the same statement again with no other option adds nothing, so neither the
            // account nor the log is written. The options count by being given, whatever their
            // value: --tasso 0 is a change.
            const bool changed = counts.added > 0 || o.create || o.rows || o.rate || o.taxPercent || grownFrom;
            if (o.rate) a.rate = *o.rate;
            if (o.taxPercent) a.taxPercent = *o.taxPercent;
            // Needs the rows, the rate and the tax in place. It also runs for a trial or an
            // unchanged account, because the interest summary and the balance comparison below are
            // made from the result.
            calculateInterest(a);
            if (!o.trial && changed) {
                // The stamp goes on before the text is made, so the text is taken from the account
                // in its final state.
                stampAccount(a, now);
                const std::string text = bankFileText(a);
                files.change(o.accountName, text);
                LoggedImport record;
                record.time = logTime(now);
                record.verb = "banca";
                record.source = o.statementPath;
                // The list stays empty when only options such as --righe or --tasso changed the
                // account; the import is still recorded.
                for (std::size_t i = 0; i < sources.size(); ++i)
                    record.movements.push_back(
                        loggedMovement(*sources[i], o.accountName, firstRow + static_cast<int>(i)));
                files.write(std::move(record));
            }
            shown.reset();
            err << "importa: " << o.accountName << ": movimenti " << (o.trial ? "da aggiungere" : "aggiunti") << " "
                << counts.added << ", gia' presenti " << counts.present << ", fuori dall'anno " << year << " "
                << counts.outside << (o.trial ? " (prova: nessun file scritto)" : "") << "\n";
            for (const std::string& line : leftOutLines(ex))
                err << "importa: " << o.statementPath << ": " << line << "\n";
            // Told only when the import enlarged the account by itself, not for a new account or a
            // size chosen with --righe.
            if (grownFrom)
                err << "importa: " << o.accountName << ": Operazioni massime portate da " << *grownFrom << " a "
                    << wholeNumber(a.maxRows) << " (le righe che servono e 20 in piu')\n";
            for (const std::string& line : interestSummaryLines(a)) err << line << "\n";
            int status = ExitDone;
            // With no usable balance in the statement, or one stated for another year, nothing is
            // compared and the status stays ExitDone.
            if (const StatedBalance* stated = balanceToCheck(ex)) {
                const std::optional<float> balance = accountBalanceAt(a, *stated, year);
                if (balance) {
                    // balanceToCheck picks only balances that have both a day and a readable
                    // value, so neither needs another check here.
                    const float bank = *statedValue(*stated);
                    err << "importa: " << o.accountName << ": " << balanceCheckLine(*stated->date, bank, *balance)
                        << "\n";
                    // A difference changes only the exit status: the import has already been
                    // carried out and is not undone.
                    if (!balancesAgree(bank, *balance)) status = ExitBalanceDiffers;
                }
            }
            return status;
        } catch (const RunError& e) {
            // Thrown from inside a handler, this leaves the inner try and is caught by the
            // ImportFailure handler below, which prints it with the account's name.
            throw ImportFailure{o.accountName, failureMessage(e.number()) + ": nessun file scritto"};
        }
    } catch (const ImportFailure& f) {
        err << "importa: " << f.file << ": " << f.what << "\n";
        return ExitFailed;
    } catch (const ImportFilesFailure& f) {
        err << "importa: " << f.file << ": " << f.message << "\n";
        return ExitFailed;
    } catch (const std::bad_alloc&) {
        // Running out of memory belongs to no particular file, so this line names none.
        err << "importa: " << failureMessage(err::NoMemory) << "\n";
        return ExitFailed;
    }
}

// The defaults told here are set elsewhere and must be kept in step: rate 0 and tax 30 in
// startingAccount, the 20 extra rows in placeMovements, and the exit statuses in runBankImport.
std::string bankImportHelp() {
    return "Uso: importa banca ESTRATTO --conto CaaaYYYY.ASC [opzioni]\n"
           "     importa banca ESTRATTO --conto CaaaYYYY.ASC --nuovo --saldo-iniziale IMPORTO\n"
           "                   [--tasso R] [--ritenuta T] [opzioni]\n"
           "\n"
           "Aggiunge a un conto di BANCA i movimenti dell'estratto che la banca da' come\n"
           "file (CSV, Excel, OFX o CAMT.053), come se fossero stati immessi a mano:\n"
           "dopo i movimenti del conto, in ordine di data, con i numeri e gli interessi\n"
           "ricalcolati. Un movimento che il conto ha gia' non e' aggiunto di nuovo; uno\n"
           "fuori dall'anno del conto e' lasciato fuori.\n"
           "\n"
           "Opzioni:\n"
           "  --conto CaaaYYYY.ASC  il file del conto (aaa il numero, YYYY l'anno)\n"
           "  --cartella DIR      la cartella del conto (di norma quella corrente)\n"
           "  --formato csv|ofx|camt  il formato dell'estratto (di norma dal contenuto)\n"
           "  --colonne data=N,valuta=N,descrizione=N,importo=N (oppure dare=N,avere=N)\n"
           "                      le colonne del CSV, contate da 1 o per nome\n"
           "                      (descrizione=\"Descrizione completa\"), quando\n"
           "                      l'intestazione manca o ha altri nomi\n"
           "  --regole FILE       le note delle regole di importa mese (\"esselunga = Spesa :\n"
           "                      Esselunga\"): la nota al posto del testo della banca\n"
           "  --prova             mostra i movimenti che aggiungerebbe, senza scrivere\n"
           "  --righe N           le righe del conto (di norma quelle che servono e 20 in\n"
           "                      piu' per un conto nuovo o che non ne ha abbastanza)\n"
           "  --nuovo             apre il conto, che non deve esserci ancora\n"
           "  --saldo-iniziale IMPORTO  la rimanenza iniziale: positiva in AVERE,\n"
           "                      negativa in DARE\n"
           "  --tasso R           il tasso d'interesse (di norma quello del conto, 0 per\n"
           "                      un conto nuovo)\n"
           "  --ritenuta T        la ritenuta fiscale in % (di norma quella del conto, 30\n"
           "                      per un conto nuovo)\n"
           "\n"
           "Dove l'estratto dichiara il saldo della banca (una riga \"Saldo finale\" del CSV,\n"
           "LEDGERBAL dell'OFX, Bal CLBD o OPBD del CAMT), lo confronta col saldo del conto\n"
           "a quel giorno e lo dice in una riga.\n"
           "\n"
           "Stato d'uscita: 0 a buon fine, 1 per un estratto o un conto che non si possono\n"
           "leggere o un conto che non si puo' scrivere (il conto resta com'era), 2 per un\n"
           "comando non valido, 3 quando, a importazione compiuta (o provata con --prova),\n"
           "il conto non concorda col saldo della banca.\n";
}

}  // namespace gestiva::importer
