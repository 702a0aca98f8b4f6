#pragma once
// An output stream buffer over a file descriptor that keeps the reason of a failed write, so
// that a batch command can tell "No space left on device" from success instead of ending with
// its output silently cut.

#include <array>
#include <streambuf>

namespace kolvar {

/// Buffers what is written and hands it to the descriptor when full and on flush. After the
/// first failed write it takes nothing more (the stream it serves goes bad) and Error() gives
/// that write's errno; 0 while every write arrived.
class FdOutputBuffer : public std::streambuf {
 public:
  explicit FdOutputBuffer(int fd);
  FdOutputBuffer(const FdOutputBuffer&) = delete;
  FdOutputBuffer& operator=(const FdOutputBuffer&) = delete;
  /// Flushes what is left; a failure then can no longer be reported, so flush first.
  ~FdOutputBuffer() override;

  int Error() const { return error_; }

 protected:
  int_type overflow(int_type ch) override;
  int sync() override;

 private:
  bool Drain();

  int fd_;
  int error_ = 0;
  std::array<char, 16384> buffer_;
};

}  // namespace kolvar
