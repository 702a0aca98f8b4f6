#pragma once
// The editor's screen: the frame, the cleared status area and the status panel of both pages.

#include <optional>
#include <string>

#include "model/design.h"
#include "model/tables.h"
#include "tui/screen.h"

namespace kolvar {

/// What the status panel shows besides the design.
struct StatusView {
  const MechRecordBlock& design;
  const EquipmentList& list;  // of the design's tech base
  const std::string& fileName;
  int currentPosition = 0;
  int recordCount = 0;
  bool designModified = false;
  int page = 1;
  bool readOnly = false;  // the open index file may only be read
};

/// The single-line frame over rows 1..R-1 titled " Kolvar ", the divider at column 67 and the
/// blank message line.
void DrawMainWindow(tui::Screen& screen, tui::Attribute labelActive,
                    tui::Attribute labelActiveHotkey, tui::Attribute messageLine);
/// Blanks the other page's items: columns 2..66 of rows 2..44 and page 2's tonnage lines
/// (columns 35..66 of rows 46 and 47). The common items and the rule message stay.
void ClearStatusArea(tui::Screen& screen, tui::Attribute labelActive);
/// Every status item of the current page, in the calculated-field colour.
void DrawStatusPanel(tui::Screen& screen, const StatusView& view, tui::Attribute calculatedField);

/// The status panel as last drawn, so that a pass that changed nothing it shows writes nothing:
/// what it showed is kept (the design's record determines its totals) and compared with the
/// next view. Whatever blanks or covers the panel other than a window (which puts back what
/// was beneath it) makes the keeper forget.
class StatusPanelKeeper {
 public:
  /// Draws the panel unless it already shows `view` in that colour.
  void Draw(tui::Screen& screen, const StatusView& view, tui::Attribute calculatedField);
  void Forget() { shown_.reset(); }

 private:
  struct Shown {
    MechRecord record;
    const EquipmentList* list;
    std::string fileName;
    int currentPosition;
    int recordCount;
    bool designModified;
    int page;
    bool readOnly;
    tui::Attribute attr;
    bool operator==(const Shown&) const = default;
  };
  std::optional<Shown> shown_;
};

/// Weight cells of the panel: W2 (2 decimals) and W3 (3 decimals), both 7 wide.
std::string WeightCell2(double tons);
std::string WeightCell3(double tons);

}  // namespace kolvar
