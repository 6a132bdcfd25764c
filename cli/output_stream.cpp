// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/output_stream.h"

#include <unistd.h>

#include <cerrno>

namespace korvan::cli {

OutputStream::OutputStream(int fd) : fd_(fd) { buffer_.reserve(2 * kFlushBytes); }

OutputStream::~OutputStream() { flush(); }

// Loops because write may take only part of the buffer; EINTR is retried, while 0 bytes or any
// other error sets failed_ for good. The buffer is cleared even then, so later bytes are dropped.
void OutputStream::flush() {
    std::size_t written = 0;
    while (!failed_ && written < buffer_.size()) {
        const ssize_t count = ::write(fd_, buffer_.data() + written, buffer_.size() - written);
        if (count > 0) {
            written += static_cast<std::size_t>(count);
        } else if (count == 0 || errno != EINTR) {
            failed_ = true;
        }
    }
    buffer_.clear();
}

}  // namespace korvan::cli
