#include "cli/io.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace ringwerk::cli {

namespace {

std::atomic<int> g_stop_signal{0};
// Set with g_stop_signal, for a wait to end on.
HANDLE g_stop_event = nullptr;
UINT g_console_output_cp = 0;  // to restore; 0 when unchanged

// Runs on a thread of its own that Windows starts for the event.
BOOL WINAPI OnConsoleControl(DWORD event) {
  switch (event) {
    case CTRL_C_EVENT: g_stop_signal = SIGINT; break;
    case CTRL_BREAK_EVENT:
    case CTRL_CLOSE_EVENT: g_stop_signal = SIGTERM; break;
    default: return FALSE;
  }
  SetEvent(g_stop_event);
  return TRUE;
}

// One read, done on a thread of its own when it may block: Windows has no
// EINTR, and not every system that runs Windows programs cancels a blocked
// read (CancelSynchronousIo does nothing under Wine), so the reader waits
// for the read or a stop, whichever comes first.
struct TPendingRead {
  HANDLE Handle;
  char* To;     // bytes from a file or pipe
  DWORD Room;   // bytes at `To`
  bool Console;
  // A console gives UTF-16, a unit of which takes at most 3 bytes of UTF-8:
  // as many units as surely fit with one more (the second half of a pair),
  // and always one, or a console line would end the input when the buffer
  // is all but full.
  DWORD Units = Room >= 6 ? Room / 3 - 1 : 1;
  std::wstring Wide = std::wstring(Console ? Units + 1 : 0, L'\0');  // what a console gives
  DWORD N = 0;
  BOOL Ok = FALSE;
  DWORD Error = ERROR_SUCCESS;

  void Run() {
    if (!Console) {
      Ok = ReadFile(Handle, To, Room, &N, nullptr);
    } else if ((Ok = ReadConsoleW(Handle, Wide.data(), Units, &N, nullptr)) && N == Units && Room >= 4 &&
               Wide[N - 1] >= 0xD800 && Wide[N - 1] <= 0xDBFF) {
      // A character beyond U+FFFF is two units, and the console cuts where
      // it is told to, between them too; made into UTF-8 apart, each half
      // would be U+FFFD. The second half is already in the typed line.
      // (With under 4 bytes of room the pair cannot fit: its line is too
      // long, and what is cut of it is skipped anyway.)
      DWORD more = 0;
      Ok = ReadConsoleW(Handle, Wide.data() + N, 1, &more, nullptr);
      N += more;
    }
    Error = Ok ? ERROR_SUCCESS : GetLastError();
  }
  static DWORD WINAPI Thread(void* read) {
    static_cast<TPendingRead*>(read)->Run();
    return 0;
  }
};

// False when a stop came first. The read then goes on alone and keeps
// `read` (and the caller's buffer) until the program ends, which a stop
// always leads to.
bool RunUnlessStopped(std::unique_ptr<TPendingRead>& read) {
  if (g_stop_event == nullptr || GetFileType(read->Handle) == FILE_TYPE_DISK) {
    read->Run();  // a file never keeps a reader waiting
    return true;
  }
  const HANDLE thread = CreateThread(nullptr, 0, TPendingRead::Thread, read.get(), 0, nullptr);
  if (thread == nullptr) {
    read->Run();
    return true;
  }
  const HANDLE waits[] = {thread, g_stop_event};
  const DWORD which = WaitForMultipleObjects(2, waits, FALSE, INFINITE);
  CloseHandle(thread);
  if (which == WAIT_OBJECT_0) return true;
  read.release();
  return false;
}

// The handle behind a C descriptor; INVALID_HANDLE_VALUE for none (the C
// runtime says -2 for a standard stream the process was started without).
HANDLE HandleOf(int fd) {
  const intptr_t h = _get_osfhandle(fd);
  return h == -2 || h == 0 ? INVALID_HANDLE_VALUE : reinterpret_cast<HANDLE>(h);
}

bool IsConsole(HANDLE h) {
  DWORD mode = 0;
  return GetConsoleMode(h, &mode) != 0;
}

void RestoreConsole() {
  if (g_console_output_cp != 0) SetConsoleOutputCP(g_console_output_cp);
  g_console_output_cp = 0;
}

std::string ToUtf8(const wchar_t* text, int length) {
  if (length == 0) return {};
  const int n = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(n > 0 ? n : 0), '\0');
  if (n > 0) WideCharToMultiByte(CP_UTF8, 0, text, length, out.data(), n, nullptr, nullptr);
  return out;
}

// A console takes UTF-16 whatever its code page; invalid UTF-8 shows as
// U+FFFD.
bool WriteConsoleUtf8(HANDLE h, const std::string& text, DWORD& error) {
  const int n = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), n);
  std::size_t done = 0;
  while (done < wide.size()) {
    DWORD written = 0;
    const DWORD want = static_cast<DWORD>(std::min<std::size_t>(wide.size() - done, 1 << 14));
    if (!WriteConsoleW(h, wide.data() + done, want, &written, nullptr) || written == 0) {
      error = GetLastError();
      if (error == ERROR_SUCCESS) error = ERROR_WRITE_FAULT;
      return false;
    }
    done += written;
  }
  return true;
}

}  // namespace

