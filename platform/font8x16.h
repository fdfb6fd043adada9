// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The 8 x 16 bitmap font of the graphics screen's text, read from a Linux
// console font (PSF version 1 or 2, plain or gzip-compressed) as the
// console-setup and kbd packages ship them. Glyphs are looked up by
// Unicode through the font's own table, so any glyph order works; a font
// without a table is taken to be in code page 437 order.

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace gestiva {

class BitmapFont {
public:
    static constexpr int GlyphWidth = 8;
    static constexpr int GlyphHeight = 16;
    using Glyph = std::array<std::uint8_t, GlyphHeight>;  // one byte a row, leftmost pixel in the high bit

    // A font from the bytes of a PSF file (already uncompressed); nullptr
    // when they are not an 8 x 16 PSF font.
    static std::unique_ptr<BitmapFont> fromPsf(std::string_view bytes);

    // The glyph shown for a code page 437 byte: the font's glyph for its
    // Unicode character, else the one for U+FFFD or "?", else a blank.
    const Glyph& glyphFor(std::uint8_t cp437) const;

    int glyphCount() const { return static_cast<int>(glyphs_.size()); }

private:
    BitmapFont() = default;
    const Glyph* glyphForCodePoint(char32_t cp) const;

    std::vector<Glyph> glyphs_;
    std::unordered_map<char32_t, std::size_t> byCodePoint_;
    bool cp437Order_ = false;
    Glyph blank_{};
};

// Reads a PSF font file, gzip-compressed or not; nullptr when it is missing
// or is not an 8 x 16 PSF font.
std::unique_ptr<BitmapFont> loadPsfFont(const std::filesystem::path& path);

// The console font of this host, read once from the first of a few known
// places (/usr/share/consolefonts/Lat15-VGA16.psf.gz first); nullptr when
// none is there.
std::shared_ptr<const BitmapFont> systemFont();

}  // namespace gestiva
