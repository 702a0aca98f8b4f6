#pragma once
// The program the end-to-end tests run: the kolvar of this build tree (the test programs that
// include this are built after it, see RUNS_KOLVAR in tests/CMakeLists.txt).

#include <string>

namespace kolvar::testing {

inline const std::string kKolvarProgram = std::string(KOLVAR_BINARY_DIR) + "/src/cli/kolvar";

}  // namespace kolvar::testing
