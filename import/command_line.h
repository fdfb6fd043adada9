// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What every verb of importa shares on its command line: the exit
// statuses, the refusal of a command line that cannot be used, and the
// reading of an option's value.

#include <cstddef>
#include <string>
#include <vector>

namespace gestiva::importer {

// Exit statuses.
inline constexpr int ExitDone = 0;
inline constexpr int ExitFailed = 1;  // a statement, an account or a file that stops the import
inline constexpr int ExitUsage = 2;   // a command line that cannot be used
// A complete import after which the account does not agree with the
// balance the bank's statement states.
inline constexpr int ExitBalanceDiffers = 3;

// Thrown for a command line that cannot be used; its text is the Italian
// message for standard error.
struct UsageError {
    std::string message;
};

[[noreturn]] void refuse(std::string message);

// The arguments of one verb, read from the first on.
class ArgumentList {
public:
    explicit ArgumentList(std::vector<std::string> args) : args_(std::move(args)) {}
    bool done() const { return next_ >= args_.size(); }
    const std::string& take() { return args_[next_++]; }
    // The value after `option`; refused when there is none.
    const std::string& valueOf(const std::string& option);

private:
    std::vector<std::string> args_;
    std::size_t next_ = 0;
};

// A whole number written in decimal digits alone, or nothing.
bool readWholeNumber(const std::string& text, long& value);

// The value of an amount option, in any form a statement writes an amount,
// with its sign. Refused when it is not an amount or too large.
float amountOption(const std::string& option, const std::string& text);

}  // namespace gestiva::importer
