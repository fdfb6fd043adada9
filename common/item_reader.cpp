// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/item_reader.h"

#include <utility>

#include "common/numbers.h"
#include "platform/run_error.h"

namespace gestiva {

namespace {
constexpr char CtrlZ = 26;
bool isLineEndChar(char c) { return c == '\r' || c == '\n'; }
}  // namespace

ItemReader::ItemReader(std::string bytes) : bytes_(std::move(bytes)) {
    end_ = bytes_.find(CtrlZ);
    if (end_ == std::string::npos) end_ = bytes_.size();
}

bool ItemReader::atEnd() const { return pos_ >= end_; }

bool ItemReader::atLineEnd() const { return pos_ < end_ && isLineEndChar(bytes_[pos_]); }

// One line end: CR LF, CR or LF.
void ItemReader::skipLineEnd() {
    if (pos_ < end_ && bytes_[pos_] == '\r') {
        ++pos_;
        if (pos_ < end_ && bytes_[pos_] == '\n') ++pos_;
    } else if (pos_ < end_ && bytes_[pos_] == '\n') {
        ++pos_;
    }
}

void ItemReader::skipBlanksAndLineEnds() {
    while (pos_ < end_ && (bytes_[pos_] == ' ' || isLineEndChar(bytes_[pos_]))) ++pos_;
}

// The comma or the line end that ends an item.
void ItemReader::consumeEnding() {
    if (pos_ < end_ && bytes_[pos_] == ',') {
        ++pos_;
    } else {
        skipLineEnd();
    }
}

float ItemReader::numberItem() {
    skipBlanksAndLineEnds();
    if (atEnd()) raise(err::PastEnd, "number item past the end");
    const std::size_t start = pos_;
    while (pos_ < end_ && bytes_[pos_] != ' ' && bytes_[pos_] != ',' && !isLineEndChar(bytes_[pos_])) ++pos_;
    const std::string text = bytes_.substr(start, pos_ - start);
    consumeEnding();
    // « INF » and « NAN » are no number the suite writes: the file is damaged.
    if (isNonFiniteText(text)) raise(err::PastEnd, "number item not finite: " + text);
    return numberValue(text);
}

std::string ItemReader::textItem() {
    skipBlanksAndLineEnds();
    if (atEnd()) raise(err::PastEnd, "text item past the end");
    std::string text;
    if (bytes_[pos_] == '"') {
        ++pos_;
        const std::size_t start = pos_;
        while (pos_ < end_ && bytes_[pos_] != '"' && !isLineEndChar(bytes_[pos_])) ++pos_;
        text = bytes_.substr(start, pos_ - start);
        if (pos_ < end_ && bytes_[pos_] == '"') ++pos_;
        // Whatever follows the closing quote on the line, up to a comma, is dropped.
        while (pos_ < end_ && bytes_[pos_] != ',' && !isLineEndChar(bytes_[pos_])) ++pos_;
    } else {
        const std::size_t start = pos_;
        while (pos_ < end_ && bytes_[pos_] != ',' && !isLineEndChar(bytes_[pos_])) ++pos_;
        text = bytes_.substr(start, pos_ - start);
        while (!text.empty() && text.back() == ' ') text.pop_back();
    }
    consumeEnding();
    return text;
}

}  // namespace gestiva
