// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/folder_listing.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>

namespace gestiva {

namespace {

// Finds a folder's entry by name without regard to case, reading the folder's names only when no
// kept listing matches its current modification time. find() takes that time, tries the kept
// listings, and otherwise reads the names and stores them if the time proves steady. The mutex
// guards kept_ and is not held while the names are read, so threads may read the same folder at
// once. Case is folded for ASCII letters only.
char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool equalNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (upper(a[i]) != upper(b[i])) return false;
    return true;
}

bool sameTime(const struct timespec& a, const struct timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

std::optional<struct timespec> modifiedTime(const std::string& folder) {
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return std::nullopt;
    return info.st_mtim;
}

// The entry names of `folder` but "." and "..", sorted; nothing when it
// cannot be read.
std::optional<std::vector<std::string>> readNames(const std::string& folder) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return std::nullopt;
    std::vector<std::string> names;
    while (const dirent* entry = ::readdir(dir)) {
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
        names.emplace_back(entry->d_name);
    }
    ::closedir(dir);
    std::sort(names.begin(), names.end());
    return names;
}

std::optional<std::string> findIn(const std::vector<std::string>& names, std::string_view name) {
    // The exact name wins over the others; this search relies on the order readNames sorted by.
    if (std::binary_search(names.begin(), names.end(), name, std::less<>{})) return std::string(name);
    // Sorted, so the first that matches is the least.
    for (const std::string& entry : names)
        if (equalNoCase(entry, name)) return entry;
    return std::nullopt;
}

}  // namespace

FolderListings::FolderListings() = default;
FolderListings::~FolderListings() = default;
// The mutex cannot be copied, and the listings are a cache that find() can fill again.
FolderListings::FolderListings(const FolderListings&) {}
FolderListings& FolderListings::operator=(const FolderListings& other) {
    if (this != &other) {
        const std::lock_guard<std::mutex> lock(mutex_);
        kept_.clear();
    }
    return *this;
}

std::optional<std::string> FolderListings::find(const std::filesystem::path& folder, std::string_view name) {
    const std::string& key = folder.native();
    // Taken before the names are read, so that a change during the reading shows as a different
    // time afterwards.
    const auto before = modifiedTime(key);
    if (!before) return std::nullopt;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        for (const Listing& listing : kept_)
            if (listing.folder == key && sameTime(listing.modified, *before)) return findIn(listing.names, name);
    }
    struct timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    // A change 0.05 s ago gives 50,000,000, below SettledNanoseconds, so not settled; a time in
    // the future gives a negative age and counts the same.
    const long long age = (static_cast<long long>(now.tv_sec) - before->tv_sec) * 1'000'000'000LL +
                          (static_cast<long long>(now.tv_nsec) - before->tv_nsec);
    const bool settled = age >= SettledNanoseconds;
    if (!settled) {
        // A folder just changed is not kept: the name as given is looked
        // at first, the whole folder only when it is not there.
        struct stat entry {};
        // lstat does not follow links, so a link whose target is gone still counts as an entry.
        if (::lstat((folder / std::string(name)).c_str(), &entry) == 0) return std::string(name);
    }
    auto names = readNames(key);
    if (!names) return std::nullopt;
    std::optional<std::string> found = findIn(*names, name);
    // A second look at the time: the names are kept only if it did not move while they were read.
    const auto after = settled ? modifiedTime(key) : std::nullopt;
    if (after && sameTime(*after, *before)) {
        const std::lock_guard<std::mutex> lock(mutex_);
        // Another thread may have stored this folder since the first look, so its listing is
        // overwritten rather than doubled.
        auto it = std::find_if(kept_.begin(), kept_.end(), [&](const Listing& l) { return l.folder == key; });
        if (it == kept_.end()) it = kept_.insert(kept_.end(), Listing{key, {}, {}});
        it->modified = *before;
        it->names = std::move(*names);
    }
    return found;
}

void FolderListings::forget(const std::filesystem::path& folder) {
    const std::lock_guard<std::mutex> lock(mutex_);
    std::erase_if(kept_, [&](const Listing& l) { return l.folder == folder.native(); });
}

}  // namespace gestiva
