// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/printer_emulation.h"

#include <algorithm>

#include "platform/cp437.h"

namespace gestiva {

namespace {

constexpr unsigned char Esc = 27;

// The width of a character in the pitch alone, without double width: the
// unit in which ESC l, ESC Q and the tab stops count columns.
int pitchUnits(const PrinterState& s) { return s.condensed ? 7 : (s.elite ? 10 : 12); }

// The length of the escape sequence that `seq` begins (ESC and what
// follows), or 0 while too few of its bytes have come to tell. Sequences
// that carry data (bit images, tab lists, extended commands) count it in.
std::size_t sequenceLength(std::string_view seq) {
    if (seq.size() < 2) return 0;
    const auto at = [&](std::size_t i) { return static_cast<unsigned char>(seq[i]); };
    const auto count16 = [&](std::size_t low) { return static_cast<std::size_t>(at(low) + 256 * at(low + 1)); };
    switch (at(1)) {
        // ESC c n: one parameter byte.
        case 'x':
        case 'l':
        case 'Q':
        case '!':
        case 'W':
        case '-':
        case '3':
        case 'A':
        case 'J':
        case 'N':
        case 't':
        case 'R':
        case 'a':
        case 'k':
        case 'p':
        case 'S':
        case 'U':
        case 'I':
        case 'q':
        case 'r':
        case 'j':
        case 'w':
        case 'm':
        case 's':
        case 'i':
        case '%':
        case '/':
        case '+': return 3;
        // ESC c n1 n2.
        case '$':
        case '\\':
        case 'c':
        case 'e':
        case 'f':
        case '?': return 4;
        // ESC X m nL nH: a font chosen by pitch and size.
        case 'X': return 5;
        // ESC C n: form length in lines; ESC C 0 n: in inches.
        case 'C':
            if (seq.size() < 3) return 0;
            return at(2) == 0 ? 4 : 3;
        // Bit images: ESC K/L/Y/Z n1 n2, then n1 + 256 n2 columns of one byte.
        case 'K':
        case 'L':
        case 'Y':
        case 'Z':
            if (seq.size() < 4) return 0;
            return 4 + count16(2);
        // ESC * m n1 n2: columns of one byte, or of three for the 24-pin densities.
        case '*':
            if (seq.size() < 5) return 0;
            return 5 + count16(3) * (at(2) >= 32 ? 3 : 1);
        // ESC ^ m n1 n2: nine-pin columns of two bytes.
        case '^':
            if (seq.size() < 5) return 0;
            return 5 + 2 * count16(3);
        // ESC ( c nL nH and nL + 256 nH parameter bytes.
        case '(':
            if (seq.size() < 5) return 0;
            return 5 + count16(3);
        // Tab stops: a list of columns ended by a byte 0.
        case 'D':
        case 'B':
        case 'b': {
            const std::size_t end = seq.find('\0', 2);
            return end == std::string_view::npos ? 0 : end + 1;
        }
        default: return 2;
    }
}

}  // namespace

PrinterEmulator::PrinterEmulator(PrinterState state) : state_(state), xUnits_(state.leftMarginUnits) {
    pages_.emplace_back();
}

void PrinterEmulator::feed(std::string_view bytes) {
    for (const char byte : bytes) {
        const auto c = static_cast<unsigned char>(byte);
        if (!sequence_.empty()) {
            sequence_.push_back(byte);
            const std::size_t length = sequenceLength(sequence_);
            if (length != 0 && sequence_.size() >= length) {
                const std::string done = std::move(sequence_);
                sequence_.clear();
                escape(done);
            }
            continue;
        }
        if (c == Esc)
            sequence_.push_back(byte);
        else if (c < 32 || c == 127)
            control(c);
        else
            print(cp437ToUnicode(c));
    }
}

void PrinterEmulator::control(unsigned char c) {
    switch (c) {
        case '\r': xUnits_ = state_.leftMarginUnits; break;
        case '\n':  // an ESC/P line feed also returns the carriage
        case '\v': lineFeed(state_.lineSpacingUnits); break;
        case '\f': formFeed(); break;
        case '\t': {
            // Tab stops every eight columns from the left margin.
            const int width = pitchUnits(state_);
            const int column = (xUnits_ - state_.leftMarginUnits) / width;
            const int next = state_.leftMarginUnits + (column / 8 + 1) * 8 * width;
            if (next < state_.rightMarginUnits) xUnits_ = next;
            break;
        }
        case '\b': xUnits_ = std::max(state_.leftMarginUnits, xUnits_ - state_.characterUnits()); break;
        case 14:  // SO: double width until the line ends
            oneLineDoubleWidth_ = true;
            break;
        case 20:  // DC4
            oneLineDoubleWidth_ = false;
            break;
        case 15:  // SI: condensed
            state_.condensed = true;
            break;
        case 18:  // DC2: condensed off
            state_.condensed = false;
            break;
        default:  // NUL (the filler byte after the set-up's pitch codes), BEL, DEL...
            break;
    }
}

void PrinterEmulator::escape(std::string_view seq) {
    const auto parameter = [&](std::size_t i) { return i < seq.size() ? static_cast<unsigned char>(seq[i]) : 0; };
    const int n = parameter(2);
    switch (static_cast<unsigned char>(seq[1])) {
        case '@': reset(); break;
        case 'x':  // 0 or '0' draft, 1 or '1' near letter quality
            state_.letterQuality = (n & 1) != 0;
            break;
        // The pitch choices end condensed printing, so that the set-up's
        // "Elite" after an earlier "Condensed" gives the elite pitch.
        case 'M':
            state_.elite = true;
            state_.condensed = false;
            break;
        case 'P':
            state_.elite = false;
            state_.condensed = false;
            break;
        case 15:  // ESC SI: condensed
            state_.condensed = true;
            break;
        case 18:  // ESC DC2
            state_.condensed = false;
            break;
        case 14:  // ESC SO
            oneLineDoubleWidth_ = true;
            break;
        case '!':  // master select: every pitch and mode at once
            state_.elite = (n & 1) != 0;
            state_.condensed = (n & 4) != 0;
            state_.emphasized = (n & 8) != 0;
            state_.doubleStrike = (n & 16) != 0;
            state_.doubleWidth = (n & 32) != 0;
            break;
        case 'E': state_.emphasized = true; break;
        case 'F': state_.emphasized = false; break;
        case 'G': state_.doubleStrike = true; break;
        case 'H': state_.doubleStrike = false; break;
        case 'W': state_.doubleWidth = (n & 1) != 0; break;
        case 'l': {  // left margin at column n of the current pitch
            const int units = n * pitchUnits(state_);
            if (units < state_.rightMarginUnits) {
                if (xUnits_ == state_.leftMarginUnits) xUnits_ = units;
                state_.leftMarginUnits = units;
            }
            break;
        }
        case 'Q': {  // right margin at column n of the current pitch
            const int units = n * pitchUnits(state_);
            if (units > state_.leftMarginUnits && units <= CarriageUnits) state_.rightMarginUnits = units;
            break;
        }
        case '0': state_.lineSpacingUnits = VerticalUnitsPerInch / 8; break;
        case '1': state_.lineSpacingUnits = 7 * VerticalUnitsPerInch / 72; break;
        case '2': state_.lineSpacingUnits = VerticalUnitsPerInch / 6; break;
        case '3': state_.lineSpacingUnits = n; break;
        case 'A': state_.lineSpacingUnits = 3 * n; break;
        case 'J': {  // feed n/216 inch now, the carriage where it is
            const int x = xUnits_;
            lineFeed(n);
            xUnits_ = x;
            break;
        }
        case 'C': {
            const int length =
                seq.size() == 4 ? parameter(3) * VerticalUnitsPerInch : n * std::max(state_.lineSpacingUnits, 1);
            if (length >= VerticalUnitsPerInch / 6 && length <= 22 * VerticalUnitsPerInch)
                state_.formLengthUnits = length;
            break;
        }
        case '$': {  // absolute position, 1/60 inch from the left margin
            const int units = state_.leftMarginUnits + 2 * (n + 256 * parameter(3));
            if (units < state_.rightMarginUnits) xUnits_ = units;
            break;
        }
        default:  // read whole and skipped
            break;
    }
}

void PrinterEmulator::print(char32_t c) {
    int width = state_.characterUnits();
    if (oneLineDoubleWidth_ && !state_.doubleWidth) width *= 2;
    // A line longer than the carriage goes on at the margin of the next one.
    if (xUnits_ + width > state_.rightMarginUnits && xUnits_ > state_.leftMarginUnits)
        lineFeed(state_.lineSpacingUnits);
    const bool bold = state_.emphasized || state_.doubleStrike;
    auto& runs = pages_.back().runs;
    if (!runs.empty()) {
        PrintedRun& last = runs.back();
        const bool follows = last.yUnits == yUnits_ && last.characterUnits == width && last.bold == bold &&
                             last.letterQuality == state_.letterQuality &&
                             last.xUnits + static_cast<int>(last.text.size()) * width == xUnits_;
        if (follows) {
            last.text.push_back(c);
            xUnits_ += width;
            return;
        }
    }
    runs.push_back(PrintedRun{xUnits_, yUnits_, width, bold, state_.letterQuality, std::u32string(1, c)});
    xUnits_ += width;
}

void PrinterEmulator::lineFeed(int units) {
    oneLineDoubleWidth_ = false;
    xUnits_ = state_.leftMarginUnits;
    yUnits_ += units;
    // The next line must fit on the sheet whole.
    if (yUnits_ + std::max(state_.lineSpacingUnits, 1) > state_.formLengthUnits) formFeed();
}

void PrinterEmulator::formFeed() {
    pages_.emplace_back();
    yUnits_ = 0;
    xUnits_ = state_.leftMarginUnits;
}

void PrinterEmulator::reset() {
    state_ = PrinterState{};
    oneLineDoubleWidth_ = false;
    xUnits_ = state_.leftMarginUnits;
}

PrintedPages PrinterEmulator::pages() const {
    PrintedPages result;
    result.pages = pages_;
    while (!result.pages.empty() && result.pages.back().blank()) result.pages.pop_back();
    result.formLengthUnits = state_.formLengthUnits;
    return result;
}

}  // namespace gestiva
