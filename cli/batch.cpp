#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "estimate/number_text.h"

namespace ringwerk::cli {

namespace {

constexpr std::size_t kFields = 16;

// Splits at tabs; false when the count is not kFields.
bool SplitFields(std::string_view line, std::array<std::string_view, kFields>& fields, std::size_t& count) {
  count = 0;
  std::size_t start = 0;
  while (true) {
    const std::size_t tab = line.find('\t', start);
    const std::string_view field = line.substr(start, tab == std::string_view::npos ? tab : tab - start);
    if (count < kFields) fields[count] = field;
    ++count;
    if (tab == std::string_view::npos) break;
    start = tab + 1;
  }
  return count == kFields;
}

std::string Malformed(std::size_t line_number, const std::string& what) {
  return "error\tline " + std::to_string(line_number) + ": " + what;
}

std::optional<bool> ParseFlag(std::string_view text) {
  if (text == "0") return false;
  if (text == "1") return true;
  return std::nullopt;
}

std::string_view StripCarriageReturn(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

}  // namespace

std::string BatchLine(std::string_view line, std::size_t line_number, char32_t separator) {
  std::array<std::string_view, kFields> f;
  std::size_t count = 0;
  if (!SplitFields(line, f, count))
    return Malformed(line_number, "expected 16 tab-separated fields, found " + std::to_string(count));

  TEstimateInput in;
  std::string* const texts[] = {&in.txtBU, &in.txtAU, &in.txtBUp, &in.txtAUp, &in.txtTL,  &in.txtTLp,
                                &in.txtAL, &in.txtGamma, &in.txtDi, &in.txtDd, &in.txtDi2, &in.txtDd2};
  for (std::size_t i = 0; i < std::size(texts); ++i) texts[i]->assign(f[i]);

  const std::optional<TWeave> weave = ParseWeave(f[12]);
  if (!weave)
    return Malformed(line_number, "unknown weave '" + std::string(f[12]) +
                                      "' (expected 4in1, 6in1, 8in1, saracen or italian)");
  in.Weave = *weave;
  const std::optional<bool> kings = ParseFlag(f[13]);
  if (!kings) return Malformed(line_number, "Kings must be 0 or 1, not '" + std::string(f[13]) + "'");
  in.Kings = *kings;
  const std::optional<bool> dragonscale = ParseFlag(f[14]);
  if (!dragonscale)
    return Malformed(line_number, "Dragonscale must be 0 or 1, not '" + std::string(f[14]) + "'");
  in.Dragonscale = *dragonscale;
  if (!TryReadNumber(f[15], separator, in.Gamma2))
    return Malformed(line_number, "Gamma2 '" + std::string(f[15]) + "' is not a number");

  TEstimateResult result;
  try {
    RunEstimate(in, result, separator);
  } catch (const EstimateError& e) {
    return std::string("error\t") + e.what();
  }
  std::string out = "ok\t";
  out += result.RingCountText;
  out += '\t';
  out += result.LengthText;
  out += '\t';
  out += result.WeightText;
  out += '\t';
  out += std::to_string(result.LengthHeight);
  return out;
}

int RunBatch(std::FILE* in, std::FILE* out, std::FILE* err, char32_t separator) {
  char* buffer = nullptr;
  std::size_t capacity = 0;
  ssize_t n = getline(&buffer, &capacity, in);
  auto line_of = [&] {
    std::string_view line(buffer, static_cast<std::size_t>(n));
    if (!line.empty() && line.back() == '\n') line.remove_suffix(1);
    return StripCarriageReturn(line);
  };
  if (n < 0 || line_of() != kBatchHeader) {
    std::fprintf(err,
                 "ringwerk-estimate: the first line must be this tab-separated header:\n%.*s\n",
                 static_cast<int>(kBatchHeader.size()), kBatchHeader.data());
    std::free(buffer);
    return kExitUsage;
  }

  // Output goes out in large blocks: a line-by-line write would cost more
  // than the estimate itself.
  std::string pending;
  pending.reserve(1 << 17);
  std::size_t line_number = 1;
  while ((n = getline(&buffer, &capacity, in)) >= 0) {
    ++line_number;
    pending += BatchLine(line_of(), line_number, separator);
    pending += '\n';
    if (pending.size() >= (1 << 16)) {
      std::fwrite(pending.data(), 1, pending.size(), out);
      pending.clear();
    }
  }
  std::fwrite(pending.data(), 1, pending.size(), out);
  std::free(buffer);
  if (std::fflush(out) != 0 || std::ferror(out)) {
    std::fputs("ringwerk-estimate: cannot write the results\n", err);
    return kExitEstimateFailed;
  }
  return kExitOk;
}

}  // namespace ringwerk::cli
