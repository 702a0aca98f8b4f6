#include "model/recalculate.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <initializer_list>

#include "base/text_format.h"
#include "model/construction_checks.h"
#include "model/cost_and_value.h"
#include "model/critical_slots.h"
#include "model/equipment_rows.h"
#include "model/rounding.h"
#include "model/structure_table.h"

namespace kolvar {

namespace {

constexpr double kCockpitTons = 3.0;
// Critical slots the whole body may use.
constexpr int kQuadSlotLimit = 35;
constexpr int kBipedSlotLimit = 53;
// Amounts from a file can hold any Float48; beyond this no design makes sense, and keeping
// them inside it keeps every slot count and cost far from overflow.
constexpr double kAmountLimit = 1.0e6;

// Sets of kinds as bit masks over the kind codes (0..17; a separator counts as General).
constexpr uint32_t KindSet(std::initializer_list<EquipmentKind> kinds) {
  // Each kind sets the bit of its own code, so the codes 1 and 3 give 2 + 8 = 10. In() shifts that
  // bit down to test it; codes up to 31 fit.
  uint32_t set = 0;
  for (const EquipmentKind kind : kinds) set |= uint32_t{1} << static_cast<int>(kind);
  return set;
}
constexpr bool In(uint32_t set, EquipmentKind kind) {
  return (set >> static_cast<int>(kind) & 1) != 0;
}
// These are sold, weighed and slotted by the ton: they read the row's amount.
constexpr uint32_t kByTheTon =
    KindSet({EquipmentKind::Bulk, EquipmentKind::Ammo, EquipmentKind::Masc});

// Where a row of each kind may be mounted.
enum class LocationRule : uint8_t {
  FrontOnly,     // codes 0..7: a code above 15 becomes 0, a rear code the front one
  FrontAndRear,  // codes 0..15: a code above 15 becomes 0
  None,          // always "   "
  WholeBody,     // always "***"
  Kept,          // as the row says
};
// Indexed by a row's kind, which is never a separator (EquipmentItem::rowKind).
constexpr int kRowKinds = static_cast<int>(EquipmentKind::Filler) + 1;
constexpr std::array<LocationRule, kRowKinds> kLocationRuleOf = [] {
  std::array<LocationRule, kRowKinds> rules{};
  // Everything starts as FrontAndRear, so a kind not named in the assignments below gets that
  // rule. The table ends at Filler, which therefore has to stay the highest code a row can have.
  rules.fill(LocationRule::FrontAndRear);  // General, Splittable, the big guns
  for (const EquipmentKind kind :
       {EquipmentKind::Bulk, EquipmentKind::Ammo, EquipmentKind::Masc, EquipmentKind::JumpJet,
        EquipmentKind::FrontMounted, EquipmentKind::Case, EquipmentKind::TonnageScaled})
    rules[static_cast<int>(kind)] = LocationRule::FrontOnly;
  for (const EquipmentKind kind : {EquipmentKind::JumpBoosterLight, EquipmentKind::JumpBoosterHeavy,
                                   EquipmentKind::HeadAndCenter})
    rules[static_cast<int>(kind)] = LocationRule::None;
  rules[static_cast<int>(EquipmentKind::TripleStrengthMyomer)] = LocationRule::WholeBody;
  rules[static_cast<int>(EquipmentKind::Filler)] = LocationRule::Kept;
  return rules;
}();

// The body location 1..8 of each location code 0..15; 0 for "   " and "***".
constexpr std::array<uint8_t, 256> kBodyLocationOfCode = [] {
  std::array<uint8_t, 256> locations{};
  // Codes 1 (CT) and 9 (CTR) both give location 2. The table covers every byte value because a
  // Filler row keeps its code as stored, and that may lie beyond 17.
  for (int code = 0; code < 16; ++code)
    locations[code] = static_cast<uint8_t>(BodyLocationOf(static_cast<uint8_t>(code)));
  return locations;
}();

// The lower bound is applied last, so a negative `high` gives 0: Clamp(5, -3) is 0. clampPair
// relies on this when one side already exceeds the shared maximum.
int Clamp(int value, int high) { return std::max(0, std::min(value, high)); }

using SlotCode = CriticalTable::SlotCode;
constexpr SlotCode Code(SlotKind kind) { return SlotPlacer::Code(kind); }

/// One pass over the design, in the fixed order of its steps.
class Recalculation {
 public:
  // The equipment list is picked here from the tech base as stored; ClampOptions picks it again
  // once that byte is normalised.
  Recalculation(MechRecordBlock& design, const DataTables& tables, ReportLines* billingLines)
      : record_(design.record),
        totals_(design.totals),
        tables_(tables),
        list_(&tables.equipment.ForTechBase(design.record.techBase)),
        slots_(design.totals),
        billing_(design.totals, billingLines) {}

