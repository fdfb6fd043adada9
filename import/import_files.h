// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The files one run of importa reads and changes in its folder, written as
// one piece. The run holds the folder's import lock from before its first
// read to after its last write, so that two imports into one folder run
// one after the other. Every changed file is written in full and synced
// beside its own before the first is renamed into place; just before the
// renames each file is checked to be still the one the run read (a save
// of BANCA or REGMESE meanwhile is not overwritten); a rename that fails
// after others were done puts those back as they were.

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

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
    // Takes the import lock of `folder` (a lock on the folder itself); throws ImportFilesFailure when
    // another import holds it past `lockWait`.
    ImportFiles(Disk& disk, const std::filesystem::path& folder, std::chrono::milliseconds lockWait);

    // The bytes of the file `name`, nothing when there is none; the file is
    // remembered as it was, for the check before the renames. A read
    // failure is a RunError.
    std::optional<std::string> read(const std::string& name);
    // The new bytes of `name`, a file read before (or found missing).
    void change(const std::string& name, std::string bytes);
    bool changes() const { return !changed_.empty(); }

    // Puts every changed file in place, or none: throws ImportFilesFailure
    // with every file as it was read.
    void write();

private:
    struct Known {
        std::optional<FileIdentity> identity;  // nothing: there was no file
        std::optional<std::string> bytes;
    };
    bool stillAsRead(const std::string& name);
    // Puts back the files of `placed` as they were read; the names of
    // those that could not be.
    std::vector<std::string> putBack(const std::vector<std::string>& placed);

    Disk& disk_;
    FolderLock lock_;
    std::map<std::string, Known> known_;
    std::vector<std::pair<std::string, std::string>> changed_;  // name, new bytes, in the order given
};

}  // namespace gestiva::importer
