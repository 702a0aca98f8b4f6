#include "model/recalculate.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>

#include "model/construction_checks.h"
#include "model/cost_and_value.h"
#include "model/critical_slots.h"
#include "model/equipment_rows.h"
#include "model/rounding.h"
#include "model/structure_table.h"
#include "model/text_format.h"

namespace kolvar {

namespace {

constexpr double kCockpitTons = 3.0;
// Amounts from a file can hold any Float48; beyond this no design makes sense, and keeping
// them inside it keeps every slot count and cost far from overflow.
constexpr double kAmountLimit = 1.0e6;

bool IsFrontOnly(EquipmentKind kind) {
  switch (kind) {
    case EquipmentKind::Bulk:
    case EquipmentKind::Ammo:
    case EquipmentKind::Masc:
    case EquipmentKind::JumpJet:
    case EquipmentKind::FrontMounted:
    case EquipmentKind::Case:
    case EquipmentKind::TonnageScaled:
      return true;
    default:
      return false;
  }
}

int Clamp(int value, int high) { return std::max(0, std::min(value, high)); }

/// One pass over the design, in the fixed order of its steps.
class Recalculation {
 public:
  Recalculation(MechRecordBlock& design, const DataTables& tables, ReportLines* billingLines)
      : record_(design.record),
        totals_(design.totals),
        tables_(tables),
        list_(&tables.equipment.ForTechBase(design.record.techBase)),
        slots_(design.totals),
        billing_(design.totals, billingLines) {}

  void Run() {
    list_ = &tables_.equipment.ForTechBase(record_.techBase);
    Reset();
    slots_.PlaceFixedComponents();
    billing_.AddHeader();
    totals_.tonsUsed = kCockpitTons;
    ClampOptions();
    SetRatingAndMovement();
    LookUpEngine();
    BillCockpit();
    totals_.tonsUsed += record_.heatSinkCount - 10;
    WeighEngine();
    BillHeatSinks();
    totals_.tonsUsed += totals_.engineWeight;
    WeighGyro();
    WeighStructure();
    if (record_.lamGear != 0) totals_.tonsUsed += record_.tonnage / 10.0;
    ClampBodyArmor();
    BillLegActuators();
    billing_.AddPerTonFactor(8);
    if (IsQuad())
      BuildFrontLegs();
    else
      BuildArms();
    CountStructurePoints();
    totals_.combatValue += (record_.structureType + 1) * totals_.internalStructurePoints;
    totals_.tonsUsed += totals_.structureWeight;
    const int leg = 2 * structure_.leg;
    record_.armorLeg = static_cast<uint8_t>(Clamp(record_.armorLeg, leg));
    totals_.limits.maxArmorLeg = leg;
    WeighArmor();
    PrepareEquipment();
    for (int row = 0; row < kEquipmentRows; ++row) ProcessRow(row);
    PlaceHeatSinks();
    FinishMasc();
    FinishTripleStrengthMyomer();
    BillJumpJets();
    totals_.tonsUsed += totals_.equipmentWeight;
    CheckTotalSlots(record_, totals_);
    FillRemainingTonnage();
    CheckWeight(record_, totals_);
    CheckJumpJetCount(record_, totals_);
    CheckLocationSlots(totals_);
    FinishCombatValue();
    billing_.AddConversionsAndTotal(record_);
    slots_.FlushSpread();
  }

 private:
  bool IsQuad() const { return record_.bodyType != 0; }
  bool IsClan() const { return record_.techBase == Clan; }

