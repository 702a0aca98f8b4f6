// The whole-file operations of an index file, for counting and timing:
//   storage_count open|read|move|delete FILE
// open only opens FILE; read reads every record in one pass; move moves the first record to
// the end; delete deletes record 100. Prints the operation's wall time in microseconds (open:
// 0). Under callgrind the difference to "open" is the cost of the operation. move and delete
// change FILE.

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "storage/index_edit.h"
#include "storage/index_file.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: storage_count open|read|move|delete FILE\n");
    return 2;
  }
  const std::string mode = argv[1];
  kolvar::IndexFile file;
  if (!file.Open(argv[2])) {
    std::fprintf(stderr, "storage_count: cannot open %s\n", argv[2]);
    return 2;
  }
  const auto start = std::chrono::steady_clock::now();
  bool ok = true;
  if (mode == "read") {
    ok = static_cast<bool>(file.ReadAllRecords());
  } else if (mode == "move") {
    ok = static_cast<bool>(kolvar::MoveRecord(file, 0, file.RecordCount() - 1));
  } else if (mode == "delete") {
    std::vector<bool> tagged(static_cast<size_t>(file.RecordCount()), false);
    tagged.at(100) = true;
    ok = static_cast<bool>(kolvar::DeleteRecords(file, tagged));
  }
  const std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
  std::printf("%.1f\n", mode == "open" ? 0.0 : took.count());
  return ok ? 0 : 1;
}
