// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An address-space limit on the calling process (a forked child of the
// test), for tests of what the programs do when their memory runs out.

#include <sys/resource.h>
#include <unistd.h>

#include <fstream>

namespace gestiva::test_support {

// The address sanitizer reserves terabytes of shadow memory: a process it
// watches cannot live under an address-space limit, so such tests skip.
inline bool underAddressSanitizer() {
#if defined(__SANITIZE_ADDRESS__)
    return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    return true;
#endif
#endif
    return false;
}

// Limits the calling process's address space to its present size plus
// `headroom` bytes; false when the limit cannot be set.
inline bool limitAddressSpaceTo(rlim_t headroom) {
    std::ifstream statm("/proc/self/statm");
    unsigned long pages = 0;
    statm >> pages;
    const rlim_t size = static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE));
    struct rlimit limit {
        size + headroom, size + headroom
    };
    return setrlimit(RLIMIT_AS, &limit) == 0;
}

}  // namespace gestiva::test_support
