// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/run_error.h"

namespace gestiva {

RunError::RunError(int number, std::string detail)
    : number_(number),
      detail_(std::move(detail)),
      what_("run-time error " + std::to_string(number) + (detail_.empty() ? "" : ": " + detail_)) {}

void raise(int number, std::string detail) { throw RunError(number, std::move(detail)); }

}  // namespace gestiva
