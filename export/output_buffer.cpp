// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/output_buffer.h"

#include <cstring>
#include <stdexcept>
#include <utility>

#include "platform/file_beside.h"

namespace gestiva::exporter {

// Gathers text in a fixed block and passes it to one of three targets: each constructor sets one
// pointer, and emit chooses by it. The target must outlive the buffer. There is no flush on
// destruction, so the caller has to call flush or the last bytes are not written.
OutputBuffer::OutputBuffer(std::ostream& out)
    : out_(&out), storage_(std::make_unique<char[]>(Bytes)), buffer_(storage_.get()) {}

OutputBuffer::OutputBuffer(std::string& whole)
    : whole_(&whole), storage_(std::make_unique<char[]>(Bytes)), buffer_(storage_.get()) {}

OutputBuffer::OutputBuffer(FileBeside& file, std::string path)
    : file_(&file), path_(std::move(path)), storage_(std::make_unique<char[]>(Bytes)), buffer_(storage_.get()) {}

void OutputBuffer::emit(std::string_view bytes) {
    if (whole_) {
        whole_->append(bytes);
    } else if (file_) {
        if (const int error = file_->write(bytes)) throw std::runtime_error(path_ + ": " + std::strerror(error));
    } else {
        out_->write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!*out_) throw OutputFailed{};
    }
}

void OutputBuffer::drain() {
    if (used_ == 0) return;
    emit(std::string_view(buffer_, used_));
    used_ = 0;
}

// Draining first keeps the order. Text of up to Bytes then fits the empty block; longer text goes
// straight to the target.
void OutputBuffer::appendLong(std::string_view text) {
    drain();
    if (text.size() <= Bytes) {
        std::memcpy(buffer_, text.data(), text.size());
        used_ = text.size();
    } else {
        emit(text);
    }
}

void OutputBuffer::flush() {
    drain();
    // Only a stream has a flush of its own; the string and the file have all their bytes after
    // drain.
    if (out_) {
        out_->flush();
        if (!*out_) throw OutputFailed{};
    }
}

}  // namespace gestiva::exporter
