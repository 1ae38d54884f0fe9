// Lack of memory where the batch starts, in process: the program says so in
// its own system's words. The buffer of the line reader is the one
// allocation that may fail without an exception, so this test program
// fails it on purpose.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>

#include "cli/batch.h"
#include "cli/cli.h"
#include "cli/io.h"

namespace {

// The size of the allocation to refuse; 0 refuses none.
std::size_t g_refused_size = 0;

}  // namespace

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  if (size == g_refused_size) return nullptr;
  return std::malloc(size == 0 ? 1 : size);
}

namespace {

using namespace ringwerk::cli;

TEST(Memory, AReaderWithoutItsBufferIsSaidAsLackOfMemory) {
  std::FILE* in = std::tmpfile();
  std::FILE* out = std::tmpfile();
  ASSERT_TRUE(in != nullptr && out != nullptr);
  g_refused_size = TLineReader::kMaxLine + 1;
  testing::internal::CaptureStderr();
  const int status = RunBatch(fileno(in), fileno(out), ringwerk::TSeparator(U','));
  std::string said = testing::internal::GetCapturedStderr();
  g_refused_size = 0;
  std::fclose(in);
  std::fclose(out);
  EXPECT_EQ(status, kExitIo);
  const std::string start = std::string(kProgramName) + ": cannot read standard input: ";
  ASSERT_EQ(said.substr(0, start.size()), start) << said;
  // Windows reads a number as its own error code: POSIX's ENOMEM there is
  // "The access code is invalid".
  std::transform(said.begin(), said.end(), said.begin(), [](unsigned char c) { return std::tolower(c); });
  EXPECT_NE(said.find("memory"), std::string::npos) << said;
}

}  // namespace
