// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a byte of a month file means to the scan of a field, shared by the
// month-file reader and the year scan.

#include <array>

namespace gestiva::field_bytes {

// Nothing, a separator (CR, LF), or an exponent letter (E, e, D, d).
enum class ByteKind : unsigned char { Plain, FieldEnd, ExponentLetter };

inline constexpr std::array<ByteKind, 256> ByteKinds = [] {
    std::array<ByteKind, 256> kinds{};
    for (unsigned char c : {'\r', '\n'}) kinds[c] = ByteKind::FieldEnd;
    for (unsigned char c : {'E', 'e', 'D', 'd'}) kinds[c] = ByteKind::ExponentLetter;
    return kinds;
}();

inline ByteKind kindOf(const char* p) { return ByteKinds[static_cast<unsigned char>(*p)]; }

}  // namespace gestiva::field_bytes
