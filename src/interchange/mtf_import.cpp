/*
 * Turns the text of an MTF file into a mech record, or into a refusal that gives one reason. The
 * stages run in a fixed order: keys give tech base, tonnage, engine and armour, slot lines are
 * gathered into groups, groups become equipment rows, and the rows go into a draft record. They
 * share the importer's members, so a stage relies on what the earlier ones stored, and the first
 * refusal ends the run. The draft is then loaded, and the loaded record is what the caller gets;
 * differences met on the way are collected as change lines.
 */
#include "interchange/mtf_import.h"

#include <strings.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <optional>

#include "base/cp437.h"
#include "form/load_design.h"
#include "interchange/mtf_reader.h"
#include "interchange/mtf_record_changes.h"
#include "interchange/mtf_slot_line.h"
#include "interchange/mtf_writer.h"

namespace kolvar {

namespace {

constexpr int kMaxTonnage = 100;
constexpr int kMinTonnage = 10;
constexpr int kTonnageStep = 5;
constexpr int kMaxLamTonnage = 55;
constexpr int kMaxEngineRating = 400;

// The body location code (0..7) of each MTF slot block (LA, RA, LT, RT, CT, HD, LL, RL).
constexpr std::array<uint8_t, 8> kCodeOfBlock = {4, 5, 2, 3, 1, 0, 6, 7};
// Indexed by location code, not by block: the first block (LA) has code 4, and entry 4 here is
// "Left Arm".
constexpr std::array<std::string_view, 8> kCodeNames = {"Head",        "Center Torso", "Left Torso",
                                                        "Right Torso", "Left Arm",     "Right Arm",
                                                        "Left Leg",    "Right Leg"};

// The result is a view into the caller's text, so that text must outlive it. Other white space
// than blanks and tabs stays.
std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// The needle has to be in lower case already, as the text it is sought in is.
bool Contains(const std::string& lowered, std::string_view needle) {
  return lowered.find(needle) != std::string::npos;
}

// The whole trimmed text must be the number: "55" gives 55, while "55 t", an empty text and a
// value too large for an int give nothing. A minus sign is read, so callers check the range
// themselves.
std::optional<int> WholeNumber(std::string_view text) {
  text = Trim(text);
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Takes the number at the start and hands back what follows: "300 XL Engine" gives 300 and the
// rest " XL Engine", with its leading blank. When there is no number, the rest is left as it was,
// so callers test the result before reading it.
std::optional<int> LeadingNumber(std::string_view text, std::string_view* rest = nullptr) {
  text = Trim(text);
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc()) return std::nullopt;
  if (rest != nullptr) *rest = text.substr(static_cast<size_t>(end - text.data()));
  return value;
}

// Names are handled as code page 437 bytes inside and turned into UTF-8 for messages here.
std::string Quoted(std::string_view text) { return "'" + Cp437ToUtf8(text) + "'"; }

/// The slots of one item in one place of the file, in the order first met.
struct SlotGroup {
  // Item id, location and rear flag tell groups apart; for Bulk items the size does too.
  int id = 0;
  const EquipmentItem* item = nullptr;
  uint8_t location = 0;  // front code 0..7
  bool rear = false;
  // Counts slot lines, not items: two whole 3-slot weapons in one place give 6.
  int slots = 0;
  double bins = 0.0;  // tons of ammunition
  double size = 0.0;  // a variable-size item's tons
  int first = 0;      // sequence number of its first slot
};

/// An equipment row being made. A split row has its part in `location` and the rest in
/// `otherLocation`.
struct RowDraft {
  int id = 0;
  const EquipmentItem* item = nullptr;
  uint8_t location = 0;  // with the rear offset
  // A value of -1 marks a row that is not split; both parts are then 0 and unused.
  int otherLocation = -1;
  int part = 0;
  int otherPart = 0;
  // Tons for ammunition and Bulk items, the slot count for Masc, and 0 for the other kinds.
  double amount = 0.0;
  // The sequence number of the item's first slot line, by which the rows are sorted.
  int order = 0;
};

// True for an arm and the torso on its own side, in either order: codes 4 and 2 on the left, 5 and
// 3 on the right. The codes must come without the rear offset.
bool Adjacent(uint8_t a, uint8_t b) {
  auto pair = [](uint8_t x, uint8_t y) { return (x == 4 && y == 2) || (x == 5 && y == 3); };
  return pair(a, b) || pair(b, a);
}

bool IsSplittable(EquipmentKind kind) {
  return kind == EquipmentKind::Splittable || kind == EquipmentKind::SplittableDualDamage ||
         kind == EquipmentKind::SplittableBigGun;
}

// The slots of a row in one body location (1..8) of a recalculated table.
int RowSlotsIn(const CriticalTable& table, int row, int body) {
  // One body location may take several groups of the table, chained by Continuation. Groups are
  // numbered from 1 and 0 ends the chain, hence the - 1 when indexing.
  int count = 0;
  for (int group = kFirstGroupOf[static_cast<size_t>(body)]; group != 0;
       group = table.Continuation(group))
    for (const auto code : table.groups[static_cast<size_t>(group - 1)])
      if (code == CriticalTable::RowCode(row)) ++count;
  return count;
}

class Importer {
 public:
  // Both arguments are kept by reference and must outlive the importer.
  Importer(const DataTables& tables, const MtfNames& names) : tables_(tables), names_(names) {}

