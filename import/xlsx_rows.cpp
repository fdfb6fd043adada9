// SPDX-License-Identifier: GPL-3.0-or-later
// The first sheet of an .xlsx: a zip archive (libzip) of XML parts
// (libxml2): xl/workbook.xml names the sheets, xl/_rels/workbook.xml.rels
// where each is, xl/sharedStrings.xml the texts the cells point to and
// xl/styles.xml which cells are dates.
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <zip.h>

#include <climits>
#include <cstdlib>
#include <memory>
#include <new>
#include <optional>
#include <string_view>

#include "import/spreadsheet_rows.h"
#include "import/statement_values.h"
#include "import/xml_nodes.h"

namespace gestiva::importer {

namespace {

// The most bytes a part of the archive may unpack to: a bank's sheet of a
// year's movements is a few megabytes, a zip bomb is not read.
constexpr zip_uint64_t LargestPart = zip_uint64_t{64} * 1024 * 1024;

struct ZipClose {
    void operator()(zip_t* z) const { zip_discard(z); }
};

[[noreturn]] void damaged(const std::string& what) { throw StatementError{0, "il file Excel (.xlsx) " + what}; }

// The part `name` of the archive, or nothing when it has none.
std::optional<std::string> partOf(zip_t* zip, const std::string& name) {
    const zip_int64_t index = zip_name_locate(zip, name.c_str(), 0);
    if (index < 0) return std::nullopt;
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(zip, static_cast<zip_uint64_t>(index), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE))
        damaged("e' danneggiato (" + name + ")");
    if (stat.size > LargestPart) damaged("ha una parte troppo grande (" + name + ")");
    zip_file_t* file = zip_fopen_index(zip, static_cast<zip_uint64_t>(index), 0);
    if (!file) damaged("e' danneggiato (" + name + ")");
    std::string bytes(static_cast<std::size_t>(stat.size), '\0');
    const zip_int64_t read = zip_fread(file, bytes.data(), stat.size);
    zip_fclose(file);
    if (read < 0 || static_cast<zip_uint64_t>(read) != stat.size) damaged("e' danneggiato (" + name + ")");
    return bytes;
}

XmlDocument xmlOf(const std::string& bytes, const std::string& name) {
    if (bytes.size() > INT_MAX) throw std::bad_alloc();
    XmlDocument doc(xmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), name.c_str(), nullptr,
                                  XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
    if (!doc || !xmlDocGetRootElement(doc.get())) damaged("e' danneggiato (" + name + " non e' XML)");
    return doc;
}

std::string attribute(const xmlNode* n, const char* name) {
    if (!n) return "";
    xmlChar* value = xmlGetProp(n, reinterpret_cast<const xmlChar*>(name));
    std::string text = value ? reinterpret_cast<const char*>(value) : "";
    xmlFree(value);
    return text;
}

// The attribute of that local name in any namespace (r:id).
std::string anyAttribute(const xmlNode* n, std::string_view name) {
    for (const xmlAttr* a = n->properties; a; a = a->next)
        if (name == reinterpret_cast<const char*>(a->name) && a->children && a->children->content)
            return reinterpret_cast<const char*>(a->children->content);
    return "";
}

// The texts of the <t> elements below `n`, in order; a phonetic reading
// (<rPh>) is not the text.
void appendTexts(const xmlNode* n, std::string& text) {
    for (const xmlNode* c = n->children; c; c = c->next) {
        if (isElementNamed(c, "rPh")) continue;
        if (isElementNamed(c, "t")) {
            xmlChar* content = xmlNodeGetContent(c);
            if (content) text += reinterpret_cast<const char*>(content);
            xmlFree(content);
        } else if (c->type == XML_ELEMENT_NODE) {
            appendTexts(c, text);
        }
    }
}

std::vector<std::string> sharedStrings(zip_t* zip) {
    std::vector<std::string> strings;
    const std::optional<std::string> part = partOf(zip, "xl/sharedStrings.xml");
    if (!part) return strings;
    const XmlDocument doc = xmlOf(*part, "sharedStrings.xml");
    for (const xmlNode* si = xmlDocGetRootElement(doc.get())->children; si; si = si->next) {
        if (!isElementNamed(si, "si")) continue;
        std::string text;
        appendTexts(si, text);
        strings.push_back(std::move(text));
    }
    return strings;
}

// The built-in number formats that show a date (14-22 and 45-47), and
// the formats of the file whose code has a day, month or year outside
// quotes and brackets.
bool isDateFormatCode(std::string_view code) {
    bool quoted = false;
    int bracket = 0;
    for (char c : code) {
        if (c == '"') quoted = !quoted;
        if (quoted) continue;
        if (c == '[') ++bracket;
        if (c == ']' && bracket > 0) --bracket;
        if (bracket == 0 && (c == 'd' || c == 'D' || c == 'm' || c == 'M' || c == 'y' || c == 'Y')) return true;
    }
    return false;
}

// For each cell style (the s attribute of a cell), whether it shows a date.
std::vector<bool> dateStyles(zip_t* zip) {
    std::vector<bool> styles;
    const std::optional<std::string> part = partOf(zip, "xl/styles.xml");
    if (!part) return styles;
    const XmlDocument doc = xmlOf(*part, "styles.xml");
    const xmlNode* root = xmlDocGetRootElement(doc.get());
    std::vector<std::pair<long, bool>> formats;
    for (const xmlNode* f = childNamed(childNamed(root, "numFmts"), "numFmt"); f; f = f->next)
        if (isElementNamed(f, "numFmt"))
            formats.emplace_back(std::strtol(attribute(f, "numFmtId").c_str(), nullptr, 10),
                                 isDateFormatCode(attribute(f, "formatCode")));
    for (const xmlNode* xf = childNamed(childNamed(root, "cellXfs"), "xf"); xf; xf = xf->next) {
        if (!isElementNamed(xf, "xf")) continue;
        const long id = std::strtol(attribute(xf, "numFmtId").c_str(), nullptr, 10);
        bool date = (id >= 14 && id <= 22) || (id >= 45 && id <= 47);
        for (const auto& [custom, isDate] : formats)
            if (custom == id) date = isDate;
        styles.push_back(date);
    }
    return styles;
}

// The days a workbook of the 1904 date system (<workbookPr
// date1904="1"/>, as the Macintosh wrote them) counts from 1 January 1904
// are that many fewer than the 1900 system's.
constexpr double Days1904 = 1462;

struct Workbook {
    std::string firstSheet;  // the part of the first sheet
    double dayOffset = 0;    // Days1904 for the 1904 date system
};

// The first <sheet> of the workbook, found through the workbook's
// relationships, and its date system.
Workbook workbookOf(zip_t* zip) {
    Workbook found{"xl/worksheets/sheet1.xml", 0};
    const std::optional<std::string> workbook = partOf(zip, "xl/workbook.xml");
    const std::optional<std::string> rels = partOf(zip, "xl/_rels/workbook.xml.rels");
    if (workbook && rels) {
        const XmlDocument book = xmlOf(*workbook, "workbook.xml");
        const std::string date1904 = attribute(childNamed(xmlDocGetRootElement(book.get()), "workbookPr"), "date1904");
        if (date1904 == "1" || date1904 == "true") found.dayOffset = Days1904;
        const xmlNode* sheet = childNamed(childNamed(xmlDocGetRootElement(book.get()), "sheets"), "sheet");
        const std::string id = sheet ? anyAttribute(sheet, "id") : "";
        const XmlDocument relations = xmlOf(*rels, "workbook.xml.rels");
        for (const xmlNode* r = xmlDocGetRootElement(relations.get())->children; r; r = r->next) {
            if (!isElementNamed(r, "Relationship") || attribute(r, "Id") != id) continue;
            const std::string target = attribute(r, "Target");
            found.firstSheet = target.starts_with("/") ? target.substr(1) : "xl/" + target;
            break;
        }
    }
    return found;
}

// The column of a cell reference ("C12" is 2), or -1.
int columnOf(const std::string& reference) {
    long column = 0;
    std::size_t i = 0;
    for (; i < reference.size() && reference[i] >= 'A' && reference[i] <= 'Z'; ++i) {
        column = column * 26 + (reference[i] - 'A' + 1);
        if (column > 16384) return -1;
    }
    return i == 0 ? -1 : static_cast<int>(column - 1);
}

std::string valueText(const xmlNode* c) {
    std::string text;
    if (const xmlNode* v = childNamed(c, "v")) {
        xmlChar* content = xmlNodeGetContent(v);
        if (content) text = reinterpret_cast<const char*>(content);
        xmlFree(content);
    }
    return text;
}

std::string cellText(const xmlNode* c, const std::vector<std::string>& strings, const std::vector<bool>& dates,
                     double dayOffset) {
    const std::string type = attribute(c, "t");
    if (type == "inlineStr") {
        std::string text;
        if (const xmlNode* is = childNamed(c, "is")) appendTexts(is, text);
        return text;
    }
    const std::string value = valueText(c);
    if (type == "s") {
        const long index = std::strtol(value.c_str(), nullptr, 10);
        return index >= 0 && static_cast<std::size_t>(index) < strings.size() ? strings[static_cast<std::size_t>(index)]
                                                                              : std::string();
    }
    if (type == "str" || type == "e" || type == "b" || value.empty()) return value;
    char* end = nullptr;
    const double number = std::strtod(value.c_str(), &end);
    if (end == value.c_str()) return value;
    const long style = std::strtol(attribute(c, "s").c_str(), nullptr, 10);
    if (style >= 0 && static_cast<std::size_t>(style) < dates.size() && dates[static_cast<std::size_t>(style)])
        return spreadsheetDayText(number + dayOffset);
    return spreadsheetNumberText(number);
}

}  // namespace

