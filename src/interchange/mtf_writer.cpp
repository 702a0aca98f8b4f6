/*
 * Turns a loaded design into MTF text and gathers what the text can't carry as a list of losses.
 * WriteMtf writes the header keys first, then resolves the equipment rows to MTF names, and last
 * writes the eight location blocks from the critical table. The row pass has to come before the
 * blocks, because slotName reads the names it stored and shows a row without one as an empty slot.
 * MtfEra and MtfRulesLevel supply header values, while MtfFileStem is separate and makes a file
 * name from the design's name.
 */
#include "interchange/mtf_writer.h"

#include <array>
#include <charconv>
#include <cmath>

#include "base/cp437.h"
#include "form/load_design.h"
#include "interchange/mtf_reader.h"

namespace kolvar {

namespace {

constexpr int kSlotsPerBlock = 12;
constexpr int kInnerSphereEra = 3025;
constexpr int kClanEra = 3050;

// The items of the Succession Wars (rules level 1): the basic lasers, PPC, flamer, machine gun,
// autocannons, LRMs and SRMs with their ammunition, and jump jets.
constexpr bool IsLevelOneItem(int id) {
  return (id >= 100 && id <= 102) || id == 109 || id == 111 || (id >= 200 && id <= 209) ||
         (id >= 300 && id <= 307) || (id >= 310 && id <= 315) || id == 500;
}

// The texts of the fixed slot kinds in MTF, by SlotKind (empty: written from the names table).
constexpr std::array<std::string_view, 23> kFixedSlotNames = {
    "-Empty-",             // Empty
    "Life Support",        // LifeSupport
    "Sensors",             // Sensors
    "Cockpit",             // Cockpit
    "Fusion Engine",       // Engine
    "Gyro",                // Gyro
    "Hip",                 // Hip
    "Upper Leg Actuator",  // UpperLegActuator
    "Lower Leg Actuator",  // LowerLegActuator
    "Foot Actuator",       // FootActuator
    "Shoulder",            // Shoulder
    "Upper Arm Actuator",  // UpperArmActuator
    "Lower Arm Actuator",  // LowerArmActuator
    "Hand Actuator",       // HandActuator
    "Fusion Engine",       // XlEngine: the suite writes an XL's side slots as the engine too
    "-Empty-",             // Turret: no MTF form
    "",                    // EndoSteel
    "",                    // FerroFibrous
    "",                    // BlazerArmor
    "",                    // GlazedArmor
    "",                    // DoubleHeatSink
    "",                    // HeatSink
    "",                    // TripleStrengthMyomer
};
// The table is indexed by SlotKind, so a kind inserted without a text stops the build. The check
// names the last kind: one added after TripleStrengthMyomer has to take its place here. A swapped
// order isn't noticed.
static_assert(kFixedSlotNames.size() == static_cast<size_t>(SlotKind::TripleStrengthMyomer) + 1);

// Body location code (0..7) of each MTF block; the tripod's centre leg has none.
constexpr std::array<int, 8> kBodyCodeOfBlock = {4, 5, 2, 3, 1, 0, 6, 7};

// Indexed by body location code (4 is the left arm), not by the order of the MTF blocks.
constexpr std::array<std::string_view, 8> kLocationNames = {
    "Head",     "Center Torso", "Left Torso", "Right Torso",
    "Left Arm", "Right Arm",    "Left Leg",   "Right Leg"};
constexpr std::array<std::string_view, 8> kQuadLocationNames = {
    "Head",           "Center Torso",    "Left Torso",    "Right Torso",
    "Front Left Leg", "Front Right Leg", "Rear Left Leg", "Rear Right Leg"};

// Writes the shortest digits that read back as the same value, independent of the locale. A whole
// number gets a decimal part: 5 becomes "5.0", while 0.5 stays "0.5".
std::string Number(double value) {
  std::array<char, 32> buffer{};
  const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value).ptr;
  std::string text(buffer.data(), end);
  if (text.find('.') == std::string::npos) text += ".0";
  return text;
}

// The design's name as UTF-8 for an MTF line: a control byte would end the line, so it is
// written as "?".
std::string LineText(std::string_view pcName, bool& changed) {
  std::string pc(pcName);
  // Works on the PC bytes before the conversion, where one character is one byte. `changed` is set
  // but not cleared, so the caller has to start it as false.
  for (char& c : pc)
    if (static_cast<unsigned char>(c) < 32 || c == 127) {
      c = '?';
      changed = true;
    }
  return Cp437ToUtf8(pc);
}

// Appends lines to a string it doesn't own, so it must not outlive that string. The line end is
// added here and must not be part of the line passed in.
struct Writer {
  std::string& text;
  std::string_view end;
  void Line(std::string_view line) {
    text += line;
    text += end;
  }
};

}  // namespace

