// Runs ringwerk-estimate as a process and makes it meet the faults POSIX
// has: a full disk, a closed output, a terminal that fails, memory limits
// and signals. What the command does alike on every system is in
// cli_process_test.cpp.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <utility>

#include "cli/cli.h"
#include "tests/run_command.h"

namespace {

using namespace ringwerk::testing_support;

std::string WriteTemp(const std::string& name, const std::string& content) {
  const std::string path = UniquePath(name);
  std::ofstream(path, std::ios::binary) << content;
  return path;
}

// Each exit status is documented where a maker looks for it: in --help and
// in the README's table, in the order of the program's own table.
TEST(Conventions, ExitStatusesDocumentedInHelpAndReadme) {
  const Outcome r = RunEstimateCommand({"--help"});
  std::ifstream file(RINGWERK_README, std::ios::binary);
  ASSERT_TRUE(file) << RINGWERK_README;
  std::stringstream readme;
  readme << file.rdbuf();
  std::size_t help_at = r.out.find("Exit status:\n");
  std::size_t readme_at = readme.str().find("| Status | Meaning |");
  ASSERT_NE(help_at, std::string::npos);
  ASSERT_NE(readme_at, std::string::npos);
  for (const ringwerk::cli::TExitStatus& row : ringwerk::cli::kExitStatuses) {
    const std::string status = std::to_string(row.Status);
    SCOPED_TRACE(status);
    const std::string help_line = "\n  " + status + "  " + std::string(row.Help) + "\n";
    help_at = r.out.find(help_line, help_at);
    ASSERT_NE(help_at, std::string::npos) << help_line;
    const std::size_t readme_row = readme.str().find("\n| " + status + " | ", readme_at);
    ASSERT_NE(readme_row, std::string::npos);
    readme_at = readme_row;
  }
  // And nothing else: the row after the last is not a status.
  EXPECT_EQ(readme.str().find("\n| " + std::to_string(std::size(ringwerk::cli::kExitStatuses)) + " | ", readme_at),
            std::string::npos);
}

// ---- Faults of input, memory and output, the program run as a child with
// its standard streams set up as each fault needs. ----

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
constexpr bool kAddressSanitizer = __has_feature(address_sanitizer);
#else
constexpr bool kAddressSanitizer = false;
#endif

const std::string& kHeader = kBatchHeaderLine;
const std::string kRow = "80\t20\t10\t2\t80\t0\t20\t7,92\t10\t1,8\t6\t1,2\t4in1\t0\t0\t7,92\n";
const std::string kAnswer = "ok\t22353\t1657,00\t13,360\t21\n";

// The status as a shell reports it: 128 + the signal for a child it ended.
int ShellStatus(int wait_status) {
  if (WIFEXITED(wait_status)) return WEXITSTATUS(wait_status);
  if (WIFSIGNALED(wait_status)) return 128 + WTERMSIG(wait_status);
  return -1;
}

// Starts ringwerk-estimate with `in`, `out` (-1: closed) and `err` as its
// standard streams, under a German locale and, when `address_space` is not
// 0, that limit of virtual memory in bytes. The caller's own descriptors are
// all close-on-exec, so the child holds no pipe end it was not given.
pid_t Start(const std::vector<std::string>& args, int in, int out, int err, rlim_t address_space = 0) {
  std::vector<std::string> words = {RINGWERK_ESTIMATE_EXE};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  std::string locale = "LC_ALL=de_DE.UTF-8";
  char* envp[] = {locale.data(), nullptr};
  const pid_t pid = fork();
  if (pid == 0) {
    if (dup2(in, 0) < 0 || dup2(err, 2) < 0) _exit(126);
    if (out < 0 ? close(1) != 0 : dup2(out, 1) < 0) _exit(126);
    const rlimit limit{address_space, address_space};
    if (address_space != 0 && setrlimit(RLIMIT_AS, &limit) != 0) _exit(126);
    execve(argv[0], argv.data(), envp);
    _exit(127);
  }
  return pid;
}

int OpenTemp(const std::string& path) { return open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0600); }

