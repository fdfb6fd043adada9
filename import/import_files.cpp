// SPDX-License-Identifier: GPL-3.0-or-later
#include "import/import_files.h"

#include <cstdio>
#include <memory>
#include <utility>

#include "platform/failure_text.h"
#include "platform/run_error.h"

namespace gestiva::importer {

namespace {

std::string seconds(std::chrono::milliseconds wait) {
    // Adding 500 before the division rounds to the nearest second: 1499 ms gives 1 and the
    // singular word, 1500 ms gives 2, and 499 ms gives 0 with the plural.
    const long long whole = (wait.count() + 500) / 1000;
    return std::to_string(whole) + (whole == 1 ? " secondo" : " secondi");
}

// The copy of `name` an import keeps: the same name with the extension
// "K" and the import's number (its last two digits), so that the copies
// of the last import never take the names of the one before.
std::string copyName(const std::string& name, int number) {
    char extension[8];
    std::snprintf(extension, sizeof extension, ".K%02d", number % 100);
    // Cuts at the first dot, so "conti.dat" in import 5 becomes "conti.K05". A name without a dot
    // is kept whole, because find then returns npos.
    return name.substr(0, name.find('.')) + extension;
}

// Starts with a colon because it is joined straight onto the end of a reason. putInPlace also uses
// it once putBack has returned the replaced files to their former bytes.
const std::string NothingWritten = ": nessun file scritto";

}  // namespace

std::string logTime(const DateTime& t) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute,
                  t.second);
    return text;
}

// Takes the folder's lock before reading the log, so the state judged here is not one that another
// import holding the lock is still changing. Only the last record is checked for an unfinished
// import. A missing log means there is nothing to recover.
ImportFiles::ImportFiles(Disk& disk, const std::filesystem::path& folder, std::chrono::milliseconds lockWait,
                         std::ostream& err)
    : disk_(disk) {
    const std::filesystem::path where = folder.empty() ? std::filesystem::path(".") : folder;
    // A folder that cannot be opened holds no files to import into: the
    // run goes on unlocked and its reads say why.
    if (lock_.take(where, lockWait) == FolderLock::Taken::Busy)
        throw ImportFilesFailure{where.string(), "un'altra importazione e' in corso in questa cartella (atteso " +
                                                     seconds(lockWait) + ")" + NothingWritten +
                                                     "; ripeti quando e' finita"};
    const std::optional<std::string> bytes = readOrStop(ImportLogName);
    if (!bytes) return;
    try {
        log_ = parseImportLog(*bytes);
    } catch (const ImportLogError& e) {
        throw ImportFilesFailure{ImportLogName, "riga " + std::to_string(e.line) + ": " + e.what + NothingWritten};
    }
    if (log_.imports.empty() || log_.imports.back().state != "in_corso") return;
    // An import stopped between its renames: its files go back as they
    // were before it, all together, before this run reads them.
    LoggedImport& stopped = log_.imports.back();
    try {
        // Without force, a file that matches neither its old nor its new hash stops the recovery
        // instead of being overwritten.
        stageUndo(stopped, false);
        stopped.state = "interrotta";
        // The files go back before the log is rewritten. If the run stops between the two, the log
        // still says "in_corso", and the next run skips the files whose hash already equals the
        // old one.
        putInPlace(nullptr);
        writeLog();
    } catch (const RunError& e) {
        throw ImportFilesFailure{ImportLogName, writeFailureMessage(e.number()) + NothingWritten};
    }
    // Only after the log no longer calls for a recovery, since until then the copies are what it
    // would restore from.
    removeCopies(stopped);
    // The entries describe the files as they were before the recovery replaced them. If they were
    // kept, change() would not read again and stillAsRead() would report a foreign change.
    known_.clear();
    err << "importa: l'importazione " << stopped.number << " del " << stopped.time << " (" << stopped.verb << " "
        << stopped.source << ") si era fermata a meta': i suoi file sono tornati com'erano prima\n";
}

// Remembers bytes and identity together in known_: the bytes serve for copies and for putting
// back, the identity for noticing changes by others. A missing file is remembered too, with
// neither value, while other errors reach the caller. Reading a name again replaces what was
// remembered.
std::optional<std::string> ImportFiles::read(const std::string& name) {
    Known known;
    try {
        FileIdentity identity;
        known.bytes = disk_.readFile(name, identity);
        known.identity = identity;
    } catch (const RunError& e) {
        if (e.number() != err::FileNotFound) throw;
    }
    known_[name] = known;
    return known.bytes;
}

void ImportFiles::change(const std::string& name, std::string bytes) {
    // The file must be known before it is replaced, otherwise there would be no old bytes to copy
    // or put back and no identity to compare.
    if (!known_.contains(name)) read(name);
    for (Change& c : changed_)
        if (c.name == name) {
            // A second change to the same file replaces the staged bytes, so each name gets one
            // writer and one entry in the log record.
            c.bytes = std::move(bytes);
            return;
        }
    changed_.push_back(Change{name, std::move(bytes)});
}

