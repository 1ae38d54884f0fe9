// The yardstick for `ringwerk-estimate --batch`: the least a program can do
// with the same table through the C library alone. It streams the TSV with
// getline, reads the thirteen number fields with strtold (the separator
// turned into the C locale's "."), forms a stand-in estimate from a few
// products and writes three numbers with snprintf, or an error line quoting
// the first unreadable field. Its time per row is what the batch is held
// against; its answers are not the estimate's and are never compared.
//
// Usage: reference_tsv [SEPARATOR] < table.tsv > answers.tsv

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr int kFields = 16;
constexpr int kNumberFields[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 15};

// A field's number; false for an empty or unreadable text, a "." that is
// not the separator, and a value beyond the range.
bool ReadField(const char* begin, const char* end, char separator, long double& value) {
  std::string text(begin, end);
  for (char& c : text) {
    if (c == separator) c = '.';
    else if (c == '.') return false;
  }
  char* stop = nullptr;
  value = std::strtold(text.c_str(), &stop);
  return !text.empty() && stop == text.c_str() + text.size() && !std::isinf(value);
}

}  // namespace

int main(int argc, char** argv) {
  const char separator = argc > 1 ? argv[1][0] : ',';
  char* line = nullptr;
  std::size_t capacity = 0;
  ssize_t n = getline(&line, &capacity, stdin);  // the header
  if (n < 0) return 2;
  std::string out;
  out.reserve(1 << 17);
  char buf[256];
  while ((n = getline(&line, &capacity, stdin)) >= 0) {
    if (n > 0 && line[n - 1] == '\n') line[--n] = '\0';
    const char* field[kFields + 1];
    int count = 0;
    field[count++] = line;
    for (ssize_t i = 0; i < n && count <= kFields; ++i) {
      if (line[i] == '\t') field[count++] = line + i + 1;
    }
    if (count != kFields) {
      out += "error\tbad line\n";
      continue;
    }
    field[kFields] = line + n + 1;
    long double v[kFields] = {};
    bool ok = true;
    for (int f : kNumberFields) {
      if (!ReadField(field[f], field[f + 1] - 1, separator, v[f])) {
        out += "error\t'";
        out.append(field[f], field[f + 1] - 1);
        out += "' is not a valid floating point value\n";
        ok = false;
        break;
      }
    }
    if (ok) {
      const long double area = (v[0] + v[2]) * (v[4] + v[5]) + v[1] * v[6];
      const long double rings = area / (v[8] * v[8]);
      const long double length = rings * (v[8] + v[9]);
      const long double weight = length * v[9] * v[9] * v[7];
      const int k = std::snprintf(buf, sizeof buf, "ok\t%.0Lf\t%.2Lf\t%.3Lf\t21\n", rings, length, weight);
      out.append(buf, static_cast<std::size_t>(k));
    }
    if (out.size() >= (1 << 16)) {
      if (std::fwrite(out.data(), 1, out.size(), stdout) != out.size()) return 3;
      out.clear();
    }
  }
  if (std::fwrite(out.data(), 1, out.size(), stdout) != out.size() || std::fflush(stdout) != 0) return 3;
  std::free(line);
  return 0;
}