  // The || chain stops at the first stage that returns false, and the result then holds the
  // refusal, the changes noted so far and a default record. An importer serves for one run: groups
  // and rows are not cleared at the start, and the result is moved out at the end.
  MtfImport Run(std::string_view text) {
    file_ = ReadMtf(text);
    if (!ReadChassis() || !ReadEngineAndStructure() || !ReadArmor() || !ReadSlots() || !MakeRows())
      return std::move(result_);
    Build();
    return std::move(result_);
  }

 private:
  // Returns false so that a stage can refuse and stop in one statement. The reason must not be
  // empty, because an empty refusal means the design was accepted.
  bool Refuse(std::string reason) {
    result_.refusal = std::move(reason);
    return false;
  }
  void Change(std::string text) { result_.changes.push_back(std::move(text)); }
  // A missing key reads as an empty string, so callers treat an absent line and a blank one alike.
  std::string Lowered(MtfKey key) const {
    const auto& value = file_.Key(key);
    return value ? LowerAscii(*value) : std::string();
  }

  bool ReadChassis() {
    const std::string config = Lowered(MtfKey::Config);
    // Has to come before the quad test below, since "quadvee" contains "quad" as well.
    if (Contains(config, "quadvee") || file_.Key(MtfKey::Motive))
      return Refuse("a QuadVee: this program holds two-legged and quad designs only");
    if (Contains(config, "tripod") || file_.Block(MtfLocation::CenterLeg).present ||
        file_.Armor(MtfArmor::CenterLeg))
      return Refuse("a tripod: this program holds two-legged and quad designs only");
    // Either sign is enough: the config line, or the quad style of the location headers.
    quad_ = Contains(config, "quad") || file_.quadHeaders;
    lam_ = Contains(config, "lam");
    omni_ = Contains(config, "omni");
    if (quad_ && lam_) return Refuse("a quad LAM: LAM gear goes on two-legged designs only");

    const auto& techBase = file_.Key(MtfKey::TechBase);
    if (!techBase) return Refuse("no techbase line");
    const std::string tech = LowerAscii(Trim(*techBase));
    // rfind with position 0 matches at the start of the text only, so this is a prefix test.
    if (tech.rfind("mixed", 0) == 0)
      return Refuse("mixed technology ('" + *techBase + "'): a design here is of one tech base");
    if (tech == "inner sphere" || tech == "is")
      techBase_ = InnerSphere;
    else if (tech == "clan")
      techBase_ = Clan;
    else
      return Refuse("unknown tech base '" + *techBase + "'");
    // Not a refusal: the flag is cleared and the import goes on. It needs the tech base, so it
    // cannot stand with the config tests above.
    if (omni_ && techBase_ == InnerSphere) {
      omni_ = false;
      Change("an Inner Sphere OmniMech: imported as a standard design (OmniMechs here are Clan)");
    }

    const auto& mass = file_.Key(MtfKey::Mass);
    if (!mass) return Refuse("no mass line");
    const auto tons = WholeNumber(*mass);
    if (!tons) return Refuse("mass '" + *mass + "' is not a whole number of tons");
    // Tested ahead of the step rule, so that 105 t is reported as superheavy. The next test
    // refuses 12 t, as 12 % 5 is 2, and also zero and negative masses.
    if (*tons > kMaxTonnage)
      return Refuse("a superheavy design of " + *mass + " t (at most 100 here)");
    if (*tons < kMinTonnage || *tons % kTonnageStep != 0)
      return Refuse(*mass + " t is no tonnage here (10 to 100 t in steps of 5)");
    if (lam_ && *tons > kMaxLamTonnage)
      return Refuse("a LAM of " + *mass + " t (LAM gear goes up to 55 t)");
    // From here on the tonnage is a multiple of 5 from 10 to 100. The engine stage divides by it
    // and counts on it not being 0.
    tonnage_ = *tons;

    // A missing or blank line counts as standard; other text must contain "standard" in some
    // letter case.
    for (MtfKey key : {MtfKey::Cockpit, MtfKey::Gyro}) {
      const auto& value = file_.Key(key);
      if (value && !Trim(*value).empty() && !Contains(LowerAscii(*value), "standard"))
        return Refuse("a " + *value + ": only the standard " +
                      (key == MtfKey::Cockpit ? "cockpit" : "gyro") + " is held here");
    }

    // The name: chassis and model (with a Clan name the chassis lacks), cut to 40.
    std::string chassis(Trim(file_.Key(MtfKey::Chassis).value_or("")));
    const std::string model(Trim(file_.Key(MtfKey::Model).value_or("")));
    const std::string clanName(Trim(file_.Key(MtfKey::ClanName).value_or("")));
    // With chassis "Alpha", clan name "Beta" and model "C" the name becomes "Alpha (Beta) C". A
    // chassis that already holds the clan name, in the same letter case, is left as it is.
    if (!clanName.empty() && chassis.find(clanName) == std::string::npos)
      chassis += " (" + clanName + ")";
    // The joining blank is written only when both parts are there.
    name_ = chassis.empty() ? model : model.empty() ? chassis : chassis + " " + model;
    if (name_.empty()) {
      name_ = "Unnamed Mech";
      Change("the file names no chassis nor model: named \"Unnamed Mech\"");
    }
    if (name_.size() > static_cast<size_t>(kMaxNameLength)) {
      // Noted before the cut, so that the message shows the full name.
      Change("the name " + Quoted(name_) + " is cut to 40 characters");
      name_.resize(kMaxNameLength);
    }
    return true;
  }