  void Reset() {
    DesignTotals& t = totals_;
    t.tonsUsed = 0;
    t.engineRating = 0;
    t.engineWeight = 0;
    t.runMP = t.jumpMP = t.mascRating = 0;
    t.mascTons = 0;
    t.structureWeight = 0;
    t.gyroWeight = 0;
    t.usedSlots.fill(0);
    t.slotCapacity.fill(0);
    t.usesLevelThree = 0;
    t.totalSlots = 0;
    t.armorPoints = 0;
    t.armorWeight = 0;
    t.equipmentWeight = 0;
    t.armorPointsPerTon = PointsPerTon{};
    t.tsmCount = 0;
    t.hasCase.fill(0);
    t.internalStructurePoints = 0;
    t.jumpBoosterAccepted = false;
    t.ruleMessage.clear();
    t.failedRules.clear();
    t.limits = FormLimits{};
    billing_.Reset();
    fillerRow_ = -1;
    // Option bytes are normalised before the body type decides the slot groups.
    if (record_.bodyType > 1) record_.bodyType = 0;
    slots_.Reset(IsQuad());
  }

  // Option clamps. Values no editor writes (a tech base of 7, say) are read as the first choice.
  void ClampOptions() {
    MechRecord& r = record_;
    auto atMost = [](uint8_t& field, int high) {
      if (field > high) field = 0;
    };
    atMost(r.strictness, Munchkin);
    atMost(r.techBase, Clan);
    atMost(r.engineType, 1);
    atMost(r.structureType, 1);
    atMost(r.lamGear, 1);
    atMost(r.omniMech, 1);
    atMost(r.heatSinkType, 1);
    atMost(r.armorType, Glazed);
    atMost(r.turret, 2);
    r.handActuators &= 3;
    r.lowerArmActuators &= 3;
    r.upperArmActuators &= 3;
    list_ = &tables_.equipment.ForTechBase(r.techBase);

    if (r.tonnage < 10) r.tonnage = 10;  // 0 (and any smaller) becomes the smallest design
    if (r.omniMech != 0 && r.techBase == InnerSphere) r.omniMech = 0;
    if (r.omniMech != 0 && r.lamGear != 0) r.lamGear = 0;
    if (r.tonnage > 100) r.tonnage = 100;
    if (r.lamGear != 0 && r.tonnage > 55) r.tonnage = 55;
    totals_.limits.maxTonnage = r.lamGear != 0 ? 55 : 100;
    structure_ = StructureFor(r.tonnage);
  }

  void SetRatingAndMovement() {
    MechRecord& r = record_;
    totals_.engineRating = r.walkMP * r.tonnage;
    if (totals_.engineRating > 400) {
      r.walkMP = static_cast<uint8_t>(400 / r.tonnage);
      totals_.engineRating = r.walkMP * r.tonnage;
    }
    if (totals_.engineRating < 10) {
      r.walkMP = 2;
      totals_.engineRating = r.walkMP * r.tonnage;
    }
    totals_.runMP = RoundUpWhole(r.walkMP * 1.5);
    totals_.jumpMP = 0;
  }

  void LookUpEngine() {
    const EngineEntry* engine = tables_.engines.ForRating(totals_.engineRating);
    engineTableWeight_ = engine ? engine->weight : 0.0;
    totals_.engineName = IsClan() ? "Unknown" : (engine ? engine->name : std::string());
    if (record_.heatSinkCount < 10) record_.heatSinkCount = 10;
  }

  void BillCockpit() {
    billing_.AddCostLine(200000, "Cockpit");
    billing_.AddCostLine(50000, "Life Support");
    billing_.AddCostLine(int64_t{record_.tonnage} * 2000, "Sensors");
  }

  void WeighEngine() {
    const int rating = totals_.engineRating;
    const int tonnage = record_.tonnage;
    const std::string ratingText = " (" + std::to_string(rating) + " Rating)";
    if (record_.engineType != 0) {
      totals_.engineWeight = engineTableWeight_ / 2.0;
      if (record_.strictness == Rigid) totals_.engineWeight = RoundUpHalfTon(totals_.engineWeight);
      billing_.AddCostLine(RoundCost(rating * 20000.0 * tonnage / 75.0), "XL Engine", ratingText);
      const int slots = IsClan() ? 2 : 3;
      slots_.PlaceInLocation(LeftTorso, slots, "XL Engine");
      slots_.PlaceInLocation(RightTorso, slots, "XL Engine");
      billing_.AddPerTonFactor(6);
    } else {
      totals_.engineWeight = engineTableWeight_;
      billing_.AddCostLine(RoundCost(rating * 5000.0 * tonnage / 75.0), "Standard Engine",
                           ratingText);
      billing_.AddPerTonFactor(3);
    }
  }

