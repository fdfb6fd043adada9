// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/exporter.h"

#include <cstring>
#include <filesystem>
#include <new>
#include <stdexcept>
#include <utility>
#include <vector>

#include "common/chart.h"
#include "common/month_file_scan.h"
#include "platform/failure_text.h"
#include "export/bank_csv.h"
#include "export/journal.h"
#include "export/month_csv.h"
#include "export/month_operations.h"
#include "export/output_buffer.h"
#include "export/output_file.h"
#include "platform/file_beside.h"
#include "platform/disk.h"
#include "platform/memory_limits.h"
#include "platform/run_error.h"

namespace gestiva::exporter {

namespace {

// A file that stops the export: its name and what went wrong.
struct FileFailure {
    std::string fileName;
    std::string reason;
};

// The noreturn mark lets chartIn end in a call to this without returning a value, and in addMonths
// the code after such a call runs only when the read succeeded.
[[noreturn]] void failFile(const std::string& name, const RunError& e) {
    throw FileFailure{name, "errore " + std::to_string(e.number()) + " (" + failureText(e.number()) + ")"};
}

ChartOfAccounts chartIn(Disk& disk) {
    const std::string name(ChartFileName);
    try {
        const std::string bytes = disk.readFile(name);
        // FileFailure is no RunError, so this throw passes the catch below and keeps its own
        // words.
        if (chartHoldsNoData(bytes)) throw FileFailure{name, "il file e' danneggiato (non contiene dati)"};
        return readChartText(bytes);
    } catch (const RunError& e) {
        failFile(name, e);
    }
}

// A writer that takes nothing: the months only checked.
struct CheckOnly {
    void beginMonth(const ExportMonth&) {}
    void add(const ExportMonth&, long long, const OperationView&) {}
};

// The month files of the range that are there, each read once to its end
// and handed to `writer` as it is read: each found month is checked, its
// clamped days and a missing month told on `err`. Returns the months found.
template <class Writer>
std::vector<ExportMonth> readMonths(const Options& options, Disk& disk, const ChartOfAccounts& chart,
                                    MonthFileScan& scan, std::ostream& err, Writer& writer) {
    std::vector<ExportMonth> found;
    const long long records = operationSlots(chart.operations());
    for (const MonthOfYear& m : monthsOf(options)) {
        ExportMonth month(m, fileNameOf(m));
        try {
            month.openingBalance = openMonthOperations(scan, disk, month.fileName, chart);
        } catch (const SpoiltMonthFile&) {
            throw FileFailure{month.fileName, "il file e' sciupato (vuoto, o finisce tra le righe dei conti)"};
        } catch (const RunError& e) {
            if (e.number() != err::FileNotFound) failFile(month.fileName, e);
            err << "esporta: " << month.fileName << " non trovato: mese saltato\n";
            continue;
        }
        // The clamped days are told after the file has been read whole.
        std::vector<std::pair<long long, std::string>> clampedDays;
        try {
            writer.beginMonth(month);
            long long n = 0;
            scan.readOperations(records, OperationFields::All, [&](const OperationView& op) {
                if (month.clamped(op.date)) clampedDays.emplace_back(n, isoDate(m, op.date));
                writer.add(month, n, op);
                ++n;
            });
        } catch (const RunError& e) {
            failFile(month.fileName, e);
        }
        for (const auto& [n, date] : clampedDays)
            err << "esporta: " << month.fileName << " operazione " << n << ": il giorno non e' del mese, scritto come "
                << date << "\n";
        found.push_back(std::move(month));
    }
    scan.close();
    if (found.empty()) err << "esporta: nessun file mensile nel periodo\n";
    return found;
}

// Reads the checked months again and hands every operation to the writer
// as it is read.
template <class Writer>
void writeMonths(const std::vector<ExportMonth>& months, Disk& disk, const ChartOfAccounts& chart, MonthFileScan& scan,
                 Writer& writer) {
    const long long records = operationSlots(chart.operations());
    for (const ExportMonth& month : months) {
        try {
            (void)openMonthOperations(scan, disk, month.fileName, chart);
            writer.beginMonth(month);
            long long n = 0;
            scan.readOperations(records, OperationFields::All,
                                [&](const OperationView& op) { writer.add(month, n++, op); });
        } catch (const SpoiltMonthFile&) {
            // Changed since it was checked.
            throw FileFailure{month.fileName, "il file e' sciupato (vuoto, o finisce tra le righe dei conti)"};
        } catch (const RunError& e) {
            failFile(month.fileName, e);
        }
    }
    scan.close();
}

// The months written by `writer`. Into a file they are read once, written
// as they are read: a failure leaves the temporary beside the target
// unrenamed. Standard output cannot take back what it was given, so there
// every month is checked to its end first and read again as it is written.
template <class Writer>
void exportMonths(const Options& options, Disk& disk, const ChartOfAccounts& chart, std::ostream& err, Writer& writer) {
    MonthFileScan scan;
    if (options.outputPath) {
        (void)readMonths(options, disk, chart, scan, err, writer);
        return;
    }
    CheckOnly check;
    const std::vector<ExportMonth> months = readMonths(options, disk, chart, scan, err, check);
    writeMonths(months, disk, chart, scan, writer);
}

// The journal keeps the names of the chart's accounts: a chart whose head
// claims more accounts than memory could name fails as the suite's other
// programs fail on it, before any month is read.
void checkAccountTables(const ChartOfAccounts& chart) {
    try {
        checkTableSize(static_cast<double>(chart.accounts()) + 1.0, 2 * sizeof(std::string), processMemoryLeft);
    } catch (const RunError& e) {
        failFile(std::string(ChartFileName), e);
    }
}

// The export into `out`: the bank file's CSV, or the months' CSV or journal.
void writeExport(const Options& options, OutputBuffer& out, std::ostream& err) {
    if (options.command == Command::Bank) {
        // Read through the suite's disk, as the bank program reads it: a
        // bank file has an 8.3 name, and only regular files are read.
        const std::filesystem::path path(options.bankFile);
        Disk disk(DiskConfig{path.has_parent_path() ? path.parent_path() : std::filesystem::path("."), {}});
        std::string text;
        try {
            text = bankCsv(disk.readFile(path.filename().string()), options.separator, options.decimalMark);
        } catch (const RunError& e) {
            failFile(options.bankFile, e);
        }
        out.append(text);
        return;
    }
    Disk disk(DiskConfig{options.folder, {}});
    const ChartOfAccounts chart = chartIn(disk);
    if (options.command == Command::Journal) checkAccountTables(chart);
    if (options.command == Command::Csv) {
        MonthCsvWriter writer(chart, options.separator, options.decimalMark, out);
        exportMonths(options, disk, chart, err, writer);
    } else {
        JournalWriter writer(chart, out);
        exportMonths(options, disk, chart, err, writer);
    }
}

}  // namespace

int runExport(const Options& options, std::ostream& out, std::ostream& err) {
    try {
        if (options.outputPath) {
            // Written as it is made into the temporary file beside the
            // target, put in place once complete; any failure before that
            // removes it and leaves the old file whole.
            FileBeside file;
            if (const int error = file.create(*options.outputPath))
                throw std::runtime_error(*options.outputPath + ": " + std::strerror(error));
            OutputBuffer streamed(file, *options.outputPath);
            writeExport(options, streamed, err);
            streamed.flush();
            if (int error = file.finish(); error != 0 || (error = file.replace(*options.outputPath)) != 0)
                throw std::runtime_error(*options.outputPath + ": " + std::strerror(error));
        } else {
            // Streamed: the rows go out as they are made.
            OutputBuffer streamed(out);
            writeExport(options, streamed, err);
            streamed.flush();
        }
        return ExitDone;
    } catch (const OutputFailed&) {
        err << "esporta: scrittura sull'uscita standard non riuscita\n";
        return ExitFailed;
    } catch (const UsageError& e) {
        err << "esporta: " << e.message << "\n";
        return ExitUsage;
    } catch (const FileFailure& f) {
        err << "esporta: " << f.fileName << ": " << f.reason << "\n";
        return ExitFailed;
    } catch (const std::bad_alloc&) {
        err << "esporta: errore 7 (" << failureText(err::NoMemory) << ")\n";
        return ExitFailed;
    } catch (const std::runtime_error& e) {
        err << "esporta: file non scritto: " << e.what() << "\n";
        return ExitFailed;
    }
}

}  // namespace gestiva::exporter
