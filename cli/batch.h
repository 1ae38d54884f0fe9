#pragma once
// --batch: one answer line for every row of a tab-separated table, streamed
// from standard input to standard output in bounded memory.

#include <array>
#include <cstddef>
#include <iterator>
#include <string_view>

#include "estimate/input.h"
#include "estimate/separator.h"

namespace ringwerk::cli {

// The columns after the twelve fields' (kFields).
inline constexpr std::string_view kBatchChoiceColumns[] = {"Weave", "Kings", "Dragonscale", "Gamma2"};
inline constexpr std::size_t kBatchColumns = std::size(kFields) + std::size(kBatchChoiceColumns);

// The name of column `i`.
constexpr std::string_view BatchColumn(std::size_t i) {
  return i < std::size(kFields) ? kFields[i].Column : kBatchChoiceColumns[i - std::size(kFields)];
}

namespace detail {
constexpr std::size_t BatchHeaderSize() {
  std::size_t size = kBatchColumns - 1;  // the tabs
  for (std::size_t i = 0; i < kBatchColumns; ++i) size += BatchColumn(i).size();
  return size;
}
constexpr std::array<char, BatchHeaderSize()> BatchHeaderChars() {
  std::array<char, BatchHeaderSize()> chars{};
  std::size_t at = 0;
  for (std::size_t i = 0; i < kBatchColumns; ++i) {
    if (i > 0) chars[at++] = '\t';
    for (const char c : BatchColumn(i)) chars[at++] = c;
  }
  return chars;
}
inline constexpr std::array<char, BatchHeaderSize()> kBatchHeaderChars = BatchHeaderChars();
}  // namespace detail

// The column names, tab-separated.
inline constexpr std::string_view kBatchHeader(detail::kBatchHeaderChars.data(), detail::kBatchHeaderChars.size());

// Reads the header and then every row from `in_fd` and writes each row's
// answer to `out_fd`:
//   "80\t20\t10\t2\t80\t0\t20\t7,92\t10\t1,8\t6\t1,2\t4in1\t0\t0\t7,92"
//     -> "ok\t22353\t1657,00\t13,360\t21"
//   a row the estimate cannot take -> "error\t" and its message, escaped
// Returns the exit status: kExitOk when every row was answered and written,
// kExitUsage for a missing or wrong header, kExitIo when input could not be
// read or output not written (the rows before are answered). A stop signal
// ends the program after a complete line.
int RunBatch(int in_fd, int out_fd, const TSeparator& separator);

}  // namespace ringwerk::cli
