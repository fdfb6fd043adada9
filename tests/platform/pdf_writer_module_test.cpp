// SPDX-License-Identifier: GPL-3.0-or-later
// The PDF page writer as a module: not mapped until the first document is
// drawn, found beside the programs, and a clear printer failure when it
// cannot be loaded.
#include "platform/pdf_writer_module.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

#include "platform/printed_pages.h"
#include "platform/run_error.h"

namespace gestiva {
namespace {

bool cairoMapped() {
    std::ifstream maps("/proc/self/maps");
    const std::string text{std::istreambuf_iterator<char>(maps), {}};
    return text.find("libcairo") != std::string::npos;
}

TEST(PdfWriterModule, LoadedOnlyWhenTheFirstDocumentIsDrawn) {
    // In a child of its own: another test of this process may have drawn one.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (cairoMapped()) ::_exit(90);
        PrinterEmulator printer{PrinterState{}};
        printer.feed("Anno 991\r\n");
        const auto pdf = pagesAsPdf(printer.pages());
        if (!pdf || pdf->rfind("%PDF-", 0) != 0) ::_exit(91);
        ::_exit(cairoMapped() ? 0 : 92);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "90: mapped at start, 91: no document, 92: drawn without the module";
}

TEST(PdfWriterModule, FoundBesideTheProgramsFolder) {
    const std::filesystem::path module = pdfWriterModulePath();
    EXPECT_EQ(module.filename(), "gestiva-pdf.so");
    EXPECT_EQ(module.parent_path().filename(), "gestiva");
    EXPECT_TRUE(std::filesystem::is_regular_file(module)) << module;
}

TEST(PdfWriterModule, ModuleThatCannotBeLoadedIsAPrinterFailure) {
    // Missing, and a library that is not the writer.
    for (const std::filesystem::path& module :
         {std::filesystem::path("/nonexistent/gestiva-pdf.so"), std::filesystem::path("libm.so.6")}) {
        try {
            loadPdfWriter(module);
            ADD_FAILURE() << module;
        } catch (const RunError& e) {
            EXPECT_EQ(e.number(), err::PrinterTimeout) << module;
            EXPECT_NE(std::string(e.what()).find(module.string()), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("PDF writer"), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace gestiva
