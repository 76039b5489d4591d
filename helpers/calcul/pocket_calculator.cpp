#include "helpers/calcul/pocket_calculator.h"

#include <algorithm>
#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "console/cp437.h"
#include "console/line_input.h"
#include "console/number_format.h"
#include "frame/palette.h"
#include "frame/pocket_calculator_frame.h"
#include "helpers/calcul/expression.h"
#include "helpers/calcul/graph_screen.h"
#include "helpers/calcul/plot_command.h"
#include "helpers/calcul/table_command.h"
#include "helpers/calcul/table_screen.h"

namespace {

constexpr int kFirstRow = 3;
constexpr int kLastRow = 24;
constexpr std::size_t kRows = kLastRow - kFirstRow + 1;
constexpr int kColumns = TextScreen::kColumns;
// The typed line starts behind "? " and stays on its row: a 78th character
// would reach column 80 and move the cursor to the next row.
constexpr int kLineColumn = 3;
constexpr std::size_t kMaxLineLength = kColumns - kLineColumn;
constexpr std::size_t kHistoryLength = 200;
// A value one rounding step from a short decimal shows as that decimal.
constexpr int kResultDigits = 15;

void DrawFrame(TextScreen& screen) {
  screen.SetColors(kBodyColors);
  DrawPocketCalculatorFrame(screen);
}

void ClearRow(TextScreen& screen, int row) {
  screen.MoveCursor(row, 1);
  screen.SetColors(kBodyColors);
  screen.PrintItem(std::string(kColumns, ' '), PrintEnd::Stay);
}

// One row of the calculator's own scrolling area: a typed line, its result
// or its message.
struct TranscriptRow {
  enum class Kind { Line, Result, Message } kind;
  std::string text;  // the line (code page 437) or the message (UTF-8)
  double value = 0;

  void Draw(TextScreen& screen, int row) const {
    ClearRow(screen, row);
    switch (kind) {
      case Kind::Line:
        screen.MoveCursor(row, 1);
        screen.SetColors(kEntryColors);
        screen.PrintItem("? " + text, PrintEnd::Stay);
        break;
      case Kind::Result:
        // The sign position in column 2, the digits under the typed line.
        screen.MoveCursor(row, kLineColumn - 1);
        screen.SetColors(kResultColors);
        PrintNumber(screen, value, kResultDigits, PrintEnd::Stay);
        break;
      case Kind::Message:
        // Cut at column 80, so that it never reaches the next row.
        screen.MoveCursor(row, kLineColumn);
        screen.SetColors(kMessageColors);
        screen.PrintItem(Utf8ToCp437(text).substr(0, kColumns - kLineColumn + 1), PrintEnd::Stay);
        break;
    }
    screen.SetColors(kBodyColors);
  }
};

// Rows 3 to 24 as the calculator shows them; the console's own scrolling
// would move the hint rows too, so older rows move up here.
class Transcript {
 public:
  void Add(TranscriptRow row) {
    rows_.push_back(std::move(row));
    // One row stays free for the next line.
    while (rows_.size() > kRows - 1) rows_.pop_front();
  }
  // Draws the rows from row 3 on and returns the free row below them.
  int Draw(TextScreen& screen) const {
    int row = kFirstRow;
    for (const TranscriptRow& shown : rows_) shown.Draw(screen, row++);
    for (int blank = row; blank <= kLastRow; ++blank) ClearRow(screen, blank);
    return row;
  }

 private:
  std::deque<TranscriptRow> rows_;
};

// Earlier lines, the oldest first, for Up and Down.
class History {
 public:
  void Add(const std::string& line) {
    if (!lines_.empty() && lines_.back() == line) return;
    lines_.push_back(line);
    if (lines_.size() > kHistoryLength) lines_.erase(lines_.begin());
  }
  const std::vector<std::string>& Lines() const { return lines_; }

 private:
  std::vector<std::string> lines_;
};

// Reads one line in `row`; Up and Down step through the history, the line
// being typed kept below the newest entry. Nothing once Esc is pressed.
std::optional<std::string> ReadExpression(Console& console, int row, const History& history) {
  TextScreen& screen = console.Screen();
  const std::vector<std::string>& lines = history.Lines();
  std::size_t index = lines.size();  // lines.size(): the line being typed
  std::string draft;
  std::string text;
  for (;;) {
    ClearRow(screen, row);
    screen.MoveCursor(row, 1);
    screen.SetColors(kEntryColors);
    const ReadLineResult typed = ReadLine(console, {.question_mark = true,
                                                    .raw_line = true,
                                                    .up_down_esc_to_caller = true,
                                                    .initial_text = text,
                                                    .max_length = kMaxLineLength});
    screen.SetColors(kBodyColors);
    if (index == lines.size()) draft = typed.item;
    text = typed.item;
    switch (typed.end) {
      case LineEnd::Enter:
        return typed.item;
      case LineEnd::Esc:
        return std::nullopt;
      case LineEnd::Resize:
        break;
      case LineEnd::Up:
        if (index == 0) {
          console.Beep();
        } else {
          text = lines[--index];
        }
        break;
      case LineEnd::Down:
        if (index == lines.size()) {
          console.Beep();
        } else {
          ++index;
          text = index == lines.size() ? draft : lines[index];
        }
        break;
    }
  }
}

bool IsBlank(std::string_view line) {
  return std::all_of(line.begin(), line.end(), [](char c) { return c == ' '; });
}

// The message; a mistake in the line names its column.
TranscriptRow MessageRow(const ExpressionError& error) {
  std::string message = error.message;
  if (error.has_position) {
    const std::size_t column = kLineColumn + error.position;
    message += " (Spalte " + std::to_string(column) + ")";
  }
  return {TranscriptRow::Kind::Message, std::move(message)};
}

// The result, which ans then stands for, or the message.
TranscriptRow Answer(ExpressionEvaluator& evaluator, const std::string& line) {
  const Evaluation evaluation = evaluator.Evaluate(line);
  if (!evaluation.value) return MessageRow(evaluation.error);
  evaluator.RememberResult(*evaluation.value);
  return {TranscriptRow::Kind::Result, "", *evaluation.value};
}

}  // namespace

void PocketCalculator(Console& console) {
  TextScreen& screen = console.Screen();
  DrawFrame(screen);
  ExpressionEvaluator evaluator;
  Transcript transcript;
  History history;
  Plotter plotter;
  for (;;) {
    const int row = transcript.Draw(screen);
    const std::optional<std::string> line = ReadExpression(console, row, history);
    if (!line) break;
    transcript.Add({TranscriptRow::Kind::Line, *line});
    if (IsBlank(*line)) continue;
    history.Add(*line);
    if (const auto plot = ReadPlotCommand(*line)) {
      // The graph takes the whole screen; the calculator's comes back after it.
      if (const auto error = plotter.Run(console, *plot, line->size(), evaluator.LastResult())) {
        transcript.Add(MessageRow(*error));
      } else {
        DrawFrame(screen);
      }
      continue;
    }
    if (const auto table = ReadTableCommand(*line, evaluator.LastResult())) {
      if (const auto error = RunTableCommand(console, *table, evaluator.LastResult())) {
        transcript.Add(MessageRow(*error));
      } else {
        DrawFrame(screen);
      }
      continue;
    }
    transcript.Add(Answer(evaluator, *line));
  }
  screen.SetColors(kEndColors);
  screen.ClearScreen();
}
