// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/installed_data.h"

#include <system_error>

namespace gestiva {

namespace {

// Finds an installed data file, either in a folder fixed beforehand or by trying three places in
// order. The fixed folder is a function's static, shared by the setter and the search.
std::filesystem::path& fixedFolder() {
    static std::filesystem::path folder;
    return folder;
}

}  // namespace

void fixInstalledDataFolder(std::filesystem::path folder) { fixedFolder() = std::move(folder); }

std::filesystem::path installedDataFile(std::string_view name) {
    if (!fixedFolder().empty()) return fixedFolder() / name;
    std::error_code error;
    std::filesystem::path candidates[3];
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    // A program at /opt/x/bin/prog looks in /opt/x/share/gestiva. If the link cannot be read this
    // candidate stays empty and is skipped.
    if (!error) candidates[0] = self.parent_path().parent_path() / "share" / "gestiva" / name;
    candidates[1] = std::filesystem::path(GESTIVA_INSTALL_DATADIR) / name;
    candidates[2] = std::filesystem::path(GESTIVA_SOURCE_DATADIR) / name;
    for (const std::filesystem::path& candidate : candidates)
        if (!candidate.empty() && std::filesystem::is_regular_file(candidate, error)) return candidate;
    return candidates[1];
}

}  // namespace gestiva
