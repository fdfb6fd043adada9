// SPDX-License-Identifier: GPL-3.0-or-later
// TROVAOP's search over any month file: the opening balance typed by the
// user is looked for among the numbers after the results. Whatever the
// file holds, the program ends by itself or with the final report of a
// failure number.
//
// Input: one byte for the length of the typed opening balance (0..15),
// that text, then the file.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "finder/finder.h"
#include "program_input.h"

using namespace gestiva;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const std::size_t typedLength = std::min<std::size_t>(data[0] % 16, size - 1);
    const std::string_view typed(reinterpret_cast<const char*>(data + 1), typedLength);
    const std::string_view file(reinterpret_cast<const char*>(data + 1 + typedLength), size - 1 - typedLength);

    ScriptedRun& run = fuzz::freshRun();
    run.writeFile("CA992M03.CCA", file);
    run.keys("3{ENTER}992{ENTER}");
    fuzz::typeBytes(run, typed);
    // A text that is not a number is asked again: a plain number follows.
    run.keys("{ENTER}1000{ENTER}");
    fuzz::checkEnd(run.run(finder::run), true);
    return 0;
}
