// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Italian words for a failure number: the one table of the suite, told
// by the command-line tools in their messages and shown by every error
// screen under the failure's number.

#include <string>
#include <string_view>
#include <vector>

namespace gestiva {

class RunError;

const char* failureText(int number);

// "errore 7 (memoria insufficiente)": the failure as such a message tells it.
std::string failureMessage(int number);

// The same for a failure while a file was being written: the host's
// input/output error (57) is then a write that failed, not a read.
std::string writeFailureMessage(int number);

// The lines a report of the failure shows under its number: `words` (the
// failure's words; failureText when none are given), then the file and its
// advice (RunError::fileLines), each cut at blanks into rows of `width`
// columns so that no file name is broken across two rows.
std::vector<std::string> failureLines(const RunError& error, int width);
std::vector<std::string> failureLines(std::string_view words, const RunError& error, int width);

// `text` cut at blanks into rows of at most `width` characters; a word
// longer than a row is cut where the row ends.
std::vector<std::string> wrappedAtBlanks(std::string_view text, int width);

}  // namespace gestiva