  void BillHeatSinks() {
    const int count = record_.heatSinkCount;
    if (record_.heatSinkType != 0) {
      billing_.AddCostLine(int64_t{count} * 6000, "Double Heat Sinks");
      billing_.AddPerTonFactor(2 * count);
    } else {
      if (count > 10) billing_.AddCostLine(int64_t{count - 10} * 2000, "Single Heat Sinks");
      billing_.AddPerTonFactor(count);
    }
    billing_.AddPerTonFactor(6);
  }

  void WeighGyro() {
    totals_.gyroWeight = (totals_.engineRating + 99) / 100;
    totals_.tonsUsed += totals_.gyroWeight;
    billing_.AddCostLine(int64_t{totals_.gyroWeight} * 300000, "Gyro");
  }

  void WeighStructure() {
    const int tonnage = record_.tonnage;
    totals_.structureWeight = tonnage / 10.0;
    if (record_.structureType != 0) {
      totals_.structureWeight /= 2.0;
      if (record_.strictness == Rigid)
        totals_.structureWeight = RoundUpHalfTon(totals_.structureWeight);
      billing_.AddCostLine(int64_t{tonnage} * 1600, "Endo-Steel Internal Structure");
      slots_.QueueSpread(IsClan() ? 7 : 14, "Endo-Steel");
    } else {
      billing_.AddCostLine(int64_t{tonnage} * 400, "Standard Internal Structure");
    }
  }

  // Head, centre torso and side torsos; the maxima of a front/rear pair leave room for the
  // other side's new value.
  void ClampBodyArmor() {
    MechRecord& r = record_;
    FormLimits& limits = totals_.limits;
    limits.maxWalkMP = std::min(400 / r.tonnage, 30);
    r.armorHead = static_cast<uint8_t>(Clamp(r.armorHead, 9));
    limits.maxArmorHead = 9;
    auto clampPair = [](uint8_t& front, uint8_t& rear, int points, int& maxFront, int& maxRear) {
      front = static_cast<uint8_t>(Clamp(front, 2 * points - rear));
      rear = static_cast<uint8_t>(Clamp(rear, 2 * points - front));
      maxFront = 2 * points - rear;
      maxRear = 2 * points - front;
    };
    clampPair(r.armorCenterTorso, r.armorCenterTorsoRear, structure_.centerTorso,
              limits.maxArmorCenterTorso, limits.maxArmorCenterTorsoRear);
    clampPair(r.armorSideTorso, r.armorSideTorsoRear, structure_.sideTorso,
              limits.maxArmorSideTorso, limits.maxArmorSideTorsoRear);
  }

  void BillLegActuators() {
    const int64_t t = record_.tonnage;
    billing_.AddCostLine(t * 300, "Upper Leg Actuators (2)");
    billing_.AddCostLine(t * 160, "Lower Leg Actuators (2)");
    billing_.AddCostLine(t * 240, "Foot Actuators (2)");
  }

  void BuildArms() {
    MechRecord& r = record_;
    slots_.PlaceInGroup(7, "Shoulder");
    slots_.PlaceInGroup(9, "Shoulder");
    const int arm = 2 * structure_.arm;
    r.armorArm = static_cast<uint8_t>(Clamp(r.armorArm, arm));
    totals_.limits.maxArmorArm = arm;
    // A lower arm actuator needs an upper one, a hand needs both.
    r.lowerArmActuators &= r.upperArmActuators;
    r.handActuators &= r.upperArmActuators;
    PlaceActuators(r.upperArmActuators, "Upper Arm Actuator");
    r.handActuators &= r.lowerArmActuators;
    PlaceActuators(r.lowerArmActuators, "Lower Arm Actuator");
    PlaceActuators(r.handActuators, "Hand Actuator");

    const int64_t t = r.tonnage;
    BillActuators(r.upperArmActuators, t * 100, "Upper Arm Actuator");
    BillActuators(r.lowerArmActuators, t * 50, "Lower Arm Actuator");
    BillActuators(r.handActuators, t * 80, "Hand Actuator");
    const int present = std::popcount(static_cast<unsigned>(r.upperArmActuators)) +
                        std::popcount(static_cast<unsigned>(r.lowerArmActuators)) +
                        std::popcount(static_cast<unsigned>(r.handActuators));
    billing_.AddPerTonFactor(2 + present);
  }

