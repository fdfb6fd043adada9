#include "platform/printer.h"

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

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
    explicit FilePrinterSink(std::string path) : path_(std::move(path)) {}
    ~FilePrinterSink() override {
        if (file_) std::fclose(file_);
    }
    FilePrinterSink(const FilePrinterSink&) = delete;
    FilePrinterSink& operator=(const FilePrinterSink&) = delete;

    void write(std::string_view bytes) override {
        if (!file_) file_ = path_.empty() ? nullptr : std::fopen(path_.c_str(), "ab");
        if (!file_) raise(err::PrinterTimeout, "printer not answering: cannot open " + path_);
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
        raise(err::PrinterTimeout, "printer not answering: cannot write " + path_);
    }

    void endJob() override {
        if (!file_) return;
        const bool ok = std::fclose(file_) == 0;
        file_ = nullptr;
        if (!ok) raise(err::PrinterTimeout, "printer not answering: cannot write " + path_);
    }

private:
    std::string path_;
    std::FILE* file_ = nullptr;
};

// SIGPIPE ignored while it lives, so that a command that has gone away
// shows as a failed write (EPIPE) instead of ending the program.
class IgnoreBrokenPipe {
public:
    IgnoreBrokenPipe() {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        active_ = ::sigaction(SIGPIPE, &ignore, &previous_) == 0;
    }
    ~IgnoreBrokenPipe() {
        if (active_) ::sigaction(SIGPIPE, &previous_, nullptr);
    }
    IgnoreBrokenPipe(const IgnoreBrokenPipe&) = delete;
    IgnoreBrokenPipe& operator=(const IgnoreBrokenPipe&) = delete;

private:
    struct sigaction previous_ {};
    bool active_ = false;
};

// Each print job goes to a new run of a shell command: the pipe is opened
// at the first byte of a job and closed at its end, when the command
// prints. A write the command does not take, or a command that ends with
// a failure, is the printer not answering.
class PipePrinterSink : public PrinterSink {
public:
    explicit PipePrinterSink(std::string command) : command_(std::move(command)) {}
    ~PipePrinterSink() override {
        if (pipe_) {
            IgnoreBrokenPipe guard;
            ::pclose(pipe_);
        }
    }
    PipePrinterSink(const PipePrinterSink&) = delete;
    PipePrinterSink& operator=(const PipePrinterSink&) = delete;

    void write(std::string_view bytes) override {
        if (bytes.empty()) return;
        IgnoreBrokenPipe guard;
        if (!pipe_) {
            if (command_.empty()) raise(err::PrinterTimeout, "printer not answering: no command");
            std::fflush(nullptr);  // the command must not inherit our unwritten output
            pipe_ = ::popen(command_.c_str(), "w");
            if (!pipe_) raise(err::PrinterTimeout, "printer not answering: cannot start " + command_);
        }
        const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), pipe_) == bytes.size() && std::fflush(pipe_) == 0;
        if (!ok) {
            // The command is gone: this job is lost, the next send starts a new one.
            ::pclose(pipe_);
            pipe_ = nullptr;
            raise(err::PrinterTimeout, "printer not answering: " + command_ + " took no more bytes");
        }
    }

    void endJob() override {
        if (!pipe_) return;
        IgnoreBrokenPipe guard;
        const int status = ::pclose(pipe_);
        pipe_ = nullptr;
        if (status == -1 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
            raise(err::PrinterTimeout, "printer not answering: " + command_ + " failed");
    }

private:
    std::string command_;
    std::FILE* pipe_ = nullptr;
};

}  // namespace

std::unique_ptr<PrinterSink> makePrinterSink(const std::string& target) {
    if (!target.empty() && target.front() == '|') return std::make_unique<PipePrinterSink>(target.substr(1));
    return std::make_unique<FilePrinterSink>(target);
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

void Printer::failSend(int nth, int number, int times) {
    sendsUntilFailure_ = nth;
    failureNumber_ = number;
    failuresLeft_ = times;
}

}  // namespace gestiva
