// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The printer set-up of the launcher: letter quality, left margin and pitch
// of a printer that understands the Epson ESC/P codes. Each setting is sent
// once; the printer keeps it until it is switched off.

#include <string>

#include "platform/machine.h"

namespace gestiva::launcher {

// The control sequences, built when the launcher starts. Each is sent
// exactly as it stands, with no line end after it.
struct PrinterSequences {
    std::string letterQualityOn;   // ESC x 1: near letter quality
    std::string letterQualityOff;  // ESC x 0: draft
    std::string marginPrefix;      // ESC l, followed by the margin column as one byte
    std::string pica;              // ESC ! 0: 10 characters per inch, all modes off
    std::string elite;             // ESC M and a byte 0: 12 characters per inch
    std::string condensed;         // ESC SI and a byte 0: condensed
};

PrinterSequences buildPrinterSequences();

// Shown under "PROGRAMMAZIONE EFFETTUATA" when the printer is a PDF or
// text target, which keeps the settings across programs and runs.
extern const char* const KeptSettingsNotice;

// Thrown when the printer does not take the bytes of a setting (not
// connected, switched off, off line, out of paper): the launcher shows its
// notice and starts again from the title screen.
struct PrinterNotConnected {
    int number = 0;  // the printer's failure number
};

// The set-up dialogue on the 80-column screen; returns to the menu.
// Throws PrinterNotConnected when a sequence cannot be sent.
void runPrinterSetup(Machine& machine, const PrinterSequences& sequences);

}  // namespace gestiva::launcher
