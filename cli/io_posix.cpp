#include "cli/io.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <sys/select.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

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

// False when a stop signal came before input did.
bool WaitForInput(int fd) {
  // A stop signal that came after the last look at StopSignal() but before a
  // blocking read would leave the program waiting for input that may never
  // come. So the signals are blocked from the look until pselect, which lets
  // them in and waits in one step. A pselect that fails (a descriptor not
  // open) leaves it to read to say why.
  if (fd >= FD_SETSIZE) return StopSignal() == 0;
  sigset_t stop_signals, before;
  sigemptyset(&stop_signals);
  sigaddset(&stop_signals, SIGINT);
  sigaddset(&stop_signals, SIGTERM);
  sigprocmask(SIG_BLOCK, &stop_signals, &before);
  while (StopSignal() == 0) {
    fd_set readable;
    FD_ZERO(&readable);
    FD_SET(fd, &readable);
    if (pselect(fd + 1, &readable, nullptr, nullptr, nullptr, &before) >= 0 || errno != EINTR) break;
  }
  sigprocmask(SIG_SETMASK, &before, nullptr);
  return StopSignal() == 0;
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

bool TOutput::Flush() {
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
      error_ = {TSystemError::TKind::System, n < 0 ? errno : EIO};
      pending_.erase(0, done);
      return false;
    }
  }
  pending_.erase(0, done);
  return true;
}

TLineReader::TResult TLineReader::ReadSome(char* to, std::size_t want, std::size_t& got) {
  if (!WaitForInput(fd_)) return TResult::Stopped;
  ssize_t n;
  while ((n = read(fd_, to, want)) < 0) {
    if (errno != EINTR && !(errno == EAGAIN && WaitFor(fd_, POLLIN))) {
      error_ = {TSystemError::TKind::System, errno};
      return TResult::Error;
    }
    if (StopSignal() != 0) return TResult::Stopped;
  }
  got = static_cast<std::size_t>(n);
  return TResult::More;
}

std::string SystemErrorText(const TSystemError& error) {
  return std::strerror(error.Kind == TSystemError::TKind::NoMemory ? ENOMEM : error.Code);
}

std::optional<std::size_t> ConsoleColumns(int fd) {
  winsize size{};
  if (!isatty(fd) || ioctl(fd, TIOCGWINSZ, &size) != 0 || size.ws_col == 0) return std::nullopt;
  return size.ws_col;
}

char** SetUpProcess(int& /*argc*/, char** argv) { return argv; }

}  // namespace ringwerk::cli
