// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How much memory the process may still take: the machine's free memory,
// the address-space and data limits of the process (ulimit -v, -d) and the
// memory limit of its control group (a container's), whichever is least.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>

namespace gestiva {

// Bytes left under the memory limit of the control group described by
// `selfCgroup` (the text of /proc/self/cgroup), with the control-group file
// systems mounted under `root` (/sys/fs/cgroup): version 2 ("0::/path",
// memory.max less memory.current) or version 1 (a "memory" line, under
// root/memory: memory.limit_in_bytes less memory.usage_in_bytes). The
// group's own folder and every folder above it count, and the least is
// taken. Nothing when no limit applies.
std::optional<std::uint64_t> cgroupMemoryLeft(const std::filesystem::path& root, std::string_view selfCgroup);

// Bytes left under RLIMIT_AS and RLIMIT_DATA, measured against the
// process's present size; nothing when neither is set.
std::optional<std::uint64_t> addressSpaceLeft();

// The least of the machine's available memory and the two limits above.
std::uint64_t processMemoryLeft();

// The table check of the programs: RunError 7 when a table of `slots`
// slots of `bytesPerSlot` bytes cannot be made (more than 256 MiB, more
// than half of what the process may still take, or not a number), 9 for a
// negative size. `memoryLeft` (processMemoryLeft, say) is asked only for a
// table large enough for the answer to matter.
void checkTableSize(double slots, std::size_t bytesPerSlot, const std::function<std::uint64_t()>& memoryLeft);

}  // namespace gestiva
