#include "editor/editor_main.h"

#include <iostream>

namespace kolvar {

// Until the screen editor exists the program points at the batch interface.
int RunEditor(const std::vector<std::string>&) {
  std::cout << "kolvar: the screen editor is not built yet; try kolvar --help\n";
  return 0;
}

}  // namespace kolvar
