// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Failures and the few control-flow signals that travel from deep inside a
// dialogue back to the program's top level.

#include <exception>
#include <string>
#include <vector>

namespace gestiva {

// Failure numbers met by the programs of the suite. Each operation of the
// machine layer raises one of these as a RunError.
namespace err {
constexpr int OutOfMonth = 4;       // a month above 12 in the bank's day count
constexpr int IllegalFunction = 5;  // an operation the machine cannot do (no graphics screen)
constexpr int NumberOverflow = 6;   // a typed or stored number too large for single precision
constexpr int NoMemory = 7;         // tables larger than memory allows
constexpr int BadIndex = 9;         // a table index outside the table
constexpr int AlreadyExists = 10;   // a table created twice
constexpr int PrinterTimeout = 24;  // printer not answering
constexpr int PrinterFault = 25;    // printer fault
constexpr int PaperOut = 27;        // printer out of paper
constexpr int SystemFailure = 51;   // any other failure of the system
constexpr int FileNotFound = 53;
constexpr int FileAlreadyOpen = 55;
constexpr int DeviceIo = 57;
constexpr int DiskFull = 61;
constexpr int PastEnd = 62;  // reading past the end of a file
constexpr int BadFileName = 64;
constexpr int DeviceUnavailable = 68;  // a drive letter that is not there
constexpr int WriteProtected = 70;
constexpr int DriveNotReady = 71;
constexpr int MediaError = 72;
constexpr int AccessDenied = 75;
constexpr int PathNotFound = 76;
}  // namespace err

// A failure of one operation, carrying its failure number.
class RunError : public std::exception {
public:
    explicit RunError(int number, std::string detail = {});
    int number() const noexcept { return number_; }
    const std::string& detail() const noexcept { return detail_; }
    const char* what() const noexcept override { return what_.c_str(); }

    // The file the failure is one of, as the program names it ("GEN.ASC",
    // "A:CA992M03.CCA"), with any lines of advice that go with it; empty
    // for a failure of no file.
    const std::string& file() const noexcept { return file_; }
    const std::vector<std::string>& advice() const noexcept { return advice_; }
    // Names the file, unless a file is named already (the innermost wins).
    void nameFile(std::string file, std::vector<std::string> advice = {});
    // Names the printer target the failure is one of ("pdf:/home/anna/stampe")
    // in the same way: a report shows it as "Stampante: " and the target.
    void namePrinter(std::string target, std::vector<std::string> advice = {});
    // The lines every report of a failure shows under its failure text:
    // "File: " (or "Stampante: ") and the name, then the advice; none
    // without a file.
    std::vector<std::string> fileLines() const;

private:
    int number_;
    std::string detail_;
    std::string what_;
    std::string file_;
    const char* label_ = "File: ";
    std::vector<std::string> advice_;
};

[[noreturn]] void raise(int number, std::string detail = {});

// Thrown by Machine::step when the error screen answers "back to the menu".
// Each program catches it where its menu loop lives.
struct BackToMenu {};

// Ends the program from anywhere (an "end" answer of an error screen, a
// menu's exit item deep inside a dialogue). Caught by the program runner.
struct ProgramEnd {
    int exitCode = 0;
};

// The keyboard break (Ctrl-C) was pressed: the program ends at once.
struct BreakPressed {};

// Scripted and piped input ran out while the program waited for a key.
struct InputExhausted {};

// A program of the suite started another one, and a scripted run was told
// to end there (RecordingProgramStarter without onStart).
struct ProgramReplaced {
    std::string executable;  // e.g. "REGMESE.EXE"
};

}  // namespace gestiva
