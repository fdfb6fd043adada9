// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Shared by the export tests: a chart and month files written with the
// suite's own writers into a fresh folder, an export run in process, and a
// small CSV reader.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/chart.h"
#include "common/month_file.h"
#include "export/exporter.h"

namespace gestiva::exporter::test {

struct Operation {
    float day;
    float code;
    std::string note;  // code page 437
    float amount;
    float balance;
};

// The bytes of a month file for a chart of `accounts` accounts: results and
// account rows all 0, the opening balance, the operations.
inline std::string monthFileBytes(int accounts, float opening, const std::vector<Operation>& ops) {
    MonthFileText out;
    std::vector<MonthAccountRow> rows(static_cast<std::size_t>(accounts));
    writeMonthFileHead(out, MonthResults{}, rows);
    out.number(opening);
    out.endRecord();
    for (const Operation& op : ops) writeOperationRecord(out, {op.day, op.code, op.note, op.amount, op.balance});
    return out.bytes();
}

// The chart in the generation layout, each name fitted as the editor does.
inline std::string chartBytes(float maxOperations, int accounts, const std::vector<std::string>& income,
                              const std::vector<std::string>& expense) {
    std::string text = chartHeadText(ChartLayout::Generation, maxOperations, static_cast<float>(accounts));
    for (const std::string& n : income) text += chartNameLine(n);
    text += "U\r\n";
    for (const std::string& n : expense) text += chartNameLine(n);
    return text;
}

// A fresh folder under the test's temporary directory.
class Folder {
public:
    Folder() {
        path_ = std::filesystem::temp_directory_path() /
                ("esporta-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~Folder() { std::filesystem::remove_all(path_); }
    const std::filesystem::path& path() const { return path_; }
    void write(const std::string& name, const std::string& bytes) const {
        std::ofstream(path_ / name, std::ios::binary) << bytes;
    }
    std::string read(const std::string& name) const {
        std::ifstream in(path_ / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

private:
    std::filesystem::path path_;
};

struct ExportRun {
    int status = -1;
    std::string out, err;
};

inline ExportRun runWith(const std::vector<std::string>& args) {
    ExportRun r;
    std::ostringstream out, err;
    try {
        r.status = runExport(parseOptions(args), out, err);
    } catch (const UsageError& e) {
        r.status = ExitUsage;
        err << e.message;
    }
    r.out = out.str();
    r.err = err.str();
    return r;
}

// Records of CSV text (RFC 4180: quoted fields, doubled quotes, CR LF).
inline std::vector<std::vector<std::string>> readCsv(const std::string& text, char separator) {
    std::vector<std::vector<std::string>> records;
    std::vector<std::string> record;
    std::string field;
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"')
                field += text[++i];
            else if (c == '"')
                quoted = false;
            else
                field += c;
        } else if (c == '"') {
            quoted = true;
        } else if (c == separator) {
            record.push_back(field);
            field.clear();
        } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            record.push_back(field);
            field.clear();
            records.push_back(record);
            record.clear();
            ++i;
        } else {
            field += c;
        }
    }
    return records;
}

}  // namespace gestiva::exporter::test
