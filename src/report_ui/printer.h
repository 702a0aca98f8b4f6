#pragma once
// The printer of a run. The PC printer port becomes a setting, KOLVAR_PRINTER: a device or
// file path, or "|command" for a print command fed one job at a time; "pdf:" before either
// asks for the report as a PDF document instead of the PC printer's byte stream.

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"

namespace kolvar {

/// Where print jobs go, as one setting text names it:
/// - "" : no printer; every job fails with a reason that says how to set one up;
/// - "|command" : each job starts `sh -c command` afresh, which reads the job's bytes on its
///   standard input (a spooler gets one job per print) and finds the job's title (the design's
///   name) in "$1"; a command that runs `lp` without a title of its own gets `-t "$1"`. The editor
///   does not wait for it: the job is handed over and Print returns; a command that ends soon is
///   judged at once, one that runs on is judged by EndedJobFailures once it has ended. Its output
///   and errors are caught, so they never reach the screen; a command that fails or does not take
///   the whole job makes the job fail;
/// - anything else : a device or file path, opened for appending at the first job and kept
///   open for the run, so later jobs follow the earlier ones. A failed write closes it; the
///   next job opens it again;
/// - "pdf:" followed by either : the jobs are PDF documents. A command gets each as above; a
///   path that is a regular file (or not there yet) is replaced whole by each job, so it
///   always holds one document; a device or FIFO gets each job written to it.
/// A device or FIFO never holds the editor up: it is opened and written without waiting (a
/// FIFO that nobody reads fails at the open), and one that takes no byte of the job for
/// `stall` fails the job ("It cannot take the job now").
/// Bytes pass unchanged. The job's bytes never appear on a command line. Not copyable: it
/// owns the open device and the running jobs.
class Printer {
 public:
  /// How long a device or FIFO may take no byte before a job to it fails.
  static constexpr std::chrono::milliseconds kDefaultStall{2000};

  explicit Printer(std::string setting, std::chrono::milliseconds stall = kDefaultStall);
  ~Printer();
  Printer(const Printer&) = delete;
  Printer& operator=(const Printer&) = delete;

  /// The setting of this run: KOLVAR_PRINTER when set and not empty, else "pdf:|lp" when an
  /// executable `lp` lies on PATH (the print system takes PDF), else "" (no printer).
  static std::string SettingFromEnvironment();

  /// True when the setting names no printer at all.
  bool None() const { return target_.empty(); }
  /// True when jobs are PDF documents ("pdf:" setting).
  bool TakesPdf() const { return pdf_; }
  /// The setting as users read it in messages: the path, or the command without its "|".
  std::string Target() const;
  /// One line for the print dialog: what a print sends, and where.
  std::string Description() const;

  /// Sends one job titled `title` (for a print command). Success when it was delivered, or
  /// handed to a command that is still at work; otherwise a failure to "print to" the target
  /// whose reason is a short sentence for the warning box (a System failure with its errno, or
  /// CommandFailed for a command that ended in failure).
  Status Print(std::string_view job, std::string_view title = {});

  /// The shell command a print command setting runs: the command, with `-t "$1"` after a
  /// leading `lp` that has no -t of its own.
  static std::string CommandLine(std::string_view command);

  /// Why each job whose command ended since the last call failed (jobs that succeeded say
  /// nothing). Never waits.
  std::vector<Failure> EndedJobFailures();
  /// Waits until no job's command is running, at most `limit`; true when none is.
  bool WaitForJobs(std::chrono::milliseconds limit);

 private:
  /// A print command at work: the shell that runs it and the feeder that writes the job into
  /// its standard input.
  struct Job {
    pid_t command = -1;
    pid_t feeder = -1;
    int commandStatus = 0;
    int feederStatus = 0;
    int output = -1;  // what the command wrote, for the message

    /// Reaps whichever of the two processes has ended; true once both have. Never waits.
    bool Finished();
  };

  Status PrintToPath(std::string_view job);
  Status PrintToCommand(std::string_view job, std::string_view title);
  /// Why a job whose processes both ended failed; success when it did not.
  Status Judge(const Job& job) const;
  /// PrintToPath's work: why the job could not be sent, or nothing.
  std::optional<std::string> PathFailure(std::string_view job);
  /// Writes a job to the open device without blocking; why it failed, or nothing.
  std::optional<std::string> WriteToDevice(int fd, std::string_view job);
  /// Reaps what ended; a job whose both processes ended is taken off and judged.
  void Reap(std::vector<Failure>& failures);
  /// A failure of this printer with `sentence` as its reason.
  Failure Failed(FailureKind kind, int code, std::string sentence) const;
  void CloseDevice();

  std::string setting_;
  bool pdf_ = false;
  bool command_ = false;
  std::string target_;  // the path or the command
  int device_ = -1;     // the open device or file of a path printer; -1 until the first job
  std::chrono::milliseconds stall_;
  std::vector<Job> jobs_;
};

}  // namespace kolvar