  // Needs the tonnage and tech base from ReadChassis: walking MP is the rating divided by the
  // tonnage, and two of the armour types depend on the tech base.
  bool ReadEngineAndStructure() {
    const auto& engine = file_.Key(MtfKey::Engine);
    if (!engine) return Refuse("no engine line");
    std::string_view rest;
    const auto rating = LeadingNumber(*engine, &rest);
    if (!rating) return Refuse("engine '" + *engine + "' gives no rating");
    const std::string type = LowerAscii(rest);
    // These are ruled out before the accepted types are sought: "xxl" contains "xl", and "light
    // fusion" contains "fusion", so either would pass as a type that is held here.
    for (const char* other : {"xxl", "light", "compact", "ice", "fuel cell", "fission"})
      if (Contains(type, other))
        return Refuse("a " + std::string(Trim(rest)) +
                      ": only standard fusion and XL engines are held here");
    // XL is tested first because "XL Fusion Engine" contains both words. A rating with nothing
    // after it, or with just "Engine", counts as standard fusion.
    if (Contains(type, "xl"))
      engineType_ = 1;
    else if (Contains(type, "fusion") || Trim(type) == "engine" || Trim(type).empty())
      engineType_ = 0;
    else
      return Refuse("unknown engine type '" + std::string(Trim(rest)) + "'");
    // At 55 t a rating of 275 gives 5 walking MP, while 260 leaves a remainder of 40 and is
    // refused. Zero would pass the remainder test, so it is caught by the sign test.
    if (*rating <= 0 || *rating % tonnage_ != 0)
      return Refuse("engine rating " + std::to_string(*rating) + " is not walking MP x " +
                    std::to_string(tonnage_) + " t");
    if (*rating > kMaxEngineRating)
      return Refuse("engine rating " + std::to_string(*rating) + " (at most 400 here)");
    walkMP_ = *rating / tonnage_;
    engineRating_ = *rating;

    // A missing or blank structure line means standard. That branch also ensures the key is
    // present when the refusal at the end reads it. Endo-Steel is accepted in three spellings, but
    // not with "composite" or "prototype".
    const std::string structure = Lowered(MtfKey::Structure);
    if (Trim(structure).empty() ||
        (Contains(structure, "standard") && !Contains(structure, "industrial")))
      structureType_ = 0;
    else if ((Contains(structure, "endo steel") || Contains(structure, "endo-steel") ||
              Contains(structure, "endosteel")) &&
             !Contains(structure, "composite") && !Contains(structure, "prototype"))
      structureType_ = 1;
    else
      return Refuse(*file_.Key(MtfKey::Structure) +
                    " structure: only standard and Endo-Steel are held here");

    const auto& sinks = file_.Key(MtfKey::HeatSinks);
    if (!sinks) return Refuse("no heat sinks line");
    // The rest is overwritten with the text after the sink count; the engine's part of it was used
    // up above. The count ends in a uint8_t, so more than 255 is refused instead of wrapping
    // round.
    const auto count = LeadingNumber(*sinks, &rest);
    if (!count || *count < 0 || *count > 255)
      return Refuse("heat sinks '" + *sinks + "' gives no count");
    const std::string sinkType = LowerAscii(rest);
    if (Contains(sinkType, "laser") || Contains(sinkType, "compact") ||
        Contains(sinkType, "prototype"))
      return Refuse(std::string(Trim(rest)) +
                    " heat sinks: only single and double heat sinks are held here");
    // A type that was not refused and does not say "double" is taken as single, a bare count
    // included.
    heatSinkType_ = Contains(sinkType, "double") ? 1 : 0;
    heatSinkCount_ = *count;

    const std::string armor = Lowered(MtfKey::Armor);
    // This is a view into the lowered string above, which therefore has to stay a named local. "IS
    // Ferro-Fibrous" ends up as "ferro-fibrous".
    std::string_view armorType = Trim(armor);
    // "IS Ferro-Fibrous", "Clan Ferro-Fibrous": the slot names, which some files use here too.
    for (std::string_view prefix : {std::string_view("is "), std::string_view("clan ")})
      if (armorType.substr(0, prefix.size()) == prefix) armorType.remove_prefix(prefix.size());
    // A missing or blank line means standard armour. "Reactive" and "reflective" are matched for
    // Inner Sphere designs alone, so on a Clan design they fall through to the refusal.
    if (armorType.empty() || armorType.rfind("standard", 0) == 0)
      armorType_ = StandardArmor;
    else if ((armorType.rfind("ferro-fibrous", 0) == 0 ||
              armorType.rfind("ferro fibrous", 0) == 0) &&
             !Contains(armor, "prototype"))
      armorType_ = FerroFibrous;
    else if (armorType.rfind("reactive", 0) == 0 && techBase_ == InnerSphere)
      armorType_ = Blazer;
    else if (armorType.rfind("reflective", 0) == 0 && techBase_ == InnerSphere)
      armorType_ = Glazed;
    else
      return Refuse(*file_.Key(MtfKey::Armor) + " armour: not held here");
    return true;
  }