  void Run() {
    Reset();
    slots_.PlaceFixedComponents();
    billing_.AddHeader();
    totals_.cockpitWeight = kCockpitTons;
    totals_.tonsUsed = totals_.cockpitWeight;
    ClampOptions();
    SetRatingAndMovement();
    LookUpEngine();
    BillCockpit();
    totals_.heatSinkWeight = record_.heatSinkCount - 10;
    totals_.tonsUsed += totals_.heatSinkWeight;
    WeighEngine();
    BillHeatSinks();
    totals_.tonsUsed += totals_.engineWeight;
    WeighGyro();
    WeighStructure();
    totals_.lamGearWeight = record_.lamGear != 0 ? record_.tonnage / 10.0 : 0.0;
    totals_.tonsUsed += totals_.lamGearWeight;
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
    const EquipmentList::Finder items = list_->GetFinder();
    for (int row = 0; row < kEquipmentRows; ++row) ProcessRow(row, items);
    PlaceHeatSinks();
    FinishMasc();
    FinishTripleStrengthMyomer();
    BillJumpJets();
    BalanceHeat();
    totals_.tonsUsed += totals_.equipmentWeight;
    CheckTotalSlots(totals_);
    FillRemainingTonnage();
    CheckWeight(record_, totals_);
    CheckJumpJetCount(record_, totals_);
    CheckLocationSlots(totals_);
    FinishCombatValue();
    billing_.AddConversionsAndTotal(record_);
    slots_.FlushSpread();
    if (!totals_.failedRules.empty()) totals_.ruleMessage = RuleMessage(totals_.failedRules.back());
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
    // Every run sets the cockpit, heat sink and LAM gear weights, the armour factor and the
    // slot limit outright: they need no reset.
    t.heat.weapons = 0;  // the rest is set once the rows are counted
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
    // Actuator fields are two-bit masks, bit 0 for the left arm and bit 1 for the right; higher
    // bits are dropped, so 7 becomes 3.
    r.handActuators &= 3;
    r.lowerArmActuators &= 3;
    r.upperArmActuators &= 3;
    list_ = &tables_.equipment.ForTechBase(r.techBase);

    if (r.tonnage < 10) r.tonnage = 10;  // 0 (and any smaller) becomes the smallest design
    // The order decides who wins when both flags are set: an Inner Sphere record loses omniMech
    // first and so keeps lamGear, while a Clan record keeps omniMech and loses lamGear.
    if (r.omniMech != 0 && r.techBase == InnerSphere) r.omniMech = 0;
    if (r.omniMech != 0 && r.lamGear != 0) r.lamGear = 0;
    if (r.tonnage > 100) r.tonnage = 100;
    if (r.lamGear != 0 && r.tonnage > 55) r.tonnage = 55;
    totals_.limits.maxTonnage = r.lamGear != 0 ? 55 : 100;
    // Looked up only after the last change to the tonnage, since the armour limits and the
    // structure points are all derived from it.
    structure_ = StructureFor(r.tonnage);
  }

