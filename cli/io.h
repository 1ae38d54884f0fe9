#pragma once
// Standard input and output on their file descriptors: input read in bounded
// pieces whatever a line holds, output written as whole lines, every read and
// write checked. What differs between systems is in io_posix.cpp and
// io_windows.cpp.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace ringwerk::cli {

// Why a read or write failed, in the terms of the system where it happened:
// a lack of memory (met by the program's own code, shared by every system)
// or the code the system gave (errno on POSIX, GetLastError() on Windows),
// which only that system's file reads.
struct TSystemError {
  enum class TKind { NoMemory, System };
  TKind Kind = TKind::System;
  int Code = 0;  // the system's own, for Kind System
};

inline constexpr TSystemError kNoMemory{TSystemError::TKind::NoMemory, 0};

// Readies the process for the rest: returns the arguments as UTF-8 (on
// Windows taken from the UTF-16 command line, which has every character
// whatever the code page) and makes a console show UTF-8 output.
char** SetUpProcess(int& argc, char** argv);

// After CatchStopSignals, SIGINT and SIGTERM no longer kill the program at
// once: they interrupt a blocking read or write and are remembered, so that
// the program can end after a complete line. StopSignal() names the signal
// caught, 0 before any.
void CatchStopSignals();
int StopSignal();
// Ends the program by `signal` with its default action, so that the caller
// sees the same status as if it had never been caught (on Windows the exit
// status 128 + signal, which a POSIX shell reports for it).
[[noreturn]] void EndBySignal(int signal);

// Output to a file descriptor in whole lines. Callers append complete lines
// to Pending() and call Flush().
class TOutput {
 public:
  explicit TOutput(int fd) : fd_(fd) {}

  std::string& Pending() { return pending_; }

  // Writes everything pending. False on the first failed write, whose error
  // SystemError() keeps. A stop signal that
  // interrupts it ends it after the line being written; the lines after that
  // stay pending.
  bool Flush();
  TSystemError SystemError() const { return error_; }

 private:
  int fd_;
  TSystemError error_;
  std::string pending_;
};

// Lines from a file descriptor in a buffer of fixed size. A line longer than
// kMaxLine bytes before its "\n" is never held whole: Read reports it once and
// then skips it to its end.
class TLineReader {
 public:
  static constexpr std::size_t kMaxLine = std::size_t{1} << 20;
  // The most one read asks for.
  static constexpr std::size_t kReadChunk = std::size_t{1} << 16;

  enum class TResult {
    More,      // read something, or reached the end: TakeLine again
    TooLong,   // the next line is longer than kMaxLine; it will be skipped
    End,       // the end of input, every line taken
    Error,     // a read failed: SystemError() says why
    Stopped,   // a stop signal interrupted the read
  };

  explicit TLineReader(int fd);
  // False when the buffer could not be had.
  bool Ok() const { return buffer_ != nullptr; }

  // The next complete line in the buffer, without its line end; at the end of
  // input also a last line without a "\n". A line end is "\n" or "\r\n" on
  // every system, and a last line's one final "\r" goes with it too, so
  // that a table reads alike whichever system wrote it; a further CR is the
  // line's own ("x\r\r\n" is "x\r"). The view lasts until Read.
  bool TakeLine(std::string_view& line);
  // Reads more; may block. Call it only when TakeLine has nothing.
  TResult Read();
  TSystemError SystemError() const { return error_; }

 private:
  // Reads up to `want` bytes into `to` once input is there; `got` is 0 at
  // the end of input. More, Error or Stopped.
  TResult ReadSome(char* to, std::size_t want, std::size_t& got);

  int fd_;
  TSystemError error_;
  std::unique_ptr<char[]> buffer_;
  std::size_t begin_ = 0;  // the unread bytes are [begin_, end_)
  std::size_t end_ = 0;
  bool at_end_ = false;
  bool skipping_ = false;  // inside a line that was too long
};

// The system's text for `error`, in UTF-8 (io_posix.cpp, io_windows.cpp).
std::string SystemErrorText(const TSystemError& error);

// Say on standard error that standard input could not be read, or standard
// output not written, and why; both return kExitIo.
int ReportReadFailure(const TSystemError& error);
int ReportWriteFailure(const TSystemError& error);

// The width in characters of the console that `fd` writes to; nothing
// when `fd` is a file or pipe, or the width is unknown.
std::optional<std::size_t> ConsoleColumns(int fd);

// Writes `text` to standard output: kExitOk when all of it arrived,
// otherwise says why and returns kExitIo.
int WriteStandardOutput(std::string text);

}  // namespace ringwerk::cli