  bool ReadArmor() {
    // These names serve the messages; indexes follow MtfArmor, and one past the end of this table
    // is called RTC.
    static constexpr std::array<std::string_view, 11> kLineNames = {
        "LA", "RA", "LT", "RT", "CT", "HD", "LL", "RL", "", "RTL", "RTR"};
    std::array<int, static_cast<size_t>(MtfArmor::Count)> points{};
    for (size_t i = 0; i < points.size(); ++i) {
      if (i == static_cast<size_t>(MtfArmor::CenterLeg)) continue;
      std::string lineName = i < kLineNames.size() ? std::string(kLineNames[i]) : "RTC";
      // A quad keeps its front legs in the two arm entries and its rear legs in the two leg
      // entries; just the names in the messages differ.
      if (quad_) {
        if (i == 0) lineName = "FLL";
        if (i == 1) lineName = "FRL";
        if (i == 6) lineName = "RLL";
        if (i == 7) lineName = "RRL";
      }
      const auto& value = file_.armor[i];
      // Every line but the centre leg's is required: a missing one is refused, not read as 0.
      if (!value) return Refuse("no " + lineName + " armor line");
      const auto number = WholeNumber(*value);
      if (!number || *number < 0)
        return Refuse(lineName + " armor '" + *value + "' is not a whole number");
      // Capped because the record's armour fields are uint8_t: 300 becomes 255, where a plain cast
      // would give 44.
      points[i] = std::min(*number, 255);
    }
    // The record has one value for a left and right pair, so the lower one is taken: 20 and 18
    // give 18 for both, with a change line.
    auto pair = [&](MtfArmor left, MtfArmor right, std::string_view what) {
      const int a = points[static_cast<size_t>(left)];
      const int b = points[static_cast<size_t>(right)];
      if (a != b)
        Change("left and right " + std::string(what) + " armour differ (" + std::to_string(a) +
               " and " + std::to_string(b) + "): both take " + std::to_string(std::min(a, b)) +
               ", as one value holds both here");
      return static_cast<uint8_t>(std::min(a, b));
    };
    armorHead_ = static_cast<uint8_t>(points[static_cast<size_t>(MtfArmor::Head)]);
    armorCenter_ = static_cast<uint8_t>(points[static_cast<size_t>(MtfArmor::CenterTorso)]);
    armorCenterRear_ = static_cast<uint8_t>(points[static_cast<size_t>(MtfArmor::CenterTorsoRear)]);
    armorArm_ = pair(MtfArmor::LeftArm, MtfArmor::RightArm, quad_ ? "front leg" : "arm");
    armorSide_ = pair(MtfArmor::LeftTorso, MtfArmor::RightTorso, "torso");
    armorSideRear_ = pair(MtfArmor::LeftTorsoRear, MtfArmor::RightTorsoRear, "rear torso");
    armorLeg_ = pair(MtfArmor::LeftLeg, MtfArmor::RightLeg, quad_ ? "rear leg" : "leg");
    return true;
  }