  void PlaceActuators(uint8_t mask, std::string_view text) {
    if (mask & 1) slots_.PlaceInLocation(LeftArm, 1, text);
    if (mask & 2) slots_.PlaceInLocation(RightArm, 1, text);
  }

  void BillActuators(uint8_t mask, int64_t amount, std::string_view text) {
    if (mask & 1) billing_.AddCostLine(amount, "Left ", text);
    if (mask & 2) billing_.AddCostLine(amount, "Right ", text);
  }

  void BuildFrontLegs() {
    MechRecord& r = record_;
    const int leg = 2 * structure_.leg;
    r.armorArm = static_cast<uint8_t>(Clamp(r.armorArm, leg));
    totals_.limits.maxArmorArm = leg;
    if (r.turret != 0) {
      slots_.PlaceInLocation(CenterTorso, 2, "Turret");
      totals_.structureWeight *= 1.5;
      totals_.usesLevelThree = 1;
    }
    BillLegActuators();  // the front legs bill their actuators like the rear ones
    billing_.AddPerTonFactor(8);
    static constexpr std::array<std::string_view, 4> kLeg = {"Hip", "Upper Leg Actuator",
                                                             "Lower Leg Actuator", "Foot Actuator"};
    for (const int group : {9, 7})
      for (int s = 0; s < 4; ++s) slots_.SetSlot(group, s + 1, kLeg[s]);
  }

  void CountStructurePoints() {
    const StructurePoints& s = structure_;
    totals_.internalStructurePoints =
        IsQuad() ? kHeadStructure + s.centerTorso + 2 * (s.sideTorso + 2 * s.leg)
                 : kHeadStructure + s.centerTorso + 2 * (s.sideTorso + s.arm + s.leg);
  }

  // Armour points, type, weight, slots, bill and value.
  void WeighArmor() {
    MechRecord& r = record_;
    DesignTotals& t = totals_;
    t.armorPoints = r.armorHead + r.armorCenterTorso + r.armorCenterTorsoRear +
                    2 * (r.armorSideTorso + r.armorSideTorsoRear + r.armorArm + r.armorLeg);
    if (IsClan() && r.armorType > FerroFibrous) r.armorType = FerroFibrous;
    t.limits.maxArmorType = IsClan() ? 1 : 3;
    t.armorPointsPerTon.hundredths = r.armorType == FerroFibrous ? (IsClan() ? 1920 : 1792) : 1600;
    switch (r.armorType) {
      case FerroFibrous:
        slots_.QueueSpread(IsClan() ? 7 : 14, "Ferro-Fibrous");
        break;
      case Blazer:
        slots_.QueueSpread(16, "Blazer Armor");
        break;
      case Glazed:
        slots_.QueueSpread(17, "Glazed Armor");
        break;
      default:
        break;
    }
    const int quarters =
        ArmorQuarterTons(t.armorPoints, t.armorPointsPerTon.hundredths, r.strictness == Munchkin);
    t.armorWeight = quarters / 4.0;
    t.tonsUsed += t.armorWeight;
    // Points the armour tonnage holds, Round(weight * points per ton), in exact arithmetic.
    const int64_t held = (int64_t{quarters} * t.armorPointsPerTon.hundredths + 200) / 400;
    switch (r.armorType) {
      case StandardArmor:
        billing_.AddCostLine(RoundCost(t.armorWeight * 10000), "Standard Armor");
        t.combatValue += static_cast<int32_t>(held);
        break;
      case FerroFibrous:
        billing_.AddCostLine(RoundCost(t.armorWeight * 20000), "Ferro-Fibrous Armor");
        t.combatValue += static_cast<int32_t>(held);
        break;
      default:  // Blazer and Glazed armour carry no cost line and count double
        t.usesLevelThree = 1;
        t.combatValue += static_cast<int32_t>(2 * held);
        break;
    }
  }

