#include "cli/io.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

#include "cli/cli.h"

namespace ringwerk::cli {

namespace {

// One CR before the "\n" belongs to the line end, on every system: a table
// keeps Windows' CR LF when it is copied to Linux, and answers the same there.
std::string_view WithoutCarriageReturn(std::string_view line) {
  if (line.ends_with('\r')) line.remove_suffix(1);
  return line;
}

}  // namespace

TLineReader::TLineReader(int fd) : fd_(fd), buffer_(new (std::nothrow) char[kMaxLine + 1]) {}

bool TLineReader::TakeLine(std::string_view& line) {
  if (begin_ == end_) return false;
  const char* const start = buffer_.get() + begin_;
  const std::size_t available = end_ - begin_;
  if (const void* newline = std::memchr(start, '\n', available)) {
    const std::size_t length = static_cast<std::size_t>(static_cast<const char*>(newline) - start);
    line = WithoutCarriageReturn(std::string_view(start, length));
    begin_ += length + 1;
    return true;
  }
  if (!at_end_) return false;
  line = WithoutCarriageReturn(std::string_view(start, available));
  begin_ = end_;
  return true;
}

TLineReader::TResult TLineReader::Read() {
  if (at_end_) return begin_ == end_ ? TResult::End : TResult::More;
  char* const buffer = buffer_.get();
  constexpr std::size_t kCapacity = kMaxLine + 1;  // the longest line with its "\n"
  if (begin_ > 0) {
    std::memmove(buffer, buffer + begin_, end_ - begin_);
    end_ -= begin_;
    begin_ = 0;
  }
  if (end_ == kCapacity) {
    // No "\n" in a full buffer: the line is too long. Drop what is held of it.
    end_ = 0;
    skipping_ = true;
    return TResult::TooLong;
  }
  // At most kReadChunk at a time: the bytes just read are still in the
  // cache when their lines are answered, where a whole megabyte would not be.
  // A long line grows the held part chunk by chunk up to kCapacity.
  const std::size_t want = std::min(kCapacity - end_, kReadChunk);
  std::size_t got = 0;
  if (const TResult r = ReadSome(buffer + end_, want, got); r != TResult::More) return r;
  if (got == 0) {
    at_end_ = true;
    skipping_ = false;
    return TResult::More;
  }
  if (skipping_) {
    const void* newline = std::memchr(buffer + end_, '\n', got);
    if (!newline) return TResult::More;  // still inside the long line; end_ stays 0
    begin_ = static_cast<std::size_t>(static_cast<const char*>(newline) - buffer) + 1;
    skipping_ = false;
  }
  end_ += got;
  return TResult::More;
}

int ReportReadFailure(const TSystemError& error) {
  std::fprintf(stderr, "%s: cannot read standard input: %s\n", kProgramName.data(), SystemErrorText(error).c_str());
  return kExitIo;
}

int ReportWriteFailure(const TSystemError& error) {
  std::fprintf(stderr, "%s: cannot write standard output: %s\n", kProgramName.data(), SystemErrorText(error).c_str());
  return kExitIo;
}

int WriteStandardOutput(std::string text) {
  TOutput out(1);
  out.Pending() = std::move(text);
  return out.Flush() ? kExitOk : ReportWriteFailure(out.SystemError());
}

}  // namespace ringwerk::cli
