/*
 * Lets the user pick a form for one line and then reads that line, drawing the same dialogue into
 * either half of the screen. EnterLine selects one of two constant layouts, and the helpers take
 * their columns and texts from it. The flow is box, key, blanked box, then one of two readers that
 * fill the LineInput. The steps share the screen's cursor and colours: many rows are reached just
 * by printing line after line, so a line added or dropped shifts what follows it, while rows given
 * as numbers stay put.
 */
#include "calc/line_entry.h"

#include <optional>
#include <string>

#include "calc/line_through_points_math.h"
#include "console/console.h"
#include "console/screen.h"
#include "frame/fitted_number.h"
#include "frame/number_field.h"
#include "frame/palette.h"
#include "frame/texts.h"

namespace {

namespace text = texts::line_intersection;

// Everything that differs between the two halves.
struct SideLayout {
  int title_column;
  const Text& title;
  int text_column;
  // The half's last column: a number shown in the half ends by it.
  int last_column;
  // Has a gap in the edge, into which DrawChoiceBox writes the prompt afterwards.
  const char* box_bottom;
  int prompt_column;
  const Text& prompt;
  int cursor_column;
  CursorShape wrong_key_shape;
  // Absolute screen columns right behind the labels drawn by ReadExplicit. The m label is 11
  // characters wide, so its field starts at 1 + 11 = 12 on the left and 41 + 11 = 52 on the right;
  // the t label is 16 wide, which gives 17 and 57. A changed label or text_column needs new values
  // here.
  int m_column;
  int t_column;
  int point_column;
  int separator_column;
  const char* separator;
  // Whether row 12 must meet the separator of line 1 (right side only).
  bool joins_line_one;
  const Text& equation_title;
  const char* equation_first_row;
  int vertical_column;
};

constexpr CursorShape kWaitingShape{3, 5};

constexpr SideLayout kLeft{
    .title_column = 1,
    .title = text::kLeftTitle,
    .text_column = 1,
    .last_column = 39,
    .box_bottom = " └────                      ─────────┘",
    .prompt_column = 8,
    .prompt = text::kLeftPrompt,
    .cursor_column = 26,
    .wrong_key_shape = kWaitingShape,
    .m_column = 12,
    .t_column = 17,
    .point_column = 4,
    .separator_column = 1,
    .separator = "───────────────────────────────────────┤",
    .joins_line_one = false,
    .equation_title = text::kLeftEquation,
    .equation_first_row = " y = m*x + t                           │",
    .vertical_column = 4,
};

// The title starts in the divider's own column 40, while the other text keeps clear of it from
// column 41 on.
constexpr SideLayout kRight{
    .title_column = 40,
    .title = text::kRightTitle,
    .text_column = 41,
    .last_column = 80,
    .box_bottom = " └────                     ──────────┘",
    .prompt_column = 48,
    .prompt = text::kRightPrompt,
    .cursor_column = 66,
    .wrong_key_shape = {8, 8},
    .m_column = 52,
    .t_column = 57,
    .point_column = 44,
    .separator_column = 40,
    .separator = "┼────────────────────────────────────────",
    .joins_line_one = true,
    .equation_title = text::kRightEquation,
    .equation_first_row = " y = m*x + t",
    .vertical_column = 45,
};

// The box's rows without words, the same in both languages.
constexpr Text kBoxSpace{" │                                   │",
                         " │                                   │"};
constexpr const Text* kBoxRows[] = {
    &text::kBoxTop,       &kBoxSpace,        &text::kBoxExplicit,
    &text::kBoxTwoPoints, &text::kBoxCancel, &kBoxSpace,
};

// Follows from DrawChoiceBox: title in row 3, an empty row 4, the six box rows in 5 to 10, then
// the bottom edge. A row added to kBoxRows moves the edge, and this number has to move with it.
constexpr int kBoxBottomRow = 11;

// Keeps references only, so the console and the layout must outlive it; EnterLine passes one of
// the constants above.
class SideWriter {
 public:
  SideWriter(Console& console, const SideLayout& layout)
      : console_(console), screen_(console.Screen()), layout_(layout) {}

