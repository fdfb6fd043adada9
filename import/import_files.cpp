// SPDX-License-Identifier: GPL-3.0-or-later
#include "import/import_files.h"

#include <memory>
#include <utility>

#include "common/failure_text.h"
#include "platform/run_error.h"

namespace gestiva::importer {

namespace {

std::string seconds(std::chrono::milliseconds wait) {
    const long long whole = (wait.count() + 500) / 1000;
    return std::to_string(whole) + (whole == 1 ? " secondo" : " secondi");
}

}  // namespace

ImportFiles::ImportFiles(Disk& disk, const std::filesystem::path& folder, std::chrono::milliseconds lockWait)
    : disk_(disk) {
    const std::filesystem::path where = folder.empty() ? std::filesystem::path(".") : folder;
    // A folder that cannot be opened holds no files to import into: the
    // run goes on unlocked and its reads say why.
    if (lock_.take(where, lockWait) == FolderLock::Taken::Busy)
        throw ImportFilesFailure{where.string(), "un'altra importazione e' in corso in questa cartella (atteso " +
                                                     seconds(lockWait) +
                                                     "): nessun file scritto; ripeti quando e' finita"};
}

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
    if (!known_.contains(name)) read(name);
    for (auto& [changedName, changedBytes] : changed_)
        if (changedName == name) {
            changedBytes = std::move(bytes);
            return;
        }
    changed_.emplace_back(name, std::move(bytes));
}

bool ImportFiles::stillAsRead(const std::string& name) {
    const std::optional<FileIdentity>& then = known_[name].identity;
    const std::optional<FileIdentity> now = disk_.identity(name);
    return then.has_value() == now.has_value() && (!then || *then == *now);
}

std::vector<std::string> ImportFiles::putBack(const std::vector<std::string>& placed) {
    std::vector<std::string> left;
    for (const std::string& name : placed) {
        try {
            const Known& known = known_[name];
            if (!known.bytes) {
                disk_.remove(name);
                continue;
            }
            std::unique_ptr<FileWriter> file = disk_.createFile(name);
            file->write(*known.bytes);
            file->commit();
        } catch (const RunError&) {
            left.push_back(name);
        }
    }
    return left;
}

void ImportFiles::write() {
    std::vector<std::pair<std::string, std::unique_ptr<FileWriter>>> files;
    // Every file whole and synced beside its own first: a failure here
    // leaves every file as it was.
    for (const auto& [name, bytes] : changed_) {
        try {
            std::unique_ptr<FileWriter> file = disk_.createFile(name);
            file->write(bytes);
            file->finish();
            files.emplace_back(name, std::move(file));
        } catch (const RunError& e) {
            throw ImportFilesFailure{name, writeFailureMessage(e.number()) + ": nessun file scritto"};
        }
    }
    const std::string changedMeanwhile = "cambiato da un altro programma mentre importa lavorava";
    const std::string nothingWritten = ": nessun file scritto";
    for (const auto& [name, file] : files)
        if (!stillAsRead(name))
            throw ImportFilesFailure{name, changedMeanwhile + nothingWritten + "; ripeti l'importazione"};
    std::vector<std::string> placed;
    for (auto& [name, file] : files) {
        std::string failure;
        if (!stillAsRead(name)) {
            failure = changedMeanwhile;
        } else {
            try {
                file->commit();
                placed.push_back(name);
                continue;
            } catch (const RunError& e) {
                failure = writeFailureMessage(e.number());
            }
        }
        // The files already in place go back as they were read.
        const std::vector<std::string> left = putBack(placed);
        std::string names;
        for (const std::string& n : left) names += (names.empty() ? "" : ", ") + n;
        throw ImportFilesFailure{
            name, failure + (left.empty() ? nothingWritten : "; " + names + " non si e' potuto rimettere com'era")};
    }
}

}  // namespace gestiva::importer
