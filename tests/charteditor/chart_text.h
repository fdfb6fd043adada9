// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Chart files written out by hand for the editor's tests.

#include <string>
#include <vector>

namespace gestiva::charteditor::test {

// The filler at the end of the head, as the generation writes it.
inline const std::string HeadFiller = " - - -  s p a z i o   d i s p o n i b i l e  - - -";

inline std::string blanks(std::size_t count) { return std::string(count, ' '); }

inline std::string lines(const std::vector<std::string>& texts) {
    std::string bytes;
    for (const std::string& text : texts) bytes += text + "\r\n";
    return bytes;
}

}  // namespace gestiva::charteditor::test
