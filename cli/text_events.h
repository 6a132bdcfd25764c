#pragma once
// Events for a person reading a terminal or a file:
//
//   0  0.0000 ± 0.0000         (the ten lines, level 0 first)
//   ...
//   9  3.0000 ± 0.1000
//   Result  3.0000 ± 0.1000
//   Gauge   [                    ] 3.3%
//   A  2.5000 ± 0.1000         (memory fields that have been written)
//
// Messages come on lines of their own; usage errors go to the error stream.

#include <string>

#include "cli/events.h"
#include "cli/output_stream.h"

namespace korvan::cli {

class TextEvents : public Events {
public:
    // With interactive set, the display follows every command (an RPN session at a
    // terminal).
    TextEvents(OutputStream& out, OutputStream& err, bool interactive)
        : out_(out), err_(err), interactive_(interactive) {}

    void plainMessage(std::string_view text) override;
    void errorMessage(std::string_view text) override;
    void fault(std::string_view boxText) override;
    void usage(std::string_view text, std::uint64_t lineNumber) override;
    void display(const ConsoleDisplay& display) override;
    void state(const CalcState& state) override;
    void commandDone(const ConsoleDisplay& current, bool seen) override;

private:
    void writeLine(std::string_view text);

    OutputStream& out_;
    OutputStream& err_;
    bool interactive_;
    std::string text_;  // the block being written, kept to reuse its storage
};

}  // namespace korvan::cli