  void SetRatingAndMovement() {
    MechRecord& r = record_;
    totals_.engineRating = r.walkMP * r.tonnage;
    // The rating is held to 400 by lowering the walk: 75 tons at walk 6 would be 450, so walk
    // becomes 400 / 75 = 5 and the rating 375.
    if (totals_.engineRating > 400) {
      r.walkMP = static_cast<uint8_t>(400 / r.tonnage);
      totals_.engineRating = r.walkMP * r.tonnage;
    }
    // With at least 10 tons, a rating below 10 occurs only at walk 0, which becomes 2 rather than
    // 1.
    if (totals_.engineRating < 10) {
      r.walkMP = 2;
      totals_.engineRating = r.walkMP * r.tonnage;
    }
    // Walk 5 gives 7.5, rounded up to 8.
    totals_.runMP = RoundUpWhole(r.walkMP * 1.5);
    totals_.jumpMP = 0;
  }

  void LookUpEngine() {
    // When no engine is found for the rating, the weight is 0 and the name empty. A Clan design
    // shows "Unknown" in either case but still takes its weight from the table.
    const EngineEntry* engine = tables_.engines.ForRating(totals_.engineRating);
    engineTableWeight_ = engine ? engine->weight : 0.0;
    totals_.engineName = IsClan() ? std::string_view("Unknown")
                         : engine ? std::string_view(engine->name)
                                  : std::string_view();
    // Has to happen before Run weighs the sinks as count - 10 and before BillHeatSinks charges for
    // them.
    if (record_.heatSinkCount < 10) record_.heatSinkCount = 10;
  }

  void BillCockpit() {
    // The sensors are the only part that depends on the tonnage: at 50 tons the three lines come
    // to 200,000 + 50,000 + 100,000 = 350,000.
    billing_.AddCostLine(200000, "Cockpit");
    billing_.AddCostLine(50000, "Life Support");
    billing_.AddCostLine(int64_t{record_.tonnage} * 2000, "Sensors");
  }

  void WeighEngine() {
    const int rating = totals_.engineRating;
    const int tonnage = record_.tonnage;
    if (record_.engineType != 0) {
      // An XL engine weighs half the table value, and with Rigid the half is rounded up to half
      // tons: 8.5 gives 4.25, then 4.5. Run adds the result to tonsUsed.
      totals_.engineWeight = engineTableWeight_ / 2.0;
      if (record_.strictness == Rigid) totals_.engineWeight = RoundUpHalfTon(totals_.engineWeight);
      // Rating 300 at 50 tons costs 300 * 20000 * 50 / 75 = 4,000,000, four times the standard
      // engine. Computing in doubles leaves rounding to the one call to RoundCost.
      billing_.AddEngineLine(RoundCost(rating * 20000.0 * tonnage / 75.0), "XL Engine", rating);
      const int slots = IsClan() ? 2 : 3;
      // The XL engine takes its extra slots in both side torsos, before any equipment row can
      // claim them.
      slots_.PlaceInLocation(LeftTorso, slots, Code(SlotKind::XlEngine));
      slots_.PlaceInLocation(RightTorso, slots, Code(SlotKind::XlEngine));
      billing_.AddPerTonFactor(6);
    } else {
      totals_.engineWeight = engineTableWeight_;
      billing_.AddEngineLine(RoundCost(rating * 5000.0 * tonnage / 75.0), "Standard Engine",
                             rating);
      billing_.AddPerTonFactor(3);
    }
  }

  void BillHeatSinks() {
    const int count = record_.heatSinkCount;
    // Doubles are billed from the first one, singles only beyond ten: 12 doubles cost 72,000 and
    // add 24 to the per-ton factor, 12 singles cost 4,000 and add 12.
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
    // Adding 99 before the integer division rounds up: rating 300 gives 3 tons, 301 gives 4.
    totals_.gyroWeight = (totals_.engineRating + 99) / 100;
    totals_.tonsUsed += totals_.gyroWeight;
    billing_.AddCostLine(int64_t{totals_.gyroWeight} * 300000, "Gyro");
  }

