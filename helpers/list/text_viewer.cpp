#include "helpers/list/text_viewer.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "frame/footer_texts.h"
#include "frame/palette.h"
#include "frame/texts.h"
#include "helpers/list/file_search.h"
#include "helpers/list/line_count.h"
#include "helpers/list/text_file.h"
#include "helpers/list/text_layout.h"
#include "helpers/list/text_lines.h"
#include "helpers/list/text_pager.h"
#include "helpers/list/text_search.h"

namespace {

namespace text = texts::list;

// The longest text the search line takes.
constexpr std::size_t kLongestSearch = 60;

int Width(const TextScreen& screen) {
  return screen.Columns();
}

// Code page 437 bytes cut or padded to exactly `width` columns.
std::string Fit(std::string bytes, std::size_t width) {
  bytes.resize(width, ' ');
  return bytes;
}

void PrintRow(TextScreen& screen, int row, const std::string& bytes) {
  screen.MoveCursor(row, 1);
  screen.PrintItem(Fit(bytes, static_cast<std::size_t>(Width(screen))), PrintEnd::Stay);
}

// The title bar: the file's name on the left, `right` at the right end.
void DrawTitle(TextScreen& screen, std::string_view title, const std::string& right) {
  screen.SetColors(kHeaderColors);
  const std::size_t room = static_cast<std::size_t>(Width(screen)) - 2 - right.size();
  std::string name = DisplayLine(title);
  if (name.size() > room && room > 3) {
    name.resize(room - 3);
    name += "...";
  }
  // Built by appending: GCC 12 warns wrongly about `" " + std::string`.
  std::string bar(1, ' ');
  bar += Fit(std::move(name), room);
  bar += ' ';
  bar += right;
  PrintRow(screen, 1, bar);
}

void DrawFooter(TextScreen& screen, std::initializer_list<std::string_view> hints) {
  screen.SetColors(kBarColors);
  PrintRow(screen, screen.Rows(), FooterBar({{3, hints}}));
}

void DrawNote(TextScreen& screen, const std::string& note) {
  screen.SetColors(kBarColors);
  PrintRow(screen, screen.Rows(), " " + note);
}

// "Zeilen 24-46 von 57 " for the `shown` file lines from `top`; "..."
// stands for what the count has not told yet.
std::string Position(Language language, std::optional<std::uint64_t> top, std::size_t shown,
                     std::optional<std::uint64_t> count) {
  if (count == 0) return std::string(text::kEmpty.In(language));
  const std::string of =
      std::string(text::kOf.In(language)) + (count ? std::to_string(*count) : "...") + " ";
  const std::string lines_word(text::kLines.In(language));
  if (!top) return lines_word + "..." + of;
  const std::uint64_t last = *top + std::max<std::size_t>(shown, 1);
  const std::string lines =
      *top + 1 == last ? std::string(text::kLine.In(language)) + std::to_string(last)
                       : lines_word + std::to_string(*top + 1) + "-" + std::to_string(last);
  return lines + of;
}

// `text` (code page 437) in at most `width` columns: the middle of a
// longer one gives way to "...", so both its ends stay readable.
std::string ShortenedInMiddle(const std::string& text, std::size_t width) {
  constexpr std::string_view kGap = "...";
  if (text.size() <= width) return text;
  if (width <= kGap.size()) return text.substr(0, width);
  const std::size_t kept = width - kGap.size();
  const std::size_t head = (kept + 1) / 2;
  return text.substr(0, head) + std::string(kGap) + text.substr(text.size() - (kept - head));
}

// `before` NAME `after` (UTF-8) in at most `width` columns of code page 437;
// when it is too long, the name is shortened in its middle.
std::string FitAround(std::string_view before, const std::string& name, std::string_view after,
                      std::size_t width) {
  const std::string head = DisplayLine(before);
  const std::string tail = DisplayLine(after);
  const std::size_t frame = head.size() + tail.size();
  const std::size_t room = width > frame ? width - frame : 0;
  return (head + ShortenedInMiddle(DisplayLine(name), room) + tail).substr(0, width);
}

// `error`: the system's error behind an unreadable file (0: none known), named as the reason.
std::string ProblemText(Language language, ReadProblem problem, int error, const std::string& name,
                        std::size_t width) {
  const auto about = [&](const Text& before, const Text& after) {
    return FitAround(before.In(language), name, after.In(language), width);
  };
  switch (problem) {
    case ReadProblem::NotFound:
      return about(text::kTheFile, text::kNotFound);
    case ReadProblem::NoPermission:
      return about(text::kTheFile, text::kNoPermission);
    case ReadProblem::IsDirectory:
      return about(text::kQuote, text::kIsDirectory);
    case ReadProblem::NotText:
      return about(text::kTheFile, text::kNotText);
    case ReadProblem::None:
    case ReadProblem::Unreadable:
      break;
  }
  if (error != 0) {
    return FitAround(
        text::kTheFile.In(language), name,
        std::string(text::kUnreadableBecause.In(language)) + std::strerror(error) + ". ", width);
  }
  return about(text::kTheFile, text::kUnreadable);
}

// Where a bare name was looked for, for the message of a missing file.
std::string SearchedText(Language language, const std::string& name,
                         const std::optional<std::string>& data_folder, std::size_t width) {
  if (!IsBareName(name)) return {};
  if (!data_folder) return DisplayLine(text::kSearchedHere.In(language));
  return FitAround(text::kSearchedIn.In(language), *data_folder, text::kAndHere.In(language),
                   width);
}

// The message about a file that cannot be shown, with `searched` (where a
// missing file was looked for, or nothing) below it; waits for a key.
void ShowProblem(Console& console, const std::string& name, ReadProblem problem, int error,
                 const std::string& searched) {
  TextScreen& screen = console.Screen();
  screen.SetColors(kBodyColors);
  screen.ClearScreen();
  DrawTitle(screen, name, "");
  screen.SetColors(kMessageColors);
  screen.MoveCursor(3, 2);
  screen.PrintItem(ProblemText(console.TextLanguage(), problem, error, name,
                               static_cast<std::size_t>(Width(screen)) - 2),
                   PrintEnd::Stay);
  if (!searched.empty()) {
    screen.SetColors(kBodyColors);
    screen.MoveCursor(5, 3);
    screen.PrintItem(searched, PrintEnd::Stay);
  }
  DrawFooter(screen, {In(console, kContinueHint)});
  console.WaitKey();
}

// A match of the search: its line and its first column in the display line.
struct MatchPlace {
  std::uint64_t line;
  std::size_t column;
  bool operator==(const MatchPlace&) const = default;
};

// The file as shown: read where the view needs it, its lines counted
// between keys, and laid out for the screen's size.
struct Shown {
  explicit Shown(TextFile opened)
      : file(std::move(opened)), lines(file), count(file, lines.TextBegin()) {}
  TextFile file;
  TextLines lines;
  LineCount count;
  std::optional<TextPager> pager;

