// Lines typed into a console, read as the command reads its batch there:
// the console gives UTF-16 in pieces of the size asked for, which the reader
// turns into UTF-8 lines. Keys are put into the test's own console as if
// typed. Wine gives a console only with a display, which the test's
// command provides.

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "cli/io.h"

namespace {

using ringwerk::cli::TLineReader;

// Every line ends with Enter; "\x1A" alone on a line is Ctrl+Z, the end.
void Type(HANDLE console, const std::wstring& keys) {
  std::vector<INPUT_RECORD> records(keys.size());
  for (std::size_t i = 0; i < keys.size(); ++i) {
    KEY_EVENT_RECORD& key = records[i].Event.KeyEvent;
    records[i].EventType = KEY_EVENT;
    key = {};
    key.bKeyDown = TRUE;
    key.wRepeatCount = 1;
    key.uChar.UnicodeChar = keys[i];
    key.wVirtualKeyCode = keys[i] == L'\r' ? VK_RETURN : 0;
  }
  DWORD written = 0;
  ASSERT_TRUE(WriteConsoleInputW(console, records.data(), static_cast<DWORD>(records.size()), &written));
  ASSERT_EQ(written, records.size());
}

struct TRead {
  std::vector<std::string> Lines;  // "<too long>" where the reader said so
  bool Ended = false;
};

TRead ReadAll(int fd) {
  TRead out;
  TLineReader reader(fd);
  for (;;) {
    std::string_view line;
    while (reader.TakeLine(line)) out.Lines.emplace_back(line);
    const TLineReader::TResult r = reader.Read();
    if (r == TLineReader::TResult::TooLong) out.Lines.emplace_back("<too long>");
    if (r == TLineReader::TResult::End) out.Ended = true;
    if (r != TLineReader::TResult::More && r != TLineReader::TResult::TooLong) return out;
  }
}

class ConsoleInput : public ::testing::Test {
 protected:
  void SetUp() override {
    FreeConsole();
    ASSERT_TRUE(AllocConsole()) << "no console could be made (error " << GetLastError() << ")";
    input_ = GetStdHandle(STD_INPUT_HANDLE);
    DWORD mode = 0;
    ASSERT_TRUE(GetConsoleMode(input_, &mode)) << "the console has no input (Wine makes one only with a display)";
    fd_ = _open_osfhandle(reinterpret_cast<intptr_t>(input_), _O_RDONLY);
    ASSERT_GE(fd_, 0);
  }
  HANDLE input_ = INVALID_HANDLE_VALUE;
  int fd_ = -1;
};

// The reader asks a console for (kReadChunk / 3 - 1) units at a time.
constexpr std::size_t kUnitsPerRead = TLineReader::kReadChunk / 3 - 1;

TEST_F(ConsoleInput, LinesArriveAsUtf8WhereverTheConsoleCutsThem) {
  const std::wstring smile = L"\xD83D\xDE00";  // U+1F600, two units
  const std::string smile8 = "\xF0\x9F\x98\x80";
  std::wstring keys;
  std::vector<std::string> expected;
  // Runs of pairs from just before the end of the first read, once at an
  // even and once at an odd unit: one of them has a pair across the cut.
  for (const std::size_t lead : {kUnitsPerRead - 3, kUnitsPerRead - 2}) {
    keys += std::wstring(lead, L'a');
    expected.push_back(std::string(lead, 'a'));
    for (int i = 0; i < 10; ++i) {
      keys += smile;
      expected.back() += smile8;
    }
    keys += L"\r";
  }
  keys += L"Drahtl\x00E4nge " + smile + L"\r";
  expected.push_back("Drahtl\xC3\xA4nge " + smile8);
  // Three bytes of UTF-8 for every unit.
  keys += std::wstring(kUnitsPerRead + 7, L'\x20AC') + L"\r";
  expected.emplace_back();
  for (std::size_t i = 0; i < kUnitsPerRead + 7; ++i) expected.back() += "\xE2\x82\xAC";
  // Untyped keys would leave the reader waiting for ever.
  ASSERT_NO_FATAL_FAILURE(Type(input_, keys + L"\x1A\r"));
  const TRead read = ReadAll(fd_);
  EXPECT_TRUE(read.Ended);
  ASSERT_EQ(read.Lines.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const auto [got, want] = std::mismatch(read.Lines[i].begin(), read.Lines[i].end(), expected[i].begin(),
                                           expected[i].end());
    EXPECT_TRUE(got == read.Lines[i].end() && want == expected[i].end())
        << "line " << i + 1 << " differs from byte " << (got - read.Lines[i].begin());
  }
}

// At the limit the buffer fills up to its last byte, read a unit at a time:
// the line that just fits is whole, the one a byte longer is skipped, and
// the lines after both are still read.
TEST_F(ConsoleInput, ALineAtTheLimitFitsAndTheInputGoesOn) {
  const std::size_t fits = TLineReader::kMaxLine - 1;  // with its CR, kMaxLine bytes
  const struct {
    std::wstring Last;  // what ends the long line
    std::size_t Bytes;  // of the long line, without its CR
  } cases[] = {
      {L"a", fits},
      {L"\x00E4", fits + 1},           // 2 bytes in the last byte's place
      {L"\xD83D\xDE00", fits + 3},     // 4 bytes where one fits
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Bytes);
    FlushConsoleInputBuffer(input_);
    const std::size_t before = fits - 1;
    ASSERT_NO_FATAL_FAILURE(Type(input_, std::wstring(before, L'a') + c.Last + L"\r" + L"zwei\r" + L"\x1A\r"));
    const TRead read = ReadAll(fd_);
    EXPECT_TRUE(read.Ended);
    ASSERT_EQ(read.Lines.size(), 2u);
    if (c.Bytes <= fits) {
      EXPECT_EQ(read.Lines[0].size(), c.Bytes);
    } else {
      EXPECT_EQ(read.Lines[0], "<too long>");
    }
    EXPECT_EQ(read.Lines[1], "zwei");
  }
}

}  // namespace
