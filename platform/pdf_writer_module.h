// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The PDF page writer lives in a module of its own (gestiva-pdf.so, built
// from printed_pages_pdf.cpp), so that cairo, fontconfig and the libraries
// under them are loaded only by a program that prints to a PDF target, and
// only when it first does. This is what the module and its loader agree on.

#include <filesystem>
#include <string>

#include "platform/printer_emulation.h"

namespace gestiva {

// The module's one entry point, by this name: draws `pages` as a PDF
// document into `pdf`; false when the document cannot be made (no
// monospace font, say).
using DrawPdfFunction = bool (*)(const PrintedPages& pages, std::string& pdf);
inline constexpr const char* DrawPdfSymbol = "gestiva_draw_pdf";

// The module's entry point, loaded from `module` (once: the module stays
// for the life of the process). RunError 24 ("printer not answering"),
// naming the module and why, when it cannot be loaded.
DrawPdfFunction loadPdfWriter(const std::filesystem::path& module);

// Where the module is: beside the running program's folder, at
// ../lib/gestiva/gestiva-pdf.so (the build tree and the installed tree
// alike).
std::filesystem::path pdfWriterModulePath();

}  // namespace gestiva