  // Finds the item of a slot name; false (refused) when there is none.
  bool FindItem(const SlotLine& slot, uint8_t code, const EquipmentItem*& item, double& binTons) {
    // Null together with a true return means that the slot needs no row; ReadSlots then goes on to
    // the next one.
    item = nullptr;
    MtfNameMatch match = names_.Find(techBase_, slot.name);
    if (match.entry == nullptr) {
      // Second try, with the munition words taken off the name. A hit that way counts as special
      // even if the table does not mark the entry so, which leads to the change line below.
      if (const auto standard = WithoutMunitionWords(slot.name)) {
        match = names_.Find(techBase_, *standard);
        match.special = match.entry != nullptr;
      }
    }
    const std::string where = " (" + std::string(kCodeNames[code]) + ")";
    if (match.entry == nullptr) {
      // Looked up just to give a better reason: an item of the other tech base is refused too, but
      // as mixed technology and not as an unknown name.
      const MtfNameMatch other = names_.FindOtherTechBase(techBase_, slot.name);
      if (other.entry != nullptr)
        return Refuse(Quoted(slot.name) + where + " is " +
                      (techBase_ == Clan ? "Inner Sphere" : "Clan") + " equipment on a " +
                      (techBase_ == Clan ? "Clan" : "Inner Sphere") + " design (mixed technology)");
      return Refuse("no item here for the slot " + Quoted(slot.name) + where);
    }
    binTons = match.binTons;
    switch (match.entry->component) {
      case MtfComponent::Item:
        break;
      case MtfComponent::NoItem:
        return Refuse(Quoted(slot.name) + where + " has no item here");
      default:
        return true;  // heat sinks, structure and armour slots follow from the design
    }
    // The name table and the equipment list are separate data, so an id that has a name may still
    // be absent from this tech base's list.
    item = tables_.equipment.ForTechBase(techBase_).Find(match.entry->id);
    if (item == nullptr)
      return Refuse(Quoted(slot.name) + where + " is item " + std::to_string(match.entry->id) +
                    ", which WEAPONS does not list for " +
                    (techBase_ == Clan ? "Clan" : "Inner Sphere") + " designs");
    // The slot is kept, as the standard ammunition of the same entry, and the loss is noted.
    if (match.special)
      Change(Quoted(slot.name) + where + " is a special munition: taken as standard " +
             Cp437ToUtf8(item->shortName) + " ammunition");
    return true;
  }

  bool ReadSlots() {
    // Counts every slot line, skipped ones included, so that a higher number means later in the
    // file.
    int sequence = 0;
    for (int block = 0; block < 8; ++block) {
      const MtfBlock& b = file_.blocks[static_cast<size_t>(block)];
      const uint8_t code = kCodeOfBlock[static_cast<size_t>(block)];
      if (b.droppedSlots > 0)
        Change(std::string(kCodeNames[code]) + ": " + std::to_string(b.droppedSlots) +
               " slot lines beyond the 12th are ignored, as the suite ignores them");
      // The first two blocks are the arms, and the block number serves as the side.
      if (block == 0 || block == 1) ReadActuators(b, block);
      for (const std::string_view text : b.slots) {
        ++sequence;
        const SlotLine slot = ReadSlotLine(text);
        if (slot.name.find('|') != std::string::npos)
          return Refuse("the slot " + Quoted(text) + " holds two items (a superheavy design)");
        if (slot.armored)
          return Refuse("an armoured component (" + Quoted(text) + ") is not held here");
        // Left out before the lookup, since FindItem refuses a name it cannot find.
        if (IsFixedSlot(slot.name)) continue;
        const EquipmentItem* item = nullptr;
        double binTons = 1.0;
        if (!FindItem(slot, code, item, binTons)) return false;
        if (item == nullptr) continue;
        if (slot.turret) Change(Quoted(slot.name) + " is turret-mounted: the turret is dropped");
        // Skipped without a change line on Clan designs; on Inner Sphere ones such an item gets a
        // row.
        if (techBase_ == Clan && item->Kind() == EquipmentKind::Case) continue;
        // Searched anew for every slot, because push_back may move the groups and leave an old
        // pointer dangling. Bulk items of two sizes in one place stay apart, as each size needs
        // its own rows.
        SlotGroup* group = nullptr;
        for (SlotGroup& g : groups_)
          if (g.id == item->id && g.location == code && g.rear == slot.rear &&
              (item->Kind() != EquipmentKind::Bulk || g.size == slot.size))
            group = &g;
        if (group == nullptr) {
          // Slots and bins start at 0 here, and the lines below count this first slot like any
          // later one.
          groups_.push_back({item->id, item, code, slot.rear, 0, 0.0, slot.size, sequence});
          group = &groups_.back();
        }
        ++group->slots;
        // Two full bins and a half bin of one ammunition in one place give 1 + 1 + 0.5 = 2.5 tons,
        // which later make a single row.
        group->bins += binTons;
      }
    }
    return true;
  }

  void ReadActuators(const MtfBlock& block, int side) {
    // On a quad the masks stay 0.
    if (quad_) return;
    // An actuator counts only at its own index, counted from 0; the same name on another line of
    // the block is not taken.
    auto at = [&](size_t i, std::string_view lowered) {
      return i < block.slots.size() && EqualsNoCase(block.slots[i], lowered);
    };
    // The left arm is bit 0 and the right arm bit 1, so a mask of 3 means both.
    const uint8_t bit = static_cast<uint8_t>(1 << side);
    if (at(1, "upper arm actuator")) upper_ |= bit;
    if (at(2, "lower arm actuator")) lower_ |= bit;
    if (at(3, "hand actuator")) hand_ |= bit;
  }

