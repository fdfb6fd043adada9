// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/printer_targets.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <cstdio>
#include <ctime>
#include <optional>
#include <system_error>
#include <vector>

#include "platform/file_beside.h"
#include "platform/print_job_lock.h"
#include "platform/printed_pages.h"
#include "platform/printer_command.h"
#include "platform/printer_emulation.h"
#include "platform/printer_state.h"
#include "platform/run_error.h"

namespace gestiva {

namespace {

namespace fs = std::filesystem;

[[noreturn]] void notAnswering(const std::string& why) { raise(err::PrinterTimeout, "printer not answering: " + why); }

// Where a finished job goes.
class PageOutput {
public:
    virtual ~PageOutput() = default;
    // Throws RunError when the target cannot take a job now.
    virtual void checkReady() const = 0;
    // Writes the pages out, whole or not at all, or throws RunError.
    virtual void deliver(const PrintedPages& pages) = 0;
    // The folder a job is written in, which it locks while it writes
    // there (nothing for a command, or a text target without a file).
    virtual fs::path lockPath() const { return {}; }
    // Why the target cannot take a job, in the user's words, when that can
    // be told (its folder missing or not writable).
    std::vector<std::string> advice() const {
        const fs::path folder = lockPath();
        if (folder.empty()) return {};
        std::error_code error;
        if (!fs::is_directory(folder, error)) return {"La cartella " + folder.string() + " non c'e'"};
        if (::access(folder.c_str(), W_OK) != 0) return {"Non posso scrivere nella cartella " + folder.string()};
        return {};
    }
};

void checkWritableFolder(const fs::path& folder) {
    std::error_code error;
    if (!fs::is_directory(folder, error)) notAnswering("no folder " + folder.string());
    if (::access(folder.c_str(), W_OK) != 0) notAnswering("cannot write in " + folder.string());
}

// A bare file name has an empty parent, which would fail the folder test; "." makes it the working
// folder.
fs::path folderOf(const fs::path& file) { return file.has_parent_path() ? file.parent_path() : fs::path("."); }

// Writes `bytes` beside `target` and renames the copy onto it once whole.
void replaceWithPages(const fs::path& target, const std::string& bytes) {
    if (const int host = replaceWhole(target, bytes))
        notAnswering("cannot write " + target.string() + ": " + std::strerror(host));
}

std::string pdfOf(const PrintedPages& pages) {
    auto pdf = pagesAsPdf(pages);
    if (!pdf) notAnswering("cannot draw the pages (no monospace font?)");
    return *std::move(pdf);
}

bool endsWithPdf(const std::string& path) {
    if (path.size() < 4) return false;
    std::string end = path.substr(path.size() - 4);
    std::transform(end.begin(), end.end(), end.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return end == ".pdf";
}

class PdfFolderOutput : public PageOutput {
public:
    explicit PdfFolderOutput(fs::path folder) : folder_(std::move(folder)) {}
    void checkReady() const override { checkWritableFolder(folder_); }
    fs::path lockPath() const override { return folder_; }
    void deliver(const PrintedPages& pages) override {
        const std::string pdf = pdfOf(pages);
        checkReady();
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        ::localtime_r(&now, &local);
        char stamp[32];
        std::strftime(stamp, sizeof stamp, "stampa-%Y%m%d-%H%M%S", &local);
        FileBeside file;
        const fs::path first = folder_ / (std::string(stamp) + ".pdf");
        int host = file.create(first);
        if (host == 0) host = file.write(pdf);
        if (host == 0) host = file.finish();
        // The name is claimed by a rename that never replaces: a job of
        // another program ending in the same second takes the next one.
        for (int n = 1; host == 0; ++n) {
            const std::string name = std::string(stamp) + (n == 1 ? "" : "_" + std::to_string(n)) + ".pdf";
            host = file.claim(folder_ / name);
            if (host == 0) return;
            if (host == EEXIST && n < 10000) host = 0;
        }
        notAnswering("cannot write in " + folder_.string() + ": " + std::strerror(host));
    }

private:
    fs::path folder_;
};

class PdfFileOutput : public PageOutput {
public:
    explicit PdfFileOutput(fs::path file) : file_(std::move(file)) {}
    fs::path lockPath() const override { return folderOf(file_); }
    void checkReady() const override {
        std::error_code error;
        if (fs::is_directory(file_, error)) notAnswering(file_.string() + " is a folder");
        checkWritableFolder(folderOf(file_));
    }
    void deliver(const PrintedPages& pages) override {
        const std::string pdf = pdfOf(pages);
        checkReady();
        replaceWithPages(file_, pdf);
    }

private:
    fs::path file_;
};

class PdfCommandOutput : public PageOutput {
public:
    PdfCommandOutput(std::string command, std::chrono::milliseconds timeout)
        : command_(std::move(command)), timeout_(timeout) {}
    void checkReady() const override {
        // The target "pdf|" with nothing behind it ends up here.
        if (command_.empty()) notAnswering("no command");
    }
    void deliver(const PrintedPages& pages) override {
        const std::string pdf = pdfOf(pages);
        // Each delivery has a command of its own, started only once the PDF is complete. If write
        // or finish throws, the destructor sees to a command still running.
        PrinterCommand command(command_, timeout_);
        command.start();
        command.write(pdf);
        command.finish();
    }

private:
    std::string command_;
    std::chrono::milliseconds timeout_;
};

// Appended to; a job that cannot be written whole is cut off again.
class TextFileOutput : public PageOutput {
public:
    explicit TextFileOutput(fs::path file) : file_(std::move(file)) {}
    fs::path lockPath() const override { return file_.empty() ? fs::path() : folderOf(file_); }
    void checkReady() const override {
        if (file_.empty()) notAnswering("no file");
        std::error_code error;
        if (fs::is_directory(file_, error)) notAnswering(file_.string() + " is a folder");
        checkWritableFolder(folderOf(file_));
    }
    void deliver(const PrintedPages& pages) override {
        std::string text = pagesAsText(pages);
        std::FILE* file = std::fopen(file_.c_str(), "ab");
        if (!file) notAnswering("cannot open " + file_.string());
        struct stat before {};
        const bool sized = ::fstat(::fileno(file), &before) == 0;
        if (sized && before.st_size > 0) text.insert(text.begin(), '\f');  // each job on a sheet of its own
        bool ok = std::fwrite(text.data(), 1, text.size(), file) == text.size();
        ok = std::fflush(file) == 0 && ok;
        if (!ok && sized && ::ftruncate(::fileno(file), before.st_size) != 0) {
            // Nothing more can be done: the failure is reported below.
        }
        ok = std::fclose(file) == 0 && ok;
        if (!ok) notAnswering("cannot write " + file_.string());
    }

private:
    fs::path file_;
};

class EmulatedPrinterSink : public RetryableJobSink {
public:
    EmulatedPrinterSink(std::string target, std::unique_ptr<PageOutput> output, fs::path stateFile,
                        std::chrono::milliseconds timeout)
        : target_(std::move(target)), output_(std::move(output)), stateFile_(std::move(stateFile)), timeout_(timeout) {}

    void write(std::string_view bytes) override {
        if (bytes.empty()) return;
        dropGivenUpJob();
        if (!job_) {
            atTarget([&] { output_->checkReady(); });
            // The job holds the printer's settings from its first byte to
            // its end: two programs sharing them print one job after the
            // other, each starting from what the last one left.
            const fs::path stateFolder = folderOf(stateFile_);
            std::error_code error;
            fs::create_directories(stateFolder, error);
            whileAnotherJobPrints([&] { stateLock_.take(stateFolder, timeout_); });
            std::string problem;
            job_.emplace(loadPrinterState(stateFile_, &problem));
            if (!problem.empty()) notePrinterStateProblem(problem);
        }
        job_->feed(bytes);
    }

    bool keepsSettings() const override { return true; }

private:
    bool hasJob() const override { return job_.has_value(); }
    void finishJob() override {
        // Settings that cannot be kept do not stop the job: it prints, and
        // the problem is told when the program ends.
        std::string problem;
        if (!savePrinterState(stateFile_, job_->state(), &problem)) notePrinterStateProblem(problem);
        const PrintedPages pages = job_->pages();
        if (!pages.empty()) {
            PrintJobLock target;
            if (const fs::path where = output_->lockPath(); !where.empty())
                whileAnotherJobPrints([&] { target.take(where, timeout_); });
            atTarget([&] { output_->deliver(pages); });
        }
    }

    // A failure of the target names it, with the reason when it is known.
    template <class Work>
    void atTarget(Work&& work) {
        try {
            work();
        } catch (RunError& e) {
            e.namePrinter(target_, output_->advice());
            throw;
        }
    }
    // A lock another program's job holds: the printer is busy, not broken.
    template <class Work>
    void whileAnotherJobPrints(Work&& work) {
        try {
            work();
        } catch (RunError& e) {
            e.namePrinter(target_, {"Un altro programma sta stampando: riprova fra poco"});
            throw;
        }
    }
    void dropJob() override {
        job_.reset();
        stateLock_.release();
    }

    std::string target_;
    std::unique_ptr<PageOutput> output_;
    fs::path stateFile_;
    std::chrono::milliseconds timeout_;
    PrintJobLock stateLock_;
    std::optional<PrinterEmulator> job_;  // the job being read, or the one whose end failed
};

// Where the jobs of a "pdf|", "pdf:" or "text:" target go; none for any
// other target.
std::unique_ptr<PageOutput> pageOutputOf(const std::string& target, std::chrono::milliseconds timeout) {
    if (target.rfind("pdf|", 0) == 0) return std::make_unique<PdfCommandOutput>(target.substr(4), timeout);
    if (target.rfind("pdf:", 0) == 0) {
        const std::string path = target.substr(4);
        if (endsWithPdf(path)) return std::make_unique<PdfFileOutput>(path);
        return std::make_unique<PdfFolderOutput>(path.empty() ? fs::path(".") : fs::path(path));
    }
    if (target.rfind("text:", 0) == 0) return std::make_unique<TextFileOutput>(target.substr(5));
    return nullptr;
}

}  // namespace

fs::path printerTargetFolder(const std::string& target) {
    const std::unique_ptr<PageOutput> output = pageOutputOf(target, {});
    return output ? output->lockPath() : fs::path();
}

std::unique_ptr<PrinterSink> makeEmulatedPrinterSink(const std::string& target, const PrinterOptions& options) {
    std::unique_ptr<PageOutput> output = pageOutputOf(target, options.commandTimeout);
    if (!output) return nullptr;
    return std::make_unique<EmulatedPrinterSink>(target, std::move(output), options.stateFile, options.commandTimeout);
}

}  // namespace gestiva
