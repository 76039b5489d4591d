#include "helpers/list/text_viewer.h"

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>

#include "console/console.h"
#include "frame/footer_texts.h"
#include "frame/palette.h"
#include "helpers/list/text_file.h"
#include "helpers/list/text_layout.h"

namespace {

constexpr std::size_t kWidth = TextScreen::kColumns;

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
  PrintRow(screen, 1, " " + Fit(name, room) + " " + right);
}

void DrawFooter(TextScreen& screen, std::initializer_list<std::string_view> hints) {
  screen.SetColors(kBarColors);
  PrintRow(screen, 25, FooterBar({{3, hints}}));
}

// "Zeilen 24-46 von 57 " for the rows shown.
std::string Position(std::size_t top, std::size_t count) {
  if (count == 0) return "leer ";
  const std::size_t last = std::min(top + kTextRows, count);
  const std::string shown = top + 1 == last
                                ? "Zeile " + std::to_string(last)
                                : "Zeilen " + std::to_string(top + 1) + "-" + std::to_string(last);
  return shown + " von " + std::to_string(count) + " ";
}

void DrawPage(Console& console, std::string_view title, const std::vector<std::string>& rows,
              std::size_t top) {
  TextScreen& screen = console.Screen();
  DrawTitle(screen, title, Position(top, rows.size()));
  screen.SetColors(kBodyColors);
  for (int row = 0; row < kTextRows; ++row) {
    const std::size_t index = top + static_cast<std::size_t>(row);
    PrintRow(screen, row + 2, index < rows.size() ? rows[index] : std::string());
  }
  DrawFooter(screen, {kPagingHint, kQuitHint});
}

std::string ProblemText(ReadProblem problem, const std::string& name) {
  const std::string quoted = "\"" + name + "\"";
  switch (problem) {
    case ReadProblem::NotFound:
      return "Die Datei " + quoted + " wurde nicht gefunden.";
    case ReadProblem::NoPermission:
      return "Die Datei " + quoted + " darf nicht gelesen werden (keine Leserechte).";
    case ReadProblem::IsDirectory:
      return quoted + " ist ein Verzeichnis, keine Textdatei.";
    case ReadProblem::TooLarge:
      return "Die Datei " + quoted + " ist zu groß (mehr als " + std::to_string(kMaxTextMegabytes) +
             " MB).";
    case ReadProblem::None:
    case ReadProblem::Unreadable:
      break;
  }
  return "Die Datei " + quoted + " kann nicht gelesen werden.";
}

// Where a relative name was looked for, for the message of a missing file.
std::string SearchedText(const std::string& name, const std::optional<std::string>& data_folder) {
  if (std::filesystem::path(name).is_absolute()) return {};
  if (!data_folder) return "Gesucht im Arbeitsverzeichnis.";
  return "Gesucht im Arbeitsverzeichnis und in " + *data_folder + ".";
}

void ShowProblem(Console& console, const std::string& name, ReadProblem problem,
                 const std::optional<std::string>& data_folder) {
  TextScreen& screen = console.Screen();
  screen.SetColors(kBodyColors);
  screen.ClearScreen();
  DrawTitle(screen, name, "");
  const std::string message = DisplayLine(" " + ProblemText(problem, name) + " ");
  screen.SetColors(kMessageColors);
  screen.MoveCursor(3, 2);
  screen.PrintItem(message.substr(0, kWidth - 2), PrintEnd::Stay);
  if (problem == ReadProblem::NotFound) {
    const std::string searched = DisplayLine(SearchedText(name, data_folder));
    screen.SetColors(kBodyColors);
    screen.MoveCursor(5, 3);
    screen.PrintItem(searched.substr(0, kWidth - 3), PrintEnd::Stay);
  }
  DrawFooter(screen, {kContinueHint});
  console.WaitKey();
}

}  // namespace

void ViewText(Console& console, std::string_view title, const std::vector<std::string>& rows) {
  const std::size_t last_top = rows.size() > kTextRows ? rows.size() - kTextRows : 0;
  std::size_t top = 0;
  console.Screen().HideCursor();
  for (;;) {
    DrawPage(console, title, rows, top);
    const Key key = console.WaitKey();
    if (key == KeyName::Esc) return;
    // Shift with a cursor key reads as the plain key.
    const Key plain = key.Unshifted();
    if (plain == KeyName::Up) {
      top = top > 0 ? top - 1 : 0;
    } else if (plain == KeyName::Down) {
      top = std::min(top + 1, last_top);
    } else if (plain == KeyName::PageUp) {
      top = top > kTextRows ? top - kTextRows : 0;
    } else if (plain == KeyName::PageDown) {
      top = std::min(top + kTextRows, last_top);
    } else if (plain == KeyName::Home) {
      top = 0;
    } else if (plain == KeyName::End) {
      top = last_top;
    }
  }
}

int ListFile(Console& console, const std::string& name,
             const std::optional<std::string>& data_folder) {
  const TextFile file = FindTextFile(name, data_folder);
  console.Screen().HideCursor();
  if (file.problem != ReadProblem::None) {
    ShowProblem(console, name, file.problem, data_folder);
    return 1;
  }
  ViewText(console, name, LayoutText(file.contents, kWidth));
  return 0;
}
