// Where the result boxes stand in the client area, as text in this object
// file: compiled, never run, so that a cross build, whose programs do not run
// on the build machine, has it too. The build reads it out into
// result-boxes.txt (result_boxes.cmake), one box a line as
// "left top width height", for scripts/windows-install-test.sh, which reads
// the results off a screenshot of the window.

#include <variant>

#include "app/window/form1_layout.h"

namespace ringwerk {

// A text built at compile time.
struct TCompiledText {
  char Chars[200] = {};
  int Size = 0;

  constexpr void Add(const char* text) {
    while (*text) Chars[Size++] = *text++;
  }
  constexpr void Add(int number) {
    char digits[12] = {};
    int n = 0;
    do {
      digits[n++] = static_cast<char>('0' + number % 10);
      number /= 10;
    } while (number > 0);
    while (n > 0) Chars[Size++] = digits[--n];
  }
};

namespace {

constexpr const TControlLayout& ParentOf(const TControlLayout& row) {
  for (const TControlLayout& parent : kControls)
    if (row.Parent && parent.Member == TControlLayout::TMember(row.Parent)) return parent;
  return row;  // not reached: every result box stands in a group box
}

// "ringwerk-result-boxes: 192 200 89 21, ..." for every static text box, in
// the layout's order. The marker is what the build looks for.
constexpr TCompiledText ResultBoxes() {
  TCompiledText text;
  text.Add("ringwerk-result-boxes:");
  for (const TControlLayout& row : kControls) {
    if (!std::holds_alternative<TStaticText* TForm1::*>(row.Member)) continue;
    const TControlLayout& group = ParentOf(row);
    text.Add(" ");
    text.Add(group.Left + row.Left);
    text.Add(" ");
    text.Add(group.Top + row.Top);
    text.Add(" ");
    text.Add(row.Width);
    text.Add(" ");
    text.Add(row.Height);
    text.Add(",");
  }
  return text;
}

}  // namespace

// Of external linkage, so kept in the object file although nothing refers to
// it; constant, so it stands there as text.
extern const TCompiledText kResultBoxes;
const TCompiledText kResultBoxes = ResultBoxes();

}  // namespace ringwerk
