#pragma once
// Internal structure points of one side of each location, by tonnage; the head always has 3.

#include <algorithm>
#include <array>

namespace kolvar {

struct StructurePoints {
  int centerTorso;
  int sideTorso;
  int arm;
  int leg;
};

constexpr int kHeadStructure = 3;

/// The row for a tonnage (tonnage div 5 - 2, kept inside 10..100 tons).
constexpr StructurePoints StructureFor(int tonnage) {
  constexpr std::array<StructurePoints, 19> kTable = {{
      {4, 3, 1, 2},     {5, 4, 2, 3},     {6, 5, 3, 4},     {8, 6, 4, 6},     {10, 7, 5, 7},
      {11, 8, 6, 8},    {12, 10, 6, 10},  {14, 11, 7, 11},  {16, 12, 8, 12},  {18, 13, 9, 13},
      {20, 14, 10, 14}, {21, 15, 10, 15}, {22, 15, 11, 15}, {23, 16, 12, 16}, {25, 17, 13, 17},
      {27, 18, 14, 18}, {29, 19, 15, 19}, {30, 20, 16, 20}, {31, 21, 17, 21},
  }};
  return kTable[std::clamp(tonnage / 5 - 2, 0, 18)];
}

}  // namespace kolvar
