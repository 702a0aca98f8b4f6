#pragma once
// A finished report written out: exported as a text file, or printed.

#include <string>

#include "model/report_lines.h"
#include "reports/printer.h"
#include "tui/ui.h"

namespace kolvar {

/// The bytes of an export: each line unchanged, then CR LF; nothing else.
std::string ExportBytes(const ReportLines& lines);
/// The bytes of a print job: SI (15) first when condensed, each line then CR LF, DC2 (18)
/// when condensed, then a form feed (12) and CR LF.
std::string PrintBytes(const ReportLines& lines, bool condensed);

/// Writes the export bytes to the named file in the user's encoding (the Ui's), replacing any
/// file of that name. True when the file was written. A file that cannot be created gets the "
/// Warning " box " Unable to create file: NAME "; a write that fails after it was created, " Unable
/// to write file: NAME ".
bool ExportLines(tui::Ui& ui, const ReportLines& lines, const std::string& fileName);

/// Sends the print bytes to the printer as one job. A printer that cannot be reached, or does
/// not take the job, gets a " Warning " box that says why; the lines stay as they were, so
/// the report can still be exported.
void PrintLines(tui::Ui& ui, Printer& printer, const ReportLines& lines, bool condensed);

}  // namespace kolvar
