// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading back the emulated printer's PDF files with the poppler tools
// (Debian poppler-utils): the text as pdftotext lays it out, the page
// count, the words' boxes and a page as a PNG picture.

#include <stdio.h>

#include <cctype>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace gestiva::test_support {

// The standard output of a shell command.
inline std::string commandOutput(const std::string& command) {
    std::string out;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return out;
    char buffer[4096];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    ::pclose(pipe);
    return out;
}

inline bool havePopplerTools() {
    return std::system(
               "command -v pdftotext >/dev/null && command -v pdfinfo >/dev/null && "
               "command -v pdftoppm >/dev/null") == 0;
}

inline std::string quoted(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

// pdftotext with `options` ("-layout", "-fixed 6.7323"...), as UTF-8.
inline std::string pdfText(const std::filesystem::path& pdf, const std::string& options = "-layout") {
    return commandOutput("pdftotext -enc UTF-8 " + options + " " + quoted(pdf) + " -");
}

inline int pdfPages(const std::filesystem::path& pdf) {
    std::istringstream info(commandOutput("pdfinfo " + quoted(pdf)));
    std::string line;
    while (std::getline(info, line))
        if (line.rfind("Pages:", 0) == 0) return std::stoi(line.substr(6));
    return -1;
}

// The lines of a text, form feeds taken as line ends.
inline std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    for (char c : text) {
        if (c == '\n' || c == '\f') {
            lines.push_back(line);
            line.clear();
        } else if (c != '\r') {
            line += c;
        }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

// The words of a line with one blank between them: how a line reads,
// whatever room a layout gives its gaps.
inline std::string wordsOf(const std::string& line) {
    std::istringstream in(line);
    std::string word, out;
    while (in >> word) out += (out.empty() ? "" : " ") + word;
    return out;
}

// The non-empty lines of a text, as words.
inline std::vector<std::string> readingOf(const std::string& text) {
    std::vector<std::string> out;
    for (const std::string& line : linesOf(text))
        if (!wordsOf(line).empty()) out.push_back(wordsOf(line));
    return out;
}

// Each line with the blanks that every non-empty line begins with taken off.
inline std::vector<std::string> unindented(const std::vector<std::string>& lines) {
    std::size_t indent = std::string::npos;
    for (const std::string& l : lines) {
        const std::size_t first = l.find_first_not_of(' ');
        if (first != std::string::npos && first < indent) indent = first;
    }
    std::vector<std::string> out;
    for (std::string l : lines) {
        while (!l.empty() && l.back() == ' ') l.pop_back();
        out.push_back(l.size() > indent ? l.substr(indent) : (l.find_first_not_of(' ') == std::string::npos ? "" : l));
    }
    while (!out.empty() && out.back().empty()) out.pop_back();
    return out;
}

// The left edge, in points, of the first word of the page as pdftotext
// -bbox gives it, or -1.
inline double firstWordLeft(const std::filesystem::path& pdf) {
    const std::string html = commandOutput("pdftotext -bbox -f 1 -l 1 " + quoted(pdf) + " -");
    const std::size_t word = html.find("<word xMin=\"");
    if (word == std::string::npos) return -1;
    return std::stod(html.substr(word + 12));
}

// The character pitches of the printer line as pdftotext -fixed wants
// them: the 8-inch line drawn 190 mm (538.58 points) wide.
constexpr double PicaPitchPt = 538.5827 / 80;
constexpr double ElitePitchPt = 538.5827 / 96;
constexpr double CondensedPitchPt = 538.5827 * 7 / 960;

inline std::string fixedPitch(double pitch) { return "-fixed " + std::to_string(pitch); }

}  // namespace gestiva::test_support
