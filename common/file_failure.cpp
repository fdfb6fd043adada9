// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/file_failure.h"

#include <string>
#include <vector>

#include "common/chart.h"
#include "platform/installed_data.h"

namespace gestiva {

namespace {

// The name without its drive ("A:GEN.ASC" is GEN.ASC), in capitals.
std::string bareName(std::string_view name) {
    // The size is tested first, so an empty or one-character name is not indexed beyond its end.
    if (name.size() >= 2 && name[1] == ':') name.remove_prefix(2);
    std::string bare(name);
    // Only a to z change, so "a:gen.asc" becomes "GEN.ASC" whatever the locale.
    for (char& c : bare)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return bare;
}

}  // namespace

void nameFailedFile(RunError& error, std::string_view name) {
    std::vector<std::string> advice;
    // Both conditions are needed: a chart that exists but fails otherwise gets its name reported
    // with an empty advice list.
    if (error.number() == err::FileNotFound && bareName(name) == ChartFileName) {
        const std::string chart = installedDataFile(ChartFileName).string();
        advice.push_back("Il piano dei conti di partenza e' in " + chart);
        advice.push_back("Per copiarlo qui: cp " + chart + " .");
    }
    error.nameFile(std::string(name), std::move(advice));
}

}  // namespace gestiva