// A terminal's master side that hands out `content` and then fails with EIO,
// as a terminal does whose other side has gone.
int FailingTerminal(const std::string& content) {
  const int master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) return -1;
  const int slave = open(ptsname(master), O_RDWR | O_NOCTTY | O_CLOEXEC);
  termios raw{};
  if (slave < 0 || tcgetattr(slave, &raw) != 0) return -1;
  cfmakeraw(&raw);
  if (tcsetattr(slave, TCSANOW, &raw) != 0 ||
      write(slave, content.data(), content.size()) != static_cast<ssize_t>(content.size()))
    return -1;
  close(slave);
  return master;
}

enum class In { kContent, kDirectory, kFailingTerminal };
enum class Out { kCaptured, kFullDisk, kClosed };

struct FaultCase {
  const char* name;
  std::vector<std::string> args;
  In in;
  std::string content;
  Out out;
  rlim_t address_space;
  int status;
  std::string expected_out;
  std::string expected_err;
};

std::string Repeat(const std::string& s, int n) {
  std::string r;
  for (int i = 0; i < n; ++i) r += s;
  return r;
}

std::string Said(const char* what, int error) {
  return std::string("ringwerk-estimate: cannot ") + what + ": " + std::strerror(error) + "\n";
}

TEST(Faults, EveryFailureIsSaidWithItsStatusAndNothingIsLost) {
  const auto row_with_dd = [](const std::string& dd, const std::string& end = "\n") {
    return "80\t20\t10\t2\t80\t0\t20\t7,92\t10\t" + dd + "\t6\t1,2\t4in1\t0\t0\t7,92" + end;
  };
  constexpr std::size_t kLimit = 1048576;
  const std::string too_long = "error\tline 2: longer than 1048576 bytes; skipped\n";
  const FaultCase cases[] = {
      {"single mode to a full disk", {}, In::kContent, "", Out::kFullDisk, 0, 3, "",
       Said("write standard output", ENOSPC)},
      {"help to a full disk", {"--help"}, In::kContent, "", Out::kFullDisk, 0, 3, "",
       Said("write standard output", ENOSPC)},
      {"version to a closed output", {"--version"}, In::kContent, "", Out::kClosed, 0, 3, "",
       Said("write standard output", EBADF)},
      {"single mode to a closed output", {}, In::kContent, "", Out::kClosed, 0, 3, "",
       Said("write standard output", EBADF)},
      // Said once, at the first failed write, not after computing the rest.
      {"batch to a full disk", {"--batch"}, In::kContent, kHeader + Repeat(kRow, 5000), Out::kFullDisk, 0, 3, "",
       Said("write standard output", ENOSPC)},
      {"batch to a closed output", {"--batch"}, In::kContent, kHeader + kRow, Out::kClosed, 0, 3, "",
       Said("write standard output", EBADF)},
      {"a directory as input", {"--batch"}, In::kDirectory, "", Out::kCaptured, 0, 3, "",
       Said("read standard input", EISDIR)},
      {"a read error after three rows", {"--batch"}, In::kFailingTerminal, kHeader + Repeat(kRow, 3),
       Out::kCaptured, 0, 3, Repeat(kAnswer, 3), Said("read standard input", EIO)},
      // A 64 MiB line under a limit the whole line would not fit into twice.
      {"a huge line under a memory limit", {"--batch"}, In::kContent,
       kHeader + std::string(64 << 20, '7') + "\n" + kRow, Out::kCaptured, rlim_t{128} << 20, 0,
       too_long + kAnswer, ""},
      {"a line just at the limit, and one byte over", {"--batch"}, In::kContent,
       kHeader + std::string(kLimit, 'x') + "\n" + std::string(kLimit + 1, 'x') + "\n" + kRow, Out::kCaptured,
       0, 0,
       "error\tline 2: expected 16 tab-separated fields, found 1\n"
       "error\tline 3: longer than 1048576 bytes; skipped\n" + kAnswer,
       ""},
      {"a last line over the limit without its newline", {"--batch"}, In::kContent,
       kHeader + kRow + std::string(3 * kLimit, 'x'), Out::kCaptured, 0, 0,
       kAnswer + "error\tline 3: longer than 1048576 bytes; skipped\n", ""},
      {"NUL, CR, backslash and control bytes in fields", {"--batch"}, In::kContent,
       kHeader + row_with_dd(std::string("7,9\0" "1", 5)) + row_with_dd("1\r8", "\r\n") + row_with_dd("1\\8") +
           row_with_dd("\b\f\v\x7f\x1b") +
           "80\t20\t10\t2\t80\t0\t20\t7,92\t10\t1,8\t6\t1,2\tx\ry\t0\t0\t7,92\n" + kRow,
       Out::kCaptured, 0, 0,
       "error\t'7,9\\x001' is not a valid floating point value\n"
       "error\t'1\\r8' is not a valid floating point value\n"
       "error\t'1\\\\8' is not a valid floating point value\n"
       "error\t'\\b\\f\\v\\x7f\\x1b' is not a valid floating point value\n"
       "error\tline 6: unknown weave 'x\\ry' (expected 4in1, 6in1, 8in1, saracen or italian)\n" + kAnswer,
       ""},
  };
  for (const FaultCase& c : cases) {
    SCOPED_TRACE(c.name);
    // AddressSanitizer reserves more address space than any such limit.
    if (kAddressSanitizer && c.address_space != 0) continue;
    const std::string base = UniquePath("fault");
    int in = -1;
    if (c.in == In::kDirectory) {
      in = open(testing::TempDir().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    } else if (c.in == In::kFailingTerminal) {
      in = FailingTerminal(c.content);
      if (in < 0) {
        ADD_FAILURE() << "no pseudo-terminal to fail with";
        continue;
      }
    } else {
      in = open(WriteTemp("in", c.content).c_str(), O_RDONLY | O_CLOEXEC);
    }
    const int out = c.out == Out::kCaptured   ? OpenTemp(base + ".out")
                    : c.out == Out::kFullDisk ? open("/dev/full", O_WRONLY | O_CLOEXEC)
                                              : -1;
    const int err = OpenTemp(base + ".err");
    ASSERT_GE(in, 0);
    ASSERT_GE(err, 0);
    ASSERT_TRUE(c.out == Out::kClosed || out >= 0);
    const pid_t pid = Start(c.args, in, out, err, c.address_space);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    close(in);
    if (out >= 0) close(out);
    close(err);
    EXPECT_EQ(ShellStatus(status), c.status);
    if (c.out == Out::kCaptured) {
      const std::string got = Slurp(base + ".out");
      // The huge answers are not worth printing whole when they differ.
      EXPECT_TRUE(got == c.expected_out) << got.substr(0, 500);
    }
    EXPECT_EQ(Slurp(base + ".err"), c.expected_err);
  }
}

// Waits up to ten seconds for the next complete line on `fd`; "" when none
// came. A program that holds its answers back fails here instead of hanging.
std::string NextLine(int fd, std::string& buffered) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (buffered.find('\n') == std::string::npos) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    pollfd p{fd, POLLIN, 0};
    if (left.count() <= 0 || poll(&p, 1, static_cast<int>(left.count())) <= 0) return "";
    char chunk[4096];
    const ssize_t n = read(fd, chunk, sizeof chunk);
    if (n <= 0) return "";
    buffered.append(chunk, static_cast<std::size_t>(n));
  }
  const std::size_t end = buffered.find('\n') + 1;
  std::string line = buffered.substr(0, end);
  buffered.erase(0, end);
  return line;
}