int MtfEra(int techBase) { return techBase == Clan ? kClanEra : kInnerSphereEra; }

int MtfRulesLevel(const MechRecordBlock& design) {
  const MechRecord& r = design.record;
  // Read from the computed totals, so the design has to be loaded first. This test precedes the
  // Clan one because a Clan design with such an item is level 3 too.
  if (design.totals.usesLevelThree != 0) return 3;
  if (r.techBase == Clan) return 2;
  // One deviation from the basic types is enough for level 2.
  bool basic = r.engineType == 0 && r.structureType == 0 && r.heatSinkType == 0 &&
               r.armorType == StandardArmor && r.omniMech == 0 && r.bodyType == 0 && r.lamGear == 0;
  // Ids of 0 or below are empty rows and don't count. A row with item 102 keeps level 1; one with
  // item 103 raises the design to 2.
  for (int row = 0; row < kEquipmentRows; ++row)
    if (r.equipmentId[row] > 0 && !IsLevelOneItem(r.equipmentId[row])) basic = false;
  return basic ? 1 : 2;
}

std::string MtfFileStem(std::string_view pcName) {
  std::string pc(pcName);
  // Both kinds of slash are replaced so that the name can't point into another directory.
  for (char& c : pc)
    if (static_cast<unsigned char>(c) < 32 || c == 127 || c == '/' || c == '\\') c = '_';
  // Runs after the replacement: "../A B " first becomes ".._A B " and ends as "_A B". Leading dots
  // go because they would hide the file on Unix systems.
  size_t first = 0;
  while (first < pc.size() && (pc[first] == '.' || pc[first] == ' ')) ++first;
  pc.erase(0, first);
  while (!pc.empty() && pc.back() == ' ') pc.pop_back();
  // Reached by an empty name and by one of only dots and blanks.
  if (pc.empty()) pc = "Unnamed";
  return Cp437ToUtf8(pc);
}

