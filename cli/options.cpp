#include <QList>
#include <QString>

#include "cli/cli.h"

namespace ringwerk::cli {

std::optional<TWeave> ParseWeave(std::string_view word) {
  if (word == "4in1") return TWeave::opt4in1;
  if (word == "6in1") return TWeave::opt6in1;
  if (word == "8in1") return TWeave::opt8in1;
  if (word == "saracen") return TWeave::optSarPat;
  if (word == "italian") return TWeave::optItaPat;
  return std::nullopt;
}

std::optional<char32_t> ParseSeparator(std::string_view text) {
  const QList<uint> chars = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).toUcs4();
  if (chars.size() != 1) return std::nullopt;
  const char32_t c = chars.front();
  if ((c >= U'0' && c <= U'9') || c == U'+' || c == U'-' || c == U'e' || c == U'E' || c == U' ' ||
      c == U'\t' || c < 0x20 || c == 0xFFFD)
    return std::nullopt;
  return c;
}

}  // namespace ringwerk::cli