// The child's status as a shell reports it, or -1 when it has not ended
// within ten seconds (it is then killed).
int StatusWithin10s(pid_t pid) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  int status = 0;
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return ShellStatus(status);
}

bool WriteAll(int fd, const std::string& s) { return write(fd, s.data(), s.size()) == static_cast<ssize_t>(s.size()); }

// A batch on pipes, as a program that talks to it sees it, once it has
// answered its first row.
struct TalkingBatch {
  pid_t pid = -1;
  int to_child = -1;    // its standard input
  int from_child = -1;  // its standard output
  int err = -1;
  std::string buffered;  // read from from_child, not yet taken as a line

  void CloseAll() {
    for (int* fd : {&to_child, &from_child, &err})
      if (*fd >= 0) close(std::exchange(*fd, -1));
  }
};

void StartTalkingBatch(TalkingBatch& b) {
  int to_child[2], from_child[2];
  ASSERT_EQ(pipe2(to_child, O_CLOEXEC), 0);
  ASSERT_EQ(pipe2(from_child, O_CLOEXEC), 0);
  b.err = OpenTemp(UniquePath("err"));
  b.pid = Start({"--batch"}, to_child[0], from_child[1], b.err);
  close(to_child[0]);
  close(from_child[1]);
  b.to_child = to_child[1];
  b.from_child = from_child[0];
  EXPECT_TRUE(WriteAll(b.to_child, kHeader + kRow));
  EXPECT_EQ(NextLine(b.from_child, b.buffered), kAnswer);
}

