#include "helpers/calcul/pocket_calculator.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "console/cp437.h"
#include "console/line_input.h"
#include "console/number_format.h"
#include "frame/calcul_texts.h"
#include "frame/palette.h"
#include "frame/phrase.h"
#include "frame/pocket_calculator_frame.h"
#include "helpers/calcul/expression.h"
#include "helpers/calcul/graph_screen.h"
#include "helpers/calcul/plot_command.h"
#include "helpers/calcul/result_text.h"
#include "helpers/calcul/table_command.h"
#include "helpers/calcul/table_screen.h"
#include "helpers/calcul/transcript_scroll.h"
#include "helpers/calcul/working_command.h"

namespace {

// The transcript runs from row 3 to the row above the footer, across the
// whole width of the window.
constexpr int kFirstRow = 3;
// The typed line starts behind "? " and stays on its row: a character in
// the last column would move the cursor to the next row.
constexpr int kLineColumn = 3;
constexpr std::size_t kHistoryLength = 200;

void DrawFrame(Console& console) {
  console.Screen().SetColors(kBodyColors);
  DrawPocketCalculatorFrame(console.Screen(), console.TextLanguage());
}

int LastRow(const TextScreen& screen) {
  return screen.Rows() - 1;
}

std::size_t MaxLineLength(const TextScreen& screen) {
  return static_cast<std::size_t>(screen.Columns() - kLineColumn);
}

// Blanks in the body's colours from the cursor to the end of its row.
void BlankRestOfRow(TextScreen& screen) {
  screen.SetColors(kBodyColors);
  if (screen.LineFull()) return;
  screen.PrintItem(
      std::string(static_cast<std::size_t>(screen.Columns() - screen.RawColumn() + 1), ' '),
      PrintEnd::Stay);
}

void ClearRow(TextScreen& screen, int row) {
  screen.MoveCursor(row, 1);
  BlankRestOfRow(screen);
}

// One row of the calculator's own scrolling area: a typed line, its result
// or its message. Each row is written once per redraw, its blanks included,
// so a wide window costs little more than a narrow one.
struct TranscriptRow {
  enum class Kind { Line, Result, Message, Step, Answer } kind;
  // The line (code page 437), the result as the number format shows it, the
  // message (UTF-8), or a row of a command's working and its answer (code
  // page 437, cut to the window's width).
  std::string text;

  void Draw(TextScreen& screen, int row) const {
    screen.MoveCursor(row, 1);
    screen.SetColors(kBodyColors);
    switch (kind) {
      case Kind::Line:
        screen.SetColors(kEntryColors);
        screen.PrintItem("? " + text, PrintEnd::Stay);
        break;
      case Kind::Result:
        // The sign position in column 2, the digits under the typed line.
        screen.PrintItem(std::string(kLineColumn - 2, ' '), PrintEnd::Stay);
        screen.SetColors(kResultColors);
        screen.PrintItem(text, PrintEnd::Stay);
        break;
      case Kind::Message:
        // Cut at the last column, so that it never reaches the next row.
        screen.PrintItem(std::string(kLineColumn - 1, ' '), PrintEnd::Stay);
        screen.SetColors(kMessageColors);
        screen.PrintItem(Utf8ToCp437(text).substr(0, MaxLineLength(screen) + 1), PrintEnd::Stay);
        break;
      case Kind::Step:
      case Kind::Answer:
        screen.PrintItem(std::string(kLineColumn - 1, ' '), PrintEnd::Stay);
        if (kind == Kind::Answer) screen.SetColors(kResultColors);
        screen.PrintItem(text.substr(0, MaxLineLength(screen) + 1), PrintEnd::Stay);
        break;
    }
    BlankRestOfRow(screen);
  }
};

// The rows from row 3 to the footer as the calculator shows them; the
// console's own scrolling would move the hint rows too, so older rows move
// up here. Page Up, Page Down and the wheel scroll back through the rows
// kept; a taller window shows more of them.
class Transcript {
 public:
  void Add(TranscriptRow row) {
    rows_.push_back(std::move(row));
    while (rows_.size() > TranscriptScroll::kKeptRows) rows_.pop_front();
  }
  // Draws the rows in view from row 3 on, one row left free for the next
  // line, and returns that free row; the rows below it are blanked.
  int Draw(TextScreen& screen) {
    const int row = DrawRows(screen);
    for (int blank = row; blank <= LastRow(screen); ++blank) ClearRow(screen, blank);
    return row;
  }
  // A key while the line is typed: a scroll key moves the view (a bell
  // where Page Up or Page Down cannot), any other brings the newest rows
  // back before the line takes it. True when the key was the view's.
  bool TakeKey(Console& console, const Key& key) {
    TextScreen& screen = console.Screen();
    if (TranscriptScroll::IsScrollKey(key)) {
      if (scroll_.Move(key, rows_.size(), Room(screen))) {
        Redraw(screen);
      } else if (key.Unshifted() == KeyName::PageUp || key.Unshifted() == KeyName::PageDown) {
        console.Beep();
      }
      return true;
    }
    if (scroll_.Back() > 0) {
      scroll_.ToNewest();
      Redraw(screen);
    }
    return false;
  }

