#pragma once
// The printer: a byte stream. Where the bytes go is set by the
// GESTIVA_PRINTER setting: a file path (appended to) or "|command" (each
// print job piped to the command). A printer that cannot take the bytes is
// a RunError with a printer failure number.

#include <cstdio>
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
    // Ends the current job (a pipe is closed, so the job prints).
    virtual void endJob() {}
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

// The sink named by a GESTIVA_PRINTER value.
std::unique_ptr<PrinterSink> makePrinterSink(const std::string& target);

class Printer {
public:
    explicit Printer(std::unique_ptr<PrinterSink> sink);

    // Sends bytes as they are. On failure nothing of them is sent, so the
    // same call can be made again.
    void send(std::string_view bytes);
    // Sends a line of text ended by CR LF.
    void sendLine(std::string_view text);
    void endJob();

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
