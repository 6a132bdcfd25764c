// SPDX-License-Identifier: GPL-3.0-or-later
// The console's script runner on any script, in text and in JSON mode: whatever
// bytes the script holds, everything written is well-formed UTF-8, and in JSON mode
// every line is one JSON object.

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "cli/commands.h"
#include "cli/json_events.h"
#include "cli/line_reader.h"
#include "cli/output_stream.h"
#include "cli/script_runner.h"
#include "cli/text_events.h"
#include "fuzz_check.h"

namespace {

using korvan::fuzz::require;

// A file in memory, for the runner's file descriptors.
class MemoryFile {
public:
    // Backs each of the runner's streams with an anonymous in-memory file, so no real files are
    // touched.
    MemoryFile() : fd_(memfd_create("korvan-fuzz", MFD_CLOEXEC)) {
        require(fd_ >= 0, "memfd_create");
    }
    ~MemoryFile() { close(fd_); }
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;

    int fd() const { return fd_; }

    void write(std::string_view bytes) {
        for (std::size_t done = 0; done < bytes.size();) {
            const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
            require(n > 0, "writing the script");
            done += static_cast<std::size_t>(n);
        }
        // write() leaves the offset at the end. Rewinding lets the reader start from the script's
        // first byte.
        lseek(fd_, 0, SEEK_SET);
    }

    // pread uses explicit offsets, so reading back leaves the file offset alone. It stops at end
    // of file or on an error.
    std::string contents() const {
        std::string bytes;
        char buffer[1 << 14];
        for (off_t offset = 0;;) {
            const ssize_t n = pread(fd_, buffer, sizeof buffer, offset);
            if (n <= 0) break;
            bytes.append(buffer, static_cast<std::size_t>(n));
            offset += n;
        }
        return bytes;
    }

private:
    int fd_;
};

void checkJsonLines(std::string_view output) {
    // Because the output must end with a line feed, find() below always finds one inside the loop,
    // and end is never npos.
    require(output.empty() || output.back() == '\n', "JSON output ends with a line feed", output);
    for (std::size_t start = 0; start < output.size();) {
        const std::size_t end = output.find('\n', start);
        const std::string_view line = output.substr(start, end - start);
        require(korvan::fuzz::IsJsonObject(line), "every JSON line is one object", line);
        start = end + 1;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    // The low bit of the first byte chooses JSON or text mode, and the remaining bytes are the
    // script. Empty input cannot choose, so it is skipped.
    const bool json = (data[0] & 1) != 0;
    const std::string_view script(reinterpret_cast<const char*>(data + 1), size - 1);

    MemoryFile input, output, errors;
    input.write(script);
    {
        korvan::cli::OutputStream out(output.fd());
        korvan::cli::OutputStream err(errors.fd());
        std::unique_ptr<korvan::cli::Events> events;
        if (json)
            events = std::make_unique<korvan::cli::JsonEvents>(out);
        else
            events = std::make_unique<korvan::cli::TextEvents>(out, err, false);
        korvan::cli::ConsoleSession session(*events);
        // Short lines, so that the fuzzer also reaches the report of a line too long.
        korvan::cli::LineReader reader(input.fd(), 256);
        korvan::cli::RunScript(reader, session);
    }
    const std::string written = output.contents();
    const std::string reported = errors.contents();
    require(korvan::fuzz::IsWellFormedUtf8(written), "the output is well-formed UTF-8", written);
    require(korvan::fuzz::IsWellFormedUtf8(reported), "the error output is well-formed UTF-8",
            reported);
    if (json) {
        // In JSON mode the error descriptor must stay empty, and every output line is parsed as a
        // JSON object.
        require(reported.empty(), "JSON mode writes everything to the output", reported);
        checkJsonLines(written);
    }
    return 0;
}