// A caller that sends one row at a time and waits for each answer, keeping
// standard input open; then SIGTERM while the program waits for more.
TEST(Faults, AnInteractiveCallerGetsEachAnswerAtOnce) {
  TalkingBatch b;
  ASSERT_NO_FATAL_FAILURE(StartTalkingBatch(b));
  EXPECT_TRUE(WriteAll(b.to_child, "1\t2\n"));
  EXPECT_EQ(NextLine(b.from_child, b.buffered), "error\tline 3: expected 16 tab-separated fields, found 2\n");
  kill(b.pid, SIGTERM);
  EXPECT_EQ(StatusWithin10s(b.pid), 128 + SIGTERM);
  b.CloseAll();
}

// The limit is lowered once the program is running, to what it holds then
// plus a little: a row whose texts and message need a few MiB more then fails
// for want of memory, and is answered as that row's error.
TEST(Faults, ARowThatRunsOutOfMemoryIsAnsweredAsThatRowsError) {
  if (kAddressSanitizer) GTEST_SKIP() << "AddressSanitizer reserves more address space than any such limit";
  TalkingBatch b;
  ASSERT_NO_FATAL_FAILURE(StartTalkingBatch(b));

  std::ifstream status("/proc/" + std::to_string(b.pid) + "/status");
  std::string word;
  rlim_t size_kib = 0;
  while (status >> word && word != "VmSize:") {}
  ASSERT_TRUE(status >> size_kib);
  const rlimit limit{(size_kib << 10) + (rlim_t{2} << 20), (size_kib << 10) + (rlim_t{2} << 20)};
  ASSERT_EQ(prlimit(b.pid, RLIMIT_AS, &limit, nullptr), 0) << std::strerror(errno);

  EXPECT_TRUE(WriteAll(b.to_child, "80\t20\t10\t2\t80\t0\t20\t7,92\t10\t" + std::string(1000000, 'x') +
                                        "\t6\t1,2\t4in1\t0\t0\t7,92\n" + kRow));
  EXPECT_EQ(NextLine(b.from_child, b.buffered), "error\tline 3: not enough memory for this row\n");
  EXPECT_EQ(NextLine(b.from_child, b.buffered), kAnswer);
  close(std::exchange(b.to_child, -1));  // the end of input ends the batch
  EXPECT_EQ(StatusWithin10s(b.pid), 0);
  b.CloseAll();
}