std::optional<std::string> ImportFiles::readOrStop(const std::string& name) {
    try {
        return read(name);
    } catch (const RunError& e) {
        throw ImportFilesFailure{name, failureMessage(e.number()) + NothingWritten};
    }
}

bool ImportFiles::stillAsRead(const std::string& name) {
    const std::optional<FileIdentity>& then = known_[name].identity;
    const std::optional<FileIdentity> now = disk_.identity(name);
    // Unchanged means missing both times, or present both times with equal identities. A file that
    // has appeared or vanished since the read counts as changed.
    return then.has_value() == now.has_value() && (!then || *then == *now);
}

// Works from the bytes in known_, which still hold the state before the import because writeWhole
// does not update them. A failure on one file does not stop the others; the names that could not
// be restored are returned.
std::vector<std::string> ImportFiles::putBack(const std::vector<std::string>& placed) {
    std::vector<std::string> left;
    for (const std::string& name : placed) {
        try {
            const Known& known = known_[name];
            if (!known.bytes) {
                // The file did not exist when it was read, so putting it back means removing it.
                if (disk_.exists(name)) disk_.remove(name);
                continue;
            }
            writeWhole(name, *known.bytes);
        } catch (const RunError&) {
            left.push_back(name);
        }
    }
    return left;
}

void ImportFiles::writeWhole(const std::string& name, std::string_view bytes) {
    std::unique_ptr<FileWriter> file = disk_.createFile(name);
    file->write(bytes);
    file->commit();
}

// Rewrites the whole log from log_, so callers must update the records in memory first.
void ImportFiles::writeLog() { writeWhole(ImportLogName, importLogText(log_)); }

void ImportFiles::removeCopies(const LoggedImport& record) {
    // The try is inside the loop so that one copy that cannot be removed does not keep the rest
    // from being tried.
    for (const LoggedFile& f : record.files) try {
            if (!f.copy.empty() && disk_.exists(f.copy)) disk_.remove(f.copy);
        } catch (const RunError&) {
            // A copy left over takes only room; the next import with the
            // same number writes over it.
        }
}

// Stages the former content of each file in the record without touching the disk; the caller then
// runs putInPlace. The current hash decides: equal to the old one, nothing to do; equal to the new
// one, restore; anything else needs force.
void ImportFiles::stageUndo(const LoggedImport& record, bool force) {
    for (const LoggedFile& f : record.files) {
        const std::optional<std::string> now = readOrStop(f.name);
        // A missing file gets an empty hash, the same value write() records as the old hash of a
        // file the import created. Such a file, once removed, is therefore skipped as already put
        // back.
        const std::string hash = now ? contentHash(*now) : std::string();
        if (hash == f.oldHash) continue;  // never replaced, or already put back
        if (hash != f.newHash && !force)
            throw ImportFilesFailure{f.name, "e' cambiato dopo l'importazione " + std::to_string(record.number) +
                                                 " (--forza lo rimette com'era prima, perdendo quei cambiamenti)" +
                                                 NothingWritten};
        // No copy means the file did not exist before the import, so it is staged for removal. The
        // entry is added directly because change() only accepts bytes.
        if (f.copy.empty()) {
            changed_.push_back(Change{f.name, std::nullopt});
            continue;
        }
        std::optional<std::string> copy = readOrStop(f.copy);
        // Checked even with force, which overrides changes to the file itself but never accepts a
        // copy that differs from the recorded old content.
        if (!copy || contentHash(*copy) != f.oldHash)
            throw ImportFilesFailure{f.copy, "la copia di " + f.name + " di prima dell'importazione " +
                                                 std::to_string(record.number) + " non c'e' o e' cambiata" +
                                                 NothingWritten};
        change(f.name, *std::move(copy));
    }
}

// Walks from the newest record to the first one in state "fatta" and undoes it only if it is the
// last of all. With 7 "fatta" and 8 "annullata", it finds 7 and throws, naming 8. With none
// "fatta" it returns nullopt.
std::optional<LoggedImport> ImportFiles::undoLast(bool force) {
    for (auto it = log_.imports.rbegin(); it != log_.imports.rend(); ++it) {
        if (it->state != "fatta") continue;
        // Only the last import's copies are kept.
        if (it != log_.imports.rbegin())
            throw ImportFilesFailure{
                ImportLogName,
                "l'ultima importazione (" + std::to_string(log_.imports.back().number) + ") " +
                    (log_.imports.back().state == "annullata" ? "e' gia' annullata" : "si era fermata a meta'") +
                    "; si annulla solo l'ultima" + NothingWritten};
        stageUndo(*it, force);
        it->state = "annullata";
        try {
            putInPlace(nullptr);
            // Written after the files: if the run stops before this, the log still says "fatta"
            // and the undo can be repeated, skipping files already restored.
            writeLog();
        } catch (const RunError& e) {
            // Does not add that nothing was written, since the files may already be in place when
            // the log fails.
            throw ImportFilesFailure{ImportLogName, writeFailureMessage(e.number())};
        }
        removeCopies(*it);
        return *it;
    }
    return std::nullopt;
}