  // The smallest multiple of the step (half a ton, a quarter with "Munchkin") whose points,
  // rounded up, reach the armour points; returned in quarter tons.
  static int ArmorQuarterTons(int points, int hundredths, bool quarterSteps) {
    const int64_t target = quarterSteps ? 2 * int64_t{points} : points;
    if (target <= 0) return 0;
    // Half-ton steps k hold k * hundredths / 200 points; rounded up they reach target exactly
    // when k * hundredths > 200 * (target - 1).
    const int64_t halfTons = 200 * (target - 1) / hundredths + 1;
    return static_cast<int>(quarterSteps ? halfTons : 2 * halfTons);
  }

  void PrepareEquipment() {
    DesignTotals& t = totals_;
    t.equipmentWeight = 0;
    t.slotCapacity[Head] = 1;
    t.slotCapacity[CenterTorso] = 2;
    t.slotCapacity[LeftTorso] = t.slotCapacity[RightTorso] = 12;
    t.slotCapacity[LeftArm] = t.slotCapacity[RightArm] = IsQuad() ? 2 : 11;
    t.slotCapacity[LeftLeg] = t.slotCapacity[RightLeg] = 2;
    t.mascTons = 0;
    ammo_ = AmmoLabel("Unknown");
  }

  // Moves the row's location to the codes its kind allows and says what the field offers.
  void FixLocation(int row, EquipmentKind kind) {
    uint8_t& code = record_.equipmentLocation[row];
    LocationChoice& choice = totals_.locationChoice[row];
    switch (kind) {
      case EquipmentKind::JumpBoosterLight:
      case EquipmentKind::JumpBoosterHeavy:
      case EquipmentKind::HeadAndCenter:
        code = kLocationNone;
        choice = LocationChoice::Unchanged;
        return;
      case EquipmentKind::TripleStrengthMyomer:
        code = kLocationWholeBody;
        choice = LocationChoice::Unchanged;
        return;
      case EquipmentKind::Filler:
        choice = LocationChoice::Unchanged;
        return;
      default:
        break;
    }
    if (code > 15) code = 0;
    if (IsFrontOnly(kind)) {
      if (code >= 8) code -= 8;
      choice = LocationChoice::FrontOnly;
    } else {
      choice = LocationChoice::FrontAndRear;
    }
  }