  // Works in two passes. The first turns each group into rows for whole items and sets aside slots
  // that make no whole item; the second joins those leftovers into split rows or rounds them up to
  // one item. Sorting, the row limit and the file's own row order follow, in that order.
  bool MakeRows() {
    struct Remainder {
      // An index into groups_.
      size_t group;
      int slots;
      // Set once the leftover has gone into a row, by itself or as a partner, so that it is not
      // used twice.
      bool used = false;
    };
    std::vector<Remainder> remainders;
    bool tsm = false;
    for (size_t gi = 0; gi < groups_.size(); ++gi) {
      const SlotGroup& g = groups_[gi];
      const EquipmentKind kind = g.item->Kind();
      // Rear mounting adds 8 to the code: the left torso is 2 in front and 10 at the rear.
      const auto code = static_cast<uint8_t>(g.location + (g.rear ? 8 : 0));
      auto add = [&](uint8_t location, double amount) {
        rows_.push_back({g.id, g.item, location, -1, 0, 0, amount, g.first});
      };
      switch (kind) {
        case EquipmentKind::Ammo:
          add(code, g.bins);
          break;
        case EquipmentKind::Masc:
          add(code, g.slots);
          break;
        case EquipmentKind::JumpJet:
          // A jump jet has a row to itself, so a group of 5 slots makes 5 rows.
          for (int i = 0; i < g.slots; ++i) add(code, 0.0);
          break;
        case EquipmentKind::TripleStrengthMyomer:
          // One row stands for the whole body, however many places hold its slots; the flag spans
          // all groups for that reason.
          if (!tsm) add(kLocationWholeBody, 0.0);
          tsm = true;
          break;
        case EquipmentKind::Bulk: {
          // Without a size in the slot name, one ton per slot is assumed. A size of 2.5 fills 3
          // slots, so 6 slots make (6 + 2) / 3 = 2 rows of 2.5 each; the division rounds up, so a
          // part-filled item still gets a row.
          const double size = g.size > 0 ? g.size : g.slots;
          const int perRow = std::max(1, static_cast<int>(std::ceil(size)));
          for (int i = 0; i < (g.slots + perRow - 1) / perRow; ++i) add(code, size);
          break;
        }
        default: {
          // A tonnage-scaled item takes one slot per 15 t, rounded up: 55 t gives 4. The second
          // pass repeats this formula, and the two must agree. The lower bound of 1 keeps an item
          // listed with 0 slots from causing a division by zero.
          const int perRow = kind == EquipmentKind::TonnageScaled
                                 ? static_cast<int>(std::ceil(tonnage_ / 15.0))
                                 : std::max<int>(1, g.item->slots);
          // Seven slots of a 3-slot item give two rows here and a leftover of 1 for the second
          // pass.
          for (int i = 0; i < g.slots / perRow; ++i) add(code, 0.0);
          if (g.slots % perRow != 0) remainders.push_back({gi, g.slots % perRow});
          break;
        }
      }
    }
    // Parts of an item in two places: one split row when they make one whole item.
    for (size_t i = 0; i < remainders.size(); ++i) {
      // No leftovers are added during this pass, so references and the partner pointer into the
      // vector stay valid.
      Remainder& a = remainders[i];
      if (a.used) continue;
      a.used = true;
      const SlotGroup& ga = groups_[a.group];
      const int whole = ga.item->Kind() == EquipmentKind::TonnageScaled
                            ? static_cast<int>(std::ceil(tonnage_ / 15.0))
                            : std::max<int>(1, ga.item->slots);
      Remainder* partner = nullptr;
      // Looks at later leftovers only, as earlier ones are used by now. Both parts must make up
      // exactly one item: 7 and 3 slots of a 10-slot weapon match, 6 and 3 do not.
      for (size_t j = i + 1; j < remainders.size() && partner == nullptr; ++j) {
        Remainder& b = remainders[j];
        const SlotGroup& gb = groups_[b.group];
        if (!b.used && gb.id == ga.id && gb.rear == ga.rear && a.slots + b.slots == whole)
          partner = &b;
      }
      const auto codeOf = [](const SlotGroup& g) {
        return static_cast<uint8_t>(g.location + (g.rear ? 8 : 0));
      };
      const std::string itemName = Quoted(ga.item->name);
      if (partner == nullptr) {
        Change(itemName + ": " + std::to_string(a.slots) + " of its " + std::to_string(whole) +
               " slots stand in the " + std::string(kCodeNames[ga.location]) +
               "; imported as one whole item there");
        rows_.push_back({ga.id, ga.item, codeOf(ga), -1, 0, 0, 0.0, ga.first});
        continue;
      }
      partner->used = true;
      const SlotGroup& gb = groups_[partner->group];
      // The larger part is the home; with equal parts it is the one met first.
      const bool aHome = a.slots >= partner->slots;
      const SlotGroup& home = aHome ? ga : gb;
      const SlotGroup& other = aHome ? gb : ga;
      const int homePart = aHome ? a.slots : partner->slots;
      const int otherPart = whole - homePart;
      // Other kinds, and places that are not an arm with its own side torso, lose the split: the
      // item goes whole into its home.
      if (!IsSplittable(ga.item->Kind()) || !Adjacent(ga.location, gb.location)) {
        Change(itemName + " is split between the " + std::string(kCodeNames[ga.location]) +
               " and the " + std::string(kCodeNames[gb.location]) + ": placed whole in the " +
               std::string(kCodeNames[home.location]) +
               " (only large weapons split between an arm and its side torso here)");
        // The earlier of the two sequence numbers keeps the row where the file first shows the
        // item.
        rows_.push_back(
            {ga.id, ga.item, codeOf(home), -1, 0, 0, 0.0, std::min(ga.first, gb.first)});
        continue;
      }
      rows_.push_back({ga.id, ga.item, codeOf(home), codeOf(other), homePart, otherPart, 0.0,
                       std::min(ga.first, gb.first)});
    }
    // Rows from leftovers were appended last, so they need sorting into file order. The sort must
    // be stable, as rows made from one group share the same number.
    std::stable_sort(rows_.begin(), rows_.end(),
                     [](const RowDraft& a, const RowDraft& b) { return a.order < b.order; });
    // Draft writes one array entry for each row, so the limit has to hold before it runs.
    if (rows_.size() > static_cast<size_t>(kEquipmentRows))
      return Refuse("needs " + std::to_string(rows_.size()) +
                    " equipment rows (each jump jet is one); a design holds 30");
    // When this succeeds, the homes of split rows are settled too, and Build does not try the
    // other choice.
    orderFromFile_ = ApplyRowOrder();
    return true;
  }

