// SPDX-License-Identifier: GPL-3.0-or-later
// The machine's graphics screen, apart from the rest of the machine so that
// a program that never draws a graph links neither the screen nor its font
// (nor the decompression the font needs).
#include "platform/machine.h"

namespace gestiva {

GraphicsScreen& Machine::graphics() {
    if (!graphics_) graphics_ = std::make_unique<GraphicsScreen>();
    return *graphics_;
}

void Machine::enterGraphics() {
    graphics().clear();
    if (!frontEnd_->showGraphics(*graphics_)) raise(err::IllegalFunction, "no graphics display");
    inGraphics_ = true;
}

void Machine::presentGraphics() {
    if (inGraphics_) frontEnd_->showGraphics(*graphics_);
}

void Machine::leaveGraphics() {
    inGraphics_ = false;
    frontEnd_->leaveGraphics();
}

}  // namespace gestiva
