#pragma once
// A finished report written out: exported as a text file or a PDF document, or printed.

#include <string>
#include <string_view>

#include "base/report_lines.h"
#include "model/design.h"
#include "model/tables.h"
#include "report_ui/printer.h"
#include "reports/pdf_document.h"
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

/// True when a file name asks for a PDF document: it ends in ".pdf" in any letter case.
bool NamesPdf(std::string_view fileName);
/// Writes the report as a PDF document (on the paper KOLVAR_PAPER or the locale names) to the
/// named file, replacing it whole: a failure leaves any earlier file as it was and no part of
/// the new one. True when written; otherwise the " Warning " box says " Unable to create
/// file: NAME " and why.
bool ExportPdf(tui::Ui& ui, const PdfReport& report, const std::string& fileName);
/// The design a report shows, for Save to File as MTF; the tables it was recalculated with.
struct ReportDesign {
  const MechRecordBlock* design = nullptr;
  const DataTables* tables = nullptr;
};
/// Writes the design as an MTF file (with the names of MTFNAMES), replacing the named file
/// whole. True when written; what the file cannot say of the design is then listed in a
/// " Warning " box. A failure gets the " Warning " box " Unable to create file: NAME " and why.
bool ExportMtf(tui::Ui& ui, const ReportDesign& design, const std::string& fileName);
/// Save to File: a PDF document when the name ends in ".pdf" or the report is drawn for paper
/// (the record sheet), the text export otherwise.
bool ExportReport(tui::Ui& ui, const PdfReport& report, const std::string& fileName);

/// Sends the report to the printer as one job: the print bytes of the lines, or the report as
/// a PDF document when the printer takes PDF (`pdf`, or the lines on upright pages when that
/// is null); true when the printer took it. A printer that cannot be reached, or does not take
/// the job, gets a " Warning " box that says why; the lines stay as they were, so the report
/// can still be exported. Jobs of earlier prints that failed since are reported first.
bool PrintLines(tui::Ui& ui, Printer& printer, const ReportLines& lines, bool condensed,
                const PdfReport* pdf = nullptr);

/// Shows a " Warning " box for each earlier print job whose command has ended in failure
/// since the last look; true when one was shown. Never waits for a command.
bool ReportEndedPrintJobs(tui::Ui& ui, Printer& printer);

}  // namespace kolvar
