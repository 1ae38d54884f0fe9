/*
 * Builds the --help and --version texts as strings and leaves the printing to the caller. Small
 * helpers turn the weave, verdict, fit limit, material, batch column and exit status tables into
 * word lists, the paragraph functions set these into prose, and HelpText joins the paragraphs in
 * the order they are read. Text whose length depends on a table goes through FilledHelp, which
 * breaks its lines anew, while fixed prose is broken by hand in the literals. So a changed table
 * row shows in the help by itself, but a literal must be kept in step by hand.
 */
#include "cli/help.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <vector>

#include "cli/batch.h"
#include "cli/cli.h"
#include "cli/io.h"
#include "cli/options.h"
#include "estimate/input.h"
#include "estimate/number_write.h"
#include "materials/materials.h"
#include "planning/fit.h"
#include "planning/report.h"

#ifndef RINGWERK_VERSION
#error "the build gives RINGWERK_VERSION"
#endif

namespace ringwerk::cli {

namespace {

// The number of characters of UTF-8 `text`: the bytes that start one.
std::size_t Characters(std::string_view text) {
  // A UTF-8 continuation byte has the top bits 10 and is passed over, so "Ø", two bytes long,
  // counts as one. FilledHelp measures its lines by this count; with bytes, lines holding umlauts
  // would break too early.
  return static_cast<std::size_t>(
      std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// Puts one blank between names, which is where FilledHelp may later break the line.
std::string Joined(const std::vector<std::string_view>& names) {
  std::string text;
  // The inner += yields text itself, so the blank and then the name are appended to the same
  // string; the first name finds text empty and gets no blank.
  for (const std::string_view name : names) (text += text.empty() ? "" : " ") += name;
  return text;
}

// "a, b, c or d" ("and" for `last`).
std::string Listed(const std::vector<std::string>& items, std::string_view last) {
  std::string text;
  for (std::size_t i = 0; i < items.size(); ++i) {
    // The separator goes before an item, and the word `last` only before the final one. With a, b,
    // c and "or", i = 1 adds ", " and i = 2 adds " or ", giving "a, b or c". A single item stands
    // alone, and an empty list gives an empty string.
    if (i > 0) text += i + 1 == items.size() ? " " + std::string(last) + " " : ", ";
    text += items[i];
  }
  return text;
}

// "too_tight, tight, fits, no_known_limit or undefined".
std::string VerdictKeys() {
  std::vector<std::string> keys;
  for (const planning::TVerdictRow& row : planning::kVerdicts) keys.emplace_back(row.Key);
  return Listed(keys, "or");
}

// "4in1, 6in1, 8in1, saracen and italian".
std::string WeaveWords() {
  std::vector<std::string> words;
  for (const TWeaveRow& row : kWeaves) words.emplace_back(row.Word);
  return Listed(words, "and");
}

// "4in1 too tight below 3.0, tight below 3.5; 6in1 too tight below 4.3; a
// King's variant ... as have 8in1, saracen and italian."
std::string FitLimitWords() {
  // Each weave lands in exactly one of the two lists, in table order: `limits` becomes the clauses
  // ended by ";", `without` the names that close the sentence.
  std::vector<std::string> limits, without;
  for (const TWeaveRow& weave : kWeaves) {
    const planning::TFitLimit* limit = planning::FindFitLimit(weave.Value);
    if (!limit) {
      without.emplace_back(weave.Word);
      continue;
    }
    std::string text = std::string(weave.Word) + " too tight below " + FormatFixed(limit->Lowest, 1, U'.');
    // The recommended limit is optional; without it the clause ends after the "too tight" figure.
    if (limit->Recommended) text += ", tight below " + FormatFixed(*limit->Recommended, 1, U'.');
    limits.push_back(text);
  }
  std::string text = "Published limits:";
  for (const std::string& limit : limits) text += " " + limit + ";";
  // The closing words read properly only while at least one weave has no published limit, since
  // Listed gives nothing for an empty list.
  return text +
         " a King's variant is too tight or tight where its plain weave is, and has no known limit otherwise, "
         "as have " + Listed(without, "and") + ".";
}

// The batch header with blanks for its tabs.
std::string BatchHeaderWords() {
  std::string words;
  // The blank goes before every name, the first too. With the one HelpText writes in front, the
  // header line is indented by two blanks.
  for (std::size_t i = 0; i < kBatchColumns; ++i) (words += ' ') += BatchColumn(i);
  return words;
}

// The materials with their densities, as a paragraph:
// "Aluminium 2.70, Blei 11.33, ..." (help2man takes columns for options).
std::string MaterialHelp() {
  // Each name and density kept on one line: their blanks are filled in
  // after the lines are made.
  constexpr char kKeep = '\x01';
  std::string text;
  for (const TMaterial& m : kMaterials) {
    std::string entry = std::string(m.Name) + " " + DensityFieldText(m.Name, U'.');
    // Only the blanks inside the entry are masked, so "Blei 11.33" is a single word of 10
    // characters to FilledHelp. The blank of the ", " added below stays a real one and is where a
    // line may break.
    std::replace(entry.begin(), entry.end(), ' ', kKeep);
    text += (text.empty() ? "" : ", ") + entry;
  }
  // The full stop is added before filling so that it counts towards the width of the last line.
  // The blanks can come back only after this call; the mark is one character, as a blank is, so
  // the line widths stay right.
  text = FilledHelp(text + ".", "");
  std::replace(text.begin(), text.end(), kKeep, ' ');
  return text;
}

// The exit status section of --help: "  N  meaning" a status.
std::string ExitStatusHelp() {
  std::string text;
  // The meanings are written as they stand, without filling, so each row's Help has to fit its
  // line by itself.
  for (const TExitStatus& row : kExitStatuses) {
    text += "  ";
    text += std::to_string(row.Status);
    text += "  ";
    text += row.Help;
    text += '\n';
  }
  return text;
}

// The paragraphs on compare and the planning options.
std::string PlanningHelp() {
  // Five weaves, each plain and with King's, make the ten that the prose spells out as a word.
  // Another row in kWeaves stops the build here until the wording is changed too.
  static_assert(2 * std::size(kWeaves) == 10, "the text says ten weave choices");
  const std::string failed = std::to_string(kExitEstimateFailed);
  // Every FilledHelp part ends in a newline, so the literal after it begins a new line even where
  // the sentence runs on, as from "(--weave and" to "--kings".
  return
      "\n" +
      FilledHelp("compare estimates the ten weave choices, " + WeaveWords() +
                     ", each plain and with King's, from the same fields (--weave and",
                 "") +
      "--kings choose the weave of --materials only). Each row is exactly what\n"
      "the single estimate of that choice shows; a row that fails shows its\n"
      "message instead, and --gamma2 counts only under --dragonscale. Under\n"
      "--dragonscale both ring sets of a --materials row are in its material\n"
      "(--material2 and --gamma2 count for the weave rows only). --format\n"
      "tsv writes the columns\n" +
      FilledHelp(Joined(planning::CompareTsvColumns()), "  ") +
      FilledHelp("(Status ok or error; Fit " + VerdictKeys() +
                     "), and after an empty line the --materials table with the columns",
                 "") +
      FilledHelp(Joined(planning::MaterialTsvColumns()), "  ") +
      "escaped as the batch's answers. --format json writes one JSON document,\n"
      "in single mode too (there also when the estimate fails, with status\n"
      "error and exit status " + failed + "); every number in it comes as its text and as\n"
      "its exact value, a JSON number with every digit it takes: the cost\n"
      "before it is rounded to the cent, a length, weight or ratio as the\n"
      "shortest decimal that reads back as its extended-precision value. A\n"
      "reader that takes JSON numbers as doubles rounds them (and may refuse\n"
      "those beyond a double's range).\n"
      "\n" +
      // Filled at the width that keeps the paragraph's lines as they were.
      FilledHelp("The ratio (Verhältnis Innen-Ø/Draht, the makers' AR) is inner diameter / wire thickness. " +
                     FitLimitWords() +
                     " Dragonscale: the small ring (set 2) must be narrower outside than the large ring (set 1) is "
                     "inside, and be at least three large-ring wires wide inside; the large ring meets its weave's "
                     "limit as well, the tighter verdict deciding, and the fit names the rule that decided. "
                     "Each verdict is judged on the exact values (to the 18 significant digits every number "
                     "carries), not on the figures shown; these are cut off at every size, not rounded (3.4999 "
                     "shows as 3.49 and is tight), with more decimals where two would hide a difference. A zero or "
                     "negative size has no ratio and no verdict. The fit needs the ring sizes alone, so --check and "
                     "compare show it also where the estimate fails.",
                 "", 72) +
      "\n"
      "--spare adds that share of rings, rounded up, to each ring set, with the\n"
      "wire and weight to match; no source gives a standard share, so it is 0\n"
      "unless given. The cost is weight with spares x price per kg plus rings\n"
      "with spares x price per ring, in any currency; a price is a number of 0 or\n"
      "more, taken as typed (to 18 significant digits), so that 0.005 per ring on\n"
      "22353 rings is exactly 111.765 and costs 111.77. A spare or cost figure\n"
      "that cannot be formed (too large) shows why in its place; in single mode\n"
      "the exit status is then " + failed + ". A gauge sets the thickness field to the\n"
      "diameter in mm (AWG by its formula, SWG by the British Standard table)\n"
      "with three decimals, four below 0.1 mm, and says so on standard error\n"
      "(for --gauge2 under --dragonscale only, where ring set 2 is used). Spare\n"
      "rings are written as counts, the cost with exactly two decimals (the\n"
      "exact amount rounded once to the cent, halves away from zero), the other\n"
      "numbers by the window's rule: four significant digits, two decimals\n"
      "(lengths) or three (weights), with the separator in force.\n";
}

}  // namespace

// Fills greedily: each word goes on the current line if it fits, otherwise on a new one. `line` is
// the width used so far, indent included, and 0 means that nothing is on the line yet. Empty text
// gives just the newline, without an indent.
std::string FilledHelp(std::string_view text, std::string_view indent, std::size_t width) {
  std::string out;
  std::size_t line = 0;
  for (std::size_t start = 0; start < text.size();) {
    // After the last word find gives npos, which min turns into the end of the text; start then
    // passes the size and the loop ends.
    const std::size_t end = std::min(text.find(' ', start), text.size());
    const std::string_view word = text.substr(start, end - start);
    start = end + 1;
    const std::size_t length = Characters(word);
    // The 1 is for the blank before the word. At width 76 with 70 characters used, a word of 5
    // makes exactly 76 and stays, while one of 6 makes 77 and moves down. A word wider than the
    // whole line is never split; the test for line > 0 keeps an empty line from appearing before
    // it.
    if (line > 0 && line + 1 + length > width) {
      out += '\n';
      line = 0;
    }
    // This must come before `line` is raised below, as both statements tell the start of a line by
    // its being 0. The indent is measured in bytes, which equals its characters as long as it is
    // ASCII, such as blanks.
    out += line == 0 ? indent : " ";
    line += (line == 0 ? indent.size() : 1) + length;
    out += word;
  }
  return out + '\n';
}

// Puts the parts in reading order. OptionHelp, StopHelp and ClosedPipeHelp supply their own
// paragraphs, and PlanningHelp begins with the empty line that sets it off from the stop
// paragraph. The column count and line limit come from the constants the batch uses, the limit
// printing as 1048576. In the escape paragraph each backslash is doubled for C++, so four in the
// source show as two.
std::string HelpText() {
  // A std::string, because two literals cannot be joined by +; one string operand makes the whole
  // chain build a string.
  const std::string name(kProgramName);
  return "Usage: " + name + " [OPTION]...\n"
         "       " + name + " compare [OPTION]...\n"
         "       " + name + " --batch [--separator C] < table.tsv\n"
         "\n"
         "Estimates rings, wire and weight of a mail shirt with two sleeves.\n"
         "Field texts are read as the window reads them, with the decimal separator\n" +
         std::string(kSeparatorOrigin) + " unless --separator is given. Unset fields keep the\n"
         "window's starting texts, shown in parentheses, written with the separator\n"
         "in force (1,8 is 1.8 under \".\"). Options take their value as the next\n"
         "argument or after \"=\"; \"--\" ends the options. Of a repeated option\n"
         "the last one wins.\n"
         "\n" +
         OptionHelp() +
         "\nMaterials for --material and --material2, with their densities in g/cm3:\n" + MaterialHelp() +
         "\n"
         "With --batch, the first line of standard input must be the header\n"
         " " + BatchHeaderWords() + "\n"
         "with single tab characters between the names, not spaces, and each further\n"
         "line a row of " + std::to_string(kBatchColumns) + " tab-separated fields in that order (Weave as for --weave,\n"
         "Kings and Dragonscale 0 or 1; Gamma2 is read only under Dragonscale, as\n"
         "--gamma2 is). The table is UTF-8; a byte order mark before the header is\n"
         "taken as nothing, and UTF-16 is refused. A line may hold up to\n" +
         std::to_string(TLineReader::kMaxLine) + " bytes before its newline; a final \"\\r\" is dropped. Each row is\n"
         "answered with one line,\n"
         "  ok<TAB>rings<TAB>length<TAB>weight<TAB>length box height\n"
         "or\n"
         "  error<TAB>message\n"
         "also for a row too long or one that runs out of memory; the rows after it\n"
         "are read on.\n"
         "Answers are written before the program waits for more input. In them a\n"
         "backslash is written \\\\, a tab \\t, a newline \\n, a carriage return \\r,\n"
         "backspace \\b, form feed \\f, vertical tab \\v, and every other byte below\n"
         "0x20 and 0x7F as \\x with two lower-case hex digits (\\x00, \\x7f), as in\n"
         "PostgreSQL's text COPY format; other bytes are written as they came.\n" +
         StopHelp() + PlanningHelp() +
         "\n"
         "Exit status:\n" +
         ExitStatusHelp() + ClosedPipeHelp();
}

// RINGWERK_VERSION is joined to the literals beside it by the compiler, so the build has to define
// it as a quoted string, not as a bare number.
std::string VersionText() { return std::string(kProgramName) + " " RINGWERK_VERSION "\nLicense: GNU GPL version 3 or later (GPL-3.0-or-later)\n"; }

}  // namespace ringwerk::cli
