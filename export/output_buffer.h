// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The text of an export on its way out. Written to standard output it goes
// through a buffer of a fixed size, written out whenever it fills, so that
// an export of any length takes the same memory; so it does written to a
// file, through the temporary file beside it that replaces the old one
// only once the text is complete.

#include <cstddef>
#include <cstring>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

namespace gestiva {
class FileBeside;
}

namespace gestiva::exporter {

// The output could not be written (a closed pipe, a full disk).
struct OutputFailed {};

class OutputBuffer {
public:
    static constexpr std::size_t Bytes = std::size_t{64} * 1024;

    explicit OutputBuffer(std::ostream& out);   // written out as it fills
    explicit OutputBuffer(std::string& whole);  // gathered whole
    // Written out as it fills into the temporary file beside `path`, which
    // the caller puts in place once the text is complete (a failure to
    // write it: std::runtime_error with the path and the system's reason).
    OutputBuffer(FileBeside& file, std::string path);
    OutputBuffer(const OutputBuffer&) = delete;
    OutputBuffer& operator=(const OutputBuffer&) = delete;

    void append(std::string_view text) {
        if (text.size() <= Bytes - used_) {
            std::memcpy(buffer_ + used_, text.data(), text.size());
            used_ += text.size();
        } else {
            appendLong(text);
        }
    }
    void put(char c) {
        if (used_ == Bytes) drain();
        buffer_[used_++] = c;
    }
    // Room for `most` bytes (at most Bytes) at the end: the caller writes
    // there and then says how many it wrote with `commit`.
    char* room(std::size_t most) {
        if (most > Bytes - used_) drain();
        return buffer_ + used_;
    }
    void commit(std::size_t written) { used_ += written; }

    // Writes out what is gathered (and flushes the stream). OutputFailed
    // when the stream takes no more.
    void flush();

private:
    void drain();
    void appendLong(std::string_view text);

    // Writes `bytes` to whichever output this is.
    void emit(std::string_view bytes);

    std::ostream* out_ = nullptr;
    std::string* whole_ = nullptr;
    FileBeside* file_ = nullptr;
    std::string path_;
    std::unique_ptr<char[]> storage_;
    char* buffer_;
    std::size_t used_ = 0;
};

}  // namespace gestiva::exporter
