// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The names in the folders the disk looks files up in, read once and kept.
// A lookup round of a program (the twelve month files of a year, each
// looked for, sized and opened) then reads a folder's entries once instead
// of once for every name that is missing or stored in other capitals.
//
// A kept listing is used while the folder's modification time is the one
// it was read under, so that a file another program makes or removes
// meanwhile is seen at the next lookup. A listing is kept only when that
// time was already well in the past when it was read: a change made just
// after the reading, within the same tick of the file system's clock,
// could leave the time as it was. The disk also forgets a folder's
// listing whenever it writes there itself.

#include <sys/types.h>

#include <ctime>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gestiva {

class FolderListings {
public:
    FolderListings();
    ~FolderListings();
    // A copy starts with nothing kept.
    FolderListings(const FolderListings&);
    FolderListings& operator=(const FolderListings&);

    // The entry of `folder` whose name equals `name` but for case: the
    // exact name when it is there, else the least of those that match.
    // Nothing when none does or the folder cannot be read. Several threads
    // may ask at once.
    std::optional<std::string> find(const std::filesystem::path& folder, std::string_view name);

    // Drops what is kept of `folder` (the disk writes there).
    void forget(const std::filesystem::path& folder);

    // How long before its reading a folder must have last changed for its
    // listing to be kept.
    static constexpr long SettledNanoseconds = 100'000'000;

private:
    struct Listing {
        std::string folder;
        struct timespec modified {};
        std::vector<std::string> names;  // sorted
    };
    std::mutex mutex_;
    std::vector<Listing> kept_;
};

}  // namespace gestiva
