// SPDX-License-Identifier: GPL-3.0-or-later
// pagesAsPdf through the PDF page writer module, loaded the first time a
// document is drawn.
#include <dlfcn.h>

#include <mutex>

#include "platform/pdf_writer_module.h"
#include "platform/printed_pages.h"
#include "platform/run_error.h"

#ifndef GESTIVA_PDF_MODULE_FROM_PROGRAMS
#define GESTIVA_PDF_MODULE_FROM_PROGRAMS "../lib/gestiva/gestiva-pdf.so"
#endif

// fontconfig (in the module) keeps its configuration, loaded at the first
// font looked up, until FcFini, which a program that may draw another PDF
// at any time never calls; the leak checker of the sanitizer build is told
// to pass over it. (The checker asks the program for this, not a module.)
#if defined(__SANITIZE_ADDRESS__)
#define GESTIVA_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define GESTIVA_LEAK_CHECKED 1
#endif
#endif
#ifdef GESTIVA_LEAK_CHECKED
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
#endif

namespace gestiva {

namespace fs = std::filesystem;

fs::path pdfWriterModulePath() {
    std::error_code ec;
    const fs::path program = fs::read_symlink("/proc/self/exe", ec);
    const fs::path folder = ec ? fs::path(".") : program.parent_path();
    return (folder / GESTIVA_PDF_MODULE_FROM_PROGRAMS).lexically_normal();
}

DrawPdfFunction loadPdfWriter(const fs::path& module) {
    void* handle = ::dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = ::dlerror();
        raise(err::PrinterTimeout, "printer not answering: cannot load the PDF writer " + module.string() + ": " +
                                       (why ? why : "unknown reason"));
    }
    void* entry = ::dlsym(handle, DrawPdfSymbol);
    if (!entry) {
        ::dlclose(handle);
        raise(err::PrinterTimeout,
              "printer not answering: the PDF writer " + module.string() + " has no " + DrawPdfSymbol);
    }
    return reinterpret_cast<DrawPdfFunction>(entry);
}

std::optional<std::string> pagesAsPdf(const PrintedPages& pages) {
    // Loaded once; a failed load is tried again at the next job (the
    // module may have been installed meanwhile).
    static std::mutex loading;
    static DrawPdfFunction draw = nullptr;
    DrawPdfFunction writer = nullptr;
    {
        const std::lock_guard<std::mutex> lock(loading);
        if (!draw) draw = loadPdfWriter(pdfWriterModulePath());
        writer = draw;
    }
    std::string pdf;
    if (!writer(pages, pdf)) return std::nullopt;
    return pdf;
}

}  // namespace gestiva
