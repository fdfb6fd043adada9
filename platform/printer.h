// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The printer: a byte stream. Where the bytes go is set by the
// GESTIVA_PRINTER setting: a file path (the bytes appended to it as they
// are), "|command" (each print job piped to the command as it is), or one
// of the emulated printer's targets, which lay the bytes out on pages as
// the dot-matrix printer did: "pdf:PATH", "pdf|command" and "text:PATH"
// (printer_targets.h). A printer that cannot take the bytes is a RunError
// with a printer failure number.

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace gestiva {

class PrinterSink {
public:
    virtual ~PrinterSink() = default;
    // Takes the bytes or throws RunError.
    virtual void write(std::string_view bytes) = 0;
    // Ends the current job (a pipe is closed, so the job prints). A job
    // whose end failed is kept, and ending it again is its retry.
    virtual void endJob() {}
    // Ends the current job as endJob() does, unless its end has failed
    // already: a job given up after that failure is dropped.
    virtual void closeJob() { endJob(); }
    // True when the printer's settings outlast the program and the machine
    // (the emulated printer keeps them in a file).
    virtual bool keepsSettings() const { return false; }
};

// A sink whose job can fail at its end and be retried: the job is kept
// until its end succeeds, ending it again is the retry, and a job given up
// after that failure (closed, or followed by the bytes of a new job) is
// dropped.
class RetryableJobSink : public PrinterSink {
public:
    void endJob() final;
    void closeJob() final;

protected:
    // Called before the bytes of a job are taken: a job whose end failed
    // and was not retried is given up, so these bytes start a new one.
    void dropGivenUpJob();

private:
    virtual bool hasJob() const = 0;
    // Prints the job, or throws RunError and keeps it.
    virtual void finishJob() = 0;
    virtual void dropJob() = 0;

    bool endFailed_ = false;
};

// Bytes kept in memory (tests).
class CapturePrinterSink : public PrinterSink {
public:
    void write(std::string_view bytes) override { bytes_.append(bytes); }
    const std::string& bytes() const { return bytes_; }
    void clear() { bytes_.clear(); }

private:
    std::string bytes_;
};

struct PrinterOptions {
    // How long a printer command may take no bytes, or go on after its
    // job, before the job fails as a printer time-out.
    std::chrono::milliseconds commandTimeout{30000};
    // Where the emulated printer keeps its settings between jobs.
    std::filesystem::path stateFile = "printer-state";
};

// The sink named by a GESTIVA_PRINTER value.
std::unique_ptr<PrinterSink> makePrinterSink(const std::string& target, const PrinterOptions& options = {});

class Printer {
public:
    explicit Printer(std::unique_ptr<PrinterSink> sink);

    // Sends bytes as they are. On failure nothing of them is sent, so the
    // same call can be made again.
    void send(std::string_view bytes);
    // Sends a line of text ended by CR LF.
    void sendLine(std::string_view text);
    void endJob();
    // For a report left half-way: see PrinterSink::closeJob.
    void closeJob();
    bool keepsSettings() const { return sink_->keepsSettings(); }

    // Fault injection for tests: the n-th send from now (1 = the next one)
    // fails with `number`, `times` times in a row.
    void failSend(int nth, int number, int times = 1);

    void setOutputHook(std::function<void()> hook) { hook_ = std::move(hook); }
    PrinterSink& sink() { return *sink_; }

private:
    std::unique_ptr<PrinterSink> sink_;
    int sendsUntilFailure_ = 0;
    int failureNumber_ = 0;
    int failuresLeft_ = 0;
    std::function<void()> hook_;
};

}  // namespace gestiva
