// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The few ways the XML readers (CAMT.053, the parts of an .xlsx) walk a
// document libxml2 has read.

#include <libxml/tree.h>

#include <memory>
#include <string_view>

namespace gestiva::importer {

struct XmlDocumentFree {
    void operator()(xmlDoc* d) const { xmlFreeDoc(d); }
};
using XmlDocument = std::unique_ptr<xmlDoc, XmlDocumentFree>;

// An element of that name (namespaces are not looked at: each version of
// a CAMT message has its own).
inline bool isElementNamed(const xmlNode* n, std::string_view name) {
    return n->type == XML_ELEMENT_NODE && name == reinterpret_cast<const char*>(n->name);
}

// The first child element of that name; nothing when `n` is nothing.
inline const xmlNode* childNamed(const xmlNode* n, std::string_view name) {
    for (const xmlNode* c = n ? n->children : nullptr; c; c = c->next)
        if (isElementNamed(c, name)) return c;
    return nullptr;
}

}  // namespace gestiva::importer
