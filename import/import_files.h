// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The files one run of importa reads and changes in its folder, written as
// one piece, and the folder's import log beside them. The run holds the
// folder's import lock from before its first read to after its last write,
// so that two imports into one folder run one after the other.
//
// A run that changes files writes each in full and syncs it beside its
// own, keeps a copy of each file it replaces, records the import in the
// log as under way ("in_corso"), checks that every file is still the one
// it read (a save of BANCA or REGMESE meanwhile is not overwritten), puts
// the files in place and records the import as done. A rename that fails
// after others puts those back; a run killed between two renames leaves
// the log saying so, and the next run in the folder puts the files back
// from the copies before it does anything else. The copies of the last
// import stay, for `importa annulla`.

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "import/import_log.h"
#include "platform/clock.h"
#include "platform/disk.h"
#include "platform/folder_lock.h"

namespace gestiva::importer {

// How long a run waits for another import in the same folder to end.
inline constexpr std::chrono::milliseconds ImportLockWait{10000};

// A failure that stops the run: the file it concerns and the message.
struct ImportFilesFailure {
    std::string file;
    std::string message;
};

class ImportFiles {
public:
    // Takes the import lock of `folder` (a lock on the folder itself), reads
    // the log and puts back an import stopped between its renames, saying
    // so on `err`. Throws ImportFilesFailure when another import holds the
    // lock past `lockWait`, or the log cannot be used.
    ImportFiles(Disk& disk, const std::filesystem::path& folder, std::chrono::milliseconds lockWait, std::ostream& err);

    // The bytes of the file `name`, nothing when there is none; the file is
    // remembered as it was, for the check before the renames. A read
    // failure is a RunError.
    std::optional<std::string> read(const std::string& name);
    // The new bytes of `name`, a file read before (or found missing).
    void change(const std::string& name, std::string bytes);
    bool changes() const { return !changed_.empty(); }

    // Puts every changed file in place, or none, with `record` (its time,
    // verb, source and movements) in the log. Throws ImportFilesFailure.
    void write(LoggedImport record);

    const ImportLog& log() const { return log_; }
    // Puts back the files of the last import not undone as they were
    // before it, marks it "annullata" and gives it; nothing when there is
    // none. A file changed since the import is refused, unless `force`.
    std::optional<LoggedImport> undoLast(bool force);

private:
    struct Known {
        std::optional<FileIdentity> identity;  // nothing: there was no file
        std::optional<std::string> bytes;
    };
    struct Change {
        std::string name;
        std::optional<std::string> bytes;  // nothing: the file is removed
    };
    // read(), a failure stopping the run with nothing written.
    std::optional<std::string> readOrStop(const std::string& name);
    bool stillAsRead(const std::string& name);
    // Puts back the files of `placed` as they were read; the names of
    // those that could not be.
    std::vector<std::string> putBack(const std::vector<std::string>& placed);
    // The changes put in place, or none; `record`, when given, written to
    // the log as under way before the first rename and as done after.
    void putInPlace(LoggedImport* record);
    // Stages the changes that put back the files of `record` from its copies.
    void stageUndo(const LoggedImport& record, bool force);
    // `bytes` written whole as `name`, put in place at once.
    void writeWhole(const std::string& name, std::string_view bytes);
    void writeLog();
    void removeCopies(const LoggedImport& record);

    Disk& disk_;
    FolderLock lock_;
    ImportLog log_;
    std::map<std::string, Known> known_;
    std::vector<Change> changed_;  // in the order given
};

// "2026-04-01 10:00:00": a moment as the log writes it.
std::string logTime(const DateTime& t);

}  // namespace gestiva::importer
