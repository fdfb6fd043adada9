// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/printer.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/print_job_lock.h"
#include "platform/printer_command.h"
#include "platform/printer_targets.h"
#include "platform/run_error.h"

namespace gestiva {

namespace {

// Appends every send to a file, opened at the first send of a print job
// and closed at its end; each send is flushed, so that the file is
// complete whenever someone looks at it. A send that cannot be written
// whole is cut off again, so a retry does not print it twice, and the file
// is closed, so that the retry opens it afresh.
class FilePrinterSink : public PrinterSink {
public:
    FilePrinterSink(std::string path, std::chrono::milliseconds timeout) : path_(std::move(path)), timeout_(timeout) {}
    ~FilePrinterSink() override {
        if (file_) std::fclose(file_);
    }
    FilePrinterSink(const FilePrinterSink&) = delete;
    FilePrinterSink& operator=(const FilePrinterSink&) = delete;

    void write(std::string_view bytes) override {
        if (!file_) file_ = path_.empty() ? nullptr : std::fopen(path_.c_str(), "ab");
        if (!file_) raise(err::PrinterTimeout, "printer not answering: cannot open " + path_);
        // The file is the job's from its first byte to its end: another
        // program's job waits, instead of mixing its lines into this one.
        if (!lock_.held()) {
            try {
                lock_.take(path_, timeout_);
            } catch (const RunError&) {
                std::fclose(file_);
                file_ = nullptr;
                throw;
            }
        }
        struct stat before {};
        const bool sized = ::fstat(::fileno(file_), &before) == 0;
        bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file_) == bytes.size();
        ok = std::fflush(file_) == 0 && ok;
        if (ok) return;
        if (sized && ::ftruncate(::fileno(file_), before.st_size) != 0) {
            // Nothing more can be done: the failure is reported below.
        }
        std::fclose(file_);
        file_ = nullptr;
        lock_.release();
        raise(err::PrinterTimeout, "printer not answering: cannot write " + path_);
    }

    void endJob() override {
        if (!file_) return;
        const bool ok = std::fclose(file_) == 0;
        file_ = nullptr;
        lock_.release();
        if (!ok) raise(err::PrinterTimeout, "printer not answering: cannot write " + path_);
    }

private:
    std::string path_;
    std::chrono::milliseconds timeout_;
    std::FILE* file_ = nullptr;
    PrintJobLock lock_;
};

// Each print job goes to a new run of a shell command: the command starts
// at the first byte of a job, takes the bytes as they come and prints when
// its input is closed at the job's end. A command that does not take the
// bytes, ends with a failure or does not finish within the time-out is the
// printer not answering. The bytes of the job are kept until it has
// printed: a command started again after a failure gets the job from its
// start, so the retry of the failed line, or of the job's end, prints the
// job once and whole.
class PipePrinterSink : public RetryableJobSink {
public:
    PipePrinterSink(std::string command, std::chrono::milliseconds timeout) : command_(std::move(command), timeout) {}

    void write(std::string_view bytes) override {
        if (bytes.empty()) return;
        dropGivenUpJob();
        startWithTheJobSoFar();
        command_.write(bytes);
        job_.append(bytes);
    }

private:
    void startWithTheJobSoFar() {
        if (command_.running()) return;
        command_.start();
        if (!job_.empty()) command_.write(job_);
    }

    bool hasJob() const override { return !job_.empty() || command_.running(); }
    void finishJob() override {
        startWithTheJobSoFar();
        command_.finish();
    }
    void dropJob() override { job_.clear(); }

    PrinterCommand command_;
    std::string job_;  // the bytes of the job the command has taken so far
};

// A sink whose failures name the printer target, as the settings give it:
// the error screen then says which printer did not answer.
class TargetNamingSink : public PrinterSink {
public:
    TargetNamingSink(std::string target, std::unique_ptr<PrinterSink> sink)
        : target_(std::move(target)), sink_(std::move(sink)) {}
    void write(std::string_view bytes) override {
        named([&] { sink_->write(bytes); });
    }
    void endJob() override {
        named([&] { sink_->endJob(); });
    }
    void closeJob() override {
        named([&] { sink_->closeJob(); });
    }
    bool keepsSettings() const override { return sink_->keepsSettings(); }

private:
    template <class Work>
    void named(Work&& work) {
        try {
            work();
        } catch (RunError& e) {
            e.namePrinter(target_);
            throw;
        }
    }
    std::string target_;
    std::unique_ptr<PrinterSink> sink_;
};

std::unique_ptr<PrinterSink> makeTargetSink(const std::string& target, const PrinterOptions& options) {
    if (auto emulated = makeEmulatedPrinterSink(target, options)) return emulated;
    if (!target.empty() && target.front() == '|')
        return std::make_unique<PipePrinterSink>(target.substr(1), options.commandTimeout);
    return std::make_unique<FilePrinterSink>(target, options.commandTimeout);
}

}  // namespace

std::unique_ptr<PrinterSink> makePrinterSink(const std::string& target, const PrinterOptions& options) {
    return std::make_unique<TargetNamingSink>(target, makeTargetSink(target, options));
}

void RetryableJobSink::endJob() {
    if (!hasJob()) return;
    try {
        finishJob();
    } catch (const RunError&) {
        endFailed_ = true;
        throw;
    }
    dropJob();
    endFailed_ = false;
}

void RetryableJobSink::closeJob() {
    if (!endFailed_) return endJob();
    dropJob();
    endFailed_ = false;
}

void RetryableJobSink::dropGivenUpJob() {
    if (!endFailed_) return;
    dropJob();
    endFailed_ = false;
}

Printer::Printer(std::unique_ptr<PrinterSink> sink) : sink_(std::move(sink)) {}

void Printer::send(std::string_view bytes) {
    if (hook_) hook_();
    if (sendsUntilFailure_ > 0 && --sendsUntilFailure_ == 0 && failuresLeft_ > 0) {
        // The failing send sends nothing; while failures are left, the
        // next send (the retry) fails too.
        if (--failuresLeft_ > 0) sendsUntilFailure_ = 1;
        raise(failureNumber_, "injected printer failure");
    }
    sink_->write(bytes);
}

void Printer::sendLine(std::string_view text) {
    std::string line(text);
    line += "\r\n";
    send(line);
}

void Printer::endJob() { sink_->endJob(); }

void Printer::closeJob() { sink_->closeJob(); }

void Printer::failSend(int nth, int number, int times) {
    sendsUntilFailure_ = nth;
    failureNumber_ = number;
    failuresLeft_ = times;
}

}  // namespace gestiva
