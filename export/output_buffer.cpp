// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/output_buffer.h"

namespace gestiva::exporter {

OutputBuffer::OutputBuffer(std::ostream& out)
    : out_(&out), storage_(std::make_unique<char[]>(Bytes)), buffer_(storage_.get()) {}

OutputBuffer::OutputBuffer(std::string& whole)
    : whole_(&whole), storage_(std::make_unique<char[]>(Bytes)), buffer_(storage_.get()) {}

void OutputBuffer::drain() {
    if (used_ == 0) return;
    if (whole_) {
        whole_->append(buffer_, used_);
    } else {
        out_->write(buffer_, static_cast<std::streamsize>(used_));
        if (!*out_) throw OutputFailed{};
    }
    used_ = 0;
}

void OutputBuffer::appendLong(std::string_view text) {
    drain();
    if (text.size() <= Bytes) {
        std::memcpy(buffer_, text.data(), text.size());
        used_ = text.size();
    } else if (whole_) {
        whole_->append(text);
    } else {
        out_->write(text.data(), static_cast<std::streamsize>(text.size()));
        if (!*out_) throw OutputFailed{};
    }
}

void OutputBuffer::flush() {
    drain();
    if (out_) {
        out_->flush();
        if (!*out_) throw OutputFailed{};
    }
}

}  // namespace gestiva::exporter