 private:
  static std::size_t Room(const TextScreen& screen) {
    return static_cast<std::size_t>(LastRow(screen) - kFirstRow);
  }
  // The rows in view and the footer's marker; returns the row below them.
  int DrawRows(TextScreen& screen) {
    const TranscriptScroll::Window view = scroll_.Fit(rows_.size(), Room(screen));
    int row = kFirstRow;
    for (std::size_t i = view.first; i < view.first + view.count; ++i) rows_[i].Draw(screen, row++);
    DrawMarker(screen);
    return row;
  }
  // Only ever while the line's row is the last above the footer, below a
  // full view: drawing the rows leaves that row alone.
  void Redraw(TextScreen& screen) {
    DrawRows(screen);
    screen.SetColors(kEntryColors);
  }
  // Right-aligned in the footer, in its colours; blanks where it stood when
  // the view is back at the newest rows.
  void DrawMarker(TextScreen& screen) {
    std::string marker = scroll_.Marker(rows_.size(), Room(screen));
    const std::size_t width = std::max(marker.size(), marker_width_);
    marker_width_ = marker.size();
    if (width == 0) return;
    marker.insert(0, width - marker.size(), ' ');
    screen.MoveCursor(screen.Rows(), screen.Columns() - static_cast<int>(width) + 1);
    screen.SetColors(kBarColors);
    screen.PrintItem(marker, PrintEnd::Stay);
    screen.SetColors(kBodyColors);
  }

