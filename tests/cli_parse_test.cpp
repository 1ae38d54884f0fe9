// The command line's parsers in process: the options, the separator, and the
// batch's header and columns, without starting the program.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "cli/batch.h"
#include "cli/cli.h"
#include "cli/io.h"
#include "cli/options.h"
#include "planning/resolve.h"

namespace {

using namespace ringwerk;
using namespace ringwerk::cli;

// The arguments come by value, so putting the program's name in front leaves the caller's table
// row as it was. The name fills argv[0], where a real command line has it. The array has no null
// pointer after its last entry, so argc alone says where it ends.
std::variant<TOptions, TUsageError> Parse(std::vector<const char*> args) {
  args.insert(args.begin(), "ringwerk-estimate");
  return ParseCommandLine(static_cast<int>(args.size()), args.data());
}

// Each row gives the expected value of all the fields compared, not just the one its options name,
// so an option that also changes another field fails here. The rows cover both "--name value" and
// "--name=value".
TEST(ParseCommandLine, OptionsSetTheirFields) {
  struct Case {
    std::vector<const char*> args;
    TAction action;
    TWeave weave;
    bool kings, dragonscale;
    std::string bu, dd2, tlp;
    TOutputFormat format;
  };
  // Two rows settle what wins when options compete. A repeated option keeps its last value:
  // saracen, then italian, leaves optItaPat. --version followed by -h gives Help, and --kings
  // after them is still read, so its field is true.
  const Case cases[] = {
      {{}, TAction::Estimate, TWeave::opt4in1, false, false, "80", "1,2", "0", TOutputFormat::Text},
      {{"--weave", "8in1", "--kings"}, TAction::Estimate, TWeave::opt8in1, true, false, "80", "1,2", "0",
       TOutputFormat::Text},
      {{"--bu=95,5", "--dd2", "1.6", "--dragonscale"}, TAction::Estimate, TWeave::opt4in1, false, true, "95,5",
       "1.6", "0", TOutputFormat::Text},
      {{"--tlp", "-10", "--weave=saracen", "--weave", "italian"}, TAction::Estimate, TWeave::optItaPat, false, false,
       "80", "1,2", "-10", TOutputFormat::Text},
      {{"compare", "--weave", "6in1", "--format", "tsv"}, TAction::Compare, TWeave::opt6in1, false, false, "80",
       "1,2", "0", TOutputFormat::Tsv},
      {{"--format", "json", "--check"}, TAction::Estimate, TWeave::opt4in1, false, false, "80", "1,2", "0",
       TOutputFormat::Json},
      {{"--batch", "--separator", ","}, TAction::Batch, TWeave::opt4in1, false, false, "80", "1,2", "0",
       TOutputFormat::Text},
      {{"--batch", "--version"}, TAction::Version, TWeave::opt4in1, false, false, "80", "1,2", "0",
       TOutputFormat::Text},
      {{"--version", "-h", "--kings"}, TAction::Help, TWeave::opt4in1, true, false, "80", "1,2", "0",
       TOutputFormat::Text},
      // compare shows the fit always: --check changes nothing there.
      {{"compare", "--check"}, TAction::Compare, TWeave::opt4in1, false, false, "80", "1,2", "0", TOutputFormat::Text},
      {{"--", }, TAction::Estimate, TWeave::opt4in1, false, false, "80", "1,2", "0", TOutputFormat::Text},
  };
  for (const Case& c : cases) {
    std::string trace;
    // The inner += returns the trace itself, so the blank is added after the argument. The row
    // without arguments leaves the trace empty.
    for (const char* a : c.args) (trace += a) += ' ';
    SCOPED_TRACE(trace);
    const auto parsed = Parse(c.args);
    // This has to stop the test before the std::get below, which throws when the variant holds the
    // other type. The streamed message is evaluated only on failure, when the variant does hold a
    // TUsageError.
    ASSERT_TRUE(std::holds_alternative<TOptions>(parsed)) << std::get<TUsageError>(parsed).Message;
    const TOptions& o = std::get<TOptions>(parsed);
    EXPECT_EQ(o.Action, c.action);
    EXPECT_EQ(o.Choices.Input.Weave, c.weave);
    EXPECT_EQ(o.Choices.Input.Kings, c.kings);
    EXPECT_EQ(o.Choices.Input.Dragonscale, c.dragonscale);
    EXPECT_EQ(o.Choices.Input.txtBU, c.bu);
    EXPECT_EQ(o.Choices.Input.txtDd2, c.dd2);
    EXPECT_EQ(o.Choices.Input.txtTLp, c.tlp);
    EXPECT_EQ(o.Format, c.format);
  }
}

TEST(ParseCommandLine, TextOptionsAndTheFieldsLeftAtTheirStart) {
  // A named material and a density of one's own are accepted together, for the first and the
  // second material alike. The parser keeps both texts side by side and leaves it to a later step
  // to combine them.
  const auto parsed = Parse({"--gamma", "8,1", "--material", "Gold", "--material2", "Kupfer", "--gamma2", "9",
                             "--spare", "5", "--gauge", "16swg", "--au", "30"});
  ASSERT_TRUE(std::holds_alternative<TOptions>(parsed)) << std::get<TUsageError>(parsed).Message;
  const TOptions& o = std::get<TOptions>(parsed);
  EXPECT_EQ(o.Choices.GammaText, "8,1");
  EXPECT_EQ(o.Choices.Material, "Gold");
  EXPECT_EQ(o.Choices.Material2, "Kupfer");
  EXPECT_EQ(o.Choices.Gamma2Text, "9");
  EXPECT_EQ(o.Choices.SpareText, "5");
  // Only --gauge was given, so Gauge2 must stay empty. The optional is what tells "not given"
  // apart from a chosen gauge.
  EXPECT_TRUE(o.Choices.Gauge.has_value());
  EXPECT_FALSE(o.Choices.Gauge2.has_value());
  // --gamma sets GammaText, not the field: the material may still write it.
  EXPECT_EQ(o.Choices.Input.txtGamma, "7,92");
  EXPECT_EQ(o.Choices.Input.txtAU, "30");
  // Every field no option gave, and none that one did (--gamma gives the
  // density field even though its text is written later).
  EXPECT_EQ(o.Choices.StartingFields.size(), 10u);
  // The size alone would not show which fields are in the list. The entries are pointers to
  // members of TEstimateInput, so the loop can check by identity that the two fields given on this
  // command line are absent.
  for (const auto field : o.Choices.StartingFields) {
    EXPECT_NE(field, &TEstimateInput::txtAU);
    EXPECT_NE(field, &TEstimateInput::txtGamma);
  }
}

// Messages are compared in full, so a change of wording, of the list of weaves or of the number of
// materials has to be made here too.
TEST(ParseCommandLine, UsageErrors) {
  struct Case {
    std::vector<const char*> args;
    const char* message;
  };
  // Near misses get suggestions: "stahl (v2a)" differs only in case and gets one name, while "Zin"
  // gets both Zink and Zinn. "Anderes..." is a valid first material once --gamma is given, but
  // never a second one. A refused separator is followed by its code point only when it is a single
  // character, so "12" has none and the no-break space shows U+00A0.
  const Case cases[] = {
      {{"--bu"}, "option '--bu' needs a value"},
      {{"--kings=1"}, "option '--kings' takes no value"},
      {{"80"}, "unexpected argument '80'"},
      {{"--", "--kings"}, "unexpected argument '--kings'"},
      {{"-x"}, "unknown option '-x'"},
      {{"--bogus=1"}, "unknown option '--bogus=1'"},
      {{"--kings", "compare"}, "'compare' must come first, before every option"},
      {{"--batch", "--kings"}, "option '--kings' cannot be used with --batch"},
      {{"compare", "--batch"}, "--batch cannot be used with compare"},
      {{"--batch", "--check"}, "option '--check' cannot be used with --batch"},
      {{"--materials"}, "option '--materials' needs compare"},
      {{"--weave", "9in1"}, "unknown weave '9in1' (expected 4in1, 6in1, 8in1, saracen or italian)"},
      {{"--material", "Holz"},
       "unknown material 'Holz' (--help lists all 26 with their densities; for another, give Anderes... and its "
       "density with --gamma)"},
      {{"--material", "stahl (v2a)"},
       "unknown material 'stahl (v2a)'; did you mean 'Stahl (V2A)'? (--help lists all 26 with their densities; for "
       "another, give Anderes... and its density with --gamma)"},
      {{"--material2", "Zin"},
       "unknown material 'Zin'; did you mean 'Zink' or 'Zinn'? (--help lists all 26 with their densities; for "
       "another, give its density with --gamma2)"},
      {{"--material2", "Anderes..."},
       "unknown material 'Anderes...' (--help lists all 26 with their densities; for another, give its density "
       "with --gamma2)"},
      {{"--material", "Anderes..."}, "--material Anderes... needs --gamma, the density of your material in g/cm3"},
      {{"--format", "xml"}, "unknown format 'xml' (expected text, tsv or json)"},
      {{"--gauge", "16swg", "--dd", "1"}, "options '--gauge' and '--dd' both set the wire thickness"},
      {{"--separator", "12"},
       "the separator must be one character that is not a digit of any script, sign, 'e', blank, combining mark or "
       "control character, not '12'"},
      {{"--separator", "\xC2\xA0"},
       "the separator must be one character that is not a digit of any script, sign, 'e', blank, combining mark or "
       "control character, not '\xC2\xA0' (U+00A0)"},
  };
  for (const Case& c : cases) {
    // front() needs at least one argument, so a row with an empty list must not be added to this
    // table.
    SCOPED_TRACE(c.args.front());
    const auto parsed = Parse(c.args);
    ASSERT_TRUE(std::holds_alternative<TUsageError>(parsed));
    EXPECT_EQ(std::get<TUsageError>(parsed).Message, c.message);
  }
}

TEST(ParseSeparator, OneWellFormedCharacterThatIsNoPartOfANumber) {
  struct Case {
    const char* text;
    // Zero is free to mean "rejected" because the texts are null-terminated, so no row could hold
    // U+0000 as its character.
    char32_t expected;  // 0: rejected
  };
  // The malformed rows check that bytes are judged by their form and not just by the value they
  // add up to. C0 AC would give 0 * 64 + 0x2C = 0x2C, the same as a plain comma, yet it must be
  // refused because a comma has to be written in one byte.
  const Case cases[] = {
      {",", U','},
      {".", U'.'},
      {"\\", U'\\'},
      {"\xC2\xB7", U'\u00B7'},          // middle dot
      {"\xF0\x9F\x98\x80", U'\U0001F600'},
      {"", 0},
      {",,", 0},
      {"5", 0},
      {"+", 0},
      {"-", 0},
      {"e", 0},
      {"E", 0},
      {" ", 0},
      {"\t", 0},
      {"\x7F", 0},
      {"\xC0\xAC", 0},                  // an overlong ","
      {"\xE0\x80\xAE", 0},              // an overlong "."
      {"\xED\xA0\x80", 0},              // a surrogate
      {"\xED\xBF\xBF", 0},              // the last surrogate
      {"\xEF\xBF\xBD", 0},              // U+FFFD, what a broken character turns into
      {"\xC2", 0},                      // cut short
      {"\xF4\x90\x80\x80", 0},          // beyond U+10FFFF
  };
  for (const Case& c : cases) {
    // PrintToString quotes the text and escapes control characters and broken bytes, so a failing
    // row can be read in the test's output.
    SCOPED_TRACE(testing::PrintToString(std::string(c.text)));
    const std::optional<char32_t> got = ParseSeparator(c.text);
    if (c.expected == 0) {
      EXPECT_FALSE(got.has_value());
    } else {
      // Stops before the dereference below, which is undefined on an empty optional.
      ASSERT_TRUE(got.has_value());
      EXPECT_EQ(*got, c.expected);
    }
  }
}

// --spare takes a text in every form another number option takes, read
// exactly; a negative share and the % sign stay refused.
TEST(SpareOption, TakesTheTextsOfEveryNumberOption) {
  struct Case {
    const char* text;
    // The share in percent times 10000, so that four decimals fit a whole number: "2,5" is 25000,
    // "1E-4" is 1 and the upper limit of 1000 percent is 10000000. No accepted share is negative,
    // which leaves -1 free as the mark for refusal.
    std::int64_t ten_thousandths;  // -1: refused
  };
  // The value counts, not the way it is written: "100000E-2" is exactly 1000 and passes, while
  // "1,00001E3" is 1000,01 and is refused. "1E-5" would need a fifth decimal, so it is refused
  // rather than rounded to 0. In the last row the literal is split because a 5 straight after \xA0
  // would be read as part of the hex escape.
  const Case cases[] = {
      {"5", 50000},         {" 5", 50000},      {"5 ", 50000},       {"+5", 50000},     {" +2,5 ", 25000},
      {"1e2", 1000000},     {"2,5E1", 250000},  {"25E-1", 25000},    {"1E-4", 1},       {"0,1", 1000},
      {"-0", 0},            {"0E999", 0},       {"1000", 10000000},  {"1E3", 10000000}, {"100000E-2", 10000000},
      {",5", 5000},         {"-1", -1},         {"-0,0001", -1},     {"5 %", -1},       {"5%", -1},
      {"1E-5", -1},         {"1001", -1},       {"1,00001E3", -1},   {",", -1},         {",E5", -1},
      {"", -1},             {"1.5", -1},        {"5,5,5", -1},       {"\xC2\xA0" "5", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    auto parsed = Parse({"--spare", c.text});
    // Parsing succeeds even for the refused texts. The parser only stores what was typed, and
    // Resolve judges it, since that is where the decimal separator is known. With ',' in force,
    // "1.5" is therefore no number.
    ASSERT_TRUE(std::holds_alternative<TOptions>(parsed));
    const auto resolved = planning::Resolve(std::get<TOptions>(parsed).Choices, TSeparator(U','));
    const std::string* error = std::get_if<std::string>(&resolved);
    if (c.ten_thousandths < 0) {
      ASSERT_TRUE(error != nullptr);
      EXPECT_TRUE(error->starts_with("--spare '" + std::string(c.text) +
                                     "' is not a percentage from 0 to 1000 with at most four decimals"))
          << *error;
      // Compares two truth values, so the advice about the % sign must appear for "5 %" and "5%"
      // and must be missing for every other refused text, such as "1001".
      EXPECT_EQ(error->ends_with("; write it without the % sign"), std::string(c.text).find('%') != std::string::npos);
    } else {
      ASSERT_TRUE(error == nullptr) << *error;
      const planning::TPlanOptions& plan = std::get<planning::TResolved>(resolved).Plan;
      // Spare is optional, so a share of zero must still be present: "-0" and "0E999" give a Spare
      // holding 0, not an empty one.
      ASSERT_TRUE(plan.Spare.has_value());
      EXPECT_EQ(plan.Spare->TenThousandths, c.ten_thousandths);
    }
  }
}

// Characters that would make a number ambiguous or hide it, of every kind
// and script, each refused; separators of other scripts taken.
TEST(ParseSeparator, RefusesDigitsBlanksMarksAndControlsOfEveryScript) {
  struct Case {
    // Many of these characters are invisible or change how the text around them is shown, so the
    // trace prints this name instead of the character.
    const char* name;
    const char* text;
    bool taken;
  };
  // The letters e and E are refused because they start an exponent, as in "1E3". The rows taken at
  // the end show that a character is not refused merely for lying outside ASCII.
  const Case cases[] = {
      {"Arabic-Indic zero", "\xD9\xA0", false},
      {"Devanagari zero", "\xE0\xA5\xA6", false},
      {"fullwidth one", "\xEF\xBC\x91", false},
      {"mathematical bold zero", "\xF0\x9D\x9F\x8E", false},
      {"no-break space", "\xC2\xA0", false},
      {"narrow no-break space", "\xE2\x80\xAF", false},
      {"thin space", "\xE2\x80\x89", false},
      {"ideographic space", "\xE3\x80\x80", false},
      {"line separator", "\xE2\x80\xA8", false},
      {"paragraph separator", "\xE2\x80\xA9", false},
      {"next line", "\xC2\x85", false},
      {"escape", "\x1B", false},
      {"control sequence introducer", "\xC2\x9B", false},
      {"combining acute accent", "\xCC\x81", false},
      {"combining enclosing circle", "\xE2\x83\x9D", false},
      {"Devanagari sign visarga", "\xE0\xA4\x83", false},
      {"zero width space", "\xE2\x80\x8B", false},
      {"byte order mark", "\xEF\xBB\xBF", false},
      {"soft hyphen", "\xC2\xAD", false},
      {"plus", "+", false},
      {"minus", "-", false},
      {"capital E", "E", false},
      {"small e", "e", false},
      {"Arabic decimal separator", "\xD9\xAB", true},
      {"apostrophe", "'", true},
      {"middle dot", "\xC2\xB7", true},
      {"decimal separator key symbol", "\xE2\x8E\x96", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ParseSeparator(c.text).has_value(), c.taken);
  }
}

// The batch on two temporary files: what it writes, and its status.
struct BatchRun {
  // Stays -1 when the batch never ran, so a missing temporary file cannot pass for a finished run.
  int status = -1;
  std::string out;
};

BatchRun Batch(const std::string& input, char32_t separator) {
  BatchRun run;
  std::FILE* in = std::tmpfile();
  std::FILE* out = std::tmpfile();
  if (in == nullptr || out == nullptr) {
    // ADD_FAILURE records the failure and carries on, which a function returning a value needs:
    // the ASSERT macros return without one and compile only in void functions.
    ADD_FAILURE() << "no temporary file";
    return run;
  }
  std::fwrite(input.data(), 1, input.size(), in);
  // RunBatch reads from the descriptor and knows nothing of the stream's buffer, so bytes still
  // held there would be missing from its input.
  std::fflush(in);
  // The stream and its descriptor share one file position. After the write it stands at the end,
  // and without the rewind the batch would find no input at all.
  std::rewind(in);
  run.status = RunBatch(fileno(in), fileno(out), TSeparator(separator));
  std::rewind(out);
  char buffer[4096];
  // Appends by count and not as a C string, so a null byte in the answers would be kept. A read of
  // 0 ends the loop.
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, out)) > 0;) run.out.append(buffer, n);
  std::fclose(in);
  std::fclose(out);
  return run;
}

