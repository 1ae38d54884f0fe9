#include "cli/io.h"

#include <poll.h>
#include <sys/select.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <new>

#include "cli/cli.h"

namespace ringwerk::cli {

namespace {

volatile std::sig_atomic_t g_stop_signal = 0;

extern "C" void RememberStopSignal(int signal) { g_stop_signal = signal; }

// A descriptor opened without blocking answers EAGAIN; wait for it instead of
// taking that for a failure.
bool WaitFor(int fd, short events) {
  pollfd p{fd, events, 0};
  return poll(&p, 1, -1) >= 0 || errno == EINTR;
}

}  // namespace

void CatchStopSignals() {
  struct sigaction action {};
  action.sa_handler = RememberStopSignal;
  sigemptyset(&action.sa_mask);
  // No SA_RESTART: a read that waits for a caller who never writes again
  // must return so that the program can end.
  action.sa_flags = 0;
  for (const int signal : {SIGINT, SIGTERM}) {
    // A signal ignored from the start stays ignored, as a shell's background
    // job expects of SIGINT.
    struct sigaction before {};
    if (sigaction(signal, nullptr, &before) == 0 && before.sa_handler != SIG_IGN) sigaction(signal, &action, nullptr);
  }
}

int StopSignal() { return g_stop_signal; }

void EndBySignal(int signal) {
  std::signal(signal, SIG_DFL);
  std::raise(signal);
  _exit(128 + signal);  // only if the signal is blocked or ignored
}

bool Output::Flush() {
  std::size_t done = 0;
  bool interrupted = false;
  while (done < pending_.size()) {
    // After a stop signal has cut a write short, finish the line in progress
    // and leave the rest.
    if (interrupted && StopSignal() != 0 && (done == 0 || pending_[done - 1] == '\n')) break;
    const ssize_t n = write(fd_, pending_.data() + done, pending_.size() - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
      interrupted = done < pending_.size();
    } else if (n < 0 && (errno == EINTR || (errno == EAGAIN && WaitFor(fd_, POLLOUT)))) {
      interrupted = true;
    } else {
      error_ = n < 0 ? errno : EIO;
      pending_.erase(0, done);
      return false;
    }
  }
  pending_.erase(0, done);
  return true;
}

bool LineReader::WaitForInput() {
  // A stop signal that came after the last look at StopSignal() but before a
  // blocking read would leave the program waiting for input that may never
  // come. So the signals are blocked from the look until pselect, which lets
  // them in and waits in one step. A pselect that fails (a descriptor not
  // open) leaves it to read to say why.
  if (fd_ >= FD_SETSIZE) return StopSignal() == 0;
  sigset_t stop_signals, before;
  sigemptyset(&stop_signals);
  sigaddset(&stop_signals, SIGINT);
  sigaddset(&stop_signals, SIGTERM);
  sigprocmask(SIG_BLOCK, &stop_signals, &before);
  while (StopSignal() == 0) {
    fd_set readable;
    FD_ZERO(&readable);
    FD_SET(fd_, &readable);
    if (pselect(fd_ + 1, &readable, nullptr, nullptr, nullptr, &before) >= 0 || errno != EINTR) break;
  }
  sigprocmask(SIG_SETMASK, &before, nullptr);
  return StopSignal() == 0;
}

LineReader::LineReader(int fd) : fd_(fd), buffer_(new (std::nothrow) char[kMaxLine + 1]) {}

bool LineReader::TakeLine(std::string_view& line) {
  if (begin_ == end_) return false;
  const char* const start = buffer_.get() + begin_;
  const std::size_t available = end_ - begin_;
  if (const void* newline = std::memchr(start, '\n', available)) {
    const std::size_t length = static_cast<std::size_t>(static_cast<const char*>(newline) - start);
    line = std::string_view(start, length);
    begin_ += length + 1;
    return true;
  }
  if (!at_end_) return false;
  line = std::string_view(start, available);
  begin_ = end_;
  return true;
}

LineReader::Result LineReader::Read() {
  if (at_end_) return begin_ == end_ ? Result::kEnd : Result::kMore;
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
    return Result::kTooLong;
  }
  if (!WaitForInput()) return Result::kStopped;
  // At most kReadChunk at a time: the bytes just read are still in the
  // cache when their lines are answered, where a whole megabyte would not be.
  // A long line grows the held part chunk by chunk up to kCapacity.
  const std::size_t want = std::min(kCapacity - end_, kReadChunk);
  ssize_t n;
  while ((n = read(fd_, buffer + end_, want)) < 0) {
    if (errno != EINTR && !(errno == EAGAIN && WaitFor(fd_, POLLIN))) {
      error_ = errno;
      return Result::kError;
    }
    if (StopSignal() != 0) return Result::kStopped;
  }
  if (n == 0) {
    at_end_ = true;
    skipping_ = false;
    return Result::kMore;
  }
  const std::size_t got = static_cast<std::size_t>(n);
  if (skipping_) {
    const void* newline = std::memchr(buffer + end_, '\n', got);
    if (!newline) return Result::kMore;  // still inside the long line; end_ stays 0
    begin_ = static_cast<std::size_t>(static_cast<const char*>(newline) - buffer) + 1;
    skipping_ = false;
  }
  end_ += got;
  return Result::kMore;
}

int ReportReadFailure(int error) {
  std::fprintf(stderr, "%s: cannot read standard input: %s\n", kProgramName.data(), std::strerror(error));
  return kExitIo;
}

int ReportWriteFailure(int error) {
  std::fprintf(stderr, "%s: cannot write standard output: %s\n", kProgramName.data(), std::strerror(error));
  return kExitIo;
}

int WriteStandardOutput(std::string text) {
  Output out(1);
  out.pending() = std::move(text);
  return out.Flush() ? kExitOk : ReportWriteFailure(out.error());
}

}  // namespace ringwerk::cli