MtfText WriteMtf(const MechRecordBlock& design, const DataTables& tables, const MtfNames& names,
                 MtfLineEnd lineEnd) {
  MtfText out;
  // The writer refers to out.text, so every line below lands directly in the result.
  Writer w{out.text, lineEnd == MtfLineEnd::CrLf ? "\r\n" : "\n"};
  const MechRecord& r = design.record;
  const DesignTotals& t = design.totals;
  // 0 or 1, the form in which the equipment list and the names table are asked for a tech base.
  const int tb = r.techBase == Clan ? 1 : 0;
  const bool clan = tb == 1;
  const bool quad = r.bodyType != 0;
  // Only a Clan design is written as an Omnimech; the flag on an Inner Sphere design adds neither
  // the Config word nor the pod suffixes.
  const bool omni = r.omniMech != 0 && clan;
  const EquipmentList& list = tables.equipment.ForTechBase(tb);
  const std::string_view techText = clan ? "Clan" : "Inner Sphere";

  // The name: chassis up to the last blank, the model after it.
  bool nameChanged = false;
  const std::string name = LineText(r.NameView(), nameChanged);
  std::string chassis = name;
  std::string model;
  const size_t blank = name.rfind(' ');
  // The blank separates only if something other than blanks stands before it. "Kite K-2" gives
  // "Kite" and "K-2", "Kite" and " Kite" stay whole with an empty model, and "Kite " also gets an
  // empty model.
  if (blank != std::string::npos && blank > 0 && name.find_first_not_of(' ') < blank) {
    chassis = name.substr(0, blank);
    model = name.substr(blank + 1);
    while (!chassis.empty() && chassis.back() == ' ') chassis.pop_back();
  }
  if (chassis.find_first_not_of(' ') == std::string::npos) chassis = "Unnamed";
  if (nameChanged) out.losses.emplace_back("the name's control characters are written as \"?\"");

  w.Line("# Written by Kolvar");
  w.Line("chassis:" + chassis);
  w.Line("model:" + model);
  // A quad takes precedence over the LAM gear, and the "lam:" line further down follows the same
  // rule.
  std::string config = quad ? "Quad" : r.lamGear != 0 ? "LAM" : "Biped";
  if (omni) config += " Omnimech";
  w.Line("Config:" + config);
  w.Line("techbase:" + std::string(techText));
  w.Line("era:" + std::to_string(MtfEra(tb)));
  w.Line("rules level:" + std::to_string(MtfRulesLevel(design)));
  w.Line("");
  w.Line("mass:" + std::to_string(r.tonnage));
  w.Line("engine:" + std::to_string(t.engineRating) +
         (r.engineType == 1 ? " XL Engine" : " Fusion Engine"));
  w.Line(std::string("structure:") + (r.structureType == 1
                                          ? (clan ? "Clan Endo Steel" : "IS Endo Steel")
                                          : (clan ? "Standard" : "IS Standard")));
  w.Line(std::string("myomer:") + (t.tsmCount > 0 ? "Triple-Strength" : "Standard"));
  if (r.lamGear != 0 && !quad) w.Line("lam:Standard");
  w.Line("");
  // Only reported: the line below still writes the full count.
  if (r.heatSinkCount > 99)
    out.losses.push_back(std::to_string(r.heatSinkCount) +
                         " heat sinks: the format holds at most 99");
  w.Line("heat sinks:" + std::to_string(r.heatSinkCount) +
         (r.heatSinkType == 0 ? " Single"
          : clan              ? " Clan Double"
                              : " IS Double"));
  // Whole division: a rating of 270 gives 10. With 12 sinks the base chassis line then says 10,
  // with 8 sinks it says 8.
  const int engineSinks = t.engineRating / 25;
  if (omni)
    w.Line("base chassis heat sinks:" +
           std::to_string(std::min<int>(r.heatSinkCount, engineSinks)));
  w.Line("walk mp:" + std::to_string(r.walkMP));
  w.Line("jump mp:" + std::to_string(t.jumpMP));
  w.Line("");
  static constexpr std::array<std::string_view, 4> kArmorNames = {"Standard", "Ferro-Fibrous",
                                                                  "Reactive", "Reflective"};
  // The mask limits the index to the four names, and it is also what maps the armour types beyond
  // them to a name.
  w.Line("armor:" + std::string(kArmorNames[r.armorType & 3]) + "(" + std::string(techText) + ")");
  const std::string arm = std::to_string(r.armorArm);
  const std::string leg = std::to_string(r.armorLeg);
  const std::string side = std::to_string(r.armorSideTorso);
  const std::string sideRear = std::to_string(r.armorSideTorsoRear);
  // The record holds one value for both arms, both legs and both side torsos, so each is written
  // twice. A quad's front legs take the arm value.
  w.Line((quad ? "FLL armor:" : "LA armor:") + arm);
  w.Line((quad ? "FRL armor:" : "RA armor:") + arm);
  w.Line("LT armor:" + side);
  w.Line("RT armor:" + side);
  w.Line("CT armor:" + std::to_string(r.armorCenterTorso));
  w.Line("HD armor:" + std::to_string(r.armorHead));
  w.Line((quad ? "RLL armor:" : "LL armor:") + leg);
  w.Line((quad ? "RRL armor:" : "RL armor:") + leg);
  w.Line("RTL armor:" + sideRear);
  w.Line("RTR armor:" + sideRear);
  w.Line("RTC armor:" + std::to_string(r.armorCenterTorsoRear));
  w.Line("");

  // What each row is written as; rows without an MTF form are reported once.
  std::array<const MtfNameEntry*, kEquipmentRows> rowNames{};
  // Collects " id@location" for the rows that are written, such as " 200@4", for the comment line
  // at the end of the file.
  std::string rowOrder;
  std::vector<std::string> weaponLines;
  const auto& locationNames = quad ? kQuadLocationNames : kLocationNames;
  for (int row = 0; row < kEquipmentRows; ++row) {
    const int id = r.equipmentId[row];
    if (id <= 0) continue;
    const EquipmentItem* item = list.Find(id);
    // An id not in this tech base's list is skipped without a loss entry.
    if (item == nullptr) continue;
    const MtfNameEntry* entry = names.ForItem(tb, id);
    if (entry == nullptr || entry->slot.empty()) {
      std::string loss = "'" + Cp437ToUtf8(item->name) + "' has no MTF form: not written";
      if (item->Kind() == EquipmentKind::Filler) loss += " (the suite sees the tonnage unused)";
      out.losses.push_back(std::move(loss));
      continue;
    }
    rowNames[static_cast<size_t>(row)] = entry;
    const uint8_t code = r.equipmentLocation[row];
    rowOrder += " " + std::to_string(id) + "@" + std::to_string(code);
    // Codes from 8 up are rear mounts of the location 8 lower: code 10 adds " (R)" and is named as
    // code 2, the left torso.
    if (!entry->weaponList.empty() && code < kLocationNone)
      weaponLines.push_back(entry->weaponList + (code >= 8 ? " (R)" : "") + ", " +
                            std::string(locationNames[code % 8]));
    if (item->Kind() == EquipmentKind::Ammo) {
      const double amount = r.Amount(row);
      const double half = amount - std::floor(amount);
      // Any fraction counts here. With 1.5 t and no half bin name the loss is reported; with such
      // a name slotName writes the half bin instead.
      if (half != 0.0 && names.HalfBinName(tb, id).empty())
        out.losses.push_back(Number(amount) + " t of " + Cp437ToUtf8(item->shortName) +
                             " ammunition: the format has whole bins only for it, so the last "
                             "half ton is written as a whole one");
    }
  }
  if (r.turret != 0 && quad) out.losses.emplace_back("the turret has no MTF form: not written");
  if (r.armorType == Blazer || r.armorType == Glazed)
    out.losses.push_back(std::string(r.armorType == Blazer ? "Blazer" : "Glazed") +
                         " armour is written as the suite's " +
                         (r.armorType == Blazer ? "Reactive (14 slots there, 16 here)"
                                                : "Reflective (10 slots there, 17 here)"));
  if (r.lamGear != 0)
    out.losses.emplace_back("the LAM's landing gear and avionics slots are not written");
  if (r.strictness != Rigid) {
    // The suite weighs XL engines and Endo-Steel rounded up to the half ton, as "Rigid" does.
    MechRecord rigid = r;
    rigid.strictness = Rigid;
    // Recalculates a copy with only the strictness changed, which leaves the caller's design as it
    // was. The difference is reported only if the two weights are unequal.
    const MechRecordBlock asRigid = LoadDesign(rigid, tables);
    if (asRigid.totals.tonsUsed != t.tonsUsed)
      out.losses.push_back("weighs " + Number(t.tonsUsed) + " t here (" +
                           (r.strictness == TechReport ? "Tech Report" : "Munchkin") + "), " +
                           Number(asRigid.totals.tonsUsed) +
                           " t by the published rounding the suite uses");
  }

  // The count stands ahead of the lines, which is why they were gathered in a vector first.
  w.Line("Weapons:" + std::to_string(weaponLines.size()));
  for (const std::string& line : weaponLines) w.Line(line);
  w.Line("");

  // Slots written so far for each row, counted across all blocks.
  std::array<int, kEquipmentRows> slotsWritten{};
  const CriticalTable& table = t.criticals;
  // Gives the text of one slot code. It advances slotsWritten, so it must be called exactly once
  // per slot and in the order of output. Codes from kRowSlot up stand for an equipment row, lower
  // ones for a SlotKind.
  auto slotName = [&](CriticalTable::SlotCode code) -> std::string {
    const int value = static_cast<int>(code);
    if (value >= CriticalTable::kRowSlot) {
      const int row = value - CriticalTable::kRowSlot;
      const MtfNameEntry* entry = rowNames[static_cast<size_t>(row)];
      // A row left out of the file still fills its slots with empty lines, so the items after it
      // keep their places.
      if (entry == nullptr) return "-Empty-";
      const int nth = slotsWritten[static_cast<size_t>(row)]++;
      const EquipmentItem* item = list.Find(r.equipmentId[row]);
      std::string slot = entry->slot;
      if (item != nullptr && item->Kind() == EquipmentKind::Ammo) {
        const double amount = r.Amount(row);
        const std::string_view halfName = names.HalfBinName(tb, r.equipmentId[row]);
        // The count starts at 0: with 2.5 t, slots 0 and 1 are whole bins and slot 2, equal to the
        // floor of 2.5, is the half bin. A whole amount has no half bin.
        if (nth == static_cast<int>(std::floor(amount)) && amount != std::floor(amount) &&
            !halfName.empty())
          slot = std::string(halfName);
      }
      // The 8 is the length of "{amount}". An entry with this mark gets the row's own amount, such
      // as "1.5".
      if (const size_t at = slot.find("{amount}"); at != std::string::npos)
        slot.replace(at, 8, Number(r.Amount(row)));
      const uint8_t location = r.equipmentLocation[row];
      if (location >= 8 && location < kLocationNone) slot += " (R)";
      if (omni) slot += " (OMNIPOD)";
      return slot;
    }
    const auto kind = static_cast<SlotKind>(value);
    const std::string_view fixed = kFixedSlotNames[static_cast<size_t>(kind)];
    if (!fixed.empty()) return std::string(fixed);
    // Plain heat sinks have no case below and keep this starting value through the default branch.
    MtfComponent component = MtfComponent::HeatSink;
    switch (kind) {
      case SlotKind::EndoSteel:
        component = MtfComponent::EndoSteel;
        break;
      case SlotKind::FerroFibrous:
        component = MtfComponent::FerroFibrous;
        break;
      case SlotKind::BlazerArmor:
        component = MtfComponent::Blazer;
        break;
      case SlotKind::GlazedArmor:
        component = MtfComponent::Glazed;
        break;
      case SlotKind::DoubleHeatSink:
        component = MtfComponent::DoubleHeatSink;
        break;
      // The slot code gives only the kind, not the row, so the first row holding such an item
      // supplies the name. A fixed text stands in if none has one.
      case SlotKind::TripleStrengthMyomer: {
        const MtfNameEntry* tsm = nullptr;
        for (int row = 0; row < kEquipmentRows && tsm == nullptr; ++row) {
          const EquipmentItem* item = list.Find(r.equipmentId[row]);
          if (item != nullptr && item->Kind() == EquipmentKind::TripleStrengthMyomer)
            tsm = names.ForItem(tb, item->id);
        }
        return tsm != nullptr && !tsm->slot.empty() ? tsm->slot : "Triple Strength Myomer";
      }
      default:
        break;
    }
    const MtfNameEntry* entry = names.ForComponent(tb, component);
    std::string slot = entry != nullptr ? entry->slot : "-Empty-";
    // Of the kinds that reach this point, only heat sinks are marked as pod-mounted; armour and
    // structure slots are not.
    if (omni && (kind == SlotKind::HeatSink || kind == SlotKind::DoubleHeatSink))
      slot += " (OMNIPOD)";
    return slot;
  };
  for (int block = 0; block < 8; ++block) {
    // The table's body locations count from 1, the codes from 0: block 0 is the left arm, code 4,
    // body 5.
    const int body = kBodyCodeOfBlock[static_cast<size_t>(block)] + 1;
    w.Line(MtfBlockHeader(static_cast<MtfLocation>(block), quad));
    int written = 0;
    // Follows the chain of slot groups of this location. Group numbers start at 1 and 0 ends the
    // chain, hence the minus one when indexing.
    for (int group = kFirstGroupOf[static_cast<size_t>(body)];
         group != 0 && written < kSlotsPerBlock; group = table.Continuation(group)) {
      for (int slot = 1; slot <= kSlotsPerGroup; ++slot, ++written)
        w.Line(
            slotName(table.groups[static_cast<size_t>(group - 1)][static_cast<size_t>(slot - 1)]));
    }
    // A location with fewer slots is filled up, so its block doesn't run short.
    for (; written < kSlotsPerBlock; ++written) w.Line("-Empty-");
    w.Line("");
  }
  // Left out when no row was written.
  if (!rowOrder.empty()) w.Line(std::string(kRowOrderComment) + rowOrder);
  return out;
}

}  // namespace kolvar