  void ProcessRow(int row) {
    MechRecord& r = record_;
    totals_.locationChoice[row] = LocationChoice::Unchanged;
    const int id = r.equipmentId[row];
    if (id <= 0) return;
    const EquipmentItem* item = list_->Find(id);
    if (item == nullptr) {
      r.equipmentId[row] = 0;
      return;
    }
    EquipmentKind kind = item->Kind();
    if (kind == EquipmentKind::Separator) kind = EquipmentKind::General;
    if (item->levelThree) totals_.usesLevelThree = 1;
    ammo_.Follow(*item);
    FixLocation(row, kind);
    const uint8_t code = r.equipmentLocation[row];
    const int location = code < 16 ? BodyLocationOf(code) : 0;
    const double amount = std::clamp(r.Amount(row), -kAmountLimit, kAmountLimit);
    const int tonnage = r.tonnage;
    const int scaled = RoundUpWhole(tonnage / 15.0);

    // Slots and the rules of the row.
    switch (kind) {
      case EquipmentKind::Bulk:
      case EquipmentKind::Masc:
        slots_.PlaceInLocation(location, RoundUpWhole(amount), item->name);
        break;
      case EquipmentKind::Ammo: {
        slots_.PlaceInLocation(location, RoundUpWhole(amount),
                               AmmoSlotText(item->name, ammo_.Shots(amount)));
        if (IsClan()) totals_.hasCase[location] = 1;
        break;
      }
      case EquipmentKind::JumpJet:
        slots_.PlaceInLocation(location, 1, item->name);
        CheckJumpJet(r, totals_, code);
        break;
      case EquipmentKind::JumpBoosterLight:
      case EquipmentKind::JumpBoosterHeavy: {
        const int n = kind == EquipmentKind::JumpBoosterHeavy ? 2 : 1;
        slots_.PlaceInLocation(LeftLeg, n, item->name);
        slots_.PlaceInLocation(RightLeg, n, item->name);
        CheckJumpBooster(r, totals_, kind);
        break;
      }
      case EquipmentKind::Splittable:
      case EquipmentKind::SplittableDualDamage:
      case EquipmentKind::SplittableBigGun: {
        const SlotPlacer::Split split = slots_.PlaceSplittable(location, item->slots, item->name);
        if (kind == EquipmentKind::SplittableBigGun && split.spilled)
          CheckSplittableBigGun(r, totals_, location, split.adjacent);
        break;
      }
      case EquipmentKind::TonnageScaled:
        slots_.PlaceInLocation(location, scaled, item->name);
        break;
      case EquipmentKind::HeadAndCenter:
        slots_.PlaceInLocation(Head, 1, item->name);
        slots_.PlaceInLocation(CenterTorso, 1, item->name);
        break;
      case EquipmentKind::TripleStrengthMyomer:
        totals_.tsmCount += 1;
        break;
      case EquipmentKind::Filler:
        break;
      case EquipmentKind::Case:
        slots_.PlaceInLocation(location, item->slots, item->name);
        totals_.hasCase[location] = 1;
        CheckCase(r, totals_, location);
        break;
      case EquipmentKind::BigGun:
        slots_.PlaceInLocation(location, item->slots, item->name);
        CheckBigGun(r, totals_, location);
        break;
      default:  // General, FrontMounted
        slots_.PlaceInLocation(location, item->slots, item->name);
        break;
    }

    // Weight.
    switch (kind) {
      case EquipmentKind::Bulk:
      case EquipmentKind::Ammo:
      case EquipmentKind::Masc:
        totals_.equipmentWeight += amount;
        if (kind == EquipmentKind::Masc) totals_.mascTons += amount;
        break;
      case EquipmentKind::JumpJet:
        totals_.equipmentWeight += JumpJetWeight(tonnage);
        break;
      case EquipmentKind::JumpBoosterLight:
        totals_.equipmentWeight += tonnage / 5.0;
        break;
      case EquipmentKind::JumpBoosterHeavy:
        totals_.equipmentWeight += 3.0 * tonnage / 10.0;
        break;
      case EquipmentKind::TonnageScaled:
        totals_.equipmentWeight += scaled;
        break;
      case EquipmentKind::TripleStrengthMyomer:
        break;
      case EquipmentKind::Filler:
        r.SetAmount(row, 0.0);
        fillerRow_ = row;  // a later Filler row takes over the remainder
        break;
      default:
        totals_.equipmentWeight += item->weight;
        break;
    }

    // Cost and combat value.
    switch (kind) {
      case EquipmentKind::JumpJet:
        billing_.AddPerTonFactor(1);
        return;
      case EquipmentKind::Masc:
      case EquipmentKind::TripleStrengthMyomer:
      case EquipmentKind::Filler:
        return;
      case EquipmentKind::Bulk:
      case EquipmentKind::Ammo:
        billing_.AddCostLine(RoundCost(item->cost * amount), FormatFixed(amount, 2), "t of ",
                             item->name);
        break;
      case EquipmentKind::TonnageScaled:
        billing_.AddCostLine(int64_t{scaled} * item->cost, item->name);
        break;
      default:
        billing_.AddCostLine(item->cost, item->name);
        break;
    }
    billing_.AddCombatValue(item->combatValue);
  }

