#include "cli/batch.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>
#include <optional>
#include <string>
#include <utility>
#include <variant>

#include "cli/cli.h"
#include "cli/io.h"
#include "estimate/digits.h"
#include "estimate/estimate.h"
#include "estimate/errors.h"
#include "estimate/estimate.h"
#include "estimate/number_read.h"
#include "estimate/number_write.h"
#include "planning/text_escape.h"

namespace ringwerk::cli {

namespace {

constexpr std::size_t kColumns = kBatchColumns;
// Where the columns after the twelve fields stand.
constexpr std::size_t kWeaveColumn = std::size(kFields);
constexpr std::size_t kKingsColumn = kWeaveColumn + 1;
constexpr std::size_t kDragonscaleColumn = kWeaveColumn + 2;
constexpr std::size_t kGamma2Column = kWeaveColumn + 3;
static_assert(BatchColumn(kGamma2Column) == "Gamma2" && kGamma2Column + 1 == kColumns);

// Answers are written once this much is pending, and whenever the input runs
// dry: few writes for a big file, no answer held back from a caller who waits.
constexpr std::size_t kFlushAt = std::size_t{1} << 16;

constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// What every row needs, kept from row to row so that its strings keep their
// storage.
struct TRowScratch {
  std::array<std::string_view, kColumns> Fields;  // of the current line
  TEstimateInputView Input;  // views of the current line's fields
  std::string Message;       // of a failed row
};

// Splits at tabs; returns the number of fields found, which may exceed kColumns.
// Every row passes through here: sixteen short memchr calls per row cost
// more than finding all tabs of a line sixteen bytes at a time.
std::size_t SplitFields(std::string_view line, std::array<std::string_view, kColumns>& fields) {
  std::size_t count = 0;
  const char* const begin = line.data();
  const char* const end = begin + line.size();
  const char* field = begin;
  const auto tab_at = [&](const char* tab) {
    if (count < kColumns) fields[count] = std::string_view(field, static_cast<std::size_t>(tab - field));
    ++count;
    field = tab + 1;
  };
  const char* p = begin;
#if defined(__SSE2__)
  // Only whole blocks inside the line: never a read past its end.
  const __m128i tabs = _mm_set1_epi8('\t');
  for (; end - p >= 16; p += 16) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    for (unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, tabs))); mask != 0;
         mask &= mask - 1) {
      tab_at(p + __builtin_ctz(mask));
    }
  }
#endif
  for (; p < end; ++p) {
    if (*p == '\t') tab_at(p);
  }
  if (count < kColumns) fields[count] = std::string_view(field, static_cast<std::size_t>(end - field));
  return count + 1;
}

void AppendNumber(std::string& out, std::uint64_t n) {
  char digits[20];
  out.append(digits, ringwerk::detail::PutUnsigned(digits, n));
}

// Not a line number (the header is line 1): the row's estimate failed, and
// its message names the field itself.
constexpr std::size_t kEstimateFailed = 0;

// Every error answer: "error\t", the line for a row the program could not
// take ("line N: "), the message, "\n". `quoted` is text of the input or a
// message that quotes it, and goes out escaped.
inline void AppendError(std::string& out, std::size_t line_number, std::string_view before,
                 std::string_view quoted = {}, std::string_view after = {}) {
  out += "error\t";
  if (line_number != kEstimateFailed) {
    out += "line ";
    AppendNumber(out, line_number);
    out += ": ";
  }
  // Most rows that fail have only `quoted`, the estimate's message: the
  // empty parts are not appended at all.
  if (!before.empty()) out += before;
  planning::AppendEscaped(out, quoted);
  if (!after.empty()) out += after;
  out += '\n';
}

// The twelve field texts in the order of the header, unrolled: a loop over
// member pointers costs several instructions per field.
template <std::size_t... I>
void AssignFields(TEstimateInputView& in, const std::array<std::string_view, kColumns>& f,
                  std::index_sequence<I...>) {
  ((in.*kFields[I].View = f[I]), ...);
}

// "expected 16 tab-separated fields, found ", formed once.
const std::string& FieldCountMessage() {
  static const std::string message = "expected " + std::to_string(kColumns) + " tab-separated fields, found ";
  return message;
}

