// A full index file (32,767 records, 11 MB) is read for the index list in one pass and moved in
// or deleted from through whole-file rewrites; both must stay far from anything a user notices.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "storage/index_edit.h"
#include "storage/index_file.h"
#include "storage_fixture.h"

namespace kolvar {
namespace {

using testing::NamesIn;
using testing::NumberedNames;
using testing::ScratchDirectory;
using testing::WriteIndexFile;

// Times one call of work on the monotonic clock, so a change of the system time cannot distort the
// result. A fatal assertion inside work returns from work alone: the failure is recorded, but a
// time still comes back and the test goes on.
template <typename Work>
double Milliseconds(Work&& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

TEST(StorageSpeedTest, AFullFileIsReadMovedAndDeletedWithinTheBars) {
  ScratchDirectory dir;
  const std::string path = dir / "FULL.MIX";
  const std::vector<std::string> names = NumberedNames(kMaxIndexRecords);
  WriteIndexFile(path, names);
  IndexFile file;
  ASSERT_TRUE(file.Open(path));

  // Stays 0 when the read fails, so the size check after the timing fails too.
  size_t read = 0;
  const double readMs = Milliseconds([&] {
    auto records = file.ReadAllRecords();
    ASSERT_TRUE(records) << records.Error().Text();
    read = records.Value().size();
  });
  EXPECT_EQ(read, names.size());

  const double moveMs = Milliseconds([&] {
    // First to last shifts every other record down by one, so no record keeps its place.
    const StorageStatus moved = MoveRecord(file, 0, kMaxIndexRecords - 1);
    ASSERT_TRUE(moved) << moved.Error().Text();
  });
  std::vector<bool> tagged(kMaxIndexRecords, false);
  // The flags index the order after the move: position 100 now holds names[101], so that is the
  // record deleted.
  tagged[100] = true;
  const double deleteMs = Milliseconds([&] {
    const StorageStatus deleted = DeleteRecords(file, tagged);
    ASSERT_TRUE(deleted) << deleted.Error().Text();
  });

  const std::vector<std::string> after = NamesIn(file);
  ASSERT_EQ(after.size(), names.size() - 1);
  EXPECT_EQ(after.front(), names[1]);
  // names[102] stood at 101 after the move and drops to 100 with the delete; names[0] is still
  // last.
  EXPECT_EQ(after[100], names[102]);
  EXPECT_EQ(after.back(), names[0]);

  std::printf("32,767 records: read all %.1f ms, move %.1f ms, delete %.1f ms\n", readMs, moveMs,
              deleteMs);
  ::testing::Test::RecordProperty("read_ms", std::to_string(readMs));
  ::testing::Test::RecordProperty("move_ms", std::to_string(moveMs));
  ::testing::Test::RecordProperty("delete_ms", std::to_string(deleteMs));
  EXPECT_LT(readMs, 100.0);
  EXPECT_LT(moveMs, 1000.0);
  EXPECT_LT(deleteMs, 1000.0);
}

}  // namespace
}  // namespace kolvar
