#pragma once
// The record sheet: one upright page a player fills in with a pencil during a game. A header
// with the name, movement, cost and combat value; the inventory with every weapon's heat,
// damage and ranges; armour and internal structure as marks in the shape of the body; the
// critical slots with a box each; heat sinks, heat balance and heat scale; the pilot.
//
//   SheetDrawing page = BuildRecordSheet(design, list);   // then PdfReport::drawing

#include <cstdint>
#include <string>
#include <vector>

#include "model/design.h"
#include "model/tables.h"
#include "reports/sheet_drawing.h"

namespace kolvar {

/// The page in points: it fits inside A4 and Letter alike with a margin of 10 mm.
constexpr double kRecordSheetWidth = 536;
constexpr double kRecordSheetHeight = 732;
/// Every mark and slot box is this many points across (2.6 mm), enough for a pencil.
constexpr double kRecordSheetMark = 7.4;

/// The inventory shows this much of a name: an ammunition row's label, name and shots are cut.
constexpr size_t kInventoryNameLength = 26;

/// One line of the inventory: identical items (same entry, same location, same text) of a
/// design's equipment rows counted together.
struct InventoryLine {
  int quantity = 0;
  std::string name;      // PC characters; an ammunition row's label, name and shots
  uint8_t location = 0;  // the rows' location code
  const EquipmentItem* item = nullptr;
};

/// The inventory of a recalculated design in row order (a group stands where its first row
/// does): every row whose item `list` holds, but the one that takes up the remaining tonnage.
std::vector<InventoryLine> RecordSheetInventory(const MechRecordBlock& design,
                                                const EquipmentList& list);

/// What an inventory column shows for a cell of the equipment table: "—" for none, "*" for a
/// value that varies, the number otherwise ("0" for a real zero).
std::string InventoryCell(uint8_t cell);
/// The damage column: "full/half" for an item of split damage, else InventoryCell.
std::string InventoryDamage(const EquipmentItem& item);

/// Lays out the record sheet of a design as its last recalculation left it. `list` is the
/// equipment list of the design's tech base. The drawing is kRecordSheetWidth wide and as
/// high as its content (kRecordSheetHeight or less for every design the editor can build but
/// those of extreme armour together with 30 different items).
SheetDrawing BuildRecordSheet(const MechRecordBlock& design, const EquipmentList& list);

}  // namespace kolvar