  void WeighStructure() {
    const int tonnage = record_.tonnage;
    // A tenth of the tonnage, halved for Endo-Steel: 55 tons give 5.5, then 2.75, which Rigid
    // rounds up to 3. The weight is not added to tonsUsed here, because a turret may still change
    // it.
    totals_.structureWeight = tonnage / 10.0;
    if (record_.structureType != 0) {
      totals_.structureWeight /= 2.0;
      if (record_.strictness == Rigid)
        totals_.structureWeight = RoundUpHalfTon(totals_.structureWeight);
      billing_.AddCostLine(int64_t{tonnage} * 1600, "Endo-Steel Internal Structure");
      slots_.QueueSpread(IsClan() ? 7 : 14, Code(SlotKind::EndoSteel));
    } else {
      billing_.AddCostLine(int64_t{tonnage} * 400, "Standard Internal Structure");
    }
  }

  // Head, centre torso and side torsos; the maxima of a front/rear pair leave room for the
  // other side's new value.
  void ClampBodyArmor() {
    MechRecord& r = record_;
    FormLimits& limits = totals_.limits;
    // The walk that keeps the rating within 400, but at most 30: 75 tons give 5, while 10 tons
    // would give 40 and are held to 30.
    limits.maxWalkMP = std::min(400 / r.tonnage, 30);
    r.armorHead = static_cast<uint8_t>(Clamp(r.armorHead, 9));
    limits.maxArmorHead = 9;
    auto clampPair = [](uint8_t& front, uint8_t& rear, int points, int& maxFront, int& maxRear) {
      // Front and rear share twice the structure points, and the front yields first. With 10
      // points, front 18 and rear 6 become 14 and 6; a rear of 25 forces the front to 0 and is
      // then cut to 20. The maxima are computed after both clamps, so they match the stored
      // values.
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
    slots_.PlaceInGroup(7, Code(SlotKind::Shoulder));
    slots_.PlaceInGroup(9, Code(SlotKind::Shoulder));
    const int arm = 2 * structure_.arm;
    r.armorArm = static_cast<uint8_t>(Clamp(r.armorArm, arm));
    totals_.limits.maxArmorArm = arm;
    // A lower arm actuator needs an upper one, a hand needs both.
    r.lowerArmActuators &= r.upperArmActuators;
    // The hand masks are cut in two stages, here by the upper arms and below by the lower arms.
    // With upper 3, lower 1 and hands 3, the hands remain 3 here and end as 1, the left hand only.
    // Each mask has to be final before PlaceActuators uses it.
    r.handActuators &= r.upperArmActuators;
    PlaceActuators(r.upperArmActuators, SlotKind::UpperArmActuator);
    r.handActuators &= r.lowerArmActuators;
    PlaceActuators(r.lowerArmActuators, SlotKind::LowerArmActuator);
    PlaceActuators(r.handActuators, SlotKind::HandActuator);

    const int64_t t = r.tonnage;
    BillActuators(r.upperArmActuators, t * 100, "Upper Arm Actuator");
    BillActuators(r.lowerArmActuators, t * 50, "Lower Arm Actuator");
    BillActuators(r.handActuators, t * 80, "Hand Actuator");
    // Counts the set bits of a two-bit mask, so 3 gives 2. With all six actuators the factor comes
    // to 2 + 6 = 8, the same as for a pair of legs.
    auto sides = [](uint8_t mask) { return (mask & 1) + (mask >> 1 & 1); };
    const int present =
        sides(r.upperArmActuators) + sides(r.lowerArmActuators) + sides(r.handActuators);
    billing_.AddPerTonFactor(2 + present);
  }

  void PlaceActuators(uint8_t mask, SlotKind actuator) {
    if (mask & 1) slots_.PlaceInLocation(LeftArm, 1, Code(actuator));
    if (mask & 2) slots_.PlaceInLocation(RightArm, 1, Code(actuator));
  }

  void BillActuators(uint8_t mask, int64_t amount, std::string_view text) {
    if (mask & 1) billing_.AddCostLine(amount, "Left ", text);
    if (mask & 2) billing_.AddCostLine(amount, "Right ", text);
  }

  void BuildFrontLegs() {
    MechRecord& r = record_;
    // For a quad the arm fields stand for the front legs, so armorArm is limited by the leg's
    // structure points instead of the arm's.
    const int leg = 2 * structure_.leg;
    r.armorArm = static_cast<uint8_t>(Clamp(r.armorArm, leg));
    totals_.limits.maxArmorArm = leg;
    // Only quads get here, so a turret value on any other body has no effect on slots or weight.
    // At 50 tons with standard structure the weight goes from 5 to 7.5.
    if (r.turret != 0) {
      slots_.PlaceInLocation(CenterTorso, 2, Code(SlotKind::Turret));
      totals_.structureWeight *= 1.5;
      totals_.usesLevelThree = 1;
    }
    BillLegActuators();  // the front legs bill their actuators like the rear ones
    billing_.AddPerTonFactor(8);
    static constexpr std::array<SlotKind, 4> kLeg = {SlotKind::Hip, SlotKind::UpperLegActuator,
                                                     SlotKind::LowerLegActuator,
                                                     SlotKind::FootActuator};
    // Front leg parts go to fixed positions, slots 1 to 4 of the same two groups in which
    // BuildArms places the shoulders.
    for (const int group : {9, 7})
      for (int s = 0; s < 4; ++s) slots_.SetSlot(group, s + 1, Code(kLeg[s]));
  }

  void CountStructurePoints() {
    const StructurePoints& s = structure_;
    // A quad counts four legs, the other body type two arms and two legs; the head adds the same
    // constant to both.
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
        slots_.QueueSpread(IsClan() ? 7 : 14, Code(SlotKind::FerroFibrous));
        break;
      case Blazer:
        slots_.QueueSpread(16, Code(SlotKind::BlazerArmor));
        break;
      case Glazed:
        slots_.QueueSpread(17, Code(SlotKind::GlazedArmor));
        break;
      default:
        break;
    }
    const int quarters =
        ArmorQuarterTons(t.armorPoints, t.armorPointsPerTon.hundredths, r.strictness == Munchkin);
    t.armorWeight = quarters / 4.0;
    t.tonsUsed += t.armorWeight;
    // The factor rounds up what the tonnage holds, in exact arithmetic.
    t.armorFactor =
        static_cast<int>((int64_t{quarters} * t.armorPointsPerTon.hundredths + 399) / 400);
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
    // Quarter steps reuse the half-ton formula on doubled points and read its result as quarters.
    // At 1600 hundredths, 100 points give 200 * 199 / 1600 + 1 = 25 quarters, or 6.25 tons; in
    // half-ton steps they give 12 + 1 = 13 halves, or 6.5 tons.
    const int64_t target = quarterSteps ? 2 * int64_t{points} : points;
    // Without this exit, the + 1 in the formula would charge a step of armour for no points at
    // all.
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
    t.slotLimit = IsQuad() ? kQuadSlotLimit : kBipedSlotLimit;
    t.mascTons = 0;
    ammo_ = AmmoLabel("Unknown");
    tonnageScaledSlots_ = RoundUpWhole(record_.tonnage / 15.0);
  }

