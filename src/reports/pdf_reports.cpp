/*
 * Packs content, a title and a page style into a PdfReport. Plain text reports go through TextPdf,
 * which asks for upright pages. The playing sheet brings its own marks and the two positions that
 * divide it, and the record sheet brings a finished drawing with no lines. A report made from a
 * design takes the design's name as its title.
 */
#include "reports/pdf_reports.h"

#include <memory>

#include "model/recalculate.h"
#include "reports/playing_sheet.h"
#include "reports/record_sheet.h"
#include "reports/status_sheet.h"

namespace kolvar {

PdfReport BillingSummaryPdf(const MechRecordBlock& design, const DataTables& tables) {
  return TextPdf(design.record.Name(), BillingLines(design, tables));
}

PdfReport StatusSheetPdf(const MechRecordBlock& design, const EquipmentList& list) {
  return TextPdf(design.record.Name(), BuildStatusSheet(design, list));
}

PdfReport PlayingSheetPdf(const MechRecordBlock& design, const EquipmentList& list) {
  // Not const, so that the lines and marks can be moved into the report instead of copied.
  PlayingSheet sheet = BuildPlayingSheetWithMarks(design, list);
  // On paper the leg armour marks and the slot tables below them get a blank line between.
  return PdfReport{design.record.Name(),
                   std::move(sheet.lines),
                   std::move(sheet.marks),
                   PdfPageStyle::LandscapeSheet,
                   nullptr,
                   sheet.firstTableLine,
                   PlayingSheet::kLeftPartColumns};
}

PdfReport RecordSheetPdf(const MechRecordBlock& design, const EquipmentList& list) {
  return PdfReport{design.record.Name(),
                   {},
                   {},
                   PdfPageStyle::DrawnPage,
                   std::make_shared<const SheetDrawing>(BuildRecordSheet(design, list))};
}

PdfReport TextPdf(std::string title, ReportLines lines) {
  return PdfReport{std::move(title), std::move(lines), {}, PdfPageStyle::PortraitPages, nullptr};
}

}  // namespace kolvar
