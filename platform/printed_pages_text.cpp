// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <cmath>
#include <map>

#include "platform/cp437.h"
#include "platform/printed_pages.h"

namespace gestiva {

namespace {

// One sheet as lines of characters. Lines are the distinct heights runs
// were printed at, a blank line for each sixth of an inch skipped between
// them; overprinted characters keep the last one that is not a blank.
std::string pageText(const PrintedPage& page) {
    std::map<int, std::u32string> rows;
    for (const PrintedRun& run : page.runs) {
        std::u32string& row = rows[run.yUnits];
        const auto column = static_cast<std::size_t>(std::lround(static_cast<double>(run.xUnits) / run.characterUnits));
        if (row.size() < column + run.text.size()) row.resize(column + run.text.size(), U' ');
        for (std::size_t i = 0; i < run.text.size(); ++i)
            if (run.text[i] != U' ') row[column + i] = run.text[i];
    }
    std::string text;
    long line = 0;
    bool first = true;
    for (auto& [y, row] : rows) {
        const long at = std::lround(static_cast<double>(y) / (VerticalUnitsPerInch / 6.0));
        const long target = first ? at : std::max(line + 1, at);
        for (long l = first ? 0 : line + 1; l < target; ++l) text += '\n';
        line = target;
        first = false;
        while (!row.empty() && row.back() == U' ') row.pop_back();
        for (char32_t c : row) appendUtf8(text, c);
        text += '\n';
    }
    return text;
}

}  // namespace

std::string pagesAsText(const PrintedPages& pages) {
    std::string text;
    for (std::size_t p = 0; p < pages.pages.size(); ++p) {
        if (p > 0) text += '\f';
        text += pageText(pages.pages[p]);
    }
    return text;
}

}  // namespace gestiva