  // Puts the rows in the order this program's comment gives, when it names exactly these rows.
  bool ApplyRowOrder() {
    // With a different number of entries the comment cannot describe these rows, and the sorted
    // order stands.
    if (!file_.rowOrder || file_.rowOrder->size() != rows_.size()) return false;
    std::vector<RowDraft> ordered;
    // Lets each row be matched once, so two equal items in one place need two entries.
    std::vector<bool> taken(rows_.size(), false);
    for (const auto& [id, location] : *file_.rowOrder) {
      bool found = false;
      for (size_t i = 0; i < rows_.size() && !found; ++i) {
        RowDraft& row = rows_[i];
        if (taken[i] || row.id != id) continue;
        if (row.location == location) {
          found = true;
        } else if (row.otherLocation == location) {
          // The file's comment names the smaller part's place as home, so both places and their
          // slot counts change sides: home 7 and other 3 become home 3 and other 7.
          std::swap(row.part, row.otherPart);
          row.otherLocation = row.location;
          row.location = static_cast<uint8_t>(location);
          found = true;
        }
        if (found) {
          taken[i] = true;
          ordered.push_back(row);
        }
      }
      // One entry without a row rejects the whole order.
      if (!found) return false;
    }
    rows_ = std::move(ordered);
    return true;
  }

  // Builds the record from the members as they stand, so Build can call it again after changing a
  // row. The casts rely on the range checks of the earlier stages.
  MechRecord Draft() const {
    MechRecord r;
    r.SetName(name_);
    r.strictness = Rigid;
    r.techBase = techBase_;
    r.tonnage = static_cast<uint8_t>(tonnage_);
    r.engineType = static_cast<uint8_t>(engineType_);
    r.structureType = static_cast<uint8_t>(structureType_);
    r.walkMP = static_cast<uint8_t>(walkMP_);
    r.lamGear = lam_ ? 1 : 0;
    r.omniMech = omni_ ? 1 : 0;
    r.heatSinkCount = static_cast<uint8_t>(heatSinkCount_);
    r.heatSinkType = static_cast<uint8_t>(heatSinkType_);
    r.armorHead = armorHead_;
    r.armorCenterTorso = armorCenter_;
    r.armorCenterTorsoRear = armorCenterRear_;
    r.armorSideTorso = armorSide_;
    r.armorSideTorsoRear = armorSideRear_;
    r.armorArm = armorArm_;
    r.armorLeg = armorLeg_;
    r.armorType = static_cast<uint8_t>(armorType_);
    r.bodyType = quad_ ? 1 : 0;
    r.handActuators = hand_;
    r.lowerArmActuators = lower_;
    r.upperArmActuators = upper_;
    // A row keeps its index in the record, which lets Build look up its slots by that index. Just
    // the home of a split row is written; where the other part lands is seen after loading.
    for (size_t i = 0; i < rows_.size(); ++i) {
      r.equipmentId[i] = static_cast<int16_t>(rows_[i].id);
      r.equipmentLocation[i] = rows_[i].location;
      r.SetAmount(static_cast<int>(i), rows_[i].amount);
    }
    return r;
  }

