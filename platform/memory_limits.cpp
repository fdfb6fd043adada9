// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/memory_limits.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "platform/run_error.h"

namespace gestiva {

namespace {

namespace fs = std::filesystem;

// The first whole number in the file, or nothing (missing file, "max").
std::optional<std::uint64_t> numberIn(const fs::path& file) {
    std::ifstream in(file);
    std::uint64_t value = 0;
    // Extraction fails on a word such as "max", so an unlimited group looks the same as a missing
    // file.
    if (in >> value) return value;
    return std::nullopt;
}

// An empty `least` means no figure so far, so the first value is taken as it is.
void takeLeast(std::optional<std::uint64_t>& least, std::uint64_t value) {
    if (!least || value < *least) least = value;
}

// A version 1 limit this large means none (the kernel's "unlimited" is the
// largest page-aligned long).
constexpr std::uint64_t NoLimitAbove = std::uint64_t{1} << 62;

// Every folder from `base`/`path` up to `base`, for those that exist; a
// group path not visible in this mount (a container's own namespace) is
// looked for at `base` itself.
std::vector<fs::path> groupFolders(const fs::path& base, std::string path) {
    std::vector<fs::path> folders;
    while (!path.empty() && path.back() == '/') path.pop_back();
    // The leading slash has to go: joining an absolute path to `base` would replace `base`. With
    // path /a/b the folders tried are base/a/b, base/a and base.
    fs::path relative = fs::path(path).relative_path();
    for (;;) {
        // With an error code, is_directory reports a missing or unreadable folder as false instead
        // of throwing.
        std::error_code ec;
        const fs::path folder = relative.empty() ? base : base / relative;
        if (fs::is_directory(folder, ec)) folders.push_back(folder);
        if (relative.empty()) break;
        relative = relative.parent_path();
    }
    return folders;
}

std::optional<std::uint64_t> leftIn(const std::vector<fs::path>& folders, const char* limitFile,
                                    const char* usageFile) {
    std::optional<std::uint64_t> least;
    for (const fs::path& folder : folders) {
        const auto limit = numberIn(folder / limitFile);
        if (!limit || *limit >= NoLimitAbove) continue;
        const std::uint64_t used = numberIn(folder / usageFile).value_or(0);
        takeLeast(least, *limit > used ? *limit - used : 0);
    }
    return least;
}

std::optional<std::uint64_t> machineAvailable() {
    std::ifstream meminfo("/proc/meminfo");
    std::string line;
    while (std::getline(meminfo, line)) {
        std::istringstream in(line);
        std::string key;
        std::uint64_t kib = 0;
        // The figure is in units of 1024 bytes: 2048 becomes 2097152. Lines without a number after
        // the key are skipped.
        if (in >> key >> kib && key == "MemAvailable:") return kib * 1024;
    }
    // Used when meminfo gave no such line. sysconf returns -1 on failure, hence the tests before
    // the casts.
    const long pages = sysconf(_SC_AVPHYS_PAGES), size = sysconf(_SC_PAGESIZE);
    if (pages > 0 && size > 0) return static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(size);
    return std::nullopt;
}

}  // namespace

std::optional<std::uint64_t> cgroupMemoryLeft(const fs::path& root, std::string_view selfCgroup) {
    std::optional<std::uint64_t> least;
    std::istringstream lines{std::string(selfCgroup)};
    std::string line;
    while (std::getline(lines, line)) {
        // hierarchy-id:controllers:path
        const std::size_t first = line.find(':');
        const std::size_t second = first == std::string::npos ? first : line.find(':', first + 1);
        if (second == std::string::npos) continue;
        const std::string id = line.substr(0, first);
        const std::string controllers = line.substr(first + 1, second - first - 1);
        const std::string path = line.substr(second + 1);
        std::optional<std::uint64_t> left;
        if (id == "0" && controllers.empty()) {
            left = leftIn(groupFolders(root, path), "memory.max", "memory.current");
        } else {
            std::istringstream names(controllers);
            std::string name;
            bool memory = false;
            while (std::getline(names, name, ',')) memory = memory || name == "memory";
            if (memory)
                left = leftIn(groupFolders(root / "memory", path), "memory.limit_in_bytes", "memory.usage_in_bytes");
        }
        if (left) takeLeast(least, *left);
    }
    return least;
}

std::optional<std::uint64_t> addressSpaceLeft() {
    std::optional<std::uint64_t> least;
    // The present size of the process: the first number of statm, in pages.
    std::uint64_t size = 0;
    {
        std::ifstream statm("/proc/self/statm");
        std::uint64_t pages = 0;
        const long pageSize = sysconf(_SC_PAGESIZE);
        // If statm cannot be read, size stays 0 and the full limits are reported as left.
        if (statm >> pages && pageSize > 0) size = pages * static_cast<std::uint64_t>(pageSize);
    }
    for (const int resource : {RLIMIT_AS, RLIMIT_DATA}) {
        struct rlimit limit {};
        // A limit that cannot be read is treated like an unlimited one and adds no figure.
        if (getrlimit(resource, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) continue;
        const auto bound = static_cast<std::uint64_t>(limit.rlim_cur);
        takeLeast(least, bound > size ? bound - size : 0);
    }
    return least;
}

// When no source gives a figure the result is 0. Machine::checkTableSize skips its free-memory
// test on 0 and applies just its fixed budget.
std::uint64_t processMemoryLeft() {
    std::optional<std::uint64_t> least = machineAvailable();
    if (const auto left = addressSpaceLeft()) takeLeast(least, *left);
    std::ifstream self("/proc/self/cgroup");
    // If the file cannot be opened the text is empty, and cgroupMemoryLeft then finds no line and
    // adds no limit.
    const std::string text{std::istreambuf_iterator<char>(self), {}};
    if (const auto left = cgroupMemoryLeft("/sys/fs/cgroup", text)) takeLeast(least, *left);
    return least.value_or(0);
}

void checkTableSize(double slots, std::size_t bytesPerSlot, const std::function<std::uint64_t()>& memoryLeft) {
    // Tables the programs make are small (a month of operations, a year of
    // bank movements); anything past this is refused as "no memory".
    constexpr double TableBudgetBytes = 256.0 * 1024 * 1024;
    // A table smaller than the program's own start took fits wherever the
    // program could start: the machine's limits are not looked at for it.
    constexpr double SmallTableBytes = 256.0 * 1024;
    if (std::isnan(slots) || std::isinf(slots)) raise(err::NoMemory, "table size not a number");
    if (slots < 0) raise(err::BadIndex, "negative table size");
    const double bytes = slots * static_cast<double>(bytesPerSlot);
    if (bytes <= SmallTableBytes) return;
    if (bytes > TableBudgetBytes) raise(err::NoMemory, "table too large");
    // Half of what the process may still take (the machine's free memory,
    // its address-space limit, its control group's limit): the rest is for
    // the texts the table will hold and the program itself.
    const double free = static_cast<double>(memoryLeft());
    if (free > 0 && bytes > free / 2) raise(err::NoMemory, "table too large");
}

}  // namespace gestiva
