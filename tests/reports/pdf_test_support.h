#pragma once
// Reading a PDF document back the way a person's tools would: its page count, sizes and
// title (pdfinfo) and the text of a page on its character grid (pdftotext); and stand-ins for
// the print system.

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "base/cp437.h"
#include "base/report_lines.h"
#include "reports/pdf_document.h"
#include "support/command.h"
#include "support/files.h"

namespace kolvar::testing {

/// True when the poppler tools the checks use are installed.
inline bool PdfToolsPresent() {
  return RunCommand("command -v pdftotext && command -v pdfinfo && command -v pdftoppm").status ==
         0;
}

/// The value of the first line of pdfinfo's report that begins with `key` and a colon (with
/// a page from 1, the report covers that page's lines too: "Page    2 size").
inline std::string PdfInfo(const std::filesystem::path& pdf, std::string_view key, int page = 0) {
  const std::string range =
      page > 0 ? " -f " + std::to_string(page) + " -l " + std::to_string(page) : "";
  const std::string text =
      RunCommand("pdfinfo" + range + " " + Quoted(pdf.string()) + " 2>/dev/null").output;
  for (const std::string& line : SplitLines(text)) {
    const size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    std::string name = line.substr(0, colon);
    // "Page    2 size" reads as "Page 2 size".
    name.erase(
        std::unique(name.begin(), name.end(), [](char a, char b) { return a == ' ' && b == ' '; }),
        name.end());
    if (name != key) continue;
    const size_t value = line.find_first_not_of(' ', colon + 1);
    return value == std::string::npos ? "" : line.substr(value);
  }
  return {};
}

inline int PdfPageCount(const std::filesystem::path& pdf) {
  const std::string pages = PdfInfo(pdf, "Pages");
  return pages.empty() ? -1 : std::stoi(pages);
}

/// A page's width and height in whole points ("595x842").
inline std::string PdfPageSize(const std::filesystem::path& pdf, int page) {
  const std::string size = PdfInfo(pdf, "Page " + std::to_string(page) + " size", page);
  double width = 0, height = 0;
  if (std::sscanf(size.c_str(), "%lf x %lf", &width, &height) != 2) return "?";
  return std::to_string(std::lround(width)) + "x" + std::to_string(std::lround(height));
}

/// Lines as a person compares them: trailing blanks, blank lines at either end and the
/// indentation all lines share are no part of it.
inline std::vector<std::string> Normalised(std::vector<std::string> lines) {
  for (std::string& line : lines) line.erase(line.find_last_not_of(" \f\r") + 1);
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  while (!lines.empty() && lines.front().empty()) lines.erase(lines.begin());
  size_t indent = std::string::npos;
  for (const std::string& line : lines)
    if (!line.empty()) indent = std::min(indent, line.find_first_not_of(' '));
  if (indent != std::string::npos)
    for (std::string& line : lines) line.erase(0, std::min(indent, line.size()));
  return lines;
}

/// The width of a character cell of the page, from the boxes pdftotext finds around its words
/// (the longest word gives the closest figure).
inline double PageCharacterWidth(const std::filesystem::path& pdf, int page) {
  const std::string boxes = RunCommand("pdftotext -bbox -f " + std::to_string(page) + " -l " +
                                       std::to_string(page) + " " + Quoted(pdf.string()) + " -")
                                .output;
  const std::regex word(R"re(xMin="([0-9.]+)"[^>]*xMax="([0-9.]+)"[^>]*>([^<]*)</word>)re");
  double width = 0;
  size_t longest = 0;
  for (auto it = std::sregex_iterator(boxes.begin(), boxes.end(), word);
       it != std::sregex_iterator(); ++it) {
    const std::string text = (*it)[3];
    if (text.find('&') != std::string::npos) continue;  // an entity: its length is not its text's
    // Characters, not UTF-8 bytes.
    const auto characters = static_cast<size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
    if (characters <= longest) continue;
    longest = characters;
    width = (std::stod((*it)[2]) - std::stod((*it)[1])) / static_cast<double>(characters);
  }
  return width;
}

/// The text of one page (from 1) laid out on its character grid, normalised.
inline std::vector<std::string> PageText(const std::filesystem::path& pdf, int page) {
  const double pitch = PageCharacterWidth(pdf, page);
  if (pitch <= 0) return {};
  char pitchText[32];
  std::snprintf(pitchText, sizeof pitchText, "%.6f", pitch);
  const std::string text =
      RunCommand("pdftotext -fixed " + std::string(pitchText) + " -f " + std::to_string(page) +
                 " -l " + std::to_string(page) + " " + Quoted(pdf.string()) + " -")
          .output;
  return Normalised(SplitLines(text));
}

/// Lines [first, first + count) of a report, as UTF-8, normalised.
inline std::vector<std::string> ReportText(const ReportLines& lines, int first = 0,
                                           int count = -1) {
  std::vector<std::string> texts;
  const int end = count < 0 ? lines.LineCount() : std::min(lines.LineCount(), first + count);
  for (int i = first; i < end; ++i) texts.push_back(Cp437ToUtf8(lines.LineText(i)));
  return Normalised(texts);
}

/// The lines of a playing sheet as its page shows them: the critical tables (from the line
/// that begins with their "  Left Arm") and everything left of the pilot column below them
/// stand one line lower, for a blank line's room under the leg armour marks.
inline ReportLines AsPrintedSheet(const ReportLines& lines) {
  constexpr size_t kSplit = 96;
  int room = -1;
  for (int i = 1; i < lines.LineCount() && room < 0; ++i)
    if (lines.LineText(i).substr(0, 10) == "  Left Arm") room = i;
  if (room < 0) return lines;
  const auto left = [&](int i) {
    return i >= room && i < lines.LineCount() ? std::string(lines.LineText(i).substr(0, kSplit))
                                              : std::string();
  };
  const auto right = [&](int i) {
    const std::string_view text = i < lines.LineCount() ? lines.LineText(i) : "";
    return text.size() > kSplit ? std::string(text.substr(kSplit)) : std::string();
  };
  ReportLines printed;
  for (int i = 0; i < room; ++i) printed.Append(lines.LineText(i));
  for (int i = room; i <= lines.LineCount(); ++i) {
    std::string line = left(i - 1);
    const std::string rest = right(i);
    if (!rest.empty()) line.append(kSplit - std::min(kSplit, line.size()), ' ').append(rest);
    printed.Append(line);
  }
  return printed;
}

/// A stand-in for the print system's lp in `dir`/bin (the directory to put first on PATH): it
/// keeps its arguments in `dir`/lp.args, one a line, and the job it was given in `dir`/lp.job.
inline std::filesystem::path MakeStandInLp(const std::filesystem::path& dir) {
  std::filesystem::path bin = dir / "bin";
  std::filesystem::create_directories(bin);
  WriteBytes(bin / "lp", "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > " +
                             Quoted((dir / "lp.args").string()) + "\ncat > " +
                             Quoted((dir / "lp.job").string()) + "\n");
  ::chmod((bin / "lp").c_str(), 0755);
  return bin;
}

/// A print command that runs on: it takes the job into the file "job" of the working
/// directory, waits until a file "release" appears there (`until [ -e release ]` stands for a
/// spooler that takes its time, 30 seconds at the most), then runs `then`.
inline std::string Lingering(const std::string& then) {
  return "|cat > job; i=0; until [ -e release ] || [ $i -ge 600 ]; do sleep 0.05; i=$((i+1)); "
         "done; " +
         then;
}

}  // namespace kolvar::testing