  // Moves the row's location to the codes its kind allows and says what the field offers;
  // returns the new code.
  uint8_t FixLocation(int row, EquipmentKind kind) {
    uint8_t code = record_.equipmentLocation[row];
    LocationChoice choice = LocationChoice::Unchanged;
    switch (kLocationRuleOf[static_cast<int>(kind)]) {
      case LocationRule::None:
        code = kLocationNone;
        break;
      case LocationRule::WholeBody:
        code = kLocationWholeBody;
        break;
      case LocationRule::Kept:
        break;
      case LocationRule::FrontOnly:
        // Codes 16 and 17 must go to 0 before the rear codes are moved forward; in the reverse
        // order 16 would end as 8, a rear code. A code of 9 becomes 1.
        if (code > 15) code = 0;
        if (code >= 8) code -= 8;
        choice = LocationChoice::FrontOnly;
        break;
      case LocationRule::FrontAndRear:
        if (code > 15) code = 0;
        choice = LocationChoice::FrontAndRear;
        break;
    }
    totals_.locationChoice[row] = choice;
    // The corrected code is written back to the record, so a further pass finds it already valid.
    record_.equipmentLocation[row] = code;
    return code;
  }

  void ProcessRow(int row, const EquipmentList::Finder& items) {
    MechRecord& r = record_;
    const int id = r.equipmentId[row];
    const EquipmentItem* item = id > 0 ? items.Find(id) : nullptr;
    if (item == nullptr) {
      if (id > 0) r.equipmentId[row] = 0;  // not in the list of the design's tech base
      totals_.locationChoice[row] = LocationChoice::Unchanged;
      return;
    }
    const EquipmentKind kind = item->rowKind;
    if (item->levelThree != 0) totals_.usesLevelThree = 1;
    totals_.heat.weapons += item->rowHeat;
    ammo_.Follow(*item);
    const uint8_t code = FixLocation(row, kind);
    const int location = kBodyLocationOfCode[code];
    const int tonnage = r.tonnage;

    // What a row of each kind places, checks, weighs and bills, in that order; every slot of
    // the row shows one text.
    const double amount =
        In(kByTheTon, kind) ? std::clamp(r.Amount(row), -kAmountLimit, kAmountLimit) : 0.0;
    const SlotCode text = kind == EquipmentKind::Ammo
                              ? AmmoSlotText(row, item->name, ammo_.Shots(amount))
                              : slots_.SetRowText(row, item->slotName);
    DesignTotals& t = totals_;
    switch (kind) {
      case EquipmentKind::Bulk:
        slots_.PlaceInLocation(location, RoundUpWhole(amount), text);
        t.equipmentWeight += amount;
        BillByTheTon(*item, amount);
        break;
      case EquipmentKind::Ammo:
        slots_.PlaceInLocation(location, RoundUpWhole(amount), text);
        if (IsClan()) t.hasCase[location] = 1;
        t.equipmentWeight += amount;
        BillByTheTon(*item, amount);
        break;
      case EquipmentKind::Masc:
        slots_.PlaceInLocation(location, RoundUpWhole(amount), text);
        t.equipmentWeight += amount;
        t.mascTons += amount;
        break;  // billed with the MASC rating
      case EquipmentKind::JumpJet:
        slots_.PlaceInLocation(location, 1, text);
        CheckJumpJet(r, t, code);
        t.equipmentWeight += JumpJetWeight(tonnage);
        billing_.AddPerTonFactor(1);
        break;  // billed with the jumping MP
      case EquipmentKind::JumpBoosterLight:
      case EquipmentKind::JumpBoosterHeavy: {
        const bool heavy = kind == EquipmentKind::JumpBoosterHeavy;
        slots_.PlaceInLocation(LeftLeg, heavy ? 2 : 1, text);
        slots_.PlaceInLocation(RightLeg, heavy ? 2 : 1, text);
        CheckJumpBooster(r, t, kind);
        t.equipmentWeight += heavy ? 3.0 * tonnage / 10.0 : tonnage / 5.0;
        BillItem(*item);
        break;
      }
      case EquipmentKind::Splittable:
      case EquipmentKind::SplittableDualDamage:
      case EquipmentKind::SplittableBigGun: {
        const SlotPlacer::Split split = slots_.PlaceSplittable(location, item->slots, text);
        if (kind == EquipmentKind::SplittableBigGun && split.spilled)
          CheckSplittableBigGun(r, t, location, split.adjacent);
        t.equipmentWeight += item->weight;
        BillItem(*item);
        break;
      }
      case EquipmentKind::TonnageScaled:
        slots_.PlaceInLocation(location, tonnageScaledSlots_, text);
        t.equipmentWeight += tonnageScaledSlots_;
        billing_.AddCostLine(int64_t{tonnageScaledSlots_} * item->cost, item->name);
        billing_.AddCombatValue(item->combatValue);
        break;
      case EquipmentKind::HeadAndCenter:
        slots_.PlaceInLocation(Head, 1, text);
        slots_.PlaceInLocation(CenterTorso, 1, text);
        t.equipmentWeight += item->weight;
        BillItem(*item);
        break;
      case EquipmentKind::TripleStrengthMyomer:
        t.tsmCount += 1;
        break;  // placed, weighed and billed after the rows
      case EquipmentKind::Filler:
        r.SetAmount(row, 0.0);
        fillerRow_ = row;  // a later Filler row takes over the remainder
        break;
      case EquipmentKind::Case:
        slots_.PlaceInLocation(location, item->slots, text);
        t.hasCase[location] = 1;
        CheckCase(r, t, location);
        t.equipmentWeight += item->weight;
        BillItem(*item);
        break;
      case EquipmentKind::BigGun:
        slots_.PlaceInLocation(location, item->slots, text);
        CheckBigGun(r, t, location);
        t.equipmentWeight += item->weight;
        BillItem(*item);
        break;
      default:  // General, FrontMounted
        slots_.PlaceInLocation(location, item->slots, text);
        t.equipmentWeight += item->weight;
        BillItem(*item);
        break;
    }
  }

