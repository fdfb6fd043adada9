#include "common/month_file.h"

#include <utility>

#include "common/numbers.h"
#include "platform/run_error.h"

namespace gestiva {

namespace {
constexpr char CtrlZ = 26;
constexpr char Separator = '\r';
}  // namespace

std::string monthFileName(std::string_view yearText, std::string_view monthText) {
    std::string month(monthText);
    if (month.size() == 1) month.insert(0, "0");
    return "CA" + std::string(yearText) + "M" + month + ".CCA";
}

void MonthFileText::number(float value) {
    bytes_ += plainNumber(value);
    bytes_.push_back(Separator);
}

void MonthFileText::text(std::string_view value) {
    bytes_ += value;
    bytes_.push_back(Separator);
}

void MonthFileText::endRecord() { bytes_.push_back('\n'); }

void writeMonthFile(Machine& m, std::string_view name, std::string_view bytes) {
    auto file = m.disk().createFile(name);
    file->write(bytes);
    file->commit();
}

MonthFileReader::MonthFileReader(std::string bytes) : bytes_(std::move(bytes)) {
    end_ = bytes_.find(CtrlZ);
    if (end_ == std::string::npos) end_ = bytes_.size();
}

MonthFileReader MonthFileReader::open(Machine& m, std::string_view name) {
    return MonthFileReader(m.disk().readFile(name));
}

bool MonthFileReader::atEnd() const { return pos_ >= end_; }

bool MonthFileReader::holdsNoData() const { return end_ == 0; }

std::string MonthFileReader::text() {
    if (atEnd()) raise(err::PastEnd, "month file field past the end");
    const std::size_t start = pos_;
    while (pos_ < end_ && bytes_[pos_] != '\r' && bytes_[pos_] != '\n') ++pos_;
    std::string field = bytes_.substr(start, pos_ - start);
    if (pos_ < end_ && bytes_[pos_] == '\r') {
        ++pos_;
        if (pos_ < end_ && bytes_[pos_] == '\n') ++pos_;
    } else if (pos_ < end_) {
        ++pos_;  // a lone line feed
    }
    return field;
}

float MonthFileReader::number() { return numberValue(text()); }

MonthFileHead readMonthFileHead(MonthFileReader& in, long long accounts) {
    MonthFileHead head;
    for (float& v : head.results) v = in.number();
    for (long long k = 1; k <= accounts; ++k) {
        if (in.atEnd()) {
            head.complete = false;
            break;
        }
        MonthAccountRow row{};
        for (float& v : row) v = in.number();
        head.accountRows.push_back(row);
    }
    return head;
}

void writeMonthFileHead(MonthFileText& out, const MonthResults& results, std::span<const MonthAccountRow> accountRows) {
    for (float v : results) out.number(v);
    out.endRecord();
    for (const MonthAccountRow& row : accountRows) {
        for (float v : row) out.number(v);
        out.endRecord();
    }
}

MonthOperationRecord readOperationRecord(MonthFileReader& in) {
    MonthOperationRecord r;
    r.date = in.number();
    r.accountCode = in.number();
    r.note = in.text();
    r.amount = in.number();
    r.balance = in.number();
    return r;
}

void writeOperationRecord(MonthFileText& out, const MonthOperationRecord& record) {
    out.number(record.date);
    out.number(record.accountCode);
    out.text(record.note);
    out.number(record.amount);
    out.number(record.balance);
    out.endRecord();
}

}  // namespace gestiva