const std::string kHeader = std::string(kBatchHeader) + "\n";

TEST(BatchInProcess, EachColumnReachesItsField) {
  // The starting row, then each field in turn changed (the ring set 2 fields
  // under Dragonscale), then Gamma2 and the weave with King's.
  const std::string rows =
      "80\t20\t10\t2\t80\t0\t20\t7,92\t10\t1,8\t6\t1,2\t4in1\t0\t0\t7,92\n"
      "91\t20\t10\t2\t80\t0\t20\t7,92\t10\t1,8\t6\t1,2\t4in1\t0\t0\t7,92\n"
      "80\t23\t10\t2\t80\t0\t20\t7,92\t10\t1,8\t6\t1,2\t4in1\t0\t0\t7,92\n"
      "80\t20\t13\t2\t80\t0\t20\t7,92\t10\t1,8\t6\t1,2\t4in1\t0\t0\t7,92\n"
      "80\t20\t10\t4\t80\t0\t20\t7,92\t10\t1,8\t6\t1,2\t4in1\t0\t0\t7,92\n"
      "80\t20\t10\t2\t71\t0\t20\t7,92\t10\t1,8\t6\t1,2\t4in1\t0\t0\t7,92\n"
      "80\t20\t10\t2\t80\t5\t20\t7,92\t10\t1,8\t6\t1,2\t4in1\t0\t0\t7,92\n"
      "80\t20\t10\t2\t80\t0\t26\t7,92\t10\t1,8\t6\t1,2\t4in1\t0\t0\t7,92\n"
      "80\t20\t10\t2\t80\t0\t20\t8,96\t10\t1,8\t6\t1,2\t4in1\t0\t0\t7,92\n"
      "80\t20\t10\t2\t80\t0\t20\t7,92\t12\t1,8\t6\t1,2\t4in1\t0\t0\t7,92\n"
      "80\t20\t10\t2\t80\t0\t20\t7,92\t10\t1,6\t6\t1,2\t4in1\t0\t0\t7,92\n"
      "80\t20\t10\t2\t80\t0\t20\t7,92\t10\t1,8\t7\t1,2\t4in1\t0\t1\t7,92\n"
      "80\t20\t10\t2\t80\t0\t20\t7,92\t10\t1,8\t6\t1,4\t4in1\t0\t1\t7,92\n"
      "80\t20\t10\t2\t80\t0\t20\t7,92\t10\t1,8\t6\t1,2\t4in1\t0\t1\t2,7\n"
      "80\t20\t10\t2\t80\t0\t20\t7,92\t10\t1,8\t6\t1,2\titalian\t1\t0\t7,92\n";
  const BatchRun run = Batch(kHeader + rows, U',');
  EXPECT_EQ(run.status, kExitOk);
  // Changing one column at a time makes two swapped columns show up. In the ninth row only the
  // density goes from 7,92 to 8,96: count and length stay at 22353 and 1657,00, and the weight
  // rises by the same ratio, from 13,360 to 15,110. The Dragonscale rows give two counts and two
  // lengths, one for each ring set.
  EXPECT_EQ(run.out,
            "ok\t22353\t1657,00\t13,360\t21\n"
            "ok\t23899\t1772,00\t14,280\t21\n"
            "ok\t22564\t1673,00\t13,490\t21\n"
            "ok\t25001\t1854,00\t14,940\t21\n"
            "ok\t23236\t1723,00\t13,890\t21\n"
            "ok\t20096\t1490,00\t12,010\t21\n"
            "ok\t23607\t1750,00\t14,110\t21\n"
            "ok\t23040\t1708,00\t13,770\t21\n"
            "ok\t22353\t1657,00\t15,110\t21\n"
            "ok\t15826\t1372,00\t11,060\t21\n"
            "ok\t22641\t1650,00\t10,510\t21\n"
            "ok\t34111 + 34111\t2529,00 1757,00\t26,680\t29\n"
            "ok\t41235 + 41235\t3057,00 1917,00\t34,000\t29\n"
            "ok\t41840 + 41840\t3102,00 1893,00\t27,320\t29\n"
            "ok\t61100\t4530,00\t36,520\t21\n");
}

