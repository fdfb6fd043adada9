// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/exporter.h"

#include <filesystem>
#include <new>
#include <stdexcept>

#include "common/chart.h"
#include "common/failure_text.h"
#include "export/bank_csv.h"
#include "export/journal.h"
#include "export/month_csv.h"
#include "export/output_file.h"
#include "platform/disk.h"
#include "platform/run_error.h"

namespace gestiva::exporter {

namespace {

// A file that stops the export: its name and what went wrong.
struct FileFailure {
    std::string fileName;
    std::string reason;
};

[[noreturn]] void failFile(const std::string& name, const RunError& e) {
    throw FileFailure{name, "errore " + std::to_string(e.number()) + " (" + failureText(e.number()) + ")"};
}

ChartOfAccounts chartIn(Disk& disk) {
    const std::string name(ChartFileName);
    try {
        const std::string bytes = disk.readFile(name);
        if (chartHoldsNoData(bytes)) throw FileFailure{name, "il file e' danneggiato (non contiene dati)"};
        return readChartText(bytes);
    } catch (const RunError& e) {
        failFile(name, e);
    }
}

// Reads every month file of the range in order and hands each to the
// writer; a missing month is announced and skipped.
template <class Writer>
void addMonths(const Options& options, Disk& disk, const ChartOfAccounts& chart, Writer& writer, std::ostream& err) {
    int found = 0;
    for (const MonthOfYear& m : monthsOf(options)) {
        ExportMonth month{m, fileNameOf(m), {}};
        std::string bytes;
        try {
            bytes = disk.readFile(month.fileName);
        } catch (const RunError& e) {
            if (e.number() != err::FileNotFound) failFile(month.fileName, e);
            err << "esporta: " << month.fileName << " non trovato: mese saltato\n";
            continue;
        }
        try {
            month.data = readMonthOperations(std::move(bytes), chart);
        } catch (const SpoiltMonthFile&) {
            throw FileFailure{month.fileName, "il file e' sciupato (vuoto, o finisce tra le righe dei conti)"};
        } catch (const RunError& e) {
            failFile(month.fileName, e);
        }
        for (std::size_t n = 0; n < month.data.operations.size(); ++n) {
            bool clamped = false;
            const std::string date = isoDate(m, month.data.operations[n].date, &clamped);
            if (clamped)
                err << "esporta: " << month.fileName << " operazione " << n
                    << ": il giorno non e' del mese, scritto come " << date << "\n";
        }
        writer.add(month);
        ++found;
    }
    if (found == 0) err << "esporta: nessun file mensile nel periodo\n";
}

std::string buildText(const Options& options, std::ostream& err) {
    if (options.command == Command::Bank) {
        // Read through the suite's disk, as the bank program reads it: a
        // bank file has an 8.3 name, and only regular files are read.
        const std::filesystem::path path(options.bankFile);
        Disk disk(DiskConfig{path.has_parent_path() ? path.parent_path() : std::filesystem::path("."), {}});
        try {
            return bankCsv(disk.readFile(path.filename().string()), options.separator, options.decimalMark);
        } catch (const RunError& e) {
            failFile(options.bankFile, e);
        }
    }
    Disk disk(DiskConfig{options.folder, {}});
    const ChartOfAccounts chart = chartIn(disk);
    if (options.command == Command::Csv) {
        MonthCsvWriter writer(chart, options.separator, options.decimalMark);
        addMonths(options, disk, chart, writer, err);
        return writer.text();
    }
    JournalWriter writer(chart);
    addMonths(options, disk, chart, writer, err);
    return writer.text();
}

}  // namespace

int runExport(const Options& options, std::ostream& out, std::ostream& err) {
    try {
        const std::string text = buildText(options, err);
        if (options.outputPath) {
            replaceFile(*options.outputPath, text);
        } else {
            out << text;
            out.flush();
            if (!out) {
                err << "esporta: scrittura sull'uscita standard non riuscita\n";
                return ExitFailed;
            }
        }
        return ExitDone;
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
