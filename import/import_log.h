// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The import log "IMPORTA.LOG": one plain-text file in each folder importa
// writes into, one line a record, each import with the files it changed
// and the movements it added. The log is what a later run reads to finish
// off an import that was stopped between two renames, what `importa
// annulla` undoes and what `importa storia` lists.
//
//   I number date time verb state source
//   F number file copy old-hash new-hash
//   M number file place date side amount id text
//
// Fields are separated by one blank; the last (source, text) runs to the
// end of the line. `state` is "in_corso" (written before the first rename),
// "fatta", "annullata" or "interrotta" (stopped, then put back by a later
// run). `copy` is the file holding the changed file as it was before the
// import ("-" for a file the import made), the hashes 16 hexadecimal
// digits of the file's bytes ("-" for no file). A movement's `place` is
// its operation's slot (from 1) in a month file or its row in an account,
// `side` E or U (money in or out), `amount` as the bank wrote it, `id`
// the bank's own id of the movement with its kind ("FITID:...",
// "AcctSvcrRef:...", "NtryRef:...", "-" for none), `text` the bank's whole
// text with its blanks collapsed.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "import/bank_statement.h"

namespace gestiva::importer {

inline constexpr const char* ImportLogName = "IMPORTA.LOG";

struct LoggedFile {
    std::string name;
    std::string copy;     // "" when the import made the file
    std::string oldHash;  // "" when there was no file
    std::string newHash;
};

struct LoggedMovement {
    std::string file;
    int place = 0;
    std::string date;  // AAAA-MM-GG
    char side = 'U';
    std::string amount;
    std::string bankId;  // "" for none
    std::string text;
};

struct LoggedImport {
    int number = 0;
    std::string time;  // AAAA-MM-GG HH:MM:SS
    std::string verb;
    std::string state;
    std::string source;
    std::vector<LoggedFile> files;
    std::vector<LoggedMovement> movements;
};

struct ImportLog {
    std::vector<LoggedImport> imports;
};

// A line of the log that cannot be read: its number and what is wrong.
struct ImportLogError {
    int line = 0;
    std::string what;
};

ImportLog parseImportLog(std::string_view text);  // throws ImportLogError
std::string importLogText(const ImportLog& log);

// The 16 hexadecimal digits that stand for `bytes` in the log (FNV-1a, 64 bits).
std::string contentHash(std::string_view bytes);

// The bank's text with every run of blanks made one blank, none at the ends.
std::string collapsedText(std::string_view text);

// The record of the statement's movement `m` added at `place` of `file`.
LoggedMovement loggedMovement(const StatementMovement& m, const std::string& file, int place);

// The movements the log holds as added by the imports done (not undone
// nor stopped), each to be matched by one movement of a statement: the
// same file, booking date, side and amount, and the same bank's id when
// both have one of the same kind, otherwise texts that agree once cleaned
// (one the start of the other, as a bank's cut name is of its whole text;
// letters in either case). A movement found so was imported
// before, whatever has been done to its operation since.
class LoggedMovements {
public:
    explicit LoggedMovements(const ImportLog& log);
    // The logged movement that stands for `m` in `file`, now taken; nothing
    // when none is left.
    const LoggedMovement* take(const StatementMovement& m, const std::string& file);

private:
    struct Entry {
        const LoggedMovement* logged;
        std::string text;  // cleaned, in capitals
        bool taken = false;
    };
    std::map<std::string, std::vector<Entry>> byKey_;  // file, date, side, cents
};

}  // namespace gestiva::importer
