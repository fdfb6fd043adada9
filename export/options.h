// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The command line of esporta.
//   esporta csv     [range] [--cartella DIR] [--separatore ';'|','] [--decimali ','|'.'] [--file PATH]
//   esporta journal [range] [--cartella DIR] [--file PATH]
//   esporta banca FILE.ASC [--separatore ...] [--decimali ...] [--file PATH]
//   esporta --help | --version
// A range is --anno YYY, or --da YYYMM --a YYYMM (three-digit years as in
// the month-file names).

#include <optional>
#include <string>
#include <vector>

namespace gestiva::exporter {

enum class Command { Csv, Journal, Bank, Help, Version };

struct Options {
    Command command = Command::Help;
    std::optional<std::string> year;        // --anno
    std::optional<std::string> from;        // --da
    std::optional<std::string> to;          // --a
    std::string folder = ".";               // --cartella
    char separator = ';';                   // --separatore
    char decimalMark = ',';                 // --decimali
    std::optional<std::string> outputPath;  // --file
    std::string bankFile;                   // the FILE.ASC of "banca"
};

// Thrown for a command line that cannot be used; its text is the Italian
// message for standard error.
struct UsageError {
    std::string message;
};

// Reads the arguments after the program's name. Throws UsageError.
Options parseOptions(const std::vector<std::string>& args);

// The Italian help text of --help.
std::string helpText();

}  // namespace gestiva::exporter
