// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/cp437.h"

#include <algorithm>
#include <array>

namespace gestiva {

namespace {

// Code page 437 as Unicode: the control range shows the traditional glyphs
// of the PC text screen (smileys, arrows, card suits), the upper half the
// accented letters, box drawing and block characters.
// clang-format off
constexpr std::array<char32_t, 256> Cp437 = {
    U' ',      U'\u263A', U'\u263B', U'\u2665', U'\u2666', U'\u2663', U'\u2660', U'\u2022',
    U'\u25D8', U'\u25CB', U'\u25D9', U'\u2642', U'\u2640', U'\u266A', U'\u266B', U'\u263C',
    U'\u25BA', U'\u25C4', U'\u2195', U'\u203C', U'\u00B6', U'\u00A7', U'\u25AC', U'\u21A8',
    U'\u2191', U'\u2193', U'\u2192', U'\u2190', U'\u221F', U'\u2194', U'\u25B2', U'\u25BC',
    U' ', U'!', U'"', U'#', U'$', U'%', U'&', U'\'', U'(', U')', U'*', U'+', U',', U'-', U'.', U'/',
    U'0', U'1', U'2', U'3', U'4', U'5', U'6', U'7', U'8', U'9', U':', U';', U'<', U'=', U'>', U'?',
    U'@', U'A', U'B', U'C', U'D', U'E', U'F', U'G', U'H', U'I', U'J', U'K', U'L', U'M', U'N', U'O',
    U'P', U'Q', U'R', U'S', U'T', U'U', U'V', U'W', U'X', U'Y', U'Z', U'[', U'\\', U']', U'^', U'_',
    U'`', U'a', U'b', U'c', U'd', U'e', U'f', U'g', U'h', U'i', U'j', U'k', U'l', U'm', U'n', U'o',
    U'p', U'q', U'r', U's', U't', U'u', U'v', U'w', U'x', U'y', U'z', U'{', U'|', U'}', U'~', U'\u2302',
    U'\u00C7', U'\u00FC', U'\u00E9', U'\u00E2', U'\u00E4', U'\u00E0', U'\u00E5', U'\u00E7',
    U'\u00EA', U'\u00EB', U'\u00E8', U'\u00EF', U'\u00EE', U'\u00EC', U'\u00C4', U'\u00C5',
    U'\u00C9', U'\u00E6', U'\u00C6', U'\u00F4', U'\u00F6', U'\u00F2', U'\u00FB', U'\u00F9',
    U'\u00FF', U'\u00D6', U'\u00DC', U'\u00A2', U'\u00A3', U'\u00A5', U'\u20A7', U'\u0192',
    U'\u00E1', U'\u00ED', U'\u00F3', U'\u00FA', U'\u00F1', U'\u00D1', U'\u00AA', U'\u00BA',
    U'\u00BF', U'\u2310', U'\u00AC', U'\u00BD', U'\u00BC', U'\u00A1', U'\u00AB', U'\u00BB',
    U'\u2591', U'\u2592', U'\u2593', U'\u2502', U'\u2524', U'\u2561', U'\u2562', U'\u2556',
    U'\u2555', U'\u2563', U'\u2551', U'\u2557', U'\u255D', U'\u255C', U'\u255B', U'\u2510',
    U'\u2514', U'\u2534', U'\u252C', U'\u251C', U'\u2500', U'\u253C', U'\u255E', U'\u255F',
    U'\u255A', U'\u2554', U'\u2569', U'\u2566', U'\u2560', U'\u2550', U'\u256C', U'\u2567',
    U'\u2568', U'\u2564', U'\u2565', U'\u2559', U'\u2558', U'\u2552', U'\u2553', U'\u256B',
    U'\u256A', U'\u2518', U'\u250C', U'\u2588', U'\u2584', U'\u258C', U'\u2590', U'\u2580',
    U'\u03B1', U'\u00DF', U'\u0393', U'\u03C0', U'\u03A3', U'\u03C3', U'\u00B5', U'\u03C4',
    U'\u03A6', U'\u0398', U'\u03A9', U'\u03B4', U'\u221E', U'\u03C6', U'\u03B5', U'\u2229',
    U'\u2261', U'\u00B1', U'\u2265', U'\u2264', U'\u2320', U'\u2321', U'\u00F7', U'\u2248',
    U'\u00B0', U'\u2219', U'\u00B7', U'\u221A', U'\u207F', U'\u00B2', U'\u25A0', U'\u00A0',
};
// clang-format on

struct StandIn {
    char32_t cp;
    std::string_view text;
};

// Characters a UTF-8 keyboard types that code page 437 lacks, by the text
// a typist of the time would have written instead.
// clang-format off
constexpr std::array<StandIn, 60> StandIns = {{
    {U'\u20AC', "EUR"},  {U'\u2018', "'"},   {U'\u2019', "'"},   {U'\u201A', "'"},   // € ‘ ’ ‚
    {U'\u201B', "'"},    {U'\u2032', "'"},   {U'\u00B4', "'"},   {U'\u02BC', "'"},   // ‛ ′ ´ ʼ
    {U'\u201C', "\""},   {U'\u201D', "\""},  {U'\u201E', "\""},  {U'\u201F', "\""},  // “ ” „ ‟
    {U'\u2033', "\""},   {U'\u2039', "<"},   {U'\u203A', ">"},   {U'\u2010', "-"},   // ″ ‹ › ‐
    {U'\u2011', "-"},    {U'\u2012', "-"},   {U'\u2013', "-"},   {U'\u2014', "-"},   // ‑ ‒ – —
    {U'\u2015', "-"},    {U'\u2212', "-"},   {U'\u2026', "..."}, {U'\u2022', "*"},   // ― − … •
    {U'\u00A9', "(C)"},  {U'\u00AE', "(R)"}, {U'\u2122', "TM"},  {U'\u00D7', "x"},   // © ® ™ ×
    {U'\u00C0', "A'"},   {U'\u00C8', "E'"},  {U'\u00CC', "I'"},  {U'\u00D2', "O'"},  // À È Ì Ò
    {U'\u00D9', "U'"},   {U'\u00C1', "A'"},  {U'\u00CD', "I'"},  {U'\u00D3', "O'"},  // Ù Á Í Ó
    {U'\u00DA', "U'"},   {U'\u00C2', "A"},   {U'\u00C3', "A"},   {U'\u00CA', "E"},   // Ú Â Ã Ê
    {U'\u00CB', "E"},    {U'\u00CE', "I"},   {U'\u00CF', "I"},   {U'\u00D4', "O"},   // Ë Î Ï Ô
    {U'\u00D5', "O"},    {U'\u00DB', "U"},   {U'\u00DD', "Y"},   {U'\u00E3', "a"},   // Õ Û Ý ã
    {U'\u00F5', "o"},    {U'\u00FD', "y"},   {U'\u00F8', "o"},   {U'\u00D8', "O"},   // õ ý ø Ø
    {U'\u0152', "OE"},   {U'\u0153', "oe"},  {U'\u0160', "S"},   {U'\u0161', "s"},   // Œ œ Š š
    {U'\u017D', "Z"},    {U'\u017E', "z"},   {U'\u2190', "<-"},  {U'\u2192', "->"},  // Ž ž ← →
}};

// Code page 437 bytes from 128 up in printable ASCII, the accented letters
// as an Italian typewriter writes them (the letter and an apostrophe for
// the grave and acute accents), the rest without their marks.
constexpr std::array<std::string_view, 128> AsciiForms = {
    "C",  "u",  "e'", "a",  "a",  "a'", "a",  "c",   // 80-87 Ç ü é â ä à å ç
    "e",  "e",  "e'", "i",  "i",  "i'", "A",  "A",   // 88-8F ê ë è ï î ì Ä Å
    "E'", "ae", "AE", "o",  "o",  "o'", "u",  "u'",  // 90-97 É æ Æ ô ö ò û ù
    "y",  "O",  "U",  "c",  "L",  "Y",  "Pts", "f",  // 98-9F ÿ Ö Ü ¢ £ ¥ ₧ ƒ
    "a'", "i'", "o'", "u'", "n",  "N",  "a",  "o",   // A0-A7 á í ó ú ñ Ñ ª º
    "?",  "",   "",   "1/2", "1/4", "!", "\"", "\"",  // A8-AF ¿ ⌐ ¬ ½ ¼ ¡ « »
    "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "",  // B0-BF lines
    "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "",  // C0-CF lines
    "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "",  // D0-DF lines, blocks
    "a",  "ss", "",   "",   "",   "",   "u",  "",    // E0-E7 α ß Γ π Σ σ µ τ
    "",   "",   "",   "",   "",   "",   "",   "",    // E8-EF
    "",   "+-", ">=", "<=", "",   "",   "/",  "",    // F0-F7 ≡ ± ≥ ≤ ⌠ ⌡ ÷ ≈
    "",   "",   "",   "",   "",   "2",  "",   " ",   // F8-FF ° ∙ · √ ⁿ ² ■ nbsp
};
// clang-format on

// The stand-ins in code point order, for a binary search.
constexpr std::array<StandIn, StandIns.size()> SortedStandIns = [] {
    std::array<StandIn, StandIns.size()> sorted = StandIns;
    std::sort(sorted.begin(), sorted.end(), [](const StandIn& a, const StandIn& b) { return a.cp < b.cp; });
    return sorted;
}();

// The code page's bytes other than ASCII by their code points, in code
// point order: the upper half, the glyphs of the control range, the house
// (0x7F) and the no-break space (also 0xFF).
struct CodePageByte {
    char32_t cp;
    std::uint8_t byte;
};
constexpr std::array<CodePageByte, 128 + 31 + 1> CodePageBytes = [] {
    std::array<CodePageByte, 128 + 31 + 1> bytes{};
    std::size_t n = 0;
    for (std::size_t c = 128; c < 256; ++c) bytes[n++] = {Cp437[c], static_cast<std::uint8_t>(c)};
    for (std::size_t c = 1; c < 32; ++c) bytes[n++] = {Cp437[c], static_cast<std::uint8_t>(c)};
    bytes[n++] = {Cp437[0x7F], 0x7F};
    std::sort(bytes.begin(), bytes.end(), [](const CodePageByte& a, const CodePageByte& b) { return a.cp < b.cp; });
    return bytes;
}();
static_assert(
    [] {
        for (std::size_t i = 1; i < CodePageBytes.size(); ++i)
            if (CodePageBytes[i - 1].cp == CodePageBytes[i].cp) return false;
        return true;
    }(),
    "every code point has one byte of the code page");

}  // namespace

std::string unicodeToCp437Text(char32_t cp) {
    if (cp >= 0x20 && cp < 0x7F) return std::string(1, static_cast<char>(cp));
    const auto* found = std::lower_bound(SortedStandIns.begin(), SortedStandIns.end(), cp,
                                         [](const StandIn& s, char32_t value) { return s.cp < value; });
    if (found != SortedStandIns.end() && found->cp == cp) return std::string(found->text);
    const std::uint8_t c = unicodeToCp437(cp);
    if (c < 0x20) return "?";  // a glyph of the control range: not typed
    return std::string(1, static_cast<char>(c));
}

std::string_view cp437ToAscii(std::uint8_t c) {
    constexpr std::string_view Printable =
        " !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~";
    static_assert(Printable.size() == 95);
    if (c >= 32 && c <= 126) return Printable.substr(static_cast<std::size_t>(c - 32), 1);
    if (c >= 128) return AsciiForms[static_cast<std::size_t>(c - 128)];
    return {};
}

char32_t cp437ToUnicode(std::uint8_t c) { return Cp437[c]; }

std::string cp437ToUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) appendUtf8(out, cp437ToUnicode(static_cast<std::uint8_t>(c)));
    return out;
}

std::uint8_t unicodeToCp437(char32_t cp) {
    if (cp >= 0x20 && cp < 0x7F) return static_cast<std::uint8_t>(cp);
    const auto* end = CodePageBytes.end();
    const auto* found = std::lower_bound(CodePageBytes.begin(), end, cp,
                                         [](const CodePageByte& b, char32_t value) { return b.cp < value; });
    return found != end && found->cp == cp ? found->byte : '?';
}

std::string utf8ToCp437(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        // ASCII, control characters included, is its own code page text
        // (DEL has none: it falls to the '?' of unicodeToCp437Text).
        const auto b = static_cast<std::uint8_t>(text[at]);
        if (b < 0x7F) {
            out.push_back(static_cast<char>(b));
            ++at;
            continue;
        }
        const Utf8Char c = decodeUtf8(text, at);
        if (c.valid)
            out += unicodeToCp437Text(c.cp);
        else
            out.push_back('?');
        at += c.length;
    }
    return out;
}

}  // namespace gestiva
