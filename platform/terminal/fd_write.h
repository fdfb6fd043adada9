// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Writing bytes straight to a file descriptor, past any buffering.

#include <unistd.h>

#include <cerrno>
#include <string_view>

namespace gestiva {

// Writes all of `bytes`, going on after interruptions; gives up on a
// descriptor that takes no more (a closed terminal or pipe, a full disk)
// and returns false then, errno telling why.
inline bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n == 0) errno = ENOSPC;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

}  // namespace gestiva