char** SetUpProcess(int& argc, char** argv) {
  // The narrow argv is in the ANSI code page, which cannot hold every
  // character of a field text; the UTF-16 command line can.
  int count = 0;
  LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
  if (wide != nullptr) {
    static std::vector<std::string> args;
    static std::vector<char*> pointers;
    for (int i = 0; i < count; ++i) args.push_back(ToUtf8(wide[i], static_cast<int>(wcslen(wide[i]))));
    for (std::string& a : args) pointers.push_back(a.data());
    pointers.push_back(nullptr);
    LocalFree(wide);
    argc = count;
    argv = pointers.data();
  }
  // The C runtime's text mode would write CR LF for "\n": the bytes stay
  // those Linux writes, which scripts compare and every console shows.
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
  // Messages on standard error go through the C library as UTF-8 bytes; a
  // console shows them right only in the UTF-8 code page. The console is
  // the user's, so its code page is put back at the end.
  if (IsConsole(GetStdHandle(STD_ERROR_HANDLE))) {
    const UINT before = GetConsoleOutputCP();
    if (before != CP_UTF8 && SetConsoleOutputCP(CP_UTF8)) {
      g_console_output_cp = before;
      std::atexit(RestoreConsole);
    }
  }
  return argv;
}

std::optional<std::size_t> ConsoleColumns(int fd) {
  const HANDLE h = HandleOf(fd);
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (h == INVALID_HANDLE_VALUE || !IsConsole(h) || !GetConsoleScreenBufferInfo(h, &info)) return std::nullopt;
  // The window's width, not the buffer's, which may be far wider.
  const int columns = info.srWindow.Right - info.srWindow.Left + 1;
  if (columns <= 0) return std::nullopt;
  return static_cast<std::size_t>(columns);
}

void CatchStopSignals() {
  g_stop_event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  // A process started with Ctrl+C ignored (as a background job is) gets no
  // CTRL_C_EVENT through this handler either.
  SetConsoleCtrlHandler(OnConsoleControl, TRUE);
}

int StopSignal() { return g_stop_signal.load(); }

void EndBySignal(int signal) {
  RestoreConsole();
  ExitProcess(static_cast<UINT>(128 + signal));
}

bool TOutput::Flush() {
  const HANDLE h = HandleOf(fd_);
  if (h == INVALID_HANDLE_VALUE) {
    error_ = {TSystemError::TKind::System, ERROR_INVALID_HANDLE};
    return false;
  }
  if (IsConsole(h)) {
    DWORD error = 0;
    if (!WriteConsoleUtf8(h, pending_, error)) {
      error_ = {TSystemError::TKind::System, static_cast<int>(error)};
      return false;
    }
    pending_.clear();
    return true;
  }
  // Files and pipes take the bytes as they are. A stop cancels only reads,
  // so a write always ends with its line.
  std::size_t done = 0;
  while (done < pending_.size()) {
    DWORD written = 0;
    const DWORD want = static_cast<DWORD>(std::min<std::size_t>(pending_.size() - done, DWORD{1} << 30));
    if (!WriteFile(h, pending_.data() + done, want, &written, nullptr) || written == 0) {
      const DWORD error = GetLastError();
      error_ = {TSystemError::TKind::System, static_cast<int>(error == ERROR_SUCCESS ? ERROR_WRITE_FAULT : error)};
      pending_.erase(0, done);
      return false;
    }
    done += written;
  }
  pending_.clear();
  return true;
}

TLineReader::TResult TLineReader::ReadSome(char* to, std::size_t want, std::size_t& got) {
  const HANDLE h = HandleOf(fd_);
  if (h == INVALID_HANDLE_VALUE) {
    error_ = {TSystemError::TKind::System, ERROR_INVALID_HANDLE};
    return TResult::Error;
  }
  auto read = std::make_unique<TPendingRead>(TPendingRead{h, to, static_cast<DWORD>(want), IsConsole(h)});
  const bool console = read->Console;
  if (StopSignal() != 0 || !RunUnlessStopped(read)) return TResult::Stopped;
  const BOOL ok = read->Ok;
  const DWORD error = read->Error;
  DWORD n = read->N;
  if (StopSignal() != 0 && (!ok || n == 0)) return TResult::Stopped;
  if (!ok) {
    // The writer closed its end of the pipe: the end of input.
    if (error == ERROR_BROKEN_PIPE || error == ERROR_HANDLE_EOF) {
      got = 0;
      return TResult::More;
    }
    error_ = {TSystemError::TKind::System, static_cast<int>(error)};
    return TResult::Error;
  }
  if (!console) {
    got = n;
    return TResult::More;
  }
  // Ctrl+Z at the start of a console line is the end of input there.
  if (n > 0 && read->Wide[0] == 0x1A) n = 0;
  const std::string text = ToUtf8(read->Wide.data(), static_cast<int>(n));
  // More than `want` bytes come only from a character that is not a "\n"
  // read into the last few bytes of the buffer: its line is longer than the
  // buffer holds, and the cut end is skipped with the rest of it.
  got = std::min(text.size(), want);
  text.copy(to, got);
  return TResult::More;
}

std::string SystemErrorText(const TSystemError& system_error) {
  const DWORD error = system_error.Kind == TSystemError::TKind::NoMemory
                          ? ERROR_NOT_ENOUGH_MEMORY
                          : static_cast<DWORD>(system_error.Code);
  wchar_t* text = nullptr;
  const DWORD n = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                     FORMAT_MESSAGE_IGNORE_INSERTS,
                                 nullptr, error, 0, reinterpret_cast<LPWSTR>(&text), 0, nullptr);
  std::string message = n > 0 ? ToUtf8(text, static_cast<int>(n)) : "error " + std::to_string(error);
  if (text != nullptr) LocalFree(text);
  // Windows ends its texts with a full stop and CR LF.
  while (!message.empty() && (message.back() == '\n' || message.back() == '\r' || message.back() == '.'))
    message.pop_back();
  return message;
}

}  // namespace ringwerk::cli
