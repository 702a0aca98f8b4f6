#pragma once
// The billing lines, the cost in C-Bills and the combat value of one recalculation.

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

#include "base/report_lines.h"
#include "model/design.h"
#include "model/rounding.h"

namespace kolvar {

/// Adds billing lines and sums cost and combat value into the totals. The cost is kept in 64
/// bits and saturated to the 32-bit range, so no table value can overflow it.
class Billing {
 public:
  /// Without lines only the sums are kept.
  Billing(DesignTotals& totals, ReportLines* lines) : totals_(totals), lines_(lines) {}

  /// Starts a recalculation: no lines, cost 0, combat value 0, per-ton factor 0.
  void Reset();
  /// "      Cost Item" and the dashed line under it.
  void AddHeader();
  /// The amount grouped and right-aligned in 10, a blank, the text; adds the amount to cost.
  /// (Not folded into the overload below by default arguments: the recalculation calls this
  /// one for most lines and, folded, costs some 150 instructions more.)
  void AddCostLine(int64_t amount, std::string_view text) {
    if (lines_ != nullptr) WriteCostLine(amount, text, {}, {});
    AddCost(amount);
  }
  /// The same line for a text built from pieces (avoids a temporary string).
  void AddCostLine(int64_t amount, std::string_view text, std::string_view more,
                   std::string_view last = {}) {
    if (lines_ != nullptr) WriteCostLine(amount, text, more, last);
    AddCost(amount);
  }
  /// "<engine> (<rating> Rating)"; the text is only built when lines are written.
  void AddEngineLine(int64_t amount, std::string_view engine, int rating) {
    if (lines_ != nullptr) WriteEngineLine(amount, engine, rating);
    AddCost(amount);
  }
  /// "<tons with two decimals>t of <name>", for the items sold by the ton.
  void AddTonsLine(int64_t amount, double tons, std::string_view name) {
    if (lines_ != nullptr) WriteTonsLine(amount, tons, name);
    AddCost(amount);
  }
  /// The current cost in the 10-wide form, alone.
  void AddSubtotal();
  void AddRule();  // "----------"
  void AddText(std::string_view text);

  /// Positive values add to the combat value, negative ones to the per-ton factor.
  void AddCombatValue(int value) {
    if (value > 0)
      totals_.combatValue += value;
    else
      perTonFactor_ -= value;
  }
  void AddPerTonFactor(int value) { perTonFactor_ += value; }
  int64_t PerTonFactor() const { return perTonFactor_; }

  /// Conversion costs, the size multiplier and the total lines; the cost goes to the totals.
  void AddConversionsAndTotal(const MechRecord& record);

 private:
  static constexpr int64_t kCostMin = INT32_MIN;
  static constexpr int64_t kCostMax = INT32_MAX;

  // Every step saturates to the 32-bit range. Amounts stay within +-9e18 (RoundCost saturates
  // there), so the sum with a 32-bit cost cannot overflow. The running cost is kept here, not
  // in the totals, so that a step need not read it back through them.
  void AddCost(int64_t amount) { SetCost(cost_ + amount); }
  void SetCost(int64_t cost) { cost_ = std::clamp(cost, kCostMin, kCostMax); }
  void WriteCostLine(int64_t amount, std::string_view text, std::string_view more,
                     std::string_view last);
  void WriteEngineLine(int64_t amount, std::string_view engine, int rating);
  void WriteTonsLine(int64_t amount, double tons, std::string_view name);
  /// The 10-wide amount field of a cost line, in a buffer of its own.
  struct AmountText {
    std::array<char, 32> buffer;
    int start = 0;
    operator std::string_view() const {
      return {buffer.data() + start, buffer.size() - static_cast<size_t>(start)};
    }
  };
  static AmountText AmountField(int64_t amount);

  DesignTotals& totals_;
  ReportLines* lines_;
  int64_t cost_ = 0;  // within the 32-bit range
  int64_t perTonFactor_ = 0;
};

/// Round(x) with halves away from zero.
inline int64_t RoundCost(double x) { return RoundHalfAway(x); }

/// The cost of one size multiplier step: Round(cost * (100 + tonnage) / 100), exactly.
int64_t ApplySizeMultiplier(int64_t cost, int tonnage);

}  // namespace kolvar
