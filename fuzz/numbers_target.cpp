// SPDX-License-Identifier: GPL-3.0-or-later
// The number forms on arbitrary texts and values: numberValue on any text,
// formatPicture on any picture and value, plainNumber and the bank's long
// number form on any value. Besides not failing, the long number form must
// read back to the very value written (the bank keeps its files in it), and
// a picture that fits writes exactly as many characters as it has.
//
// Input: four bytes of a float value, one byte giving how much of the rest
// is the picture, the rest the text for numberValue.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "common/numbers.h"
#include "platform/run_error.h"

using namespace gestiva;

namespace {

// A picture made only of the picture characters, from any bytes.
std::string pictureOf(std::string_view bytes) {
    static constexpr char chars[] = {'#', ',', '.', '+'};
    std::string picture;
    for (unsigned char c : bytes) picture.push_back(chars[c % 4]);
    return picture;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 5) return 0;
    float value = 0;
    std::memcpy(&value, data, sizeof value);
    const std::size_t pictureLength = std::min<std::size_t>(data[4], size - 5);
    const std::string_view rawPicture(reinterpret_cast<const char*>(data + 5), pictureLength);
    const std::string_view text(reinterpret_cast<const char*>(data + 5 + pictureLength), size - 5 - pictureLength);

    // Any text: a value or failure 6.
    try {
        (void)numberValue(text);
    } catch (const RunError& e) {
        if (e.number() != err::NumberOverflow) std::abort();
    }
    try {
        (void)numberValue(rawPicture);
    } catch (const RunError& e) {
        if (e.number() != err::NumberOverflow) std::abort();
    }

    // Any picture text as typed, and one of picture characters only.
    (void)formatPicture(rawPicture, value);
    const std::string picture = pictureOf(rawPicture);
    const std::string pictured = formatPicture(picture, value);
    if (!pictured.empty() && pictured[0] != '%' && pictured.size() != picture.size()) std::abort();

    (void)plainNumber(value);
    (void)plainNumber(static_cast<int>(data[0] | (data[1] << 8) | (data[2] << 16)) - 0x800000);

    const std::string written = longNumber(value);
    if (std::isnormal(value) || value == 0.0f) {
        const float back = numberValue(written);
        if (back != value && !(value == 0.0f && back == 0.0f)) std::abort();
    }
    return 0;
}