  void BillItem(const EquipmentItem& item) {
    billing_.AddCostLine(item.cost, item.name);
    billing_.AddCombatValue(item.combatValue);
  }

  // Items sold by the ton cost their price times the amount.
  void BillByTheTon(const EquipmentItem& item, double amount) {
    billing_.AddTonsLine(RoundCost(item.cost * amount), amount, item.name);
    // The combat value is passed on once per row, whatever the amount; only the cost scales with
    // the tons.
    billing_.AddCombatValue(item.combatValue);
  }

  // The slot text of an ammunition row: "<label> <name> (<shots>)", cut to a slot's width.
  SlotCode AmmoSlotText(int row, std::string_view name, int32_t shots) {
    std::array<char, 64> buffer;
    char* p = buffer.data();
    auto put = [&p](std::string_view piece) {  // the label and name are 10 and 20 at most
      p = std::copy_n(piece.data(), std::min<size_t>(piece.size(), kMaxSlotText), p);
    };
    put(ammo_.Text());
    *p++ = ' ';
    put(name);
    *p++ = ' ';
    *p++ = '(';
    // A 32-bit number needs at most 11 characters including its sign, so 12 are enough.
    p = std::to_chars(p, p + 12, shots).ptr;
    *p++ = ')';
    return slots_.SetRowText(row, std::string_view(buffer.data(), p - buffer.data()));
  }

