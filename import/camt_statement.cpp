// SPDX-License-Identifier: GPL-3.0-or-later
#include "import/camt_statement.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <memory>
#include <new>
#include <string_view>

#include "import/progress.h"
#include "import/statement_values.h"
#include "import/xml_nodes.h"

namespace gestiva::importer {

namespace {

// Turns the bytes of an XML statement into movements and balances. A plain scan of the text
// recognises the format and finds a document type before libxml2 builds the tree; then the Ntry
// and Bal elements are collected wherever they stand below the root and converted one by one. A
// booked entry that cannot be read stops the reading with a StatementError, while such a balance
// is just dropped. The helpers pass node pointers they do not own, valid only while the document
// held by readCamtStatement lives.
std::string textOf(const xmlNode* n) {
    if (!n) return {};
    // libxml2 returns a copy, with the text of nested elements joined in, and the caller has to
    // free it.
    xmlChar* content = xmlNodeGetContent(n);
    std::string text = content ? reinterpret_cast<const char*>(content) : "";
    xmlFree(content);
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

int lineOf(const xmlNode* n) { return static_cast<int>(xmlGetLineNo(n)); }

// Every element of that name below `n`, in document order.
void collect(const xmlNode* n, std::string_view name, std::vector<const xmlNode*>& found) {
    for (const xmlNode* c = n->children; c; c = c->next) {
        // A match is not searched further, so an element of the same name inside it is not listed.
        if (isElementNamed(c, name))
            found.push_back(c);
        else if (c->type == XML_ELEMENT_NODE)
            collect(c, name, found);
    }
}

// A date element (BookgDt, ValDt): its Dt, or its DtTm.
std::optional<StatementDate> dateIn(const xmlNode* n) {
    if (!n) return std::nullopt;
    const xmlNode* d = childNamed(n, "Dt");
    if (!d) d = childNamed(n, "DtTm");
    return statementDate(textOf(d));
}

// The Ustrd texts found at any depth are joined with a blank: "Bonifico" and "Fattura 12" give
// "Bonifico Fattura 12". AddtlNtryInf serves only when none of them has text.
std::string descriptionOf(const xmlNode* entry) {
    std::vector<const xmlNode*> texts;
    collect(entry, "Ustrd", texts);
    std::string text;
    for (const xmlNode* t : texts) {
        const std::string piece = textOf(t);
        if (piece.empty()) continue;
        if (!text.empty()) text += " ";
        text += piece;
    }
    return text.empty() ? textOf(childNamed(entry, "AddtlNtryInf")) : text;
}

StatementMovement movementOf(const xmlNode* entry) {
    StatementMovement m;
    m.line = lineOf(entry);
    const xmlNode* amount = childNamed(entry, "Amt");
    if (!amount) throw StatementError{m.line, "movimento (Ntry) senza importo (Amt)"};
    const std::string amountText = textOf(amount);
    const std::optional<StatementAmount> a = statementAmount(amountText);
    // The side comes from CdtDbtInd alone, so an amount with a minus sign is refused: it could
    // contradict the side.
    if (!a || a->negative) throw StatementError{lineOf(amount), "importo non leggibile: '" + amountText + "'"};
    m.amountText = a->text;
    const xmlNode* side = childNamed(entry, "CdtDbtInd");
    const std::string sideText = textOf(side);
    // A missing CdtDbtInd gives an empty text and is refused here too, with the entry's line in
    // place of its own.
    if (sideText != "CRDT" && sideText != "DBIT")
        throw StatementError{side ? lineOf(side) : m.line, "CdtDbtInd non e' CRDT ne' DBIT: '" + sideText + "'"};
    m.moneyIn = sideText == "CRDT";
    const xmlNode* booking = childNamed(entry, "BookgDt");
    const std::optional<StatementDate> date = dateIn(booking);
    if (!date) throw StatementError{booking ? lineOf(booking) : m.line, "data contabile (BookgDt) non leggibile"};
    m.booking = *date;
    // The value date may be absent, but one that is present and unreadable is an error; otherwise
    // the booking date would silently take its place in bankMovement.
    if (const xmlNode* value = childNamed(entry, "ValDt")) {
        m.value = dateIn(value);
        if (!m.value) throw StatementError{lineOf(value), "data valuta (ValDt) non leggibile"};
    }
    m.description = descriptionOf(entry);
    // The bank's reference of the entry, the servicer's first.
    if (const std::string ref = textOf(childNamed(entry, "AcctSvcrRef")); !ref.empty())
        m.bankId = "AcctSvcrRef:" + ref;
    else if (const std::string entryRef = textOf(childNamed(entry, "NtryRef")); !entryRef.empty())
        m.bankId = "NtryRef:" + entryRef;
    return m;
}

// A balance of the statement (Bal) the account is compared with: the
// closing booked (CLBD) and the opening booked (OPBD) balance, with its
// amount, side and day. Nothing for another type, or one not readable.
std::optional<StatedBalance> balanceOf(const xmlNode* bal) {
    const std::string type = textOf(childNamed(childNamed(childNamed(bal, "Tp"), "CdOrPrtry"), "Cd"));
    if (type != "CLBD" && type != "OPBD") return std::nullopt;
    const std::optional<StatementAmount> amount = statementAmount(textOf(childNamed(bal, "Amt")));
    // The balance's own Dt wraps another: in <Dt><Dt>2026-03-31</Dt></Dt> this finds the outer one
    // and dateIn the inner.
    const std::optional<StatementDate> day = dateIn(childNamed(bal, "Dt"));
    const std::string side = textOf(childNamed(bal, "CdtDbtInd"));
    if (!amount || amount->negative || !day || (side != "CRDT" && side != "DBIT")) return std::nullopt;
    StatedBalance b;
    b.line = lineOf(bal);
    b.date = day;
    b.opening = type == "OPBD";
    b.amountText = amount->text;
    b.negative = side == "DBIT";
    return b;
}

// Booked, or with no status at all; "PDNG" (pending) and "INFO" are not.
bool isBooked(const xmlNode* entry) {
    const xmlNode* status = childNamed(entry, "Sts");
    if (!status) return true;
    // The status is written either as <Sts>BOOK</Sts> or as <Sts><Cd>BOOK</Cd></Sts>; both are
    // read.
    const xmlNode* code = childNamed(status, "Cd");
    return textOf(code ? code : status) == "BOOK";
}

// What comes before the document's first element: the XML declaration,
// comments, processing instructions, blanks and a document type, of any
// length.
struct XmlProlog {
    std::size_t rootAt = std::string::npos;     // the first element's "<", npos when none
    std::size_t doctypeAt = std::string::npos;  // a "<!DOCTYPE", npos when none
};

XmlProlog xmlPrologOf(std::string_view text) {
    XmlProlog p;
    // A UTF-8 byte order mark takes three bytes and is stepped over.
    std::size_t at = text.starts_with("\xEF\xBB\xBF") ? 3 : 0;
    // Moves just behind the next `end`, or to the end of the text when there is none, which also
    // ends the loop below.
    const auto past = [&](std::string_view end) {
        const std::size_t found = text.find(end, at);
        at = found == std::string_view::npos ? text.size() : found + end.size();
    };
    while (at < text.size()) {
        const char c = text[at];
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            ++at;
        } else if (text.substr(at, 2) == "<?") {
            past("?>");
        } else if (text.substr(at, 4) == "<!--") {
            past("-->");
        } else if (text.substr(at, 9) == "<!DOCTYPE") {
            p.doctypeAt = at;
            // Its internal subset, in brackets, may hold ">" of its own.
            const std::size_t bracket = text.find('[', at), close = text.find('>', at);
            // With no "[" find gives npos, the largest value, and the test fails; a "[" after the
            // first ">" is taken as lying beyond the declaration.
            if (bracket < close) {
                at = bracket;
                past("]");
            }
            past(">");
        } else if (c == '<' && at + 1 < text.size() &&
                   (std::isalpha(static_cast<unsigned char>(text[at + 1])) || text[at + 1] == '_')) {
            p.rootAt = at;
            return p;
        } else {
            // Other text ends the scan with no root: a CSV that begins "Data;Importo" stops at its
            // "D", and looksLikeCamt answers false.
            return p;
        }
    }
    return p;
}

int lineAt(std::string_view text, std::size_t at) {
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
}

}  // namespace

bool looksLikeCamt(const std::string& bytes) {
    const XmlProlog prolog = xmlPrologOf(bytes);
    if (prolog.rootAt == std::string::npos) return false;
    // The 4096 bytes are counted from the root element, so a long comment before it cannot push
    // the names out of reach.
    const std::string_view head = std::string_view(bytes).substr(prolog.rootAt, 4096);
    return head.find("camt.053") != std::string_view::npos || head.find("BkToCstmrStmt") != std::string_view::npos;
}

BankStatement readCamtStatement(const std::string& bytes) {
    // xmlReadMemory takes the size as an int; a larger one would not survive the cast below.
    if (bytes.size() > INT_MAX) throw std::bad_alloc();
    // A document type may declare entities, which expand a small file into
    // gigabytes; a bank's statement never needs one.
    const XmlProlog prolog = xmlPrologOf(bytes);
    if (prolog.doctypeAt != std::string::npos)
        throw StatementError{lineAt(bytes, prolog.doctypeAt),
                             "il file dichiara un DOCTYPE (e forse delle entita'): un estratto CAMT non ne ha "
                             "bisogno, e non si legge"};
    // libxml2 keeps its last error between calls; cleared here, so that a failure below is told
    // with this document's own message.
    xmlResetLastError();
    // No network access while parsing, and nothing printed by libxml2 itself: the message travels
    // in the StatementError.
    XmlDocument doc(xmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), "camt.xml", nullptr,
                                  XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
    if (!doc) {
        const xmlError* e = xmlGetLastError();
        std::string what = e && e->message ? e->message : "non e' XML";
        while (!what.empty() && (what.back() == '\n' || what.back() == ' ')) what.pop_back();
        throw StatementError{e ? e->line : 0, "XML danneggiato: " + what};
    }
    // The scan above compares single bytes and does not recognise a DOCTYPE written in UTF-16; the
    // parsed tree shows it in any encoding libxml2 reads.
    if (doc->intSubset || doc->extSubset)
        throw StatementError{0, "il file dichiara un DOCTYPE: un estratto CAMT non ne ha bisogno, e non si legge"};
    const xmlNode* root = xmlDocGetRootElement(doc.get());
    // looksLikeCamt is content with a name somewhere in the text; here BkToCstmrStmt must be a
    // child of the root.
    if (!root || !childNamed(root, "BkToCstmrStmt"))
        throw StatementError{root ? lineOf(root) : 0, "non e' un estratto CAMT.053 (manca BkToCstmrStmt)"};
    std::vector<const xmlNode*> entries;
    collect(root, "Ntry", entries);
    BankStatement statement;
    // The status is tested before the entry is read, so a pending entry with no usable date or
    // amount does not stop the import.
    for (const xmlNode* entry : entries)
        if (isBooked(entry)) {
            statement.movements.push_back(movementOf(entry));
            countMovement();
        }
    std::vector<const xmlNode*> balances;
    collect(root, "Bal", balances);
    for (const xmlNode* bal : balances)
        if (std::optional<StatedBalance> b = balanceOf(bal)) statement.balances.push_back(std::move(*b));
    return statement;
}

}  // namespace gestiva::importer