TEST(BatchInProcess, RowsItCannotTakeAreAnsweredWithTheirLine) {
  // The first twelve columns with their closing tab. Most rows below add the last four themselves,
  // so that just one of those is wrong in each.
  const std::string good = "80\t20\t10\t2\t80\t0\t20\t7,92\t10\t1,8\t6\t1,2\t";
  const BatchRun run = Batch(kHeader + "80\t20\n" + good + "9in1\t0\t0\t7,92\n" + good + "4in1\t2\t0\t7,92\n" +
                                 good + "4in1\t0\tx\t7,92\n" + good + "4in1\t0\t1\tabc\n" +
                                 "80\t20\t10\t2\t80\t0\t20\t7,92\t10\tzwei\t6\t1,2\t4in1\t0\t0\t7,92\n",
                             U',');
  // A row that cannot be taken is answered in its place and does not stop the batch, so the status
  // is still kExitOk although no row here succeeded.
  EXPECT_EQ(run.status, kExitOk);
  EXPECT_EQ(run.out,
            "error\tline 2: expected 16 tab-separated fields, found 2\n"
            "error\tline 3: unknown weave '9in1' (expected 4in1, 6in1, 8in1, saracen or italian)\n"
            "error\tline 4: Kings must be 0 or 1, not '2'\n"
            "error\tline 5: Dragonscale must be 0 or 1, not 'x'\n"
            "error\t'abc' is not a valid floating point value\n"
            "error\t'zwei' is not a valid floating point value\n");
}