std::vector<CsvRecord> xlsxRows(const std::string& bytes) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    if (!source) throw std::bad_alloc();
    std::unique_ptr<zip_t, ZipClose> zip(zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error));
    zip_error_fini(&error);
    if (!zip) {
        zip_source_free(source);
        damaged("e' danneggiato (non si apre come archivio)");
    }
    const std::vector<std::string> strings = sharedStrings(zip.get());
    const std::vector<bool> dates = dateStyles(zip.get());
    const Workbook book = workbookOf(zip.get());
    const std::string& sheetName = book.firstSheet;
    const std::optional<std::string> sheetPart = partOf(zip.get(), sheetName);
    if (!sheetPart) damaged("non ha il primo foglio (" + sheetName + ")");
    const XmlDocument sheet = xmlOf(*sheetPart, "sheet.xml");
    std::vector<CsvRecord> rows;
    int line = 0;
    for (const xmlNode* row = childNamed(childNamed(xmlDocGetRootElement(sheet.get()), "sheetData"), "row"); row;
         row = row->next) {
        if (!isElementNamed(row, "row")) continue;
        const long number = std::strtol(attribute(row, "r").c_str(), nullptr, 10);
        line = number > line && number <= INT_MAX ? static_cast<int>(number) : line + 1;
        CsvRecord record;
        record.line = line;
        for (const xmlNode* c = row->children; c; c = c->next) {
            if (!isElementNamed(c, "c")) continue;
            const int column = columnOf(attribute(c, "r"));
            const std::size_t at = column >= 0 ? static_cast<std::size_t>(column) : record.fields.size();
            if (at >= record.fields.size()) record.fields.resize(at + 1);
            record.fields[at] = cellText(c, strings, dates, book.dayOffset);
        }
        rows.push_back(std::move(record));
    }
    return rows;
}

}  // namespace gestiva::importer
