// SPDX-License-Identifier: GPL-3.0-or-later
#include "import/month_options.h"

namespace gestiva::importer {

namespace {

// The most accounts a chart may name on the command line.
constexpr long MostAccounts = 9999;

// Reads the account number given to `option`, whose name serves only for the message. Zero is
// refused along with negative numbers because 0 in otherIncome and otherExpense means that no
// account was given: "0" and "10000" are refused, "1" and "9999" pass.
int accountOption(const std::string& option, const std::string& text) {
    long account = 0;
    if (!readWholeNumber(text, account) || account < 1 || account > MostAccounts)
        refuse(option + ": '" + text + "' non e' il numero di un conto");
    // The narrowing loses nothing, as the number is between 1 and 9999 here; this counts on refuse
    // not returning.
    return static_cast<int>(account);
}

}  // namespace

// Takes the arguments in one pass, options and statement in any order. A repeated option
// overwrites its earlier value, so with two --cartella the last one holds, while a second
// statement is refused. What must be present is checked only after the loop, since it may come
// last.
MonthImportOptions monthImportOptions(ArgumentList& args) {
    MonthImportOptions o;
    // Records that --regole was given, apart from its value: the check at the end asks for the
    // option and does not look at the path.
    bool rules = false;
    while (!args.done()) {
        const std::string arg = args.take();
        if (arg == "--regole") {
            o.rulesPath = args.valueOf(arg);
            rules = true;
        } else if (arg == "--cartella") {
            o.folder = args.valueOf(arg);
        } else if (arg == "--formato") {
            o.reading.format = formatNamed(args.valueOf(arg));
        } else if (arg == "--colonne") {
            o.reading.columns = columnsNamed(args.valueOf(arg));
        } else if (arg == "--saldo-iniziale") {
            // The field is optional so that a balance of 0 given here stays distinct from no
            // balance given.
            o.openingBalance = amountOption(arg, args.valueOf(arg));
        } else if (arg == "--altre-entrate") {
            o.otherIncome = accountOption(arg, args.valueOf(arg));
        } else if (arg == "--altre-uscite") {
            o.otherExpense = accountOption(arg, args.valueOf(arg));
        } else if (arg == "--prova") {
            o.trial = true;
        } else if (arg == "--riassegna") {
            o.reassign = true;
        } else if (arg == "--ricollega") {
            o.relink = true;
        } else if (arg == "--suggerimenti") {
            o.takeSuggestions = true;
        } else if (arg == "--chiedi") {
            // Sets only the flag: `answers` keeps its null default, so the stream to read from has
            // to be set by the caller.
            o.ask = true;
        } else if (arg.starts_with("-") && arg.size() > 1) {
            // Reached only when no known option matched, so a misspelt "--prov" is refused instead
            // of being taken for the statement's file name. A lone "-" is not caught here and goes
            // on as a path; a file whose name starts with a dash can be given as "./-name".
            refuse("opzione sconosciuta: '" + arg + "'");
        } else if (o.statementPath.empty()) {
            // An empty argument leaves the path empty, so a later one can still fill it; if none
            // does, the check after the loop refuses the command.
            o.statementPath = arg;
        } else {
            refuse("un solo estratto alla volta: '" + arg + "'");
        }
    }
    // Comes before the check on the rules: a command that lacks both is told of the statement
    // first.
    if (o.statementPath.empty()) refuse("manca il file dell'estratto della banca");
    if (!rules) refuse("manca --regole FILE, il file delle regole dei conti");
    return o;
}

// The text is written by hand and nothing ties it to the parser: an option added to or changed in
// monthImportOptions needs its lines here too. It keeps to plain ASCII, with an apostrophe for an
// accent, as the messages above do.
std::string monthImportHelp() {
    return "Uso: importa mese ESTRATTO --regole FILE [opzioni]\n"
           "\n"
           "Fa dei movimenti dell'estratto che la banca da' come file (CSV, Excel, OFX\n"
           "o CAMT.053) le operazioni dei file mensili di REGMESE (CAaaaMmm.CCA), ognuna\n"
           "nel mese della sua data contabile e nel conto che le regole le danno, come se\n"
           "fossero state immesse a mano e il bilancio calcolato. Un'operazione che il\n"
           "mese ha gia' non e' aggiunta di nuovo.\n"
           "\n"
           "Il file delle regole ha una regola per riga ('#' comincia un commento):\n"
           "  testo = conto         la descrizione contiene il testo (maiuscole,\n"
           "                        accenti e spazi ripetuti non contano)\n"
           "  /espressione/ = conto espressione regolare estesa, maiuscole come\n"
           "                        minuscole\n"
           "Il conto e' il nome che il piano dei conti mostra (tra le entrate per i\n"
           "movimenti in entrata, tra le uscite per gli altri) o il suo numero; vale la\n"
           "prima regola che si applica.\n"
           "\n"
           "Opzioni:\n"
           "  --regole FILE       il file delle regole\n"
           "  --cartella DIR      la cartella di GEN.ASC e dei file mensili (di norma\n"
           "                      quella corrente)\n"
           "  --formato csv|ofx|camt  il formato dell'estratto (di norma dal contenuto)\n"
           "  --colonne data=N,valuta=N,descrizione=N,importo=N (oppure dare=N,avere=N)\n"
           "                      le colonne del CSV, contate da 1 o per nome\n"
           "  --saldo-iniziale IMPORTO  il saldo a inizio mese di un mese nuovo senza il\n"
           "                      file del mese prima\n"
           "  --altre-entrate N   il conto delle entrate che nessuna regola prende\n"
           "  --altre-uscite N    il conto delle uscite che nessuna regola prende\n"
           "  --prova             mostra le operazioni che aggiungerebbe, senza scrivere\n"
           "  --chiedi            in un terminale chiede il conto di ogni movimento che\n"
           "                      nessuna regola prende (Invio il suggerito, un numero o\n"
           "                      un nome, - lo lascia fuori) e se aggiungere la regola\n"
           "  --suggerimenti      a un movimento che nessuna regola prende da' il conto\n"
           "                      suggerito: quello usato piu' spesso negli ultimi 12 mesi\n"
           "                      per lo stesso negozio\n"
           "  --ricollega         porta il nuovo saldo finale di un mese nei saldi iniziali\n"
           "                      dei mesi dopo, che ricalcola\n"
           "  --riassegna         sposta al conto che le regole danno ora i movimenti gia'\n"
           "                      importati con un altro conto\n"
           "\n"
           "Dove l'estratto dichiara il saldo della banca, lo confronta col saldo dei file\n"
           "mensili a quel giorno e lo dice in una riga.\n"
           "\n"
           "Stato d'uscita: 0 a buon fine, 1 per un estratto, un file mensile, il piano\n"
           "dei conti o le regole che non si possono usare, per movimenti senza regola o\n"
           "operazioni oltre il massimo del mese (nessun file e' scritto), 2 per un\n"
           "comando non valido, 3 quando, a importazione compiuta (o provata con --prova),\n"
           "i file mensili non concordano col saldo della banca.\n";
}

}  // namespace gestiva::importer