  void Build() {
    MechRecord draft = Draft();
    // Holds the record as loading leaves it and the recalculated totals, with the critical table
    // that the split check reads.
    MechRecordBlock loaded = LoadDesign(draft, tables_);
    // A split row's home is where the file's larger part stands, unless the other choice
    // places the parts as the file does.
    if (!orderFromFile_) {
      // Rows are tried one at a time, and a swap that worked stays in place while later rows are
      // tried.
      for (size_t i = 0; i < rows_.size(); ++i) {
        RowDraft& row = rows_[i];
        if (row.otherLocation < 0) continue;
        // The row is captured by reference, so after the swap below the same test compares with
        // the swapped places and parts.
        auto placedAsFile = [&](const MechRecordBlock& design) {
          const int row_ = static_cast<int>(i);
          return RowSlotsIn(design.totals.criticals, row_, BodyLocationOf(row.location)) ==
                     row.part &&
                 RowSlotsIn(design.totals.criticals, row_,
                            BodyLocationOf(static_cast<uint8_t>(row.otherLocation))) ==
                     row.otherPart;
        };
        if (placedAsFile(loaded)) continue;
        // The swap has to go into rows_ itself, because Draft reads the rows from there; a copy of
        // the old row is kept for going back.
        RowDraft swapped = row;
        swapped.location = static_cast<uint8_t>(row.otherLocation);
        swapped.otherLocation = row.location;
        std::swap(swapped.part, swapped.otherPart);
        const RowDraft kept = row;
        row = swapped;
        MechRecordBlock tried = LoadDesign(Draft(), tables_);
        if (placedAsFile(tried)) {
          // Draft and loaded design must be replaced together, since RecordChanges compares the
          // two below.
          draft = Draft();
          loaded = tried;
        } else {
          row = kept;
          // The remainder by 8 drops the rear offset, as there are just eight names: 10 gives 2,
          // the left torso.
          Change(Quoted(row.item->name) + " is split between the " +
                 std::string(kCodeNames[row.location % 8]) + " and the " +
                 std::string(kCodeNames[row.otherLocation % 8]) +
                 " in the file; it is split by this program's rule here");
        }
      }
    }
    // Compares what was asked for with what loading made of it, so it has to follow the last swap.
    for (std::string& change : RecordChanges(draft, loaded.record, tables_))
      Change(std::move(change));
    const auto& jump = file_.Key(MtfKey::JumpMP);
    if (jump) {
      // The jump jets decide; the key is merely compared with them, and a value that is not a
      // whole number passes without a line.
      const auto jumpMP = WholeNumber(*jump);
      if (jumpMP && *jumpMP != loaded.totals.jumpMP)
        Change("jump mp:" + std::to_string(*jumpMP) + " in the file, but its jump jets give " +
               std::to_string(loaded.totals.jumpMP));
    }
    const auto& era = file_.Key(MtfKey::Era);
    // An era equal to MtfEra's value for the tech base passes silently. Text that is no number
    // gives an empty optional, which is unequal to any number and is therefore reported.
    if (era && WholeNumber(*era) != MtfEra(techBase_))
      Change("the era " + *era + " is dropped (no field here)");
    const auto& level = file_.Key(MtfKey::RulesLevel);
    if (level && WholeNumber(*level) != MtfRulesLevel(loaded))
      Change("the rules level " + *level + " is dropped (no field here)");
    for (const std::string& what : file_.dropped) Change(what + " dropped (no field here)");
    for (int line : file_.strayLines)
      Change("line " + std::to_string(line) +
             " is no key and stands before the first location: ignored");
    // The loaded record is returned, not the draft, so it includes what loading changed.
    result_.record = loaded.record;
  }

  const DataTables& tables_;
  const MtfNames& names_;
  MtfFile file_;
  MtfImport result_;
  bool quad_ = false;
  bool lam_ = false;
  bool omni_ = false;
  TechBase techBase_ = InnerSphere;
  int tonnage_ = 0;
  // 0 is standard fusion, 1 is XL.
  int engineType_ = 0;
  int engineRating_ = 0;
  int walkMP_ = 0;
  // 0 is standard, 1 is Endo-Steel.
  int structureType_ = 0;
  int heatSinkCount_ = 0;
  // 0 is single, 1 is double.
  int heatSinkType_ = 0;
  int armorType_ = 0;
  uint8_t armorHead_ = 0, armorCenter_ = 0, armorCenterRear_ = 0, armorArm_ = 0, armorSide_ = 0,
          armorSideRear_ = 0, armorLeg_ = 0;
  // One bit for each arm, with the left arm in bit 0.
  uint8_t hand_ = 0, lower_ = 0, upper_ = 0;
  std::string name_;
  std::vector<SlotGroup> groups_;
  // In the order of the record's equipment rows once MakeRows is done.
  std::vector<RowDraft> rows_;
  bool orderFromFile_ = false;
};

}  // namespace

// A fresh importer for each call, since its members carry state from stage to stage.
MtfImport ImportMtf(std::string_view text, const DataTables& tables, const MtfNames& names) {
  return Importer(tables, names).Run(text);
}

bool NamesMtfFile(std::string_view fileName) {
  constexpr std::string_view kExtension = ".mtf";
  // The name must be longer than the extension, so ".mtf" by itself is false; this also keeps the
  // pointer below inside the name. The length is passed on because a string_view need not end in a
  // null character.
  return fileName.size() > kExtension.size() &&
         ::strncasecmp(fileName.data() + fileName.size() - kExtension.size(), kExtension.data(),
                       kExtension.size()) == 0;
}

}  // namespace kolvar
