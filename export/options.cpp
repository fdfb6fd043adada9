// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/options.h"

#include <cstddef>

#include "export/month_range.h"

namespace gestiva::exporter {

namespace {

// Reads the command line into Options and holds the help text. parseOptions takes the command
// first, then goes through the options from left to right with a single index that valueOf also
// moves on. Checks that involve several options wait until the whole line is read. Each refusal is
// thrown as a UsageError, which main prints before returning ExitUsage.
[[noreturn]] void refuse(std::string message) { throw UsageError{std::move(message)}; }

// The length is tested first, so an empty value is refused before its first character is read.
char oneCharacter(const std::string& option, const std::string& value, std::string_view allowed) {
    if (value.size() != 1 || allowed.find(value[0]) == std::string_view::npos)
        refuse("valore non valido per " + option + ": '" + value + "'");
    return value[0];
}

}  // namespace

Options parseOptions(const std::vector<std::string>& args) {
    Options o;
    if (args.empty()) refuse("manca il comando (csv, journal o banca); esporta --help spiega l'uso");
    std::size_t i = 0;
    const std::string& command = args[i++];
    // Help and version return at once; whatever follows them on the line is not looked at.
    if (command == "--help" || command == "-h") {
        o.command = Command::Help;
        return o;
    }
    if (command == "--version") {
        o.command = Command::Version;
        return o;
    }
    if (command == "csv")
        o.command = Command::Csv;
    else if (command == "journal")
        o.command = Command::Journal;
    else if (command == "banca")
        o.command = Command::Bank;
    else
        refuse("comando sconosciuto: '" + command + "'; esporta --help spiega l'uso");

    // Takes the next argument whatever it looks like, even one that starts with a dash. The index
    // is captured by reference, so the loop goes on after the value.
    auto valueOf = [&](const std::string& option) -> std::string {
        if (i >= args.size()) refuse("manca il valore di " + option);
        return args[i++];
    };
    while (i < args.size()) {
        const std::string& arg = args[i++];
        // Arguments are judged in order: a wrong one before --help is refused, one after it is
        // never reached.
        if (arg == "--help" || arg == "-h") {
            o.command = Command::Help;
            return o;
        }
        // An option that does not belong to the command matches no branch and ends in the refusal:
        // for banca, --anno is also kept from being taken as the bank file by its dash.
        const bool monthCommand = o.command != Command::Bank;
        // An option given twice keeps its last value, whereas a second bank file is refused
        // because bankFile is already filled.
        if (arg == "--anno" && monthCommand)
            o.year = valueOf(arg);
        else if (arg == "--da" && monthCommand)
            o.from = valueOf(arg);
        else if (arg == "--a" && monthCommand)
            o.to = valueOf(arg);
        else if (arg == "--cartella" && monthCommand)
            o.folder = valueOf(arg);
        else if (arg == "--separatore" && o.command != Command::Journal)
            o.separator = oneCharacter(arg, valueOf(arg), ";,");
        else if (arg == "--decimali" && o.command != Command::Journal)
            o.decimalMark = oneCharacter(arg, valueOf(arg), ",.");
        else if (arg == "--file")
            o.outputPath = valueOf(arg);
        else if (o.command == Command::Bank && o.bankFile.empty() && !arg.starts_with("-"))
            o.bankFile = arg;
        else
            refuse("argomento non valido: '" + arg + "'");
    }
    // Tested only after the loop because the two marks may come in either order: --separatore ,
    // clashes with the default decimal comma unless --decimali . is given too. The journal takes
    // neither option, so its defaults pass.
    if (o.separator == o.decimalMark) refuse("il separatore dei campi e quello dei decimali devono essere diversi");
    // A bank file needs no period, so this command leaves before the range checks.
    if (o.command == Command::Bank) {
        if (o.bankFile.empty()) refuse("manca il file della banca (per esempio C0012026.ASC)");
        return o;
    }
    if (o.year && (o.from || o.to)) refuse("usa --anno oppure --da e --a, non entrambi");
    // Also catches --da without --a and the reverse, so monthsOf below finds every value it
    // dereferences.
    if (!o.year && !(o.from && o.to)) refuse("manca il periodo: --anno YYY oppure --da YYYMM --a YYYMM");
    monthsOf(o);  // refuses a range that cannot be used
    return o;
}

// The defaults named in the text are typed by hand: a changed initial value in Options, or a new
// option in parseOptions, has to be written here as well.
std::string helpText() {
    return "Uso: esporta csv     (--anno YYY | --da YYYMM --a YYYMM) [opzioni]\n"
           "     esporta journal (--anno YYY | --da YYYMM --a YYYMM) [opzioni]\n"
           "     esporta banca FILE.ASC [opzioni]\n"
           "\n"
           "Esporta le registrazioni della suite in forme che leggono i fogli di calcolo\n"
           "e i programmi di contabilita' in testo semplice.\n"
           "\n"
           "  csv      una riga per ogni operazione dei file mensili del periodo: data,\n"
           "           file mensile, numero dell'operazione, conto, nome del conto, nota,\n"
           "           importo, saldo; in UTF-8 con una riga d'intestazione.\n"
           "  journal  le stesse operazioni come giornale a partita doppia (Entrate:<conto>\n"
           "           o Uscite:<conto> contro Cassa), col saldo iniziale del primo mese,\n"
           "           leggibile da ledger e hledger.\n"
           "  banca    i movimenti di un file della banca (CnnnAAAA.ASC) e il riepilogo\n"
           "           degli interessi, in CSV.\n"
           "\n"
           "Il periodo: --anno 992 (i dodici mesi del 1992: l'anno ha tre cifre come nei\n"
           "nomi dei file; da 000 a 899 vale 2000-2899, da 900 a 999 vale 1900-1999),\n"
           "oppure --da 99203 --a 99302 (anno di tre cifre e mese di due).\n"
           "\n"
           "Opzioni:\n"
           "  --cartella DIR      la cartella con GEN.ASC e i file mensili (di norma quella\n"
           "                      corrente)\n"
           "  --separatore ';'|','  il separatore dei campi del CSV (di norma ';')\n"
           "  --decimali ','|'.'  il segno dei decimali del CSV (di norma ',')\n"
           "  --file PATH         scrive in PATH invece che sull'uscita standard; PATH e'\n"
           "                      sostituito solo a lavoro finito\n"
           "  --help, --version\n"
           "\n"
           "File letti: GEN.ASC (il piano dei conti) e i file mensili CAaaaMmm.CCA della\n"
           "cartella; per banca il file indicato. Un mese senza file e' saltato con un\n"
           "avviso; un file danneggiato ferma l'esportazione col suo numero d'errore.\n"
           "\n"
           "Stato d'uscita: 0 a buon fine, 1 per un file mancante o danneggiato o una\n"
           "scrittura fallita, 2 per un comando non valido.\n";
}

}  // namespace gestiva::exporter
