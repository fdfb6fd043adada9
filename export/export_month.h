// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One month file of an export, as read.

#include <string>

#include "export/month_operations.h"
#include "export/month_range.h"

namespace gestiva::exporter {

struct ExportMonth {
    MonthOfYear month;
    std::string fileName;  // as it is named in the folder's listing rule: "CA992M03.CCA"
    MonthOperations data;
};

}  // namespace gestiva::exporter