  std::optional<std::uint64_t> Lines() const {
    if (!count.Done()) return std::nullopt;
    return count.Lines();
  }
};

class Viewer {
 public:
  Viewer(Console& console, std::string_view title, OpenedText opened, const ListPacing& pacing)
      : console_(console),
        pacing_(pacing),
        screen_(console.Screen()),
        title_(title),
        path_(std::move(opened.path)),
        stamp_(opened.stamp),
        shown_(std::make_unique<Shown>(std::move(*opened.file))) {
    LayOut();
  }

  // Shows the file until Esc or q (status 0), or until it changed into
  // something that cannot be shown (status 1, after the message and a key).
  int Run();

 private:
  void LayOut();
  void Draw();
  void MarkMatches(int row, const TextPager::ShownRow& shown,
                   const std::vector<std::size_t>& starts, std::size_t length);
  Key NextKey();
  std::optional<std::string> ReadSearch();
  void Search(bool forwards, bool fresh);
  // The current match, when its line is on the page.
  std::optional<MatchPlace> CurrentInView();
  TextPager& Pager() { return *shown_->pager; }
  // Reads the file anew when it changed since it was read: another file
  // under its name, another size or another time it was written. The
  // problem when what is there now cannot be shown (no text any more).
  std::optional<OpenedText> FollowFile();

