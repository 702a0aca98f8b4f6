// The whole-file reader and writer that the tables, the text viewers, the colour files, the
// exports and the batch interface share: what is not an ordinary file is refused before a
// byte is read, a size has a ceiling, and a write that fails leaves the old file whole.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "base/file_io.h"
#include "storage_fixture.h"
#include "support/unprivileged.h"

namespace kolvar {
namespace {

using testing::OtherEntries;
using testing::ReadBytes;
using testing::RunInChild;
using testing::TempDir;
using testing::WriteBytes;

using Names = std::vector<std::string>;

// A read that would hang on a FIFO or a device ends the child instead of the test run.
constexpr unsigned kHangSeconds = 20;

// How a whole-file write ended: kWritten, or the action that failed (kCreateAction when the
// name could not be made to hold the content, kWriteAction when the bytes did not arrive).
constexpr std::string_view kWritten = "written";
std::string_view Outcome(const Status& written) {
  return written ? kWritten : std::string_view(written.Error().action);
}

mode_t ModeOf(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? st.st_mode : 0;
}

TEST(ReadWholeFileTest, RefusesWhatIsNotAnOrdinaryFileOrTooLargeBeforeReadingIt) {
  TempDir dir{"storage"};
  ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0644), 0);
  std::filesystem::create_symlink("/dev/zero", dir / "zero");
  std::filesystem::create_directory(dir / "folder");
  ASSERT_TRUE(testing::MakeSparseFile(dir / "sparse", off_t{30} << 30));  // 30 GB
  WriteBytes(dir / "big", std::string(1001, 'x'));
  WriteBytes(dir / "fits", std::string(1000, 'x'));

  struct TestCase {
    std::string path;
    FailureKind kind;
    std::string reason;
  };
  const std::vector<TestCase> cases = {
      {dir / "pipe", FailureKind::NotOrdinaryFile,
       "it is a named pipe (FIFO), not an ordinary file"},
      {dir / "zero", FailureKind::NotOrdinaryFile, "it is a device, not an ordinary file"},
      {"/dev/zero", FailureKind::NotOrdinaryFile, "it is a device, not an ordinary file"},
      {dir / "folder", FailureKind::NotOrdinaryFile, "Is a directory"},
      {dir / "sparse", FailureKind::TooLarge, "it is larger than 1000 bytes"},
      {dir / "big", FailureKind::TooLarge, "it is larger than 1000 bytes"},
      {dir / "missing", FailureKind::System, "No such file or directory"},
  };
  const std::string report = RunInChild([&]() -> std::string {
    ::alarm(kHangSeconds);
    for (const TestCase& c : cases) {
      const Result<std::string> content = ReadWholeFile(c.path, 1000);
      if (content) return c.path + " was read";
      if (content.Error().kind != c.kind || content.Error().reason != c.reason)
        return c.path + ": " + content.Error().reason;
    }
    const Result<std::string> fits = ReadWholeFile(dir / "fits", 1000);
    if (!fits || fits->size() != 1000) return "a file at the ceiling was not read whole";
    return {};
  });
  EXPECT_EQ(report, "");
}

TEST(ReadWholeFileTest, AFifoWithAWriterIsStillRefusedAtOnce) {
  TempDir dir{"storage"};
  const std::string pipe = dir / "pipe";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
  // A writer that keeps the FIFO open and never writes: a read would wait for ever.
  const int writer = ::open(pipe.c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_GE(writer, 0);
  const std::string report = RunInChild([&]() -> std::string {
    ::alarm(kHangSeconds);
    const Result<std::string> content = ReadWholeFile(pipe, kMaxTextFileBytes);
    if (content) return "the FIFO was read";
    return content.Error().kind == FailureKind::NotOrdinaryFile ? "" : content.Error().reason;
  });
  ::close(writer);
  EXPECT_EQ(report, "");
}

class WriteWholeFileTest : public ::testing::Test {
 protected:
  TempDir dir{"storage"};
  std::string path = dir / "DEFAULT.COL";
  std::string old = std::string(32, 'A');
  std::string replacement = std::string(32, 'B');
};

TEST_F(WriteWholeFileTest, AWriteThatFailsLeavesTheOldFileWhole) {
  WriteBytes(path, old);
  // The file size limit binds root too; the write fails inside the new content.
  const std::string report = RunInChild([&]() -> std::string {
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{10, 10};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return "setrlimit failed";
    return Outcome(WriteWholeFile(path, replacement)) == kWriteAction ? ""
                                                                      : "the write did not fail";
  });
  EXPECT_EQ(report, "");
  EXPECT_EQ(ReadBytes(path), old);
  EXPECT_EQ(OtherEntries(dir.Path(), "DEFAULT.COL"), Names{}) << "no temporary file stays";

  EXPECT_EQ(Outcome(WriteWholeFile(path, replacement)), kWritten);
  EXPECT_EQ(ReadBytes(path), replacement);
  EXPECT_EQ(OtherEntries(dir.Path(), "DEFAULT.COL"), Names{});
}

TEST_F(WriteWholeFileTest, KeepsThePermissionBitsAndAnyLinkToTheFile) {
  WriteBytes(path, old);
  ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
  std::filesystem::create_symlink("DEFAULT.COL", dir / "LINK.COL");
  ASSERT_EQ(Outcome(WriteWholeFile(dir / "LINK.COL", replacement)), kWritten);
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "LINK.COL"));
  EXPECT_EQ(ReadBytes(path), replacement);
  EXPECT_EQ(ModeOf(path) & 07777, 0640u);

  // A new file gets what the umask allows, as a plain create would give it.
  const mode_t mask = ::umask(027);
  ASSERT_EQ(Outcome(WriteWholeFile(dir / "NEW.COL", old)), kWritten);
  ::umask(mask);
  EXPECT_EQ(ModeOf(dir / "NEW.COL") & 07777, 0640u);
}

