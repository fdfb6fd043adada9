// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The data files installed with the suite (the default chart of accounts),
// for the advice a program gives when one is missing from the user's
// folder.

#include <filesystem>
#include <string_view>

namespace gestiva {

// Where the installed data file `name` is: beside the programs
// (<programs>/../share/gestiva), else where this build installs it, else in
// the source tree of a build run in place; the first of these that holds
// the file, or the install place when none does.
std::filesystem::path installedDataFile(std::string_view name);

// Takes `folder` as the place of every data file, without the search
// above (an empty path searches again). The scripted machine fixes it, so
// that what a program says of a missing chart reads the same wherever the
// build lies.
void fixInstalledDataFolder(std::filesystem::path folder);

}  // namespace gestiva