  Console& console_;
  const ListPacing pacing_;
  TextScreen& screen_;
  std::string title_;
  std::string path_;
  FileStamp stamp_;
  std::unique_ptr<Shown> shown_;
  std::string query_;  // as typed, code page 437
  std::string note_;   // a message in place of the footer until the next key
  std::optional<MatchPlace> current_;
};

void Viewer::LayOut() {
  const std::size_t width = static_cast<std::size_t>(Width(screen_));
  const std::size_t rows = static_cast<std::size_t>(screen_.Rows() - 2);
  std::optional<TextPager>& pager = shown_->pager;
  if (pager && pager->Width() == width && pager->PageRows() == rows) return;
  if (!pager) {
    pager.emplace(shown_->lines, width, rows);
    return;
  }
  // The top line stays the top line, from its first row.
  const RowPosition top = pager->Top();
  const std::optional<std::uint64_t> number = pager->TopNumber(shown_->Lines());
  pager.emplace(shown_->lines, width, rows);
  pager->StartAt({top.line, 0}, number);
}

std::optional<OpenedText> Viewer::FollowFile() {
  // A file that is gone from its name stays as it was read: it is still open.
  const std::optional<FileStamp> now = StampOf(path_);
  if (!now || *now == stamp_) return std::nullopt;
  OpenedText opened = OpenTextFile(path_);
  // What is read from the file now would not be what was laid out.
  if (opened.problem != ReadProblem::None) return opened;
  stamp_ = opened.stamp;
  const std::uint64_t top = Pager().Top().line;
  shown_ = std::make_unique<Shown>(std::move(*opened.file));
  LayOut();
  current_.reset();
  note_ = DisplayLine(In(console_, text::kChanged));
  TextPager& pager = Pager();
  const TextLines& lines = shown_->lines;
  if (top == 0 || pager.Empty()) return std::nullopt;
  if (!lines.HasLine(top)) {
    pager.End();  // the top line is gone: the file ends before it
    return std::nullopt;
  }
  // The top line where it still starts, else the line that holds its offset now.
  char before = 0;
  const bool starts = top <= lines.TextBegin() || lines.Continues(top) ||
                      (shown_->file.ReadAt(top - 1, &before, 1) == 1 && before == '\n');
  const std::uint64_t line = starts ? top : lines.Before(top);
  pager.StartAt({line, 0}, LineEndsBefore(shown_->file, line));
  return std::nullopt;
}

void Viewer::MarkMatches(int row, const TextPager::ShownRow& shown,
                         const std::vector<std::size_t>& starts, std::size_t length) {
  const RowSpan span = shown.line->rows[shown.row];
  const std::optional<MatchPlace> current = CurrentInView();
  for (const std::size_t start : starts) {
    const std::size_t from = std::max(start, span.begin);
    const std::size_t to = std::min(start + length, span.begin + span.length);
    if (from >= to) continue;
    const bool is_current =
        current && current->column == start && Pager().Lay(current->line).get() == shown.line.get();
    screen_.SetColors(is_current ? kCurrentMatchColors : kSearchMatchColors);
    screen_.MoveCursor(row, static_cast<int>(from - span.begin) + 1);
    screen_.PrintItem(shown.line->display.substr(from, to - from), PrintEnd::Stay);
  }
}

void Viewer::Draw() {
  TextPager& pager = Pager();
  const std::vector<TextPager::ShownRow> page = pager.Page();
  DrawTitle(screen_, title_,
            Position(console_.TextLanguage(), pager.TopNumber(shown_->Lines()), pager.LinesOnPage(),
                     shown_->Lines()));
  const std::string folded = FoldCase(query_);
  // The rows of one wrapped line share its matches.
  const LaidOutLine* matched = nullptr;
  std::vector<std::size_t> starts;
  const int text_rows = screen_.Rows() - 2;
  for (int row = 0; row < text_rows; ++row) {
    screen_.SetColors(kBodyColors);
    const std::size_t index = static_cast<std::size_t>(row);
    if (index >= page.size()) {
      PrintRow(screen_, row + 2, {});
      continue;
    }
    const TextPager::ShownRow& shown = page[index];
    const RowSpan span = shown.line->rows[shown.row];
    PrintRow(screen_, row + 2, shown.line->display.substr(span.begin, span.length));
    if (folded.empty()) continue;
    if (matched != shown.line.get()) {
      matched = shown.line.get();
      starts = FindAll(matched->display, folded);
    }
    MarkMatches(row + 2, shown, starts, folded.size());
  }
  if (note_.empty()) {
    DrawFooter(screen_, {In(console_, kPagingHint), In(console_, kSearchHint),
                         In(console_, kViewerQuitHint)});
  } else {
    DrawNote(screen_, note_);
  }
}

// The search line in the footer row: the text typed (empty after Enter on
// an empty line), or nothing after Esc.
std::optional<std::string> Viewer::ReadSearch() {
  const std::string prompt(In(console_, text::kSearchPrompt));
  std::string typed;
  for (;;) {
    screen_.SetColors(kBarColors);
    PrintRow(screen_, screen_.Rows(), prompt + typed);
    screen_.MoveCursor(screen_.Rows(), static_cast<int>(prompt.size() + typed.size()) + 1);
    const Key key = console_.WaitKey(TextScreen::kDefaultShape);
    if (key == KeyName::Resize) {
      LayOut();
      Draw();
      continue;
    }
    if (key == KeyName::Esc) break;
    if (key == KeyName::Enter) {
      screen_.HideCursor();
      return typed;
    }
    if (key == KeyName::Backspace) {
      if (!typed.empty()) typed.pop_back();
    } else if (key.IsCharacter() && key.modifiers == 0 && key.character >= 0x20 &&
               key.character != 0x7F && typed.size() < kLongestSearch) {
      typed += static_cast<char>(key.character);
    }
  }
  screen_.HideCursor();
  return std::nullopt;
}

std::optional<MatchPlace> Viewer::CurrentInView() {
  if (!current_) return std::nullopt;
  for (const TextPager::ShownRow& shown : Pager().Page()) {
    if (shown.line.get() == Pager().Lay(current_->line).get()) return current_;
  }
  return std::nullopt;
}

// Looks for the query from the current match when it is in view, else
// from the top row: forwards the next match, backwards the one before.
// The search runs in slices; Esc or Ctrl+C stops it with the view as it was.
void Viewer::Search(bool forwards, bool fresh) {
  TextPager& pager = Pager();
  if (pager.Empty()) {
    note_ = std::string(In(console_, text::kNotFoundNote)) + query_;
    return;
  }
  const std::string folded = FoldCase(query_);
  const std::optional<MatchPlace> from = fresh ? std::nullopt : CurrentInView();
  const RowPosition top = pager.Top();
  const std::uint64_t origin = from ? from->line : top.line;
  const auto line = pager.Lay(origin);
  const std::vector<std::size_t> starts = FindAll(line->display, folded);
  std::optional<std::size_t> in_line;
  for (const std::size_t start : starts) {
    const bool after = from ? start > from->column : RowOf(*line, start) >= top.row;
    const bool before = from ? start < from->column : RowOf(*line, start) < top.row;
    if (forwards && after) {
      in_line = start;
      break;
    }
    if (!forwards && before) in_line = start;
  }
  const std::int64_t origin_lines = pager.LinesFromTop(origin);
  if (in_line) {
    current_ = MatchPlace{origin, *in_line};
    pager.Reveal({origin, RowOf(*line, *in_line)}, origin_lines);
    return;
  }
  const std::uint64_t start = forwards ? line->next : origin;
  FileSearch search(shown_->lines, folded,
                    forwards ? FileSearch::Direction::Forwards : FileSearch::Direction::Backwards,
                    start);
  const double began = console_.MonotonicSeconds();
  double shown_at = began;
  bool resized = false;
  while (search.Step(pacing_.searched_per_poll) == FileSearch::State::Running) {
    const std::optional<Key> key = console_.PollKey();
    if (key && (*key == KeyName::Esc || *key == Key::Character(3))) {
      note_ = In(console_, text::kSearchStopped);
      LayOut();
      return;
    }
    if (key == KeyName::Resize) resized = true;
    const double now = console_.MonotonicSeconds();
    if (now - began > pacing_.search_progress_after &&
        now - shown_at > pacing_.search_progress_every) {
      shown_at = now;
      const int percent = static_cast<int>(search.Progress() * 100);
      DrawNote(screen_, std::string(In(console_, text::kSearchingFor)) + query_ +
                            "\": " + std::to_string(percent) +
                            std::string(In(console_, text::kSearchCancel)));
      console_.Present();
    }
  }
  // A new size keeps the top line, so the lines counted from it still hold.
  if (resized) LayOut();
  if (search.Current() != FileSearch::State::Found) {
    note_ = std::string(In(console_, text::kNotFoundNote)) + query_;
    return;
  }
  const FileSearch::Match& found = search.Found();
  TextPager& shown = Pager();
  std::int64_t lines = origin_lines;
  if (forwards) {
    lines += static_cast<std::int64_t>(found.lines_passed) +
             (shown_->lines.HasLine(start) && !shown_->lines.Continues(start) ? 1 : 0);
  } else {
    lines -= static_cast<std::int64_t>(found.lines_passed);
  }
  current_ = MatchPlace{found.line, found.column};
  shown.Reveal({found.line, RowOf(*shown.Lay(found.line), found.column)}, lines);
}

// Waits for the next key; while the line count is open, counts on between
// looks for one, so keys are answered at once and the count still comes.
Key Viewer::NextKey() {
  while (!shown_->count.Done()) {
    if (const std::optional<Key> key = console_.PollKey()) return *key;
    shown_->count.Step(pacing_.counted_per_poll);
    if (shown_->count.Done()) Draw();
  }
  return console_.WaitKey();
}

int Viewer::Run() {
  screen_.HideCursor();
  for (;;) {
    Draw();
    const Key key = NextKey();
    note_.clear();
    if (key == KeyName::Esc || key == Key::Character('q')) return 0;
    if (const std::optional<OpenedText> problem = FollowFile()) {
      ShowProblem(console_, title_, problem->problem, problem->error, {});
      return 1;
    }
    if (key == KeyName::Resize) {
      LayOut();
      continue;
    }
    TextPager& pager = Pager();
    const std::size_t page = pager.PageRows();
    // Shift with a cursor key reads as the plain key.
    const Key plain = key.Unshifted();
    if (plain == KeyName::Up) {
      pager.Up(1);
    } else if (plain == KeyName::Down) {
      pager.Down(1);
    } else if (plain == KeyName::PageUp) {
      pager.Up(page);
    } else if (plain == KeyName::PageDown) {
      pager.Down(page);
    } else if (plain == KeyName::Home) {
      pager.Home();
    } else if (plain == KeyName::End) {
      pager.End();
    } else if (key == Key::Character('/')) {
      // Enter on an empty line looks for the last text again.
      if (std::optional<std::string> typed = ReadSearch(); typed && !typed->empty()) {
        query_ = std::move(*typed);
        current_.reset();
        Search(true, true);
      } else if (typed && !query_.empty()) {
        Search(true, false);
      }
    } else if ((key == Key::Character('n') || key == Key::Character('N')) && !query_.empty()) {
      Search(key == Key::Character('n'), false);
    }
  }
}

}  // namespace

int ListFile(Console& console, const std::string& name,
             const std::optional<std::string>& data_folder, const ListPacing& pacing,
             std::string_view title) {
  if (title.empty()) title = name;
  OpenedText opened = FindTextFile(name, data_folder);
  console.Screen().HideCursor();
  if (opened.problem != ReadProblem::None) {
    const std::string searched =
        opened.problem == ReadProblem::NotFound
            ? SearchedText(console.TextLanguage(), name, data_folder,
                           static_cast<std::size_t>(Width(console.Screen())) - 3)
            : std::string();
    ShowProblem(console, name, opened.problem, opened.error, searched);
    return 1;
  }
  console.FollowTerminalSize();
  Viewer viewer(console, title, std::move(opened), pacing);
  return viewer.Run();
}
