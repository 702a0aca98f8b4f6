#pragma once
// The engine table the fuzz targets that recalculate a design run on: 79 lines for ratings
// 10 to 400, rating 10 + 5k weighing (k + 1) / 2 tons.

#include <string>

#include "model/tables.h"

namespace kolvar::fuzzing {

inline EngineTable FuzzEngineTable() {
  std::string text;
  for (int k = 0; k < 79; ++k)
    text += std::to_string(10 + 5 * k) + " Maker " + std::to_string(0.5 * (k + 1)) + "\n";
  return ParseEngineTable(text);
}

}  // namespace kolvar::fuzzing
