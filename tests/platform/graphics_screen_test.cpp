// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <png.h>

#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <utility>

#include <unistd.h>

#include "platform/disk.h"
#include "platform/font8x16.h"
#include "platform/graphics.h"
#include "platform/png_writer.h"

namespace gestiva {
namespace {

// The x positions set on row 0 after one horizontal line.
std::string rowPattern(const GraphicsScreen& g, int y, int from, int to) {
    std::string bits;
    for (int x = from; x <= to; ++x) bits += g.pixel(x, y) ? '1' : '0';
    return bits;
}

TEST(GraphicsLine, DashPatternRunsFromTheHighestBitAlongThePixels) {
    struct Case {
        int x1, x2;
        std::uint16_t pattern;
        const char* expected;  // pixels 0..19 of the row
    } cases[] = {
        {0, 19, 0xEEEE, "11101110111011101110"},
        {0, 19, 0xFF00, "11111111000000001111"},
        {0, 19, 0x8000, "10000000000000001000"},
        {0, 19, 0xFFFF, "11111111111111111111"},
        // Drawn from the right: the pattern starts at x = 19.
        {19, 0, 0xFF00, "11110000000011111111"},
        {0, 9, 0xFFFF, "11111111110000000000"},
    };
    for (const Case& c : cases) {
        GraphicsScreen g;
        g.line(c.x1, 0, c.x2, 0, 3, c.pattern);
        EXPECT_EQ(rowPattern(g, 0, 0, 19), c.expected) << std::hex << c.pattern << " from " << c.x1;
        EXPECT_EQ(g.pixel(0, 1), 0);
    }
}

TEST(GraphicsLine, DiagonalAndSteepLinesAndPointsOffTheScreen) {
    GraphicsScreen g;
    g.line(0, 0, 9, 9, 12, 0xAAAA);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(g.pixel(i, i), i % 2 == 0 ? 12 : 0) << i;

    g.clear();
    g.line(100, 10, 102, 20, 5);  // steep: one pixel on every row
    for (int y = 10; y <= 20; ++y) {
        int set = 0;
        for (int x = 99; x <= 103; ++x) set += g.pixel(x, y) == 5;
        EXPECT_EQ(set, 1) << y;
    }
    EXPECT_EQ(g.pixel(100, 10), 5);
    EXPECT_EQ(g.pixel(102, 20), 5);

    g.clear();
    g.line(-100000, 5, 100000, 5, 7);
    EXPECT_EQ(g.pixel(0, 5), 7);
    EXPECT_EQ(g.pixel(639, 5), 7);
    g.line(50, 400, 50, 2000000, 9);  // runs off the bottom
    EXPECT_EQ(g.pixel(50, 479), 9);
}

TEST(GraphicsCircle, RadiusTwoIsTwelvePixelsAroundTheCentre) {
    GraphicsScreen g;
    g.circle(100, 200, 2, 10);
    std::set<std::pair<int, int>> expected = {{0, 2},  {0, -2},  {2, 0}, {-2, 0}, {1, 2},  {-1, 2},
                                              {1, -2}, {-1, -2}, {2, 1}, {2, -1}, {-2, 1}, {-2, -1}};
    std::set<std::pair<int, int>> drawn;
    for (int y = 190; y <= 210; ++y)
        for (int x = 90; x <= 110; ++x)
            if (g.pixel(x, y) != 0) {
                EXPECT_EQ(g.pixel(x, y), 10);
                drawn.insert({x - 100, y - 200});
            }
    EXPECT_EQ(drawn, expected);

    g.clear();
    g.circle(0, 479, 2, 4);  // partly off the screen
    EXPECT_EQ(g.pixel(2, 479), 4);
    EXPECT_EQ(g.pixel(0, 477), 4);
}

TEST(GraphicsCircle, LargerCircleIsRoundOnSquarePixels) {
    GraphicsScreen g;
    g.circle(320, 240, 50, 15);
    EXPECT_EQ(g.pixel(370, 240), 15);
    EXPECT_EQ(g.pixel(270, 240), 15);
    EXPECT_EQ(g.pixel(320, 190), 15);
    EXPECT_EQ(g.pixel(320, 290), 15);
    // Near the diagonal: 35^2 + 36^2 is the nearest to 50^2.
    EXPECT_EQ(g.pixel(355, 276), 15);
    EXPECT_EQ(g.pixel(356, 275), 15);
    EXPECT_EQ(g.pixel(355, 275), 0);
    int drawn = 0;
    for (int y = 180; y <= 300; ++y)
        for (int x = 260; x <= 380; ++x)
            if (g.pixel(x, y)) {
                ++drawn;
                double distance = std::hypot(x - 320, y - 240);
                EXPECT_NEAR(distance, 50.0, 0.75) << x << "," << y;
            }
    EXPECT_GT(drawn, 250);  // an unbroken ring: about 2 pi 50 pixels
}

// A PSF2 font of three glyphs with a Unicode table: "A", then "e" with a
// grave accent (and a combining sequence that must be ignored), then "?".
std::string tinyPsf2() {
    auto u32 = [](std::string& s, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    std::string f = "\x72\xB5\x4A\x86";
    u32(f, 0);   // version
    u32(f, 32);  // header size
    u32(f, 1);   // has a Unicode table
    u32(f, 3);   // glyphs
    u32(f, 16);  // bytes a glyph
    u32(f, 16);  // height
    u32(f, 8);   // width
    for (int g = 0; g < 3; ++g)
        for (int row = 0; row < 16; ++row) f += static_cast<char>(g * 16 + row + 1);
    f += "A\xFF";
    f += "\xC3\xA8\xFE"
         "e\xCC\x80\xFF";
    f += "?\xFF";
    return f;
}

TEST(BitmapFontTest, Psf2UnicodeTableAndCodePageOrder) {
    auto font = BitmapFont::fromPsf(tinyPsf2());
    ASSERT_TRUE(font);
    EXPECT_EQ(font->glyphCount(), 3);
    EXPECT_EQ(font->glyphFor('A')[0], 1);
    EXPECT_EQ(font->glyphFor('A')[15], 16);
    EXPECT_EQ(font->glyphFor(0x8A)[0], 17);  // code page 437 0x8A is the e with grave accent
    EXPECT_EQ(font->glyphFor('Z')[0], 33);   // not in the font: the "?" glyph

    // A PSF1 font without a table is in code page 437 order.
    std::string psf1 = "\x36\x04";
    psf1 += '\0';
    psf1 += '\x10';
    for (int g = 0; g < 256; ++g)
        for (int row = 0; row < 16; ++row) psf1 += static_cast<char>(row == 0 ? g : 0);
    auto plain = BitmapFont::fromPsf(psf1);
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->glyphFor(0xC4)[0], 0xC4);

    EXPECT_FALSE(BitmapFont::fromPsf("not a font"));
    EXPECT_FALSE(BitmapFont::fromPsf(psf1.substr(0, 100)));  // cut short
    EXPECT_FALSE(loadPsfFont("/nonexistent/font.psf.gz"));
}

TEST(GraphicsText, GlyphOfTheConsoleFontIsDrawnInItsCell) {
    auto font = systemFont();
    if (!font) GTEST_SKIP() << "no console font installed";
    GraphicsScreen g;
    g.print(2, 3, "A", 14);
    const auto& glyph = font->glyphFor('A');
    int lit = 0;
    for (int gy = 0; gy < 16; ++gy)
        for (int gx = 0; gx < 8; ++gx) {
            bool on = (glyph[static_cast<std::size_t>(gy)] >> (7 - gx)) & 1;
            lit += on;
            EXPECT_EQ(g.pixel(16 + gx, 16 + gy), on ? 14 : 0);
        }
    EXPECT_GT(lit, 10);  // a real letter, not a blank
    EXPECT_NE(font->glyphFor('A'), font->glyphFor('B'));
    EXPECT_NE(font->glyphFor(0x8A), font->glyphFor('?'));  // the accented letter is in the font
    // Nothing outside the cell.
    for (int x = 0; x < 40; ++x) EXPECT_EQ(g.pixel(x, 15), 0);
}

TEST(GraphicsText, WithoutAFontTextIsSkippedAndCutAtTheLastColumn) {
    GraphicsScreen g;
    g.setFont(nullptr);
    g.print(1, 79, "ABC", 15);
    g.print(31, 1, "X", 15);  // no such row
    for (std::uint8_t p : g.pixels()) ASSERT_EQ(p, 0);
    ASSERT_EQ(g.texts().size(), 1u);
    EXPECT_EQ(g.texts()[0].text, "AB");
    EXPECT_EQ(g.texts()[0].column, 79);
    g.clear();
    EXPECT_TRUE(g.texts().empty());
}

TEST(PngPicture, SavedInTheCurrentFolderAndReadBack) {
    auto folder = std::filesystem::temp_directory_path() / ("gestiva_png_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    Disk disk(DiskConfig{folder, {}});
    GraphicsScreen g;
    g.setPixel(0, 0, 12);
    g.setPixel(639, 479, 10);
    g.setPixel(100, 200, 1);
    g.setPixel(101, 200, 7);
    EXPECT_EQ(savePicture(disk, g, "grafico.png"), "GRAFICO.PNG");

    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, (folder / "GRAFICO.PNG").c_str())) << image.message;
    EXPECT_EQ(image.width, 640u);
    EXPECT_EQ(image.height, 480u);
    EXPECT_TRUE(image.format & PNG_FORMAT_FLAG_COLORMAP);  // an indexed picture
    image.format = PNG_FORMAT_RGB;
    std::vector<std::uint8_t> rgb(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) << image.message;
    auto at = [&](int x, int y) {
        std::size_t i = (static_cast<std::size_t>(y) * 640 + static_cast<std::size_t>(x)) * 3;
        return std::to_string(rgb[i]) + "," + std::to_string(rgb[i + 1]) + "," + std::to_string(rgb[i + 2]);
    };
    EXPECT_EQ(at(0, 0), "255,85,85");      // light red
    EXPECT_EQ(at(639, 479), "85,255,85");  // light green
    EXPECT_EQ(at(100, 200), "0,0,170");    // blue
    EXPECT_EQ(at(101, 200), "170,170,170");
    EXPECT_EQ(at(1, 0), "0,0,0");
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace gestiva
