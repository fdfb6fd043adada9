// SPDX-License-Identifier: GPL-3.0-or-later
// Failures that name their file: the name under the failure text, the
// innermost file named when work on one file reads another, and the advice
// for a missing chart of accounts only.

#include "common/file_failure.h"

#include <gtest/gtest.h>

#include "platform/installed_data.h"

namespace gestiva {
namespace {

std::vector<std::string> linesOf(std::string_view name, int number) {
    try {
        onFile(name, [&] { raise(number, "host detail"); });
    } catch (const RunError& e) {
        EXPECT_EQ(e.number(), number);
        return e.fileLines();
    }
    ADD_FAILURE() << "no failure";
    return {};
}

TEST(FileFailure, NamesTheFileAndAdvisesOnAMissingChart) {
    const std::string chart = installedDataFile("GEN.ASC").string();
    const std::vector<std::string> advice = {"File: GEN.ASC", "Il piano dei conti di partenza e' in " + chart,
                                             "Per copiarlo qui: cp " + chart + " ."};
    EXPECT_EQ(linesOf("GEN.ASC", err::FileNotFound), advice);
    EXPECT_EQ(linesOf("B:gen.asc", err::FileNotFound).size(), 3u);
    EXPECT_EQ(linesOf("GEN.ASC", err::PastEnd), std::vector<std::string>{"File: GEN.ASC"});
    EXPECT_EQ(linesOf("A:CA992M03.CCA", err::FileNotFound), std::vector<std::string>{"File: A:CA992M03.CCA"});
    EXPECT_EQ(linesOf("C0012026.ASC", err::AccessDenied), std::vector<std::string>{"File: C0012026.ASC"});
    EXPECT_TRUE(linesOf("", err::BadFileName).empty());  // no name: no line
}

TEST(FileFailure, InnermostFileIsNamed) {
    try {
        onFile("GEN-COP.ASC", [] { onFile("GEN.ASC", [] { raise(err::PastEnd); }); });
        FAIL() << "no failure";
    } catch (const RunError& e) {
        EXPECT_EQ(e.file(), "GEN.ASC");
    }
    // A failure of no file names none.
    EXPECT_TRUE(RunError(err::PrinterTimeout).fileLines().empty());
}

}  // namespace
}  // namespace gestiva