// The lines the reader gives for `input`, each without its line end.
std::vector<std::string> Lines(const std::string& input) {
  std::vector<std::string> lines;
  std::FILE* in = std::tmpfile();
  if (in == nullptr) {
    ADD_FAILURE() << "no temporary file";
    return lines;
  }
  std::fwrite(input.data(), 1, input.size(), in);
  std::fflush(in);
  std::rewind(in);
  TLineReader reader(fileno(in));
  // Only a view, so each line is copied into a string of its own before the reader is asked for
  // more.
  std::string_view line;
  // Starting at More lets the body run once before the first Read, when there is nothing to take
  // yet. After that, lines are taken following each Read that returns More. Another result ends
  // the loop without a further TakeLine, so a last line without a line end must be available
  // before the reader reports its end.
  for (TLineReader::TResult r = TLineReader::TResult::More; r == TLineReader::TResult::More; r = reader.Read())
    while (reader.TakeLine(line)) lines.emplace_back(line);
  std::fclose(in);
  return lines;
}

// A table saved on Windows ends its lines in CR LF, one from Linux in LF, and
// both are read alike on either system: one CR before the line end belongs to
// the line end. A second CR, or one inside a line, is the line's own, and a
// field that holds it is an error that shows it.
TEST(TLineReader, OneCarriageReturnAtTheLineEndIsPartOfIt) {
  // In "x\r\r\n" the LF and the CR before it form the line end and the first CR stays, giving
  // "x\r". The lone "\r\n" after "c\rd\n" still counts as an empty line. At the end of the input
  // one CR is dropped even without an LF, so "last\r" gives "last".
  const struct {
    std::string Input;
    std::vector<std::string> Lines;
  } cases[] = {
      {"a\nb\r\n", {"a", "b"}},
      {"x\r\r\n", {"x\r"}},
      {"c\rd\n\r\n", {"c\rd", ""}},
      {"last\r", {"last"}},
      {"last\r\r", {"last\r"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Input);
    EXPECT_EQ(Lines(c.Input), c.Lines);
  }
}

TEST(BatchInProcess, ASecondCarriageReturnStaysInTheLastField) {
  const std::string row = "80\t20\t10\t2\t80\t0\t20\t7,92\t10\t1,8\t6\t1,2\t4in1\t0\t1\t7,92";
  // The same row goes in twice and differs only in its line end. The second answer shows that the
  // row itself is good, so the error in the first can come only from the extra CR in its last
  // field.
  const BatchRun run = Batch(kHeader + row + "\r\r\n" + row + "\r\n", U',');
  EXPECT_EQ(run.status, kExitOk);
  // The CR comes back as a backslash and the letter r, not as the raw character, so the answer
  // stays on one line and the stray character can be seen.
  EXPECT_EQ(run.out,
            "error\t'7,92\\r' is not a valid floating point value\n"
            "ok\t41840 + 41840\t3102,00 1893,00\t31,790\t29\n");
}

}  // namespace