  // Prints at the side's text column of the current row.
  void Line(std::string_view text, PrintEnd end = PrintEnd::NewLine) {
    // Setting the column before each print lets the same drawing code serve the right half, whose
    // lines begin in column 41.
    screen_.MoveCursor(std::nullopt, layout_.text_column);
    screen_.PrintText(text, end);
  }

  // A number field; false when it rejected the entry.
  bool Field(int column, std::string_view prompt, ExactNumber& value) {
    // The value is stored before it is checked, so after a false return the caller's LineInput
    // holds the invalid entry and must not be calculated with.
    value = NumberField(console_, static_cast<std::int16_t>(column), prompt,
                        static_cast<std::int16_t>(layout_.last_column));
    return !IsInvalidEntry(value);
  }

  // A computed value behind its label, in the result colours.
  void Result(const ExactNumber& value) {
    screen_.SetColors(kResultColors);
    screen_.PrintText(" ", PrintEnd::Stay);
    PrintFittedNumber(screen_, value, layout_.last_column, PrintEnd::NewLine);
    screen_.SetColors(kBodyColors);
  }

  TextScreen& Screen() { return screen_; }
  // A text in the screens' language.
  std::string_view Say(const Text& text) const { return In(console_, text); }

 private:
  Console& console_;
  TextScreen& screen_;
  const SideLayout& layout_;
};

// The title and the choice box with its prompt (rows 3 to 11).
void DrawChoiceBox(SideWriter& out, const SideLayout& layout) {
  TextScreen& screen = out.Screen();
  screen.MoveCursor(3, layout.title_column);
  screen.PrintText(out.Say(layout.title), PrintEnd::NewLine);
  screen.PrintText("", PrintEnd::NewLine);
  for (const Text* row : kBoxRows) out.Line(out.Say(*row));
  out.Line(layout.box_bottom, PrintEnd::Stay);
  // These colours are still set on return. RemoveBox sets the body colours again after a choice,
  // and the caller does so when it blanks the body after Esc.
  screen.SetColors(kPromptColors);
  screen.MoveCursor(kBoxBottomRow, layout.prompt_column);
  screen.PrintText(out.Say(layout.prompt), PrintEnd::Stay);
}

// Waits for 1, 2 or Esc; every other key is swallowed. Blocks in the
// platform's wait: this is no idle loop, nothing else needs to run meanwhile.
std::optional<LineForm> ChooseForm(Console& console, const SideLayout& layout) {
  TextScreen& screen = console.Screen();
  screen.MoveCursor(kBoxBottomRow, layout.cursor_column);
  screen.ShowCursor(kWaitingShape.first_line, kWaitingShape.last_line);
  for (;;) {
    const Key key = console.WaitKey(screen.Shape());
    // Hidden after each key, so every return leaves the cursor off; a swallowed key turns it on
    // again below, in the half's wrong-key shape.
    screen.HideCursor();
    if (key == Key::Character('1')) return LineForm::Explicit;
    if (key == Key::Character('2')) return LineForm::TwoPoints;
    if (key == KeyName::Esc) return std::nullopt;
    screen.MoveCursor(std::nullopt, layout.cursor_column);
    screen.ShowCursor(layout.wrong_key_shape.first_line, layout.wrong_key_shape.last_line);
  }
}

// Blanks the box area (rows 4 to 11) up to the divider.
void RemoveBox(SideWriter& out) {
  TextScreen& screen = out.Screen();
  // Has to precede the blanks, which would otherwise be painted in the prompt colours left over
  // from the box.
  screen.SetColors(kBodyColors);
  screen.MoveCursor(4);
  for (int row = 4; row <= kBoxBottomRow; ++row)
    out.Line("                                       ");
  // The eight blank lines left the cursor in row 12, but both readers count their rows from 4.
  screen.MoveCursor(4, 1);
}

// Slope and intercept, each at the end of a branch below its letter in
// " y = m*x + t".
LineEntry::Outcome ReadExplicit(SideWriter& out, const SideLayout& layout, LineInput& line) {
  out.Line("");
  out.Line(" y = m*x + t");
  // The long branch takes rows 6 to 8 and m is asked in row 9. Only then does the cursor go back
  // up to row 6 to add the second branch, with t asked in row 7, so the slope comes first although
  // it stands lower.
  for (int row = 6; row <= 8; ++row) out.Line("     │");
  out.Line("     └─ m =", PrintEnd::Stay);
  if (!out.Field(layout.m_column, "", line.m)) return LineEntry::Outcome::Rejected;
  out.Screen().MoveCursor(6);
  out.Line("     │     │");
  out.Line("     │     └─ t=", PrintEnd::Stay);
  if (!out.Field(layout.t_column, "", line.t)) return LineEntry::Outcome::Rejected;
  out.Line("");
  return LineEntry::Outcome::Entered;
}

// Reads A and B, then shows the equation computed from them below a separator. With one row per
// entry the input fills rows 4 to 11 and the separator lands in row 12, where the tee is placed by
// number. A rejected entry or two equal points return before any of the lower part is drawn.
LineEntry::Outcome ReadTwoPoints(SideWriter& out, const SideLayout& layout, LineForm first_form,
                                 LineInput& line) {
  TextScreen& screen = out.Screen();
  out.Line("");
  out.Line(out.Say(text::kEnterPointA));
  if (!out.Field(layout.point_column, "x_A =", line.a.x)) return LineEntry::Outcome::Rejected;
  if (!out.Field(layout.point_column, "y_A =", line.a.y)) return LineEntry::Outcome::Rejected;
  out.Line("");
  out.Line(out.Say(text::kEnterPointB));
  if (!out.Field(layout.point_column, "x_B =", line.b.x)) return LineEntry::Outcome::Rejected;
  if (!out.Field(layout.point_column, "y_B =", line.b.y)) return LineEntry::Outcome::Rejected;
  // For example, A = (1, 1) and B = (3, 5) give m = 2 and t = -1, while B = (1, 5) gives a
  // vertical line.
  const LineThroughPointsResult through = LineThrough(line.a, line.b);
  if (through.kind == LineThroughPointsResult::Kind::SamePoint)
    return LineEntry::Outcome::SamePoints;

  screen.MoveCursor(std::nullopt, layout.separator_column);
  screen.PrintText(layout.separator, PrintEnd::NewLine);
  // Line 1 in explicit form drew no separator: the crossing becomes a tee.
  if (layout.joins_line_one && first_form == LineForm::Explicit) {
    // Ending the tee with NewLine puts the cursor back in row 13, where the separator had left it,
    // so the equation title lands in the same row either way.
    screen.MoveCursor(12, 40);
    screen.PrintText("├", PrintEnd::NewLine);
  }
  out.Line(out.Say(layout.equation_title));

  if (through.kind == LineThroughPointsResult::Kind::Vertical) {
    // m and t keep their initial 0 on this path, so code that uses the line has to test this flag
    // before it reads the slope.
    line.vertical = true;
    screen.SetColors(kResultColors);
    screen.MoveCursor(15, layout.vertical_column);
    screen.PrintText("x = ", PrintEnd::Stay);
    PrintFittedNumber(screen, line.a.x, layout.last_column, PrintEnd::NewLine);
    screen.SetColors(kBodyColors);
    return LineEntry::Outcome::Entered;
  }
  line.m = through.m;
  line.t = through.t;
  out.Line(layout.equation_first_row);
  for (int row = 15; row <= 17; ++row) out.Line("     │");
  out.Line("     └─ m =", PrintEnd::Stay);
  out.Result(line.m);
  // Back up to add the branch for t over the one for m: t ends in row 16 and m in row 18, just
  // above the frame line in row 19.
  screen.MoveCursor(15);
  out.Line("     │     │");
  out.Line("     │     └─ t=", PrintEnd::Stay);
  out.Result(line.t);
  return LineEntry::Outcome::Entered;
}

}  // namespace

LineEntry EnterLine(Console& console, LineSide side, LineForm first_form) {
  const SideLayout& layout = side == LineSide::Left ? kLeft : kRight;
  SideWriter out(console, layout);
  DrawChoiceBox(out, layout);

  LineEntry entry;
  const std::optional<LineForm> form = ChooseForm(console, layout);
  if (!form) {
    entry.outcome = LineEntry::Outcome::Aborted;
    return entry;
  }
  RemoveBox(out);
  entry.line.form = *form;
  entry.outcome = *form == LineForm::Explicit ? ReadExplicit(out, layout, entry.line)
                                              : ReadTwoPoints(out, layout, first_form, entry.line);
  return entry;
}
