// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The failure number a call ends with, for tests of the failure paths.

#include <utility>

#include "platform/run_error.h"

namespace gestiva::test_support {

// The number of the RunError the call raises; 0 when it raises none.
template <class Call>
int failureOf(Call&& call) {
    try {
        std::forward<Call>(call)();
    } catch (const RunError& e) {
        return e.number();
    }
    return 0;
}

}  // namespace gestiva::test_support