// "' (expected 4in1, ... or italian)", formed once.
const std::string& UnknownWeaveTail() {
  static const std::string tail = "' (expected " + WeaveWordList() + ")";
  return tail;
}

// "longer than 1048576 bytes; skipped", formed once.
const std::string& TooLongMessage() {
  static const std::string message = "longer than " + std::to_string(TLineReader::kMaxLine) + " bytes; skipped";
  return message;
}

std::optional<bool> ParseFlag(std::string_view text) {
  if (text.size() != 1 || (text[0] != '0' && text[0] != '1')) return std::nullopt;
  return text[0] == '1';
}

// Appends the answer to one row, `line` without its "\n", and the "\n".
void AppendAnswer(TRowScratch& s, std::string& out, std::string_view line, std::size_t line_number,
                  const TSeparator& separator) {
  std::array<std::string_view, kColumns>& f = s.Fields;
  if (const std::size_t count = SplitFields(line, f); count != kColumns) {
    char found[20];
    const char* const end = ringwerk::detail::PutUnsigned(found, count);
    return AppendError(out, line_number, FieldCountMessage(), {},
                       std::string_view(found, static_cast<std::size_t>(end - found)));
  }

  TEstimateInputView& in = s.Input;
  AssignFields(in, f, std::make_index_sequence<std::size(kFields)>());

  const auto reject = [&](std::string_view before, std::string_view text, std::string_view after) {
    AppendError(out, line_number, before, text, after);
  };
  const std::optional<TWeave> weave = ParseWeave(f[kWeaveColumn]);
  if (!weave) return reject("unknown weave '", f[kWeaveColumn], UnknownWeaveTail());
  in.Weave = *weave;
  const std::optional<bool> kings = ParseFlag(f[kKingsColumn]);
  if (!kings) return reject("Kings must be 0 or 1, not '", f[kKingsColumn], "'");
  in.Kings = *kings;
  const std::optional<bool> dragonscale = ParseFlag(f[kDragonscaleColumn]);
  if (!dragonscale) return reject("Dragonscale must be 0 or 1, not '", f[kDragonscaleColumn], "'");
  in.Dragonscale = *dragonscale;
  // The second density weighs the second ring set of Dragonscale only, as in
  // single mode and compare: without it the column may hold anything, and
  // under it an unreadable text fails as a field's text does.
  if (in.Dragonscale && !TryReadNumber(f[kGamma2Column], separator.Utf8(), in.Gamma2)) {
    AssignConversionMessage(s.Message, f[kGamma2Column]);
    return AppendError(out, kEstimateFailed, {}, s.Message);
  }

  const TEstimateOutcome outcome = Estimate(in, separator.CodePoint());
  if (const auto* failure = std::get_if<TEstimateFailure>(&outcome)) {
    AssignFailureMessage(s.Message, *failure);
    return AppendError(out, kEstimateFailed, {}, s.Message);
  }
  const TAmountTexts r = AmountTexts(std::get<TEstimateRecord>(outcome).Amounts, in.Dragonscale, separator.CodePoint());
  const int height = LengthBoxHeight(in.Dragonscale);
  if (separator.CodePoint() == U'\\') {
    // The result texts hold digits, signs, "E", blanks and the separator:
    // they need escaping only when the separator is a backslash.
    out += "ok\t";
    planning::AppendEscaped(out, r.RingCount.View());
    out += '\t';
    planning::AppendEscaped(out, r.Length.View());
    out += '\t';
    planning::AppendEscaped(out, r.Weight.View());
    out += '\t';
    AppendNumber(out, static_cast<std::uint64_t>(height));
    out += '\n';
    return;
  }
  // The answer is put together on the stack and appended at once: one
  // append per row instead of nine.
  char answer[3 + 3 * (TResultText::kCapacity + 1) + 20 + 1];
  char* p = answer;
  // Each text is copied whole, a copy of fixed size that needs no call, and
  // the end moved by its length: answer has room for that.
  const auto put = [&p](const TResultText& t) {
    std::memcpy(p, t.Text, sizeof t.Text);
    p += t.Size;
    *p++ = '\t';
  };
  std::memcpy(p, "ok\t", 3);
  p += 3;
  put(r.RingCount);
  put(r.Length);
  put(r.Weight);
  p = ringwerk::detail::PutUnsigned(p, static_cast<std::uint64_t>(height));
  *p++ = '\n';
  out.append(answer, static_cast<std::size_t>(p - answer));
}