// SIGTERM while the program answers rows that keep coming: what it wrote is
// one or more whole answers, never part of a line, and the status is the
// signal's. The input is never closed, so only the signal can end it.
TEST(Faults, SigtermMidBatchEndsAtALineEnd) {
  int to_child[2], from_child[2];
  ASSERT_EQ(pipe2(to_child, O_CLOEXEC), 0);
  ASSERT_EQ(pipe2(from_child, O_CLOEXEC), 0);
  const std::string err_path = UniquePath("err");
  const int err = OpenTemp(err_path);
  const pid_t pid = Start({"--batch"}, to_child[0], from_child[1], err);
  close(to_child[0]);
  close(from_child[1]);
  close(err);
  ASSERT_TRUE(WriteAll(to_child[1], kHeader));
  fcntl(to_child[1], F_SETFL, O_NONBLOCK);
  // Rows without end: the text from any offset into a run of whole rows is
  // the same stream, so a short write only moves the offset.
  const std::string rows = Repeat(kRow, 1000);
  std::size_t offset = 0;
  const auto fill_input = [&] {
    for (ssize_t n; (n = write(to_child[1], rows.data() + offset, rows.size() - offset)) > 0;)
      offset = (offset + static_cast<std::size_t>(n)) % kRow.size();
  };
  // Reads what is there within ten seconds; false at the end or on a hang.
  std::string got;
  const auto read_some = [&] {
    pollfd p{from_child[0], POLLIN, 0};
    char chunk[4096];
    if (poll(&p, 1, 10000) <= 0) return false;
    const ssize_t n = read(from_child[0], chunk, sizeof chunk);
    if (n > 0) got.append(chunk, static_cast<std::size_t>(n));
    return n > 0;
  };
  // A hundred answers out, and the input full, when the signal comes.
  const std::size_t before = 100 * kAnswer.size();
  while (got.size() < before) {
    fill_input();
    if (!read_some()) break;
  }
  ASSERT_GE(got.size(), before) << "the batch stopped answering: " << got.substr(0, 200);
  fill_input();
  kill(pid, SIGTERM);
  while (read_some()) {}
  EXPECT_EQ(StatusWithin10s(pid), 128 + SIGTERM);
  close(to_child[1]);
  close(from_child[0]);
  EXPECT_EQ(got.size() % kAnswer.size(), 0u) << "a part of a line: " << got.substr(got.size() - got.size() % kAnswer.size());
  EXPECT_TRUE(got == Repeat(kAnswer, static_cast<int>(got.size() / kAnswer.size()))) << "not only whole answers";
  EXPECT_EQ(Slurp(err_path), "");
}

// A reader that has gone, as head leaves it: the program ends by SIGPIPE,
// as --help and the manual say, in every mode that writes, and says nothing.
TEST(Faults, AClosedPipeEndsTheProgramBySigpipe) {
  const std::vector<std::vector<std::string>> modes = {{"--help"}, {}, {"compare", "--materials"}, {"--batch"}};
  for (const std::vector<std::string>& args : modes) {
    SCOPED_TRACE(args.empty() ? "single" : args.front());
    const std::string in_path = WriteTemp("in", kHeader + kRow);
    const int in = open(in_path.c_str(), O_RDONLY | O_CLOEXEC);
    int to_reader[2];
    ASSERT_EQ(pipe2(to_reader, O_CLOEXEC), 0);
    close(to_reader[0]);
    const std::string err_path = UniquePath("err");
    const int err = OpenTemp(err_path);
    const pid_t pid = Start(args, in, to_reader[1], err);
    close(to_reader[1]);
    close(in);
    close(err);
    EXPECT_EQ(StatusWithin10s(pid), 128 + SIGPIPE);
    EXPECT_EQ(Slurp(err_path), "");
  }
}

}  // namespace
