#pragma once
// Temporary directories for tests. Every test that needs a scratch directory makes it here, so
// that the rules hold everywhere: the directory lies under $TMPDIR (or /tmp), its name is made
// by mkdtemp and so is unique for every process and every test, and it goes away with all it
// holds when the object does, even when a test left a part of it without write permission.
//
//   TempDir dir("storage");               // $TMPDIR/kolvar-storage-Ab12Cd
//   WriteIndexFile(dir / "A.MIX", ...);
//
//   TempWorkDir cwd("editor");            // the same, and the working directory meanwhile
//   std::ofstream("A.MIX") << ...;
//
//   WorkingDirectory here(dir.Path());    // an existing directory as the working directory

#include <filesystem>
#include <string>
#include <string_view>

namespace kolvar::testing {

/// The directory temporary files go to: $TMPDIR when it is set and not empty, else /tmp.
std::string TempRoot();

/// A fresh, empty directory that exists for the object's lifetime. Throws std::runtime_error
/// when none can be made.
class TempDir {
 public:
  /// `tag` names the directory for a reader of /tmp ("kolvar-<tag>-XXXXXX").
  explicit TempDir(std::string_view tag = "test") : TempDir(tag, TempRoot()) {}
  /// A directory under `root` instead of TempRoot(): for a path that must stay short whatever
  /// TMPDIR is, such as a socket's (about 107 bytes at most).
  TempDir(std::string_view tag, const std::string& root);
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  /// The absolute path of the directory.
  const std::string& Path() const { return path_; }
  /// The path of an entry of the directory (it converts to a std::string where one is wanted).
  std::filesystem::path operator/(const std::filesystem::path& name) const {
    return std::filesystem::path(path_) / name;
  }

 private:
  std::string path_;
};

/// Makes an existing `directory` the working directory while it lives; then the previous one
/// comes back.
class WorkingDirectory {
 public:
  explicit WorkingDirectory(const std::string& directory);
  ~WorkingDirectory();
  WorkingDirectory(const WorkingDirectory&) = delete;
  WorkingDirectory& operator=(const WorkingDirectory&) = delete;

 private:
  std::filesystem::path previous_;
};

/// A TempDir that is the process's working directory for the object's lifetime; the previous
/// working directory comes back before the directory is removed.
class TempWorkDir {
 public:
  explicit TempWorkDir(std::string_view tag = "test") : dir_(tag), here_(dir_.Path()) {}

  const std::string& Path() const { return dir_.Path(); }
  std::filesystem::path operator/(const std::filesystem::path& name) const { return dir_ / name; }

 private:
  TempDir dir_;
  WorkingDirectory here_;  // after dir_: it leaves the directory before dir_ removes it
};

}  // namespace kolvar::testing