// `why` says what is wrong with the first line.
int HeaderMissing(const char* why) {
  std::fprintf(stderr, "%s: %s; the first line must be this tab-separated header:\n%.*s\n", kProgramName.data(),
               why, static_cast<int>(kBatchHeader.size()), kBatchHeader.data());
  return kExitUsage;
}

// What a first line that is not the header was most likely written in: a
// table in UTF-16 (what Windows PowerShell 5.1's ">" writes) cannot be read
// as UTF-8, and says so by its byte order mark.
int NotTheHeader(std::string_view line) {
  if (line.starts_with("\xFF\xFE"))
    return HeaderMissing("standard input is UTF-16 (little-endian, with a byte order mark), not UTF-8; "
                         "save the table as UTF-8 (in PowerShell: Out-File -Encoding utf8)");
  if (line.starts_with("\xFE\xFF"))
    return HeaderMissing("standard input is UTF-16 (big-endian, with a byte order mark), not UTF-8; "
                         "save the table as UTF-8");
  if (line.empty()) return HeaderMissing("the header is missing");
  return HeaderMissing("wrong header");
}

// Writes the complete lines pending and ends by the stop signal.
[[noreturn]] void Stop(TOutput& out) {
  if (!out.Flush()) ReportWriteFailure(out.SystemError());
  EndBySignal(StopSignal());
}

int Run(TLineReader& reader, TOutput& out, const TSeparator& separator) {
  std::string_view line;
  while (!reader.TakeLine(line)) {
    switch (reader.Read()) {
      case TLineReader::TResult::More: continue;
      case TLineReader::TResult::TooLong: return HeaderMissing("wrong header");
      case TLineReader::TResult::End: return HeaderMissing("the input is empty: the header is missing");
      case TLineReader::TResult::Error: return ReportReadFailure(reader.SystemError());
      case TLineReader::TResult::Stopped: Stop(out);
    }
  }
  // Spreadsheets put a UTF-8 byte order mark before what they export; it
  // says nothing a UTF-8 reader needs.
  if (line.starts_with(kUtf8ByteOrderMark)) line.remove_prefix(kUtf8ByteOrderMark.size());
  if (line != kBatchHeader) return NotTheHeader(line);

  std::string& pending = out.Pending();
  // Room for the pending answers and one more, so that the short answer to a
  // row that ran out of memory never needs any.
  pending.reserve(2 * kFlushAt);
  TRowScratch scratch;
  std::size_t line_number = 1;
  while (true) {
    if (reader.TakeLine(line)) {
      ++line_number;
      const std::size_t mark = pending.size();
      try {
        AppendAnswer(scratch, pending, line, line_number, separator);
      } catch (const std::bad_alloc&) {
        pending.resize(mark);
        AppendError(pending, line_number, "not enough memory for this row");
      }
      if (pending.size() >= kFlushAt && !out.Flush()) return ReportWriteFailure(out.SystemError());
      if (StopSignal() != 0) Stop(out);
      continue;
    }
    // The input has run dry: answer everything before waiting for more.
    if (!out.Flush()) return ReportWriteFailure(out.SystemError());
    if (StopSignal() != 0) Stop(out);
    switch (reader.Read()) {
      case TLineReader::TResult::More:
        break;
      case TLineReader::TResult::TooLong:
        ++line_number;
        AppendError(pending, line_number, TooLongMessage());
        break;
      case TLineReader::TResult::End:
        return kExitOk;
      case TLineReader::TResult::Error:
        return ReportReadFailure(reader.SystemError());
      case TLineReader::TResult::Stopped:
        Stop(out);
    }
  }
}

}  // namespace

int RunBatch(int in_fd, int out_fd, const TSeparator& separator) {
  TOutput out(out_fd);
  TLineReader reader(in_fd);
  if (!reader.Ok()) return ReportReadFailure(kNoMemory);
  CatchStopSignals();
  try {
    return Run(reader, out, separator);
  } catch (const std::bad_alloc&) {
    // Only the room for pending answers can fail here; a row's own needs are
    // that row's error.
    return ReportWriteFailure(kNoMemory);
  }
}

}  // namespace ringwerk::cli
