// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/keys.h"
#include "platform/terminal/key_decoder.h"

namespace gestiva {
namespace {

struct DecoderCase {
    std::string bytes;
    std::vector<Key> keys;
};

Key fn(int n) { return Key::function(n); }
Key code(KeyCode c) { return Key{c, 0}; }
Key chr(int c) { return Key::character(static_cast<std::uint8_t>(c)); }

std::vector<Key> drain(KeyDecoder& decoder) {
    std::vector<Key> keys;
    while (auto k = decoder.next()) keys.push_back(*k);
    return keys;
}

std::string names(const std::vector<Key>& keys) {
    std::string out;
    for (const Key& k : keys) out += keyName(k) + " ";
    return out;
}

// Each sequence is decoded the same whether it arrives at once or byte by
// byte, and the input then ends.
TEST(KeyDecoder, DecodesTerminalSequencesToKeys) {
    const std::vector<DecoderCase> cases = {
        // Function keys: vt100/xterm SS3, vt220 "~" forms, Linux console.
        {"\x1bOP", {fn(1)}},
        {"\x1bOS", {fn(4)}},
        {"\x1b[11~", {fn(1)}},
        {"\x1b[15~", {fn(5)}},
        {"\x1b[17~", {fn(6)}},
        {"\x1b[21~", {fn(10)}},
        {"\x1b[[A", {fn(1)}},
        {"\x1b[[E", {fn(5)}},
        {"\x1b[1;2P", {fn(1)}},  // with Shift: still F1
        {"\x1b[24~", {}},        // F12: no such key here, dropped
        // Arrows and editing keys.
        {"\x1b[A", {code(KeyCode::Up)}},
        {"\x1bOB", {code(KeyCode::Down)}},
        {"\x1b[1;5C", {code(KeyCode::Right)}},
        {"\x1b[D", {code(KeyCode::Left)}},
        {"\x1b[H", {code(KeyCode::Home)}},
        {"\x1bOF", {code(KeyCode::End)}},
        {"\x1b[1~", {code(KeyCode::Home)}},
        {"\x1b[4~", {code(KeyCode::End)}},
        {"\x1b[5~", {code(KeyCode::PageUp)}},
        {"\x1b[6~", {code(KeyCode::PageDown)}},
        {"\x1b[2~", {code(KeyCode::Insert)}},
        {"\x1b[3~", {code(KeyCode::Delete)}},
        // Looking back at the rows that scrolled away: Shift-PgUp and
        // Shift-PgDn, the mouse wheel (SGR and X10 reports); clicks and
        // other modifiers are no such key.
        {"\x1b[5;2~", {code(KeyCode::ScrollBack)}},
        {"\x1b[6;2~", {code(KeyCode::ScrollForward)}},
        {"\x1b[5;5~", {code(KeyCode::PageUp)}},
        {"\x1b[<64;10;5M", {code(KeyCode::ScrollBack)}},
        {"\x1b[<65;1;1M", {code(KeyCode::ScrollForward)}},
        {"\x1b[<0;3;4M\x1b[<0;3;4m", {}},
        {"\x1b[M`!!a", {code(KeyCode::ScrollBack), chr('a')}},
        {"\x1b[Ma!!", {code(KeyCode::ScrollForward)}},
        {"\x1b[M #$b", {chr('b')}},
        // Control bytes.
        {"\r", {chr(13)}},
        {"\n", {chr(13)}},
        {"\r\n", {chr(13)}},  // one Enter from a CR LF line end
        {"\r\r\n\n", {chr(13), chr(13), chr(13)}},
        {"\x7f", {chr(8)}},
        {"\x08", {chr(8)}},
        {"\x03", {code(KeyCode::Break)}},
        {"\x13", {code(KeyCode::Stop)}},         // Ctrl-S
        {"\x1b[57362u", {code(KeyCode::Stop)}},  // the Pause key, where the terminal reports it
        {"\t", {chr(9)}},
        {"\x1a", {chr(26)}},
        // Esc alone, twice, before an ordinary key, before an unfinished sequence.
        {"\x1b", {chr(27)}},
        {"\x1b\x1b", {chr(27), chr(27)}},
        {"\x1b\x1bOQ", {chr(27), fn(2)}},
        {"\x1bx", {chr(27), chr('x')}},
        {"\x1b[", {chr(27), chr('[')}},
        {"\x1bO", {chr(27), chr('O')}},
        {"\x1b[1\r", {chr(27), chr('['), chr('1'), chr(13)}},
        // Terminal reports that are not keys are dropped.
        {"a\x1b[?62;4c"
         "b",
         {chr('a'), chr('b')}},
        {"a\x1b[?64;1;2;4;6;9;15;16;17;18;21;22;28c"
         "b",
         {chr('a'), chr('b')}},  // a long answer
        {"\x1b[?62;4", {}},      // an answer cut short is not typed either
        // UTF-8 characters become code page 437 bytes.
        {"\xc3\xa8", {chr(0x8A)}},             // è
        {"\xe2\x94\x80", {chr(0xC4)}},         // box line
        {"\xc3\xa0x", {chr(0x85), chr('x')}},  // à
        // Characters code page 437 lacks: the closest text, never a silent "?".
        {"\xe2\x82\xac", {chr('E'), chr('U'), chr('R')}},  // €
        {"\xe2\x80\x98"
         "a\xe2\x80\x99",
         {chr('\''), chr('a'), chr('\'')}},                  // ‘a’
        {"\xe2\x80\x9c\xe2\x80\x9d", {chr('"'), chr('"')}},  // “”
        {"\xe2\x80\x93\xe2\x80\x94", {chr('-'), chr('-')}},  // – —
        {"\xe2\x80\xa6", {chr('.'), chr('.'), chr('.')}},    // …
        {"\xc3\x88", {chr('E'), chr('\'')}},                 // È
        {"\xe2\x99\xa5", {chr('?')}},  // a glyph of the control range is not typed as a control byte
        {"\xc3", {chr('?')}},          // cut short by the end of input
        {"\xc3"
         "a",
         {chr('?'), chr('a')}},
        {"\xff\x80", {chr('?'), chr('?')}},
        {"\xe0\x80\xaf\xed\xa0\x80", {chr('?'), chr('?')}},  // an overlong '/', a surrogate
        {"ab1", {chr('a'), chr('b'), chr('1')}},
    };
    for (const auto& c : cases) {
        KeyDecoder whole;
        whole.feed(c.bytes);
        whole.flush();
        EXPECT_EQ(names(drain(whole)), names(c.keys)) << "bytes fed at once: " << testing::PrintToString(c.bytes);

        KeyDecoder split;
        for (char b : c.bytes) split.feed(static_cast<std::uint8_t>(b));
        split.flush();
        EXPECT_EQ(names(drain(split)), names(c.keys)) << "bytes fed one by one: " << testing::PrintToString(c.bytes);
    }
}

// An Esc is held until it is known that nothing follows it.
TEST(KeyDecoder, HoldsEscUntilFlushed) {
    KeyDecoder decoder;
    decoder.feed(std::string_view("\x1b"));
    EXPECT_TRUE(decoder.midSequence());
    EXPECT_FALSE(decoder.next().has_value());
    decoder.feed(std::string_view("O"));
    EXPECT_FALSE(decoder.next().has_value());
    decoder.feed(std::string_view("P"));
    EXPECT_FALSE(decoder.midSequence());
    EXPECT_EQ(decoder.next(), fn(1));

    decoder.feed(std::string_view("\x1b"));
    decoder.flush();
    EXPECT_EQ(decoder.next(), chr(27));
    EXPECT_FALSE(decoder.midSequence());
}

// The answer to the device-attributes question, read whenever it comes
// (before, after or between keys); sixel pictures when a 4 follows the
// first value.
TEST(KeyDecoder, ReadsTheDeviceAttributesAnswer) {
    using Attributes = KeyDecoder::Attributes;
    struct Case {
        std::string bytes;
        Attributes attributes;
        std::vector<Key> keys;
    } cases[] = {
        {"\x1b[?62;4;9;22c", Attributes::Sixel, {}},
        {"\x1b[?63;1;2;4;6;9;15;22c", Attributes::Sixel, {}},
        {"\x1b[?64;4c", Attributes::Sixel, {}},
        {"\x1b[?65;1;9c", Attributes::NoSixel, {}},
        {"\x1b[?1;2c", Attributes::NoSixel, {}},       // VT100
        {"\x1b[?6c", Attributes::NoSixel, {}},         // VT102
        {"\x1b[?4c", Attributes::NoSixel, {}},         // the first value is the class
        {"\x1b[?62;14;44c", Attributes::NoSixel, {}},  // 14 and 44 are not 4
        {"\x1b[?62;c", Attributes::NoSixel, {}},
        {"\x1b[?62;4", Attributes::Unknown, {}},  // not finished
        {"", Attributes::Unknown, {}},
        // Keys typed before and after the answer stay keys.
        {"a\x1b[A\x1b"
         "b\x1b[?62;4c",
         Attributes::Sixel,
         {chr('a'), code(KeyCode::Up), chr(27), chr('b')}},
        {"\x1b\x1b[?62;4c", Attributes::Sixel, {chr(27)}},
        {"\x1b[?62;4cz", Attributes::Sixel, {chr('z')}},
        {"\x1b[?62x", Attributes::Unknown, {}},                                          // another report: dropped
        {std::string("\x1b[?") + std::string(200, '1') + "c", Attributes::Unknown, {}},  // too long to be one
    };
    for (const Case& c : cases) {
        KeyDecoder decoder;
        for (char b : c.bytes) decoder.feed(static_cast<std::uint8_t>(b));
        EXPECT_EQ(decoder.attributes(), c.attributes) << testing::PrintToString(c.bytes);
        decoder.flush();
        EXPECT_EQ(names(drain(decoder)), names(c.keys)) << testing::PrintToString(c.bytes);
    }
}

// A report the terminal has begun is worth waiting for; an Esc is not.
TEST(KeyDecoder, TellsAReportFromAnEscape) {
    KeyDecoder decoder;
    decoder.feed(std::string_view("\x1b[?6"));
    EXPECT_TRUE(decoder.holdingReport());
    decoder.feed(std::string_view("2;4c"));
    EXPECT_FALSE(decoder.holdingReport());
    decoder.feed(std::string_view("\x1b["));
    EXPECT_FALSE(decoder.holdingReport());
}

}  // namespace
}  // namespace gestiva