TEST_F(WriteWholeFileTest, WhatIsNotAnOrdinaryFileIsNeverReplacedByOne) {
  ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0644), 0);
  std::filesystem::create_directory(dir / "folder");
  struct TestCase {
    std::string path;
    std::string_view outcome;
    std::filesystem::file_type stillThere;
  };
  const std::vector<TestCase> cases = {
      // A character device takes the bytes as they are: /dev/full fails, /dev/null takes all.
      {"/dev/full", kWriteAction, std::filesystem::file_type::character},
      {"/dev/null", kWritten, std::filesystem::file_type::character},
      {dir / "pipe", kCreateAction, std::filesystem::file_type::fifo},  // no reader
      {dir / "folder", kCreateAction, std::filesystem::file_type::directory},
  };
  const std::string report = RunInChild([&]() -> std::string {
    ::alarm(kHangSeconds);
    for (const TestCase& c : cases)
      if (Outcome(WriteWholeFile(c.path, old)) != c.outcome) return c.path + ": another outcome";
    return {};
  });
  EXPECT_EQ(report, "");
  for (const TestCase& c : cases)
    EXPECT_EQ(std::filesystem::status(c.path).type(), c.stillThere) << c.path;
  EXPECT_EQ(OtherEntries(dir.Path(), "pipe"), Names{"folder"});

  // A FIFO with a reader (a spooler, say) gets the bytes.
  const int reader = ::open((dir / "pipe").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(reader, 0);
  EXPECT_EQ(Outcome(WriteWholeFile(dir / "pipe", old)), kWritten);
  char got[64] = {};
  EXPECT_EQ(::read(reader, got, sizeof got), static_cast<ssize_t>(old.size()));
  EXPECT_EQ(std::string(got, old.size()), old);
  ::close(reader);
}

TEST_F(WriteWholeFileTest, AFileWeMayNotWriteStaysAsItIs) {
  WriteBytes(path, old);
  WriteBytes(dir / "OPEN.COL", old);
  ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
  ASSERT_EQ(::chmod((dir / "OPEN.COL").c_str(), 0666), 0);
  ASSERT_EQ(::chmod(dir.Path().c_str(), 0555), 0);  // no one may add names here
  const testing::WorkingDirectory here(dir.Path());
  const std::string report = testing::RunUnprivileged([&] {
    EXPECT_EQ(Outcome(WriteWholeFile("DEFAULT.COL", replacement)), kCreateAction);
    // A file we may write in a directory we may not: the new content cannot be put beside
    // it, so it is refused rather than written over the old in place.
    EXPECT_EQ(Outcome(WriteWholeFile("OPEN.COL", replacement)), kCreateAction);
  });
  ::chmod(dir.Path().c_str(), 0755);
  if (testing::Skipped(report)) GTEST_SKIP() << report;
  EXPECT_EQ(report, "");
  EXPECT_EQ(ReadBytes(path), old);
  EXPECT_EQ(ReadBytes(dir / "OPEN.COL"), old);
}

TEST(TemporaryFileTest, NamesCarryTheWriterAndStayShort) {
  TempDir dir{"storage"};
  const std::string target = dir / (std::string(251, 'L') + ".MIX");
  std::string temp;
  const int fd = CreateTemporaryFileBeside(target, 0600, temp);
  ASSERT_GE(fd, 0) << std::strerror(errno);
  ::close(fd);
  EXPECT_EQ(DirectoryOf(temp), dir.Path());
  EXPECT_LE(BaseNameOf(temp).size(), 91u);
  EXPECT_EQ(TemporaryFileWriter(target, BaseNameOf(temp)), ::getpid());
  EXPECT_EQ(TemporaryFileWriter(dir / "OTHER.MIX", BaseNameOf(temp)), std::nullopt);

  struct TestCase {
    const char* name;
    std::optional<pid_t> writer;
  };
  const TestCase cases[] = {
      {".F.MIX.4242.aZ09xy.$$$.TMP", 4242},
      {".F.MIX.1.AAAAAA.$$$.TMP", 1},
      {".F.MIX.4242.aZ09x.$$$.TMP", std::nullopt},   // five letters
      {".F.MIX.4242.aZ0-xy.$$$.TMP", std::nullopt},  // not a letter or digit
      {".F.MIX..aZ09xy.$$$.TMP", std::nullopt},      // no process
      {".F.MIX.42a.aZ09xy.$$$.TMP", std::nullopt},
      {".F.MIX.0.aZ09xy.$$$.TMP", std::nullopt},
      {".F.MIX.99999999999.aZ09xy.$$$.TMP", std::nullopt},
      {".F.MIX.4242.aZ09xy.$$$.TMP.bak", std::nullopt},
      {"F.MIX.4242.aZ09xy.$$$.TMP", std::nullopt},
      {".F.MIX.1.4242.aZ09xy.$$$.TMP", std::nullopt},  // a temporary file of "F.MIX.1"
      {".F.MIX.4242.aZ09xy.tmp", std::nullopt},
  };
  for (const TestCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(TemporaryFileWriter("/x/F.MIX", c.name), c.writer);
  }
  EXPECT_EQ(TemporaryFileWriter("/x/F.MIX.1", ".F.MIX.1.4242.aZ09xy.$$$.TMP"), 4242);
}

}  // namespace
}  // namespace kolvar
