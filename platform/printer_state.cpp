// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/printer_state.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "platform/file_beside.h"

namespace gestiva {

int PrinterState::characterUnits() const {
    // Condensed wins over the 10 / 12 choice (17.14 characters an inch,
    // 137 columns on the line); double width doubles whatever is chosen.
    const int single = condensed ? 7 : (elite ? 10 : 12);
    // Elite with double width gives 2 * 10 = 20 units, condensed with it 2 * 7 = 14, whatever
    // `elite` says.
    return doubleWidth ? 2 * single : single;
}

namespace {

// One "name value" line per setting, in this order.
struct Field {
    // Each row sets just one of the two member pointers and leaves the other null; loading and
    // saving test both to tell a switch from a measure. The name must hold no space, since loading
    // reads it as a single word.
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
    // The limits are checked together because they depend on each other: a left margin of 500 is
    // good with a right margin of 960 but not with one of 400. The form length runs from 36 units
    // (a sixth of an inch) to 4752 (22 inches), the same range ESC C accepts.
    return s.leftMarginUnits >= 0 && s.rightMarginUnits > s.leftMarginUnits && s.rightMarginUnits <= CarriageUnits &&
           s.lineSpacingUnits >= 0 && s.lineSpacingUnits <= VerticalUnitsPerInch &&
           s.formLengthUnits >= VerticalUnitsPerInch / 6 && s.formLengthUnits <= 22 * VerticalUnitsPerInch;
}

}  // namespace

namespace {

constexpr long MostStateBytes = 64L * 1024;

// Guards both lists below, which are read and changed together.
std::mutex problemsLock;
std::vector<std::string> problems;  // noted, not yet told
std::vector<std::string> told;      // told already: never twice

// The bytes of the state file, or nothing (with the reason in `problem`
// unless the file is simply missing).
std::optional<std::string> stateBytes(const std::filesystem::path& file, std::string& problem) {
    // Without O_NONBLOCK, opening a FIFO that has no writer would hang here, before fstat can
    // refuse it. O_CLOEXEC keeps the descriptor out of commands the program starts.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        if (errno != ENOENT) problem = file.string() + ": " + std::strerror(errno);
        return std::nullopt;
    }
    struct stat info {};
    std::optional<std::string> bytes;
    // Asks about the open descriptor, not the path, so the file checked is the one read even if
    // the name is replaced meanwhile.
    if (::fstat(fd, &info) != 0) {
        problem = file.string() + ": " + std::strerror(errno);
    } else if (!S_ISREG(info.st_mode)) {
        problem = file.string() + ": non e' un file";
    } else if (info.st_size > MostStateBytes) {
        problem = file.string() + ": troppo grande";
    } else {
        // One byte more than the limit, so that a file that grew after fstat is noticed: 65537
        // bytes read means too large, 65536 still passes.
        std::string read(static_cast<std::size_t>(MostStateBytes) + 1, '\0');
        std::size_t got = 0;
        // A read may return fewer bytes than asked or be interrupted by a signal, so it goes on
        // until the end of the file or a full buffer.
        while (got < read.size()) {
            const ssize_t n = ::read(fd, read.data() + got, read.size() - got);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            got += static_cast<std::size_t>(n);
        }
        read.resize(got);
        if (got > static_cast<std::size_t>(MostStateBytes))
            problem = file.string() + ": troppo grande";
        else
            bytes = std::move(read);
    }
    ::close(fd);
    return bytes;
}

}  // namespace

PrinterState loadPrinterState(const std::filesystem::path& file, std::string* problem) {
    PrinterState state;
    std::string why;
    const std::optional<std::string> bytes = stateBytes(file, why);
    // Overwritten on success too, so a caller's old text does not survive as a false problem.
    if (problem) *problem = why;
    if (!bytes) return state;
    std::istringstream in(*bytes);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string name;
        long value = 0;
        // A line needs a word and then a whole number. The "#" lines that saving writes fail here,
        // as their second word is no number.
        if (!(words >> name >> value)) continue;
        for (const Field& f : StateFields) {
            if (name != f.name) continue;
            if (f.flag) state.*f.flag = value != 0;
            // The range is tested while the value is still a long, so the cast to int cannot
            // overflow. A number outside it leaves the setting as it was; of two good lines with
            // one name, the later wins.
            if (f.number && value >= 0 && value <= 100000) state.*f.number = static_cast<int>(value);
        }
    }
    // One implausible number discards every setting read, the switches included.
    return plausible(state) ? state : PrinterState{};
}

bool savePrinterState(const std::filesystem::path& file, const PrinterState& state, std::string* problem) {
    std::error_code error;
    // A failure to create the folder is not reported here; the result of the write below decides.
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
    // Zero means the file was replaced; any other value is an errno code for strerror. On success
    // `problem` is left untouched.
    if (const int host = replaceWhole(file, text.str())) {
        if (problem) *problem = file.string() + ": " + std::strerror(host);
        return false;
    }
    return true;
}

void notePrinterStateProblem(const std::string& problem) {
    const std::lock_guard<std::mutex> hold(problemsLock);
    // Looking in both lists stops a repeat whether the first one is still waiting or was already
    // told.
    for (const auto* list : {&problems, &told})
        if (std::find(list->begin(), list->end(), problem) != list->end()) return;
    problems.push_back(problem);
}

std::string takePrinterStateProblems() {
    const std::lock_guard<std::mutex> hold(problemsLock);
    std::string text;
    for (std::string& p : problems) {
        text += "stato della stampante non usato (" + p +
                "): stampato con la stampante appena accesa o con lo "
                "stato letto\n";
        // The text is moved only after it was copied into the message; the emptied strings left
        // behind go with the clear below.
        told.push_back(std::move(p));
    }
    problems.clear();
    return text;
}

}  // namespace gestiva
