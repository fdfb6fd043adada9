// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading the items of a text file: number items and text items separated
// by commas and line ends. Line ends are CR LF, CR alone or LF alone; a
// byte 26 (Ctrl-Z) counts as the end of the data.

#include <cstddef>
#include <string>
#include <string_view>

namespace gestiva {

class ItemReader {
public:
    explicit ItemReader(std::string bytes);

    // True when no characters remain to be read, or the next one is byte 26.
    bool atEnd() const;

    // Number item: blanks and line ends are skipped; the number's text runs
    // to the next blank, comma or line end; a comma (or a line end) that
    // ends it is consumed; the value is numberValue of that text.
    // Throws RunError err::PastEnd (62) when nothing remains to be read,
    // and when the text is a value that is not finite (« INF »): such a
    // file is damaged.
    float numberItem();

    // Text item: blanks and line ends are skipped; a text beginning with a
    // double quote runs to the closing quote (the quotes are dropped, and
    // whatever follows on the line up to a comma is dropped too); an
    // unclosed quote runs to the end of the line. Any other text runs to
    // the first comma or to the end of the line and loses its trailing
    // blanks. The comma or line end that ends the text is consumed, so after
    // the last line has been read the reader is at its end.
    // Throws RunError err::PastEnd (62) when nothing remains to be read.
    std::string textItem();

private:
    bool atLineEnd() const;
    void skipLineEnd();
    void skipBlanksAndLineEnds();
    void consumeEnding();

    std::string bytes_;
    std::size_t pos_ = 0;
    std::size_t end_ = 0;  // first byte 26, or the size
};

}  // namespace gestiva
