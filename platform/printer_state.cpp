// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/printer_state.h"

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>

namespace gestiva {

int PrinterState::characterUnits() const {
    // Condensed wins over the 10 / 12 choice (17.14 characters an inch,
    // 137 columns on the line); double width doubles whatever is chosen.
    const int single = condensed ? 7 : (elite ? 10 : 12);
    return doubleWidth ? 2 * single : single;
}

namespace {

// One "name value" line per setting, in this order.
struct Field {
    const char* name;
    bool PrinterState::*flag;
    int PrinterState::*number;
};

// clang-format off
constexpr Field StateFields[] = {
    {"letter-quality",   &PrinterState::letterQuality, nullptr},
    {"elite",            &PrinterState::elite,         nullptr},
    {"condensed",        &PrinterState::condensed,     nullptr},
    {"emphasized",       &PrinterState::emphasized,    nullptr},
    {"double-strike",    &PrinterState::doubleStrike,  nullptr},
    {"double-width",     &PrinterState::doubleWidth,   nullptr},
    {"left-margin",      nullptr, &PrinterState::leftMarginUnits},   // 1/120 inch
    {"right-margin",     nullptr, &PrinterState::rightMarginUnits},  // 1/120 inch
    {"line-spacing",     nullptr, &PrinterState::lineSpacingUnits},  // 1/216 inch
    {"form-length",      nullptr, &PrinterState::formLengthUnits},   // 1/216 inch
};
// clang-format on

// A state whose numbers a printer could hold; anything else is a damaged
// file and the printer starts as switched on.
bool plausible(const PrinterState& s) {
    return s.leftMarginUnits >= 0 && s.rightMarginUnits > s.leftMarginUnits && s.rightMarginUnits <= CarriageUnits &&
           s.lineSpacingUnits >= 0 && s.lineSpacingUnits <= VerticalUnitsPerInch &&
           s.formLengthUnits >= VerticalUnitsPerInch / 6 && s.formLengthUnits <= 22 * VerticalUnitsPerInch;
}

}  // namespace

PrinterState loadPrinterState(const std::filesystem::path& file) {
    PrinterState state;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string name;
        long value = 0;
        if (!(words >> name >> value)) continue;
        for (const Field& f : StateFields) {
            if (name != f.name) continue;
            if (f.flag) state.*f.flag = value != 0;
            if (f.number && value >= 0 && value <= 100000) state.*f.number = static_cast<int>(value);
        }
    }
    return plausible(state) ? state : PrinterState{};
}

bool savePrinterState(const std::filesystem::path& file, const PrinterState& state) {
    std::error_code error;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
    std::ostringstream text;
    text << "# GESTIVA' printer state: what the printer remembers between jobs.\n"
            "# Delete this file to switch the printer off and on again.\n";
    for (const Field& f : StateFields) {
        text << f.name << ' ';
        if (f.flag) text << (state.*f.flag ? 1 : 0);
        if (f.number) text << state.*f.number;
        text << '\n';
    }
    const std::string bytes = text.str();
    std::filesystem::path beside = file;
    beside += ".new";
    std::FILE* out = std::fopen(beside.c_str(), "wb");
    if (!out) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    ok = std::fflush(out) == 0 && ok;
    ok = ::fsync(::fileno(out)) == 0 && ok;
    ok = std::fclose(out) == 0 && ok;
    if (ok) std::filesystem::rename(beside, file, error);
    if (!ok || error) {
        std::filesystem::remove(beside, error);
        return false;
    }
    return true;
}

}  // namespace gestiva
