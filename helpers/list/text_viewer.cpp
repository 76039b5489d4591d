#include "helpers/list/text_viewer.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "frame/footer_texts.h"
#include "frame/palette.h"
#include "helpers/list/text_file.h"
#include "helpers/list/text_layout.h"
#include "helpers/list/text_pager.h"
#include "helpers/list/text_search.h"

namespace {

constexpr std::size_t kWidth = TextScreen::kColumns;
// Counted before the first screen: a small file shows its count at once.
constexpr std::size_t kCountedFirst = 256u << 10;
// Counted between two looks for a key while the count is still open.
constexpr std::size_t kCountedPerPoll = 2u << 20;
// The longest text the search line takes.
constexpr std::size_t kLongestSearch = 60;

// Code page 437 bytes cut or padded to exactly `width` columns.
std::string Fit(std::string bytes, std::size_t width) {
  bytes.resize(width, ' ');
  return bytes;
}

void PrintRow(TextScreen& screen, int row, const std::string& bytes) {
  screen.MoveCursor(row, 1);
  screen.PrintItem(Fit(bytes, kWidth), PrintEnd::Stay);
}

// The title bar: the file's name on the left, `right` at the right end.
void DrawTitle(TextScreen& screen, std::string_view title, const std::string& right) {
  screen.SetColors(kHeaderColors);
  const std::size_t room = kWidth - 2 - right.size();
  std::string name = DisplayLine(title);
  if (name.size() > room) name = name.substr(0, room - 3) + "...";
  std::string row(1, ' ');
  row += Fit(name, room);
  row += ' ';
  row += right;
  PrintRow(screen, 1, row);
}

void DrawFooter(TextScreen& screen, std::initializer_list<std::string_view> hints) {
  screen.SetColors(kBarColors);
  PrintRow(screen, 25, FooterBar({{3, hints}}));
}

// "Zeilen 24-46 von 57 " for the `shown` rows from `top`; "..." stands for
// what the count has not told yet.
std::string Position(std::optional<std::uint64_t> top, std::size_t shown,
                     std::optional<std::uint64_t> count) {
  if (count == 0) return "leer ";
  const std::string of = " von " + (count ? std::to_string(*count) : "...") + " ";
  if (!top) return "Zeilen ..." + of;
  const std::uint64_t last = *top + shown;
  const std::string rows = *top + 1 == last
                               ? "Zeile " + std::to_string(last)
                               : "Zeilen " + std::to_string(*top + 1) + "-" + std::to_string(last);
  return rows + of;
}

// What the view shows besides the text.
struct ViewState {
  std::string query;  // as typed, code page 437
  std::string note;   // a message in place of the footer until the next key
};

// Paints the parts of `matches` (starts of `length` columns in the display
// line) that lie in the row of the screen showing `shown`.
void MarkMatches(TextScreen& screen, int row, const TextPager::ShownRow& shown,
                 const std::vector<std::size_t>& matches, std::size_t length) {
  const RowSpan span = shown.line->rows[shown.row];
  for (const std::size_t start : matches) {
    const std::size_t from = std::max(start, span.begin);
    const std::size_t to = std::min(start + length, span.begin + span.length);
    if (from >= to) continue;
    screen.MoveCursor(row, static_cast<int>(from - span.begin) + 1);
    screen.PrintItem(shown.line->display.substr(from, to - from), PrintEnd::Stay);
  }
}

void DrawPage(Console& console, std::string_view title, TextPager& pager, const ViewState& view) {
  TextScreen& screen = console.Screen();
  const std::vector<TextPager::ShownRow> page = pager.Page();
  DrawTitle(screen, title, Position(pager.TopIndex(), page.size(), pager.RowCountKnown()));
  const std::string folded = FoldCase(view.query);
  // The rows of one wrapped line share its matches.
  const LaidOutLine* matched = nullptr;
  std::vector<std::size_t> matches;
  for (int row = 0; row < kTextRows; ++row) {
    screen.SetColors(kBodyColors);
    const std::size_t index = static_cast<std::size_t>(row);
    if (index >= page.size()) {
      PrintRow(screen, row + 2, {});
      continue;
    }
    const TextPager::ShownRow& shown = page[index];
    const RowSpan span = shown.line->rows[shown.row];
    PrintRow(screen, row + 2, shown.line->display.substr(span.begin, span.length));
    if (folded.empty()) continue;
    if (matched != shown.line.get()) {
      matched = shown.line.get();
      matches = FindAll(matched->display, folded);
    }
    screen.SetColors(kSearchMatchColors);
    MarkMatches(screen, row + 2, shown, matches, folded.size());
  }
  if (view.note.empty()) {
    DrawFooter(screen, {kPagingHint, kSearchHint, kViewerQuitHint});
  } else {
    screen.SetColors(kBarColors);
    PrintRow(screen, 25, " " + view.note);
  }
}

// The search line in the footer row: the text typed (empty after Enter on
// an empty line), or nothing after Esc.
std::optional<std::string> ReadSearch(Console& console) {
  TextScreen& screen = console.Screen();
  const std::string prompt = " Suchen: ";
  std::string typed;
  for (;;) {
    screen.SetColors(kBarColors);
    PrintRow(screen, 25, prompt + typed);
    screen.MoveCursor(25, static_cast<int>(prompt.size() + typed.size()) + 1);
    const Key key = console.WaitKey(TextScreen::kDefaultShape);
    if (key == KeyName::Esc) break;
    if (key == KeyName::Enter) {
      screen.HideCursor();
      return typed;
    }
    if (key == KeyName::Backspace) {
      if (!typed.empty()) typed.pop_back();
    } else if (key.IsCharacter() && key.modifiers == 0 && key.character >= 0x20 &&
               key.character != 0x7F && typed.size() < kLongestSearch) {
      typed += static_cast<char>(key.character);
    }
  }
  screen.HideCursor();
  return std::nullopt;
}

// Looks for the query forwards or backwards; a note when there is no match.
void Search(TextPager& pager, ViewState& view, bool forwards) {
  const std::string folded = FoldCase(view.query);
  const bool found = forwards ? pager.FindNext(folded) : pager.FindPrevious(folded);
  if (!found) view.note = "nicht gefunden: " + view.query;
}

// Waits for the next key; while the row count is open, counts on between
// looks for one, so keys are answered at once and the count still comes.
Key NextKey(Console& console, TextPager& pager, std::string_view title, const ViewState& view) {
  while (!pager.RowCountKnown()) {
    if (const std::optional<Key> key = console.PollKey()) return *key;
    pager.Count(kCountedPerPoll);
    if (pager.RowCountKnown()) DrawPage(console, title, pager, view);
  }
  return console.WaitKey();
}

void View(Console& console, std::string_view title, TextPager& pager) {
  console.Screen().HideCursor();
  ViewState view;
  for (;;) {
    DrawPage(console, title, pager, view);
    const Key key = NextKey(console, pager, title, view);
    view.note.clear();
    if (key == KeyName::Esc || key == Key::Character('q')) return;
    // Shift with a cursor key reads as the plain key.
    const Key plain = key.Unshifted();
    if (plain == KeyName::Up) {
      pager.Up(1);
    } else if (plain == KeyName::Down) {
      pager.Down(1);
    } else if (plain == KeyName::PageUp) {
      pager.Up(kTextRows);
    } else if (plain == KeyName::PageDown) {
      pager.Down(kTextRows);
    } else if (plain == KeyName::Home) {
      pager.Home();
    } else if (plain == KeyName::End) {
      pager.End();
    } else if (key == Key::Character('/')) {
      // Enter on an empty line looks for the last text again.
      if (std::optional<std::string> typed = ReadSearch(console); typed && !typed->empty()) {
        view.query = std::move(*typed);
        Search(pager, view, true);
      } else if (typed && !view.query.empty()) {
        Search(pager, view, true);
      }
    } else if ((key == Key::Character('n') || key == Key::Character('N')) && !view.query.empty()) {
      Search(pager, view, key == Key::Character('n'));
    }
  }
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
std::string ProblemText(ReadProblem problem, int error, const std::string& name,
                        std::size_t width) {
  const auto about = [&](std::string_view before, std::string_view after) {
    return FitAround(before, name, after, width);
  };
  switch (problem) {
    case ReadProblem::NotFound:
      return about(" Die Datei \"", "\" wurde nicht gefunden. ");
    case ReadProblem::NoPermission:
      return about(" Die Datei \"", "\" darf nicht gelesen werden (keine Leserechte). ");
    case ReadProblem::IsDirectory:
      return about(" \"", "\" ist ein Verzeichnis, keine Textdatei. ");
    case ReadProblem::NotText:
      return about(" Die Datei \"", "\" ist keine Textdatei. ");
    case ReadProblem::None:
    case ReadProblem::Unreadable:
      break;
  }
  if (error != 0) {
    return about(" Die Datei \"",
                 "\" kann nicht gelesen werden: " + std::string(std::strerror(error)) + ". ");
  }
  return about(" Die Datei \"", "\" kann nicht gelesen werden. ");
}

// Where a bare name was looked for, for the message of a missing file.
std::string SearchedText(const std::string& name, const std::optional<std::string>& data_folder,
                         std::size_t width) {
  if (!IsBareName(name)) return {};
  if (!data_folder) return DisplayLine("Gesucht im Arbeitsverzeichnis.");
  return FitAround("Gesucht in ", *data_folder, " und im Arbeitsverzeichnis.", width);
}

void ShowProblem(Console& console, const std::string& name, ReadProblem problem, int error,
                 const std::optional<std::string>& data_folder) {
  TextScreen& screen = console.Screen();
  screen.SetColors(kBodyColors);
  screen.ClearScreen();
  DrawTitle(screen, name, "");
  screen.SetColors(kMessageColors);
  screen.MoveCursor(3, 2);
  screen.PrintItem(ProblemText(problem, error, name, kWidth - 2), PrintEnd::Stay);
  if (problem == ReadProblem::NotFound) {
    screen.SetColors(kBodyColors);
    screen.MoveCursor(5, 3);
    screen.PrintItem(SearchedText(name, data_folder, kWidth - 3), PrintEnd::Stay);
  }
  DrawFooter(screen, {kContinueHint});
  console.WaitKey();
}

}  // namespace

int ListFile(Console& console, const std::string& name,
             const std::optional<std::string>& data_folder) {
  const OpenedText opened = FindTextFile(name, data_folder);
  console.Screen().HideCursor();
  if (opened.problem != ReadProblem::None) {
    ShowProblem(console, name, opened.problem, opened.error, data_folder);
    return 1;
  }
  TextPager pager(*opened.file, kWidth, kTextRows);
  pager.Count(kCountedFirst);
  View(console, name, pager);
  return 0;
}
