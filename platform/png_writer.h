// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The graphics screen as a PNG picture: 640 x 480 with the 16-colour VGA
// palette, written through the disk so that it lands beside the month
// files and replaces an older picture of the same name whole.

#include <string>
#include <string_view>

namespace gestiva {

class Disk;
class GraphicsScreen;

// The bytes of a PNG file of the screen (an indexed-colour picture).
std::string encodePng(const GraphicsScreen& graphics);

// Writes the screen as a PNG file named `name` (an 8.3 name, optionally
// with a drive) and returns the name as the disk stored it, for telling
// the user where the picture is. Failures are the disk's RunErrors.
std::string savePicture(Disk& disk, const GraphicsScreen& graphics, std::string_view name);

}  // namespace gestiva
