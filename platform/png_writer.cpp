// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/png_writer.h"

#include <png.h>

#include <array>

#include "platform/disk.h"
#include "platform/graphics.h"
#include "platform/run_error.h"

namespace gestiva {

// Encodes the graphics screen as PNG bytes in memory with libpng's simplified interface, and
// stores them through the disk. Pixels stay palette indexes, with the colours in a separate map.
// Encoding ends before the file is created, so a failed encoding never touches the disk.
std::string encodePng(const GraphicsScreen& graphics) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = GraphicsScreen::Width;
    image.height = GraphicsScreen::Height;
    image.format = PNG_FORMAT_RGB_COLORMAP;
    image.colormap_entries = static_cast<png_uint_32>(VgaPalette.size());
    std::array<std::uint8_t, 48> colourMap{};  // red, green, blue of each of the 16 colours
    for (std::size_t i = 0; i < VgaPalette.size(); ++i) {
        // Three bytes per colour: entry 5 fills bytes 15 to 17, and entry 15 ends at byte 47, the
        // last one.
        colourMap[3 * i] = VgaPalette[i].red;
        colourMap[3 * i + 1] = VgaPalette[i].green;
        colourMap[3 * i + 2] = VgaPalette[i].blue;
    }
    png_alloc_size_t size = 0;
    const void* pixels = graphics.pixels().data();
    // First the size, then the bytes.
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, pixels, GraphicsScreen::Width, colourMap.data()))
        raise(err::IllegalFunction, image.message);
    // The first call, given no buffer, only stored the length needed in size.
    std::string bytes(size, '\0');
    if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, pixels, GraphicsScreen::Width, colourMap.data()))
        raise(err::IllegalFunction, image.message);
    bytes.resize(size);
    return bytes;
}

std::string savePicture(Disk& disk, const GraphicsScreen& graphics, std::string_view name) {
    std::string bytes = encodePng(graphics);
    auto writer = disk.createFile(name);
    writer->write(bytes);
    // Reached only when the write did not throw.
    writer->commit();
    return writer->target().filename().string();
}

}  // namespace gestiva
