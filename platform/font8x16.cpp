// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/font8x16.h"

#include <zlib.h>

#include <cstring>
#include <string>

#include "platform/cp437.h"
#include "platform/utf8.h"

namespace gestiva {

namespace {

// Turns the bytes of a PSF console font into glyph bitmaps and picks one for a code page 437 byte.
// loadPsfFont() reads and unpacks a file and hands the bytes to fromPsf(), which checks the
// header, copies the glyphs and then fills the map from character to glyph index. glyphFor() uses
// that map, or the byte itself as the index when the font has no table. systemFont() tries a list
// of files and shares one result with all its callers.
constexpr std::uint8_t Psf1Magic[2] = {0x36, 0x04};
constexpr std::uint8_t Psf2Magic[4] = {0x72, 0xB5, 0x4A, 0x86};
constexpr std::uint8_t Psf1Mode512 = 0x01;
constexpr std::uint8_t Psf1ModeHasTable = 0x02;
constexpr std::uint8_t Psf1ModeHasSequences = 0x04;
constexpr std::uint32_t Psf2HasTable = 0x01;
constexpr std::size_t MaxFontFileBytes = 4u << 20;  // console fonts are a few kilobytes

// Needs four bytes from `at` on; the last field read is at 28, which the caller's 32-byte size
// check covers. The bytes 20 00 00 00 (hexadecimal) give 32.
std::uint32_t littleEndian32(std::string_view bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | static_cast<std::uint8_t>(bytes[at + static_cast<std::size_t>(i)]);
    return value;
}

}  // namespace

std::unique_ptr<BitmapFont> BitmapFont::fromPsf(std::string_view bytes) {
    // char may be signed, so without the cast a byte such as 0xFF would compare as -1.
    auto at = [&](std::size_t i) { return static_cast<std::uint8_t>(bytes[i]); };
    std::unique_ptr<BitmapFont> font(new BitmapFont());
    std::size_t glyphStart = 0, glyphCount = 0, table = 0;
    bool hasTable = false, utf8Table = false;

    if (bytes.size() >= 4 && at(0) == Psf1Magic[0] && at(1) == Psf1Magic[1]) {
        std::uint8_t mode = at(2);
        if (at(3) != BitmapFont::GlyphHeight) return nullptr;
        glyphStart = 4;
        glyphCount = (mode & Psf1Mode512) ? 512 : 256;
        hasTable = (mode & (Psf1ModeHasTable | Psf1ModeHasSequences)) != 0;
    } else if (bytes.size() >= 32 && std::memcmp(bytes.data(), Psf2Magic, 4) == 0) {
        std::uint32_t headerSize = littleEndian32(bytes, 8), flags = littleEndian32(bytes, 12);
        std::uint32_t length = littleEndian32(bytes, 16), glyphBytes = littleEndian32(bytes, 20);
        std::uint32_t height = littleEndian32(bytes, 24), width = littleEndian32(bytes, 28);
        // At 8 pixels wide a row is one byte, so a glyph must take exactly 16. A header shorter
        // than 32 bytes would make the glyphs overlap the fields just read.
        if (width != BitmapFont::GlyphWidth || height != BitmapFont::GlyphHeight ||
            glyphBytes != BitmapFont::GlyphHeight || headerSize < 32 || length > 65536)
            return nullptr;
        glyphStart = headerSize;
        glyphCount = length;
        hasTable = (flags & Psf2HasTable) != 0;
        utf8Table = true;
    } else {
        return nullptr;
    }
    // The start is tested first so that the subtraction cannot wrap, and dividing avoids a product
    // of header values. A version 1 font of 256 glyphs needs 4 + 256 * 16 = 4100 bytes; one byte
    // less is refused.
    if (glyphStart > bytes.size() || (bytes.size() - glyphStart) / GlyphHeight < glyphCount) return nullptr;

    font->glyphs_.resize(glyphCount);
    for (std::size_t g = 0; g < glyphCount; ++g)
        std::memcpy(font->glyphs_[g].data(), bytes.data() + glyphStart + g * GlyphHeight, GlyphHeight);
    table = glyphStart + glyphCount * GlyphHeight;

    if (!hasTable) {
        font->cp437Order_ = true;
        return font;
    }
    // The Unicode table: for each glyph in turn its characters, then
    // (after a sequence mark) combining sequences that are skipped, then an
    // end mark.
    std::size_t glyph = 0;
    bool inSequence = false;
    std::size_t i = table;
    // A table that ends early is no error: the glyphs it did not reach are just not found by
    // character.
    while (glyph < glyphCount && i < bytes.size()) {
        char32_t cp = 0;
        if (utf8Table) {
            std::uint8_t b = at(i);
            // 0xFF and 0xFE never occur in UTF-8, so they can be tested before decoding.
            if (b == 0xFF) {
                ++glyph;
                inSequence = false;
                ++i;
                continue;
            }
            if (b == 0xFE) {
                inSequence = true;
                ++i;
                continue;
            }
            const Utf8Char c = decodeUtf8(bytes, i);
            cp = c.cp;
            i += c.length;
        } else {
            if (i + 1 >= bytes.size()) break;
            // Version 1 tables hold 16-bit values, low byte first: 41 00 is U+0041. The marks here
            // are whole values, 0xFFFF and 0xFFFE.
            cp = static_cast<char32_t>(at(i) | (at(i + 1) << 8));
            i += 2;
            if (cp == 0xFFFF) {
                ++glyph;
                inSequence = false;
                continue;
            }
            if (cp == 0xFFFE) {
                inSequence = true;
                continue;
            }
        }
        // emplace() leaves an existing entry alone, so when two glyphs claim a character the first
        // one keeps it.
        if (!inSequence) font->byCodePoint_.emplace(cp, glyph);
    }
    return font;
}

const BitmapFont::Glyph* BitmapFont::glyphForCodePoint(char32_t cp) const {
    auto found = byCodePoint_.find(cp);
    if (found == byCodePoint_.end() || found->second >= glyphs_.size()) return nullptr;
    return &glyphs_[found->second];
}

const BitmapFont::Glyph& BitmapFont::glyphFor(std::uint8_t cp437) const {
    // A font in code page order may hold fewer than 256 glyphs; bytes past its end show as blank.
    if (cp437Order_) return cp437 < glyphs_.size() ? glyphs_[cp437] : blank_;
    if (const Glyph* g = glyphForCodePoint(cp437ToUnicode(cp437))) return *g;
    if (const Glyph* g = glyphForCodePoint(0xFFFD)) return *g;
    if (const Glyph* g = glyphForCodePoint(U'?')) return *g;
    return blank_;
}

std::unique_ptr<BitmapFont> loadPsfFont(const std::filesystem::path& path) {
    // gzread reads plain files as they are, so one reader serves both forms.
    gzFile file = gzopen(path.c_str(), "rb");
    if (file == nullptr) return nullptr;
    std::string bytes;
    char buffer[8192];
    for (;;) {
        int got = gzread(file, buffer, sizeof buffer);
        // The size is tested before appending, so the text can pass the limit by at most one
        // buffer. A read error empties it, and fromPsf() answers nullptr to empty input.
        if (got <= 0 || bytes.size() > MaxFontFileBytes) {
            if (got < 0) bytes.clear();
            break;
        }
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    gzclose(file);
    return BitmapFont::fromPsf(bytes);
}

std::shared_ptr<const BitmapFont> systemFont() {
    // The static is set on the first call only, and an empty result is kept too: a font installed
    // later is not seen until the program starts again.
    static const std::shared_ptr<const BitmapFont> font = [] {
        // The VGA look first; the others are the same size with other shapes.
        const char* places[] = {
            "/usr/share/consolefonts/Lat15-VGA16.psf.gz",      "/usr/share/consolefonts/Lat15-Fixed16.psf.gz",
            "/usr/share/consolefonts/Uni2-VGA16.psf.gz",       "/usr/share/consolefonts/default8x16.psf.gz",
            "/usr/share/kbd/consolefonts/default8x16.psfu.gz", "/usr/share/kbd/consolefonts/default8x16.psf.gz",
        };
        for (const char* place : places) {
            std::error_code ignored;
            if (!std::filesystem::is_regular_file(place, ignored)) continue;
            // A file that is there but is not a usable 8 x 16 font does not end the search; the
            // next place is tried.
            if (auto loaded = loadPsfFont(place)) return std::shared_ptr<const BitmapFont>(std::move(loaded));
        }
        return std::shared_ptr<const BitmapFont>();
    }();
    return font;
}

}  // namespace gestiva