  std::deque<TranscriptRow> rows_;
  TranscriptScroll scroll_;
  // How wide the marker last drawn was.
  std::size_t marker_width_ = 0;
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

// ³ has no cell of its own, but is a power as ² is; any other character
// without a cell ends the line for calcul's message about it.
std::string_view NoCellText(char32_t code_point) {
  return code_point == U'³' ? "^3" : "";
}

// The message about a typed character calcul cannot use, with its column;
// the screen has no cell to show it, so its Unicode number names it.
TranscriptRow NoCellRow(char32_t code_point, std::size_t column, Language language) {
  char name[16];
  std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(code_point));
  const Phrase message = Phrase(texts::calcul::kInvalidCharacter) + name + texts::calcul::kColumn +
                         std::to_string(column) + ")";
  return {TranscriptRow::Kind::Message, std::string(message.In(language))};
}

// A line as read, and whether the full line refused characters of it.
struct TypedLine {
  std::string text;
  bool cut = false;
};

// Draws the transcript and reads one line below it; Up and Down step
// through the history, the line being typed kept below the newest entry; a
// new window size lays the screen out anew and goes on with the line.
// Nothing once Esc is pressed.
std::optional<TypedLine> ReadExpression(Console& console, Transcript& transcript,
                                        const History& history) {
  TextScreen& screen = console.Screen();
  // The wheel scrolls the transcript, as Up and Down recall lines.
  const WheelReading reading_wheel(console);
  const std::vector<std::string>& lines = history.Lines();
  std::size_t index = lines.size();  // lines.size(): the line being typed
  std::string draft;
  bool draft_cut = false;
  std::string text;
  std::optional<std::size_t> position;  // where the line goes on, when not at its end
  int row = transcript.Draw(screen);
  for (;;) {
    ClearRow(screen, row);
    screen.MoveCursor(row, 1);
    screen.SetColors(kEntryColors);
    const ReadLineResult typed = ReadLine(
        console, {.question_mark = true,
                  .raw_line = true,
                  .up_down_esc_to_caller = true,
                  .initial_text = text,
                  .initial_position = position,
                  .max_length = MaxLineLength(screen),
                  .take_key = [&](const Key& key) { return transcript.TakeKey(console, key); },
                  .no_cell_text = NoCellText});
    screen.SetColors(kBodyColors);
    // What was refused of the line being typed still counts when it comes back.
    const bool cut = typed.cut || (index == lines.size() && draft_cut && typed.item == draft);
    if (index == lines.size()) {
      draft = typed.item;
      draft_cut = cut;
    }
    text = typed.item;
    position = std::nullopt;
    switch (typed.end) {
      case LineEnd::Enter:
        return TypedLine{typed.item, cut};
      case LineEnd::Esc:
        return std::nullopt;
      case LineEnd::Resize:
        DrawFrame(console);
        row = transcript.Draw(screen);
        break;
      case LineEnd::NoCell:
        // The message above the line, which goes on as typed where it was.
        transcript.Add(
            NoCellRow(typed.no_cell, kLineColumn + typed.position, console.TextLanguage()));
        position = typed.position;
        row = transcript.Draw(screen);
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
TranscriptRow MessageRow(const ExpressionError& error, Language language) {
  Phrase message = error.message;
  if (error.has_position) {
    const std::size_t column = kLineColumn + error.position;
    message += Phrase(texts::calcul::kColumn) + std::to_string(column) + ")";
  }
  return {TranscriptRow::Kind::Message, std::string(message.In(language))};
}

// The result, which ans then stands for, or the message.
TranscriptRow Answer(ExpressionEvaluator& evaluator, const std::string& line, ResultForm form,
                     Language language) {
  const Evaluation evaluation = evaluator.Evaluate(line);
  if (!evaluation.value) return MessageRow(evaluation.error, language);
  evaluator.RememberResult(*evaluation.value);
  return {TranscriptRow::Kind::Result, ResultText(*evaluation.value, form) + ' '};
}

// The word of a line that is one word alone, else nothing.
std::string_view SingleWord(std::string_view line) {
  const std::size_t first = line.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return line.substr(first, line.find_last_not_of(' ') - first + 1);
}

// `bruch` / `fraction` and `dezimal` / `decimal` alone choose how results
// show; nothing for another line.
std::optional<ResultForm> ResultFormSwitch(std::string_view line) {
  const std::string_view word = SingleWord(line);
  if (word == "bruch" || word == "fraction") return ResultForm::FractionFirst;
  if (word == "dezimal" || word == "decimal") return ResultForm::DecimalOnly;
  return std::nullopt;
}

std::string ResultFormMessage(ResultForm form, Language language) {
  return std::string(form == ResultForm::FractionFirst ? texts::calcul::kFractionFirst.In(language)
                                                       : texts::calcul::kDecimalOnly.In(language));
}

bool IsHelpRequest(std::string_view line) {
  const std::string_view word = SingleWord(line);
  return word == "hilfe" || word == "help" || word == "?";
}

// Shows the help text in the text viewer; the calculator's screen comes
// back after it. Nothing, or the message when the viewer could not start.
std::optional<TranscriptRow> ShowHelp(Console& console) {
  const Language language = console.TextLanguage();
  const CommandOutcome outcome = console.RunCommand(texts::calcul::kHelpCommand.In(language));
  DrawFrame(console);
  switch (outcome.status) {
    case CommandOutcome::Status::NotFound:
      return TranscriptRow{TranscriptRow::Kind::Message,
                           std::string(texts::calcul::kNoHelpViewer.In(language))};
    case CommandOutcome::Status::NotStarted:
      return TranscriptRow{
          TranscriptRow::Kind::Message,
          std::string(texts::calcul::kHelpViewerFails.In(language)) + outcome.reason + ")"};
    case CommandOutcome::Status::Ran:
      break;
  }
  return std::nullopt;
}

// A command's working, row by row, long rows wrapped to the window.
void AddWorking(Transcript& transcript, const Working& working, const TextScreen& screen) {
  for (const WorkingRow& row : working) {
    const auto kind = row.kind == WorkingRow::Kind::Step ? TranscriptRow::Kind::Step
                                                         : TranscriptRow::Kind::Answer;
    for (std::string& part : WrappedRows(Utf8ToCp437(row.text), MaxLineLength(screen) + 1)) {
      transcript.Add({kind, std::move(part)});
    }
  }
}

std::string LineTooLongMessage(const TextScreen& screen, Language language) {
  return std::string(texts::calcul::kLineTooLong.In(language)) +
         std::to_string(MaxLineLength(screen)) +
         std::string(texts::calcul::kCharacters.In(language));
}

}  // namespace

void PocketCalculator(Console& console) {
  TextScreen& screen = console.Screen();
  console.FollowTerminalSize();
  const Language language = console.TextLanguage();
  DrawFrame(console);
  ExpressionEvaluator evaluator;
  Transcript transcript;
  History history;
  Plotter plotter;
  ResultForm form = ResultForm::DecimalAndFraction;
  for (;;) {
    const std::optional<TypedLine> typed = ReadExpression(console, transcript, history);
    if (!typed) break;
    const std::string& line = typed->text;
    transcript.Add({TranscriptRow::Kind::Line, line});
    if (IsBlank(line) && !typed->cut) continue;
    history.Add(line);
    if (typed->cut) {
      // The line is not what was typed: no result from a part of it. Up
      // brings it back for mending.
      transcript.Add({TranscriptRow::Kind::Message, LineTooLongMessage(screen, language)});
      continue;
    }
    if (IsHelpRequest(line)) {
      if (std::optional<TranscriptRow> message = ShowHelp(console)) transcript.Add(*message);
      continue;
    }
    if (const std::optional<Working> working = ShowWorking(Cp437ToUtf8(line), language)) {
      AddWorking(transcript, *working, screen);
      continue;
    }
    if (const auto plot = ReadPlotCommand(line)) {
      // The graph takes the whole screen; the calculator's comes back after it.
      if (const auto error = plotter.Run(console, *plot, line.size(), evaluator.LastResult())) {
        transcript.Add(MessageRow(*error, language));
      } else {
        DrawFrame(console);
      }
      continue;
    }
    if (const auto table = ReadTableCommand(line, evaluator.LastResult())) {
      if (const auto error = RunTableCommand(console, *table, evaluator.LastResult())) {
        transcript.Add(MessageRow(*error, language));
      } else {
        DrawFrame(console);
      }
      continue;
    }
    if (const std::optional<ResultForm> chosen = ResultFormSwitch(line)) {
      form = *chosen;
      transcript.Add({TranscriptRow::Kind::Message, ResultFormMessage(form, language)});
      continue;
    }
    transcript.Add(Answer(evaluator, line, form, language));
  }
  screen.SetColors(kEndColors);
  screen.ClearScreen();
}
