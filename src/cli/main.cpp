// The kolvar program: the interactive editor, or the batch interface for "--" options.

#include <iostream>
#include <string>
#include <vector>

#include "cli/batch.h"
#include "editor/editor_main.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (kolvar::IsBatchCommand(args)) return kolvar::RunBatch(args, std::cout, std::cerr);
  return kolvar::RunEditor(args);
}
