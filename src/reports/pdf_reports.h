#pragma once
// The three reports of a design, and any text, as they go into a PDF document.

#include <string>

#include "base/report_lines.h"
#include "model/design.h"
#include "model/tables.h"
#include "reports/pdf_document.h"

namespace kolvar {

/// The billing summary of a recalculated design, on upright pages.
PdfReport BillingSummaryPdf(const MechRecordBlock& design, const DataTables& tables);
/// The status sheet, on upright pages. `list` is the equipment list of the design's tech base.
PdfReport StatusSheetPdf(const MechRecordBlock& design, const EquipmentList& list);
/// The playing sheet on one landscape page, its armour, structure, heat sink and hit marks as
/// circles to tick.
PdfReport PlayingSheetPdf(const MechRecordBlock& design, const EquipmentList& list);
/// The record sheet, drawn on one upright page. It has no lines: a screen that shows it gives it
/// the playing sheet's.
PdfReport RecordSheetPdf(const MechRecordBlock& design, const EquipmentList& list);
/// Any lines (a text file, a report without its design), on upright pages.
PdfReport TextPdf(std::string title, ReportLines lines);

}  // namespace kolvar
