/*
 * Sends buffered characters to a descriptor, with Drain as the one way out for overflow, sync and
 * the destructor; the first errno stays and stops later writes.
 */
#include "cli/fd_output.h"

#include <string_view>

#include "base/file_io.h"

namespace kolvar {

FdOutputBuffer::FdOutputBuffer(int fd) : fd_(fd) {
  setp(buffer_.data(), buffer_.data() + buffer_.size());
}

FdOutputBuffer::~FdOutputBuffer() { Drain(); }

bool FdOutputBuffer::Drain() {
  if (error_ == 0) {
    const std::string_view pending(pbase(), static_cast<size_t>(pptr() - pbase()));
    error_ = WriteAll(fd_, pending);
  }
  // Emptied after a failure too: the pending characters are dropped, not tried again.
  setp(buffer_.data(), buffer_.data() + buffer_.size());
  return error_ == 0;
}

FdOutputBuffer::int_type FdOutputBuffer::overflow(int_type ch) {
  if (!Drain()) return traits_type::eof();
  if (traits_type::eq_int_type(ch, traits_type::eof())) return traits_type::not_eof(ch);
  *pptr() = traits_type::to_char_type(ch);
  pbump(1);
  return ch;
}

int FdOutputBuffer::sync() { return Drain() ? 0 : -1; }

}  // namespace kolvar