void ImportFiles::write(LoggedImport record) {
    if (changed_.empty()) return;
    // Numbering continues from the last record whatever its state: after 12 comes 13, and an empty
    // log starts at 1.
    record.number = log_.imports.empty() ? 1 : log_.imports.back().number + 1;
    record.state = "in_corso";
    for (const Change& c : changed_) {
        const Known& known = known_[c.name];
        // A file that did not exist gets an empty copy name and an empty old hash, which is how
        // stageUndo knows to remove it.
        record.files.push_back(LoggedFile{c.name, known.bytes ? copyName(c.name, record.number) : std::string(),
                                          known.bytes ? contentHash(*known.bytes) : std::string(),
                                          contentHash(c.bytes ? *c.bytes : std::string())});
    }
    putInPlace(&record);
}

// With a record, this is an import: copies and log entries are handled here. With null, it is an
// undo or a recovery, and the caller writes the log afterwards.
void ImportFiles::putInPlace(LoggedImport* record) {
    std::vector<std::pair<std::string, std::unique_ptr<FileWriter>>> files;
    // Every file whole and synced beside its own first: a failure here
    // leaves every file as it was.
    for (const Change& c : changed_) {
        try {
            std::unique_ptr<FileWriter> file;
            if (c.bytes) {
                file = disk_.createFile(c.name);
                file->write(*c.bytes);
                file->finish();
            }
            // A null writer marks a file to be removed; the placing loop below relies on it.
            files.emplace_back(c.name, std::move(file));
        } catch (const RunError& e) {
            throw ImportFilesFailure{c.name, writeFailureMessage(e.number()) + NothingWritten};
        }
    }
    const std::string changedMeanwhile = "cambiato da un altro programma mentre importa lavorava";
    for (const auto& [name, file] : files)
        if (!stillAsRead(name))
            throw ImportFilesFailure{name, changedMeanwhile + NothingWritten + "; ripeti l'importazione"};
    // The copies of the files replaced, then the import under way in the
    // log: from here a run stopped at any point is put back by the next.
    if (record) {
        for (const LoggedFile& f : record->files) {
            if (f.copy.empty()) continue;
            try {
                // Copies the bytes remembered from the read, which the check above has just
                // matched to the file on disk. A copy name is set only when those bytes exist, so
                // the dereference holds.
                writeWhole(f.copy, *known_[f.name].bytes);
            } catch (const RunError& e) {
                removeCopies(*record);
                throw ImportFilesFailure{f.copy, writeFailureMessage(e.number()) + NothingWritten};
            }
        }
        log_.imports.push_back(*record);
        try {
            writeLog();
        } catch (const RunError& e) {
            log_.imports.pop_back();
            removeCopies(*record);
            throw ImportFilesFailure{ImportLogName, writeFailureMessage(e.number()) + NothingWritten};
        }
    }
    std::vector<std::string> placed;
    std::string failedFile, failure;
    for (auto& [name, file] : files) {
        // Checked again just before each replacement, because another program may have changed the
        // file while the copies and log were being written.
        if (!stillAsRead(name)) {
            failedFile = name;
            failure = changedMeanwhile;
            break;
        }
        try {
            if (file) {
                file->commit();
            } else if (disk_.exists(name)) {
                disk_.remove(name);
            }
            // Added only after success, so putBack leaves alone the file that failed and those not
            // reached. If the second of three fails, only the first is put back.
            placed.push_back(name);
        } catch (const RunError& e) {
            failedFile = name;
            failure = writeFailureMessage(e.number());
            break;
        }
    }
    if (failure.empty() && record) {
        // Marked done only when every file is in place. If this log write fails, the whole import
        // is put back as well.
        log_.imports.back().state = "fatta";
        try {
            writeLog();
            // The copies of the import before are no longer wanted.
            for (std::size_t i = 0; i + 1 < log_.imports.size(); ++i) removeCopies(log_.imports[i]);
        } catch (const RunError& e) {
            failedFile = ImportLogName;
            failure = writeFailureMessage(e.number());
        }
    }
    changed_.clear();
    if (failure.empty()) return;
    // The files already in place go back as they were read.
    const std::vector<std::string> left = putBack(placed);
    if (left.empty()) {
        if (record) {
            log_.imports.pop_back();
            try {
                // The copies go only after the log has dropped the import; while the log on disk
                // says "in_corso", the next run may need them.
                writeLog();
                removeCopies(*record);
            } catch (const RunError&) {
                // The log still says the import is under way: the next run
                // finds every file as it was before it and says so.
            }
        }
        throw ImportFilesFailure{failedFile, failure + NothingWritten};
    }
    std::string names;
    for (const std::string& n : left) names += (names.empty() ? "" : ", ") + n;
    // With a record, the log on disk still says "in_corso" and the copies are kept, so the next
    // constructor can finish the restoration. An undo has no such entry, so the message promises
    // nothing.
    throw ImportFilesFailure{failedFile,
                             failure + "; " + names + " non si e' potuto rimettere com'era" +
                                 (record ? " (la prossima importazione in questa cartella lo rimette)" : "")};
}

}  // namespace gestiva::importer
