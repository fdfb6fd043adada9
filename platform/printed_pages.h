// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The emulated printer's pages (printer_emulation.h) drawn as a PDF
// document or written as UTF-8 text.

#include <optional>
#include <string>

#include "platform/printer_emulation.h"

namespace gestiva {

// The pages as a PDF document on A4 portrait sheets, drawn with cairo in a
// monospace font found through fontconfig (DejaVu Sans Mono where it is
// installed). The printer's 8-inch line is drawn 190 mm wide, centred on
// the sheet, so that 80, 96 and 137 columns (10, 12 and condensed pitch)
// fit inside the margins any laser or inkjet printer can print; lines keep
// their true spacing, six to the inch, and the 11-inch form is centred
// from top to bottom. Nothing when the document cannot be made. The
// drawing is done by the PDF writer module (pdf_writer_module.h), loaded
// at the first call: RunError 24 when it cannot be loaded.
std::optional<std::string> pagesAsPdf(const PrintedPages& pages);

// The pages as UTF-8 text: each printed line on a line of its own, each
// character in its column of the pitch it was printed in (so the margin
// comes out as blanks), trailing blanks dropped, a form feed before every
// page after the first.
std::string pagesAsText(const PrintedPages& pages);

}  // namespace gestiva