  // The slot text of an ammunition row: "<label> <name> (<shots>)", cut to a slot's width.
  std::string_view AmmoSlotText(std::string_view name, int32_t shots) {
    char* p = ammoText_.data();
    char* const end = p + ammoText_.size();
    auto put = [&](std::string_view piece) {
      const size_t n = std::min(piece.size(), static_cast<size_t>(end - p));
      p = std::copy_n(piece.data(), n, p);
    };
    put(ammo_.Text());
    put(" ");
    put(name);
    put(" (");
    char digits[16];
    const auto [last, ec] = std::to_chars(digits, digits + sizeof digits, shots);
    put(std::string_view(digits, static_cast<size_t>(last - digits)));
    put(")");
    return std::string_view(ammoText_.data(), static_cast<size_t>(p - ammoText_.data()));
  }

  // Heat sinks beyond those the engine holds take slots: doubles in blocks, singles spread.
  void PlaceHeatSinks() {
    const int extra = record_.heatSinkCount - totals_.engineRating / 25;
    if (extra <= 0) return;
    if (record_.heatSinkType != 0) {
      const int size = IsClan() ? 2 : 3;
      const bool placed = slots_.PlaceBlocks(extra, size, "Double Heat Sink");
      totals_.totalSlots += extra * size;
      if (!placed) FailRule(totals_, "Insufficient contiguous criticals for heatsinks");
    } else {
      slots_.QueueSpread(extra, "Heat Sink");
    }
  }

  void FinishMasc() {
    CheckMasc(record_, totals_);
    if (totals_.mascTons > 0) {
      billing_.AddCostLine(TruncToInt(totals_.engineRating * totals_.mascTons * 1000.0), "MASC");
      billing_.AddPerTonFactor(1);
    }
  }

  void FinishTripleStrengthMyomer() {
    CheckTripleStrengthMyomer(record_, totals_);
    const int64_t t = record_.tonnage;
    if (totals_.tsmCount > 0) {
      slots_.QueueSpread(6, "Triple Strength Myomer");
      billing_.AddCostLine(t * 16000, "Triple Strength Myomer");
      billing_.AddPerTonFactor(3);
    } else {
      billing_.AddCostLine(t * 2000, "Standard Musculature");
    }
  }

  void BillJumpJets() {
    const int jump = totals_.jumpMP;
    if (jump > 0 && !totals_.jumpBoosterAccepted)
      billing_.AddCostLine(int64_t{200} * record_.tonnage * jump * jump, "Jump Jets");
  }

  void FillRemainingTonnage() {
    const double tonnage = record_.tonnage;
    if (fillerRow_ < 0 || !(totals_.tonsUsed < tonnage)) return;
    const double rest = tonnage - totals_.tonsUsed;
    record_.SetAmount(fillerRow_, rest);
    totals_.equipmentWeight += rest;
    totals_.tonsUsed = tonnage;
  }

  void FinishCombatValue() {
    int64_t value =
        int64_t{totals_.combatValue} + int64_t{record_.tonnage} * billing_.PerTonFactor();
    if (record_.lamGear != 0) value = static_cast<int64_t>(static_cast<double>(value) * 1.75);
    totals_.combatValue = static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
  }

  MechRecord& record_;
  DesignTotals& totals_;
  const DataTables& tables_;
  const EquipmentList* list_;
  SlotPlacer slots_;
  Billing billing_;
  StructurePoints structure_{};
  double engineTableWeight_ = 0;
  int fillerRow_ = -1;
  AmmoLabel ammo_{"Unknown"};
  std::array<char, 64> ammoText_{};
};

}  // namespace

void Recalculate(MechRecordBlock& design, const DataTables& tables) {
  Recalculation(design, tables, nullptr).Run();
}

ReportLines BillingLines(const MechRecordBlock& design, const DataTables& tables) {
  // The recalculation of a recalculated record changes nothing, so a second pass over a copy
  // writes the lines of the pass that filled design.totals.
  MechRecordBlock copy = design;
  ReportLines lines;
  Recalculation(copy, tables, &lines).Run();
  return lines;
}

}  // namespace kolvar
