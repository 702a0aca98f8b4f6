#pragma once
// The printer of a run. The PC printer port becomes a setting, KOLVAR_PRINTER: a device or
// file path, or "|command" for a print command fed one job at a time.

#include <optional>
#include <string>
#include <string_view>

namespace kolvar {

/// Where print jobs go, as one setting text names it:
/// - "" : no printer; every job fails with a reason that says how to set one up;
/// - "|command" : each job starts `sh -c command` afresh and writes the job's bytes to its
///   standard input (a spooler gets one job per print); its output and errors are caught, so
///   they never reach the screen, and a command that fails or does not take the whole job
///   makes the job fail;
/// - anything else : a device or file path, opened for appending at the first job and kept
///   open for the run, so later jobs follow the earlier ones. A failed write closes it; the
///   next job opens it again.
/// Bytes pass unchanged. The job's bytes never appear on a command line. Not copyable: it
/// owns the open device.
class Printer {
 public:
  explicit Printer(std::string setting);
  ~Printer();
  Printer(const Printer&) = delete;
  Printer& operator=(const Printer&) = delete;

  /// The setting of this run: KOLVAR_PRINTER when set and not empty, else "|lp -o raw" when
  /// an executable `lp` lies on PATH, else "" (no printer).
  static std::string SettingFromEnvironment();

  const std::string& Setting() const { return setting_; }
  /// True when the setting names no printer at all.
  bool None() const { return setting_.empty(); }
  /// The setting as users read it in messages: the path, or the command without its "|".
  std::string Target() const;

  /// Sends one job. Nothing when every byte arrived; otherwise why not, in a short sentence
  /// for the warning box.
  std::optional<std::string> Print(std::string_view job);

 private:
  std::optional<std::string> PrintToPath(std::string_view job);
  std::optional<std::string> PrintToCommand(std::string_view job);
  void CloseDevice();

  std::string setting_;
  int device_ = -1;  // the open device or file of a path printer; -1 until the first job
};

}  // namespace kolvar
