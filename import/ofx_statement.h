// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A bank's statement as OFX, 1.x (SGML) or 2.x (XML), read by libofx: each
// statement transaction.

#include <cstddef>
#include <string>
#include <string_view>

#include "import/statement_reading.h"

namespace gestiva::importer {

// The bounds of an OFX file: libofx's time grows with the square of what
// it is given (and much faster for aggregates left open), so a file
// larger than LargestOfx (some 9,000 movements, a few years of a
// household's account) is refused, and one that libofx has not read in
// OfxSeconds ends the run with its failure.
inline constexpr std::size_t LargestOfx = 1024 * 1024;
inline constexpr int OfxSeconds = 10;

// True when the text begins as an OFX file does.
bool looksLikeOfx(const std::string& bytes);

// The movements of the OFX file at `path`, whose bytes are `bytes`.
// Throws StatementError, also when libofx reports the file as failed after
// handing over some transactions.
BankStatement readOfxStatement(const std::string& path, const std::string& bytes);

// The most characters OFX 1.x lets NAME hold: a longer text is cut there.
inline constexpr std::size_t OfxNameLength = 32;

// A movement's text from its NAME and MEMO: MEMO alone when it begins
// with NAME (the bank put the whole text there), NAME and MEMO when NAME
// fills its 32 characters (MEMO continues the cut text), else NAME; the
// one there is when the other is empty.
std::string ofxDescription(std::string_view name, std::string_view memo);

// Removes libofx's copy of the statement being read now, if any;
// async-signal-safe, for the handlers of signals that end the process.
void removeOfxCopyNow() noexcept;

}  // namespace gestiva::importer
