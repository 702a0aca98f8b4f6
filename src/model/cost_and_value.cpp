/*
 * Builds the optional billing text while keeping a running cost that works with or without it.
 * Reset starts a run, item lines then add to cost_, and AddConversionsAndTotal must come last,
 * because only there does the sum reach totals_.cost. Combat value goes straight into the totals
 * instead.
 */
#include "model/cost_and_value.h"

#include <array>
#include <cstring>
#include <string>

#include "base/text_format.h"
#include "model/rounding.h"

namespace kolvar {

namespace {

constexpr int kAmountWidth = 10;

}  // namespace

int64_t ApplySizeMultiplier(int64_t cost, int tonnage) {
  // cost * (100 + t) fits easily: cost is within 32 bits and t within 0..255.
  const int64_t product = cost * (100 + tonnage);
  const int64_t quotient = product / 100;
  const int64_t remainder = product % 100;
  // Division truncates toward zero and the remainder keeps the sign, so halves move away from
  // zero: 1250 at 55 tons gives 193750, hence 1937 remainder 50, so 1938.
  if (remainder >= 50) return quotient + 1;
  if (remainder <= -50) return quotient - 1;
  return quotient;
}

void Billing::Reset() {
  if (lines_ != nullptr) lines_->Clear();
  cost_ = 0;
  totals_.cost = 0;
  totals_.combatValue = 0;
  perTonFactor_ = 0;
}

void Billing::AddHeader() {
  AddText("      Cost Item");
  AddText("---------- ---------------------------------");
}

void Billing::WriteCostLine(int64_t amount, std::string_view text, std::string_view more,
                            std::string_view last) {
  // Dereferences lines_ unchecked; the inline Add functions test it for null first.
  lines_->AppendPieces({AmountField(amount), " ", text, more, last});
}

void Billing::WriteEngineLine(int64_t amount, std::string_view engine, int rating) {
  WriteCostLine(amount, engine, " (" + std::to_string(rating) + " Rating)", {});
}

void Billing::WriteTonsLine(int64_t amount, double tons, std::string_view name) {
  WriteCostLine(amount, FormatFixed(tons, 2), "t of ", name);
}

void Billing::AddSubtotal() {
  if (lines_ != nullptr) lines_->Append(AmountField(cost_));
}

Billing::AmountText Billing::AmountField(int64_t amount) {
  // The amount grouped, right-aligned in 10; plain digits when grouped is wider, and a still
  // wider amount is written whole rather than cut.
  AmountText field;
  char* const end = field.buffer.data() + field.buffer.size();
  char* start = WriteDigitsBefore(amount, end, true);
  if (end - start > kAmountWidth) start = WriteDigitsBefore(amount, end, false);
  if (end - start < kAmountWidth) {
    const ptrdiff_t pad = kAmountWidth - (end - start);
    start -= pad;
    std::memset(start, ' ', static_cast<size_t>(pad));
  }
  // Kept as an offset, not a pointer, so the view stays right when the struct is copied.
  field.start = static_cast<int>(start - field.buffer.data());
  return field;
}

void Billing::AddRule() { AddText("----------"); }

void Billing::AddText(std::string_view text) {
  if (lines_ != nullptr) lines_->Append(text);
}

void Billing::AddConversionsAndTotal(const MechRecord& record) {
  const int tonnage = record.tonnage;
  if (record.lamGear != 0) {
    AddRule();
    AddSubtotal();
    AddCostLine(RoundCost(static_cast<double>(cost_) * 0.75), "LAM Conversion Cost");
  }
  // Taken on the cost that already includes the LAM share: 1,000,000 becomes 1,750,000, then
  // 2,187,500.
  if (record.omniMech != 0) {
    AddRule();
    AddSubtotal();
    AddCostLine(RoundCost(static_cast<double>(cost_) * 0.25), "OmniMech Conversion Cost");
  }
  AddRule();
  AddSubtotal();
  // Tested here too, so the string isn't built when no lines are wanted.
  if (lines_ != nullptr) AddText("* [1 + (" + std::to_string(tonnage) + "/100)]");
  SetCost(ApplySizeMultiplier(cost_, tonnage));
  // The narrowing loses nothing, since SetCost has clamped cost_ to 32 bits.
  totals_.cost = static_cast<int32_t>(cost_);
  AddRule();
  AddSubtotal();
}

}  // namespace kolvar
