// The batch's streaming reader: every record in order across its blocks, a stray tail ignored,
// and the failures it reports (a record it does not hold, a file that shrank while it was read).

#include "storage/index_stream.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "storage_fixture.h"

namespace kolvar {
namespace {

using testing::NumberedNames;
using testing::TempDir;
using testing::WriteIndexFile;

TEST(IndexStream, ReadsEveryRecordAcrossBlocksInEitherDirectionAndIgnoresATail) {
  TempDir dir{"storage"};
  const std::string path = dir / "MANY.MIX";
  const std::vector<std::string> names = NumberedNames(600);  // more than two blocks
  WriteIndexFile(path, names, 100);
  IndexStream stream;
  ASSERT_TRUE(stream.Open(path).Ok());
  ASSERT_EQ(stream.Count(), 600);
  MechRecord record;
  for (int n = 0; n < stream.Count(); ++n) {
    const Status read = stream.Read(n, record);
    ASSERT_TRUE(read.Ok()) << read.Error().Text();
    ASSERT_EQ(record.Name(), names[static_cast<size_t>(n)]) << n;
  }
  for (const int n : {599, 0, 300, 255, 256}) {  // back and forth over block edges
    ASSERT_TRUE(stream.Read(n, record).Ok());
    EXPECT_EQ(record.Name(), names[static_cast<size_t>(n)]) << n;
  }
}

TEST(IndexStream, SaysWhichRecordItDoesNotHoldAndThatTheFileShrank) {
  TempDir dir{"storage"};
  const std::string path = dir / "SHRINKS.MIX";
  WriteIndexFile(path, NumberedNames(300));
  IndexStream stream;
  ASSERT_TRUE(stream.Open(path).Ok());
  MechRecord record;
  for (const int n : {-1, 300}) {
    const Status outside = stream.Read(n, record);
    ASSERT_FALSE(outside.Ok()) << n;
    EXPECT_EQ(outside.Error().kind, FailureKind::NoSuchRecord);
    EXPECT_EQ(outside.Error().reason, "it holds no record " + std::to_string(n));
  }
  ASSERT_TRUE(stream.Read(0, record).Ok());  // the first block is held now
  ASSERT_EQ(::truncate(path.c_str(), 100 * kMechRecordSize), 0);
  const Status shrunk = stream.Read(299, record);  // in the second block, gone from the disk
  ASSERT_FALSE(shrunk.Ok());
  EXPECT_EQ(shrunk.Error().kind, FailureKind::FileChanged);
  EXPECT_EQ(shrunk.Error().Text(), "Cannot read " + path + ": it became shorter while it was read");
}

}  // namespace
}  // namespace kolvar
