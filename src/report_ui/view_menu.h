#pragma once
// The "View which form?" menu behind the View button, and the viewers of the two sheets.

#include "model/design.h"
#include "model/tables.h"
#include "report_ui/printer.h"
#include "tui/ui.h"

namespace kolvar {

/// The status sheet of the design, built for this viewing, shown in its window and released.
void ShowStatusSheet(tui::Ui& ui, Printer& printer, const MechRecordBlock& design,
                     const EquipmentList& list);
/// The playing sheet likewise, printed condensed.
void ShowPlayingSheet(tui::Ui& ui, Printer& printer, const MechRecordBlock& design,
                      const EquipmentList& list);

/// The record sheet: drawn for paper, so its window shows the playing sheet's text; Save to File
/// writes the drawn sheet as PDF under any name, a print sends it as PDF where the printer
/// takes PDF (and the text, condensed, where it does not).
void ShowRecordSheet(tui::Ui& ui, Printer& printer, const MechRecordBlock& design,
                     const EquipmentList& list);

/// Runs the view menu until Done, F10 or Esc: Billing Summary, Status Page, Playing Sheet and
/// Record Sheet show the reports of `design` (recalculated with `tables`), ASCII Text File any
/// file. After
/// each the menu comes back with the same button active.
void ShowViewMenu(tui::Ui& ui, Printer& printer, const MechRecordBlock& design,
                  const DataTables& tables);

}  // namespace kolvar
