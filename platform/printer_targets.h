// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The emulated printer's targets for GESTIVA_PRINTER. Each print job is
// read by the printer emulation (printer_emulation.h), starting from the
// settings kept in the state file, and comes out when the job ends:
//
//   pdf:FOLDER      one PDF file per job in FOLDER, named after the date
//                   and time the job ended: "stampa-20260315-093000.pdf"
//                   ("_2", "_3"... added when that name is taken, so
//                   that the names sort in the order of the jobs);
//                   "pdf:" alone is the working folder.
//   pdf:FILE.pdf    a name ending in ".pdf": each job replaces that file.
//   pdf|command     each job's PDF piped to the command ("pdf|lp").
//   text:FILE       each job appended to FILE as UTF-8 text, control codes
//                   applied (the margin as blanks); a form feed before
//                   each job after the first and before each new page.
//
// A file is written beside its final name and renamed onto it only when it
// is whole, so a failed job never replaces a good PDF. A folder that is
// missing or cannot be written fails the job's first line; a job that
// cannot be written out fails at its end and is kept, so that the retry
// prints it (once). The settings are kept (saved) when a job ends.

#include <filesystem>
#include <memory>
#include <string>

#include "platform/printer.h"

namespace gestiva {

// The emulated sink for a target of the forms above, or nothing for any
// other target (a raw file or "|command").
std::unique_ptr<PrinterSink> makeEmulatedPrinterSink(const std::string& target, const PrinterOptions& options);

// The folder a "pdf:" or "text:" target writes its jobs in (the folder
// itself, or the one of its file); empty for any other target.
std::filesystem::path printerTargetFolder(const std::string& target);

}  // namespace gestiva