  // Heat sinks beyond those the engine holds take slots: doubles in blocks, singles spread.
  void PlaceHeatSinks() {
    // The engine holds one sink per full 25 points of rating: at 260 it holds 10, so 12 sinks
    // leave 2 to place.
    const int extra = record_.heatSinkCount - totals_.engineRating / 25;
    if (extra <= 0) return;
    if (record_.heatSinkType != 0) {
      const int size = IsClan() ? 2 : 3;
      const bool placed = slots_.PlaceBlocks(extra, size, Code(SlotKind::DoubleHeatSink));
      // Counted even when the blocks did not all fit, so that CheckTotalSlots sees the full
      // demand: 2 extra Inner Sphere doubles add 6.
      totals_.totalSlots += extra * size;
      if (!placed) FailRule(totals_, Rule::DoubleHeatSinkBlocks);
    } else {
      slots_.QueueSpread(extra, Code(SlotKind::HeatSink));
    }
  }

  void FinishMasc() {
    CheckMasc(record_, totals_);
    if (totals_.mascTons > 0) {
      // The price depends on the tons gathered over all Masc rows: rating 300 with 2 tons costs
      // 600,000.
      billing_.AddCostLine(TruncToInt(totals_.engineRating * totals_.mascTons * 1000.0), "MASC");
      billing_.AddPerTonFactor(1);
    }
  }

