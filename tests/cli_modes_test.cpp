// The three modes of ringwerk-estimate, single, compare and --batch, run as
// processes on the same choices: each answers a choice alike, and the batch
// takes its input as spreadsheets and shells write it.

#include <gtest/gtest.h>

#include <cstddef>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "tests/run_command.h"

namespace {

using namespace ringwerk::testing_support;

const std::string& kHeader = kBatchHeaderLine;

std::string WriteTemp(const std::string& name, const std::string& content) {
  const std::string path = UniquePath(name);
  std::ofstream(path, std::ios::binary) << content;
  return path;
}

std::vector<std::string> Split(const std::string& text, char at) {
  std::vector<std::string> parts(1);
  for (const char c : text) {
    if (c == at) parts.emplace_back();
    else parts.back() += c;
  }
  return parts;
}

// One answer in the batch's shape, "ok<TAB>rings<TAB>length<TAB>weight" or
// "error<TAB>message", whichever mode gave it.
std::string SingleAnswer(const Outcome& r) {
  if (r.exit_code != 0) {
    // "ringwerk-estimate: MESSAGE.\n", the error box's text.
    const std::string prefix = "ringwerk-estimate: ";
    if (r.exit_code != 1 || !r.err.starts_with(prefix) || !r.err.ends_with(".\n")) return "status/err: " + r.err;
    return "error\t" + r.err.substr(prefix.size(), r.err.size() - prefix.size() - 2);
  }
  std::string answer = "ok";
  for (const std::string& line : Split(r.out, '\n')) {
    if (line.empty()) continue;
    std::string value = line.substr(line.find(": ") + 2);
    if (value.ends_with(" kg")) value.resize(value.size() - 3);
    if (value.ends_with(" m")) value.resize(value.size() - 2);
    answer += "\t" + value;
  }
  return answer;
}

// The TSV cells of the line whose first cell is `first` (and whose second
// is `second`, if given), from `table` (the weave or the material table).
std::vector<std::string> TsvRow(const std::string& tsv, const std::string& first,
                                const std::optional<std::string>& second = std::nullopt) {
  for (const std::string& line : Split(tsv, '\n')) {
    const std::vector<std::string> cells = Split(line, '\t');
    if (cells[0] == first && (!second || (cells.size() > 1 && cells[1] == *second))) return cells;
  }
  return {};
}

// Columns of compare --format tsv: Weave Kings Status RingCount Length
// Weight Message ...; of its material table: Material Density Status Weight
// Message ...
std::string CompareAnswer(const std::vector<std::string>& c) {
  if (c.size() < 7) return "no row";
  return c[2] == "ok" ? "ok\t" + c[3] + "\t" + c[4] + "\t" + c[5] : "error\t" + c[6];
}

TEST(EveryMode, AnswersAChoiceAlikeWithAndWithoutDragonscaleAndGamma2) {
  struct Case {
    const char* name;
    bool dragonscale;
    std::optional<std::string> gamma2;  // nothing: not given (the batch's column holds the start, 7,92)
    std::string dd;                      // the wire thickness of ring set 1
    std::string answer;                  // in the batch's shape
    std::string eisen_weight;            // compare --materials, the "Eisen" row; empty: an error row
  };
  const std::string plain = "ok\t22353\t1657,00\t13,360";
  const std::string dragonscale = "ok\t41840 + 41840\t3102,00 1893,00\t31,790";
  const Case cases[] = {
      {"plain", false, std::nullopt, "1,8", plain, "13,360"},
      {"plain, Gamma2 9", false, "9", "1,8", plain, "13,360"},
      {"plain, Gamma2 empty", false, "", "1,8", plain, "13,360"},
      {"plain, Gamma2 unreadable", false, "x", "1,8", plain, "13,360"},
      {"plain, Gamma2 unreadable, Dd unreadable", false, "x", "zwei", "error\t'zwei' is not a valid floating point value",
       ""},
      {"Dragonscale", true, std::nullopt, "1,8", dragonscale, "31,790"},
      {"Dragonscale, Gamma2 0", true, "0", "1,8", "ok\t41840 + 41840\t3102,00 1893,00\t25,010", "31,790"},
      {"Dragonscale, Gamma2 blanks around", true, " 2,7 ", "1,8", "ok\t41840 + 41840\t3102,00 1893,00\t27,320",
       "31,790"},
      {"Dragonscale, Gamma2 empty", true, "", "1,8", "error\t'' is not a valid floating point value", "31,790"},
      {"Dragonscale, Gamma2 unreadable", true, "x", "1,8", "error\t'x' is not a valid floating point value",
       "31,790"},
      // Gamma2 is read before the fields, in every mode.
      {"Dragonscale, Gamma2 and Dd unreadable", true, "x", "zwei", "error\t'x' is not a valid floating point value",
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> args = {"--separator", ",", "--dd", c.dd};
    if (c.dragonscale) args.push_back("--dragonscale");
    if (c.gamma2) args.push_back("--gamma2=" + *c.gamma2);

    EXPECT_EQ(SingleAnswer(RunEstimateCommand(args)), c.answer) << "single";

    std::vector<std::string> compare = {"compare", "--format", "tsv", "--materials"};
    compare.insert(compare.end(), args.begin(), args.end());
    const Outcome cmp = RunEstimateCommand(compare);
    EXPECT_EQ(cmp.exit_code, 0) << cmp.err;
    EXPECT_EQ(CompareAnswer(TsvRow(cmp.out, "4in1", "0")), c.answer) << "compare";
    // Each material row puts both ring sets in its material.
    const std::vector<std::string> eisen = TsvRow(cmp.out, "Eisen");
    ASSERT_GE(eisen.size(), 4u) << cmp.out;
    EXPECT_EQ(eisen[2], c.eisen_weight.empty() ? "error" : "ok") << "compare --materials";
    EXPECT_EQ(eisen[3], c.eisen_weight) << "compare --materials";

    const std::string row = "80\t20\t10\t2\t80\t0\t20\t7,92\t10\t" + c.dd + "\t6\t1,2\t4in1\t0\t" +
                            (c.dragonscale ? "1" : "0") + "\t" + c.gamma2.value_or("7,92") + "\n";
    const Outcome batch = RunEstimateCommand({"--batch", "--separator", ","}, WriteTemp("modes.tsv", kHeader + row));
    EXPECT_EQ(batch.exit_code, 0) << batch.err;
    std::string answer = batch.out;
    if (answer.starts_with("ok\t")) answer.resize(answer.rfind('\t'));  // the length box's height
    else if (answer.ends_with("\n")) answer.pop_back();
    EXPECT_EQ(answer, c.answer) << "batch";
  }
}

// Text in UTF-16, each character as two bytes in the order given.
std::string Utf16(const std::string& ascii, bool little_endian) {
  std::string out = little_endian ? "\xFF\xFE" : "\xFE\xFF";
  for (const char c : ascii) {
    if (little_endian) (out += c) += '\0';
    else (out += '\0') += c;
  }
  return out;
}

TEST(BatchInput, ByteOrderMarksAnEmptyInputAndWrongHeaders) {
  const std::string row = "80\t20\t10\t2\t80\t0\t20\t7,92\t10\t1,8\t6\t1,2\t4in1\t0\t0\t7,92\n";
  const std::string bom = "\xEF\xBB\xBF";
  struct Case {
    const char* name;
    std::string input;
    int status;
    std::string out;
    std::string reason;  // what the first line of standard error says is wrong
  };
  const Case cases[] = {
      {"UTF-8", kHeader + row, 0, "ok\t22353\t1657,00\t13,360\t21\n", ""},
      {"UTF-8 with a byte order mark", bom + kHeader + row, 0, "ok\t22353\t1657,00\t13,360\t21\n", ""},
      {"UTF-8 with a byte order mark and CR LF", bom + kHeader.substr(0, kHeader.size() - 1) + "\r\n" + row, 0,
       "ok\t22353\t1657,00\t13,360\t21\n", ""},
      {"two byte order marks", bom + bom + kHeader + row, 2, "", "wrong header"},
      {"UTF-16 little-endian", Utf16(kHeader + row, true), 2, "",
       "standard input is UTF-16 (little-endian, with a byte order mark), not UTF-8; save the table as UTF-8 (in "
       "PowerShell: Out-File -Encoding utf8)"},
      {"UTF-16 big-endian", Utf16(kHeader + row, false), 2, "",
       "standard input is UTF-16 (big-endian, with a byte order mark), not UTF-8; save the table as UTF-8"},
      {"empty", "", 2, "", "the input is empty: the header is missing"},
      {"an empty first line", "\n" + kHeader + row, 2, "", "the header is missing"},
      {"a row first", row, 2, "", "wrong header"},
      {"a header with two columns", "BU\tAU\n" + row, 2, "", "wrong header"},
      {"a header with the first name in other case", "bu" + kHeader.substr(2) + row, 2, "", "wrong header"},
      {"a header with the last name in other case", kHeader.substr(0, kHeader.size() - 7) + "gamma2\n" + row, 2, "",
       "wrong header"},
      {"a header with a byte before it", "x" + kHeader + row, 2, "", "wrong header"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Outcome r = RunEstimateCommand({"--batch", "--separator", ","}, WriteTemp("bom.tsv", c.input));
    EXPECT_EQ(r.exit_code, c.status);
    EXPECT_EQ(r.out, c.out);
    if (c.reason.empty()) {
      EXPECT_EQ(r.err, "");
    } else {
      EXPECT_EQ(r.err.substr(0, r.err.find('\n')),
                "ringwerk-estimate: " + c.reason + "; the first line must be this tab-separated header:");
    }
  }
}

// What the user typed comes back in messages on standard error escaped as
// in the table's cells: never as a control sequence for the terminal.
TEST(Messages, EscapeControlBytesOnStandardError) {
  const std::string weaves = " (expected 4in1, 6in1, 8in1, saracen or italian)";
  const std::string try_help = "\nTry 'ringwerk-estimate --help'.\n";
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string err;
  };
  const Case cases[] = {
      {{"--bu", "a\x1b[31m"}, 1, "ringwerk-estimate: 'a\\x1b[31m' is not a valid floating point value.\n"},
      {{"--check", "--dd", "\x1b[2J"}, 1, "ringwerk-estimate: '\\x1b[2J' is not a valid floating point value.\n"},
      {{"--dragonscale", "--gamma2", "7\r9"}, 1, "ringwerk-estimate: '7\\r9' is not a valid floating point value.\n"},
      {{"--weave", "x\x1b]0;title\x07"}, 2, "ringwerk-estimate: unknown weave 'x\\x1b]0;title\\x07'" + weaves + try_help},
      // A C1 control (CSI) goes as the cells write it, a replacement character a byte.
      {{"--format", "\xC2\x9B" "31m"}, 2,
       "ringwerk-estimate: unknown format '\xEF\xBF\xBD\xEF\xBF\xBD" "31m' (expected text, tsv or json)" + try_help},
      {{"bad\targ"}, 2, "ringwerk-estimate: unexpected argument 'bad\\targ'" + try_help},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.back());
    const Outcome r = RunEstimateCommand(c.args);
    EXPECT_EQ(r.exit_code, c.status);
    EXPECT_EQ(r.err, c.err);
  }
}

// The notes beside the output: each where what it speaks of counts, none
// elsewhere.
TEST(Messages, NotesOnlyWhereTheyApply) {
  const std::string set2 = "ringwerk-estimate: Drahtstärke von Ringsatz 2: 16 SWG = 1,626 mm\n";
  const auto not_for_materials = [](const char* option) {
    return std::string("ringwerk-estimate: ") + option +
           " gilt nicht für das Gewicht je Material: beide Ringsätze im Material der Zeile\n";
  };
  struct Case {
    std::vector<std::string> args;
    std::string err;
  };
  const Case cases[] = {
      {{"--gauge2", "16swg"}, ""},
      {{"--gauge2", "16swg", "--dragonscale"}, set2},
      {{"compare", "--gauge2", "16swg"}, ""},
      {{"compare", "--gauge2", "16swg", "--dragonscale"}, set2},
      {{"compare", "--check"}, ""},
      {{"compare", "--materials", "--gamma2", "x", "--material2", "Gold"}, ""},
      {{"compare", "--materials", "--dragonscale", "--gamma2", "9"}, not_for_materials("--gamma2")},
      {{"compare", "--materials", "--dragonscale", "--material2", "Gold", "--gamma2", "x", "--format", "json"},
       not_for_materials("--material2") + not_for_materials("--gamma2")},
  };
  for (const Case& c : cases) {
    std::string trace;
    for (const std::string& a : c.args) (trace += a) += ' ';
    SCOPED_TRACE(trace);
    const Outcome r = RunEstimateCommand(c.args);
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.err, c.err);
  }
}

}  // namespace
