#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <sstream>

#include "tests/run_command_windows.h"

namespace ringwerk::testing_support {

namespace {

std::wstring Wide(const std::string& s) {
  const int n = MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), nullptr, 0);
  std::wstring w(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), w.data(), n);
  return w;
}

// One argument as CommandLineToArgvW and the C runtime split it again:
// quoted, with the backslashes before a quote doubled.
std::wstring QuoteArgument(const std::wstring& arg) {
  std::wstring q = L"\"";
  std::size_t backslashes = 0;
  for (const wchar_t c : arg) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    q.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
    backslashes = 0;
    q += c;
  }
  q.append(2 * backslashes, L'\\');
  return q + L"\"";
}

// The caller's environment without the locale variables, plus `env`.
std::wstring EnvironmentBlock(const std::string& env) {
  std::map<std::wstring, std::wstring> vars;  // sorted, as Windows wants it
  const wchar_t* block = GetEnvironmentStringsW();
  for (const wchar_t* p = block; *p != L'\0'; p += wcslen(p) + 1) {
    const std::wstring entry(p);
    const std::size_t eq = entry.find(L'=', 1);  // "=C:=C:\..." entries begin with "="
    if (eq == std::wstring::npos) continue;
    const std::wstring name = entry.substr(0, eq);
    if (name == L"LANG" || name == L"LC_ALL" || name == L"LC_NUMERIC") continue;
    vars[name] = entry.substr(eq + 1);
  }
  FreeEnvironmentStringsW(const_cast<wchar_t*>(block));
  std::istringstream words(env);
  for (std::string word; words >> word;) {
    const std::size_t eq = word.find('=');
    if (eq != std::string::npos) vars[Wide(word.substr(0, eq))] = Wide(word.substr(eq + 1));
  }
  std::wstring out;
  for (const auto& [name, value] : vars) out += name + L"=" + value + L'\0';
  return out + L'\0';
}

// Windows has no locale variables: the user locale's decimal symbol is what
// counts. For the time of one run it is set to that of the locale `env`
// names (LC_ALL, else LC_NUMERIC, else LANG; "C" and none mean "."), so
// that a test reads the same under Windows as under Linux.
class UserDecimalSymbolFor {
 public:
  explicit UserDecimalSymbolFor(const std::string& env) {
    std::map<std::string, std::string> vars;
    std::istringstream words(env);
    for (std::string word; words >> word;) {
      const std::size_t eq = word.find('=');
      if (eq != std::string::npos) vars[word.substr(0, eq)] = word.substr(eq + 1);
    }
    std::string name;
    for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
      if (!vars[variable].empty()) {
        name = vars[variable];
        break;
      }
    }
    name = name.substr(0, name.find('.'));  // "de_DE.UTF-8" -> "de_DE" -> "de-DE"
    std::replace(name.begin(), name.end(), '_', '-');
    wchar_t symbol[16] = L".";
    if (!name.empty() && name != "C" && name != "POSIX" &&
        GetLocaleInfoEx(Wide(name).c_str(), LOCALE_SDECIMAL, symbol, 16) == 0)
      ADD_FAILURE() << "unknown locale " << name;
    GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, before_, 16);
    EXPECT_TRUE(SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, symbol));
  }
  ~UserDecimalSymbolFor() { SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, before_); }

 private:
  wchar_t before_[16] = {};
};

HANDLE Open(const std::string& path, bool write) {
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  return CreateFileW(Wide(path).c_str(), write ? GENERIC_WRITE : GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                     &inherit, write ? CREATE_ALWAYS : OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

}  // namespace

std::string UniquePath(const std::string& what) {
  static int counter = 0;
  const auto* test = testing::UnitTest::GetInstance()->current_test_info();
  return testing::TempDir() + "ringwerk_" + std::to_string(GetCurrentProcessId()) + "_" + test->test_suite_name() +
         "_" + test->name() + "_" + what + "_" + std::to_string(++counter);
}

const std::string& SystemSeparatorOrigin() {
  static const std::string origin = "the Region settings'";
  return origin;
}

const std::string& NullInput() {
  static const std::string path = "NUL";
  return path;
}

Outcome RunEstimateCommand(const std::vector<std::string>& args, const std::string& stdin_path,
                           const std::string& env) {
  return RunEstimateCommandInto(Sink::kFile, args, stdin_path, env);
}

Outcome RunEstimateCommandInto(Sink sink, const std::vector<std::string>& args, const std::string& stdin_path,
                               const std::string& env) {
  const std::string base = UniquePath("run");
  const std::string out = base + ".out";
  const std::string err = base + ".err";
  std::wstring command = QuoteArgument(Wide(RINGWERK_ESTIMATE_EXE));
  for (const std::string& a : args) command += L" " + QuoteArgument(Wide(a));
  std::wstring environment = EnvironmentBlock(env);

  STARTUPINFOW start{};
  start.cb = sizeof start;
  start.dwFlags = STARTF_USESTDHANDLES;
  start.hStdInput = Open(stdin_path, false);
  start.hStdError = Open(err, true);
  switch (sink) {
    case Sink::kFile: start.hStdOutput = Open(out, true); break;
    case Sink::kClosed: start.hStdOutput = INVALID_HANDLE_VALUE; break;
    case Sink::kReaderGone: {
      // A pipe whose only reading end is closed before the command writes.
      SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
      HANDLE reader = nullptr;
      if (!CreatePipe(&reader, &start.hStdOutput, &inherit, 0)) start.hStdOutput = nullptr;
      else CloseHandle(reader);
      break;
    }
  }
  const UserDecimalSymbolFor locale(env);
  PROCESS_INFORMATION process{};
  // Wine, on a loaded machine, now and then fails to start a process that
  // starts the next time; a start that keeps failing is reported.
  BOOL started = FALSE;
  DWORD start_error = ERROR_SUCCESS;
  for (int attempt = 0; attempt < 3 && !started; ++attempt) {
    started = CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE,
                             CREATE_UNICODE_ENVIRONMENT | CREATE_NO_WINDOW, environment.data(), nullptr, &start,
                             &process);
    if (!started) start_error = GetLastError();
  }
  if (!started) ADD_FAILURE() << "the command did not start: error " << start_error;
  for (HANDLE h : {start.hStdInput, start.hStdOutput, start.hStdError})
    if (h != nullptr && h != INVALID_HANDLE_VALUE) CloseHandle(h);
  DWORD code = static_cast<DWORD>(-1);
  if (started) {
    WaitForSingleObject(process.hProcess, INFINITE);
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
  }
  Outcome r{started ? static_cast<int>(code) : -1, Slurp(out), Slurp(err)};
  std::remove(out.c_str());
  std::remove(err.c_str());
  return r;
}

}  // namespace ringwerk::testing_support