  void FinishTripleStrengthMyomer() {
    CheckTripleStrengthMyomer(record_, totals_);
    const int64_t t = record_.tonnage;
    // Exactly one kind of musculature is billed: at 50 tons 800,000 for the triple strength kind,
    // or 100,000 for the standard one.
    if (totals_.tsmCount > 0) {
      slots_.QueueSpread(6, Code(SlotKind::TripleStrengthMyomer));
      billing_.AddCostLine(t * 16000, "Triple Strength Myomer");
      billing_.AddPerTonFactor(3);
    } else {
      billing_.AddCostLine(t * 2000, "Standard Musculature");
    }
  }

  void BillJumpJets() {
    const int jump = totals_.jumpMP;
    // The price grows with the square of the jumping MP: 50 tons at jump 4 cost 200 * 50 * 16 =
    // 160,000. With an accepted jump booster there is no such line.
    if (jump > 0 && !totals_.jumpBoosterAccepted)
      billing_.AddCostLine(int64_t{200} * record_.tonnage * jump * jump, "Jump Jets");
  }

  // Full fire at full speed against the heat sinks, once the jumping MP is known.
  void BalanceHeat() {
    HeatBalance& heat = totals_.heat;
    const int jumping =
        totals_.jumpMP > 0 ? std::max<int>(totals_.jumpMP, HeatBalance::kLeastJumpingHeat) : 0;
    heat.movement = std::max(HeatBalance::kRunningHeat, jumping);
    heat.generated = heat.weapons + heat.movement;
    heat.dissipated = record_.heatSinkType != 0 ? 2 * record_.heatSinkCount : record_.heatSinkCount;
  }

  void FillRemainingTonnage() {
    const double tonnage = record_.tonnage;
    // A design at or above its tonnage has nothing to fill, and its Filler row keeps the zero from
    // ProcessRow.
    if (fillerRow_ < 0 || !(totals_.tonsUsed < tonnage)) return;
    const double rest = tonnage - totals_.tonsUsed;
    record_.SetAmount(fillerRow_, rest);
    // Run has already added equipmentWeight to tonsUsed, so both need the remainder. Assigning the
    // tonnage instead of adding the rest leaves no rounding difference for CheckWeight to see.
    totals_.equipmentWeight += rest;
    totals_.tonsUsed = tonnage;
  }

  void FinishCombatValue() {
    // Summed in 64 bits and limited to the 32-bit range at the end. The factor 1.75 applies to the
    // whole value and the fraction is cut off, so 1001 becomes 1751.
    int64_t value =
        int64_t{totals_.combatValue} + int64_t{record_.tonnage} * billing_.PerTonFactor();
    if (record_.lamGear != 0) value = static_cast<int64_t>(static_cast<double>(value) * 1.75);
    totals_.combatValue = static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
  }

  MechRecord& record_;
  DesignTotals& totals_;
  const DataTables& tables_;
  // Points into tables_, so the tables have to outlive the pass.
  const EquipmentList* list_;
  SlotPlacer slots_;
  Billing billing_;
  StructurePoints structure_{};
  // Carries the table weight from LookUpEngine to WeighEngine.
  double engineTableWeight_ = 0;
  int fillerRow_ = -1;
  int tonnageScaledSlots_ = 0;  // slots and tons of a TonnageScaled item: tonnage / 15 rounded up
  AmmoLabel ammo_{"Unknown"};
};

}  // namespace

void Recalculate(MechRecordBlock& design, const DataTables& tables) {
  // The design is changed in place, clamped record fields as well as totals; the null pointer
  // means that no report lines are collected.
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
