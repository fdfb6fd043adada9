#pragma once
// The 640 x 480, 16-colour graphics screen: a framebuffer of palette
// numbers. The drawing operations (lines with dash patterns, circles, text
// in the 80 x 30 cell grid) and its rendering belong here too.

#include <cstdint>
#include <vector>

namespace gestiva {

class GraphicsScreen {
public:
    static constexpr int Width = 640;
    static constexpr int Height = 480;

    GraphicsScreen() : pixels_(Width * Height, 0) {}

    void clear(int colour = 0) { pixels_.assign(pixels_.size(), static_cast<std::uint8_t>(colour & 15)); }
    void setPixel(int x, int y, int colour) {
        if (x >= 0 && x < Width && y >= 0 && y < Height)
            pixels_[static_cast<std::size_t>(y) * Width + x] = static_cast<std::uint8_t>(colour & 15);
    }
    int pixel(int x, int y) const {
        if (x < 0 || x >= Width || y < 0 || y >= Height) return 0;
        return pixels_[static_cast<std::size_t>(y) * Width + x];
    }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }

private:
    std::vector<std::uint8_t> pixels_;
};

}  // namespace gestiva
