// The terminal as a person would see it: libvterm fed with the program's
// output. Rows and columns count from 1.
#pragma once

#include <vterm.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

// A colour as the program chose it: an ANSI palette index 0-255, or the
// terminal's default colour.
// A cell's colour as the ANSI index (0-15) of the PC colour it shows: the
// 256-colour palette's entry for a PC colour reads as that colour's ANSI
// index, so a screen reads the same in either form. `entry`: the palette
// entry the terminal was given (16-255 in the 256-colour form), -2 for RGB.
struct TerminalColour {
  static constexpr int kDefault = -1;
  int index = kDefault;
  int entry = kDefault;
  bool operator==(const TerminalColour&) const = default;
};

struct TerminalCell {
  std::string text;  // UTF-8; a blank for an empty cell
  TerminalColour foreground;
  TerminalColour background;
  bool blink = false;
  bool bold = false;
  bool reverse = false;
};

struct TerminalCursor {
  int row = 1;
  int column = 1;
  bool visible = true;
  bool blinking = true;
  int shape = VTERM_PROP_CURSORSHAPE_BLOCK;
};

// What the terminal answers when asked for its cursor's colour (OSC 12 ?) and
// style (DECRQSS for DECSCUSR): nothing by default, as many terminals do.
struct CursorQueryAnswers {
  std::optional<std::string> colour;  // as xterm spells it: "rgb:ffff/ffff/0000"
  std::optional<int> style;           // DECSCUSR 0-6
};

class VTermView {
 public:
  // `reply` receives what the terminal answers (e.g. to CSI 6n).
  VTermView(int rows, int columns, std::function<void(std::string_view)> reply);
  ~VTermView();
  VTermView(const VTermView&) = delete;
  VTermView& operator=(const VTermView&) = delete;

  // The program's output as it comes; a read may end anywhere, also inside
  // a UTF-8 character.
  void Feed(std::string_view bytes);
  void Resize(int rows, int columns);
  int Rows() const { return rows_; }
  int Columns() const { return columns_; }

  TerminalCell Cell(int row, int column) const;
  // `width` cells from `column` on, blanks kept.
  std::string Text(int row, int column, int width) const;
  // The whole row, trailing blanks removed.
  std::string RowText(int row) const;
  // The colours of a row as runs of ANSI indexes "fg/bg xN", e.g.
  // "0/7 x2, 11/4 x38, 0/7 x40"; "d" is the default colour, "*" marks blink.
  std::string ColourRuns(int row) const;
  // All rows, numbered, for failure messages.
  std::string Dump() const;

  TerminalCursor Cursor() const;
  // Whether the pen is the terminal's default (no colours, no attributes).
  bool PenIsDefault() const;
  // The last setting the program sent for DEC private mode `mode`
  // (CSI ? mode h / l), if it sent any.
  std::optional<bool> PrivateMode(int mode) const;
  // The cursor colour the program last set (OSC 12, e.g. "#FFFF55");
  // nullopt when it never set one or gave the terminal its own back (OSC 112).
  const std::optional<std::string>& CursorColour() const { return cursor_colour_; }
  // Whether auto-wrap is on in the emulator: writes two characters at the
  // end of row 1 and looks where the second one landed. Changes the screen.
  bool ProbeAutowrap();
  int Bells() const { return bells_; }
  // How many rows went into the terminal's history (scrolled off the top
  // of the normal screen).
  int RowsToHistory() const { return rows_to_history_; }
  // From now on the terminal answers the cursor queries so; set it before
  // the program's first output is read.
  void AnswerCursorQueries(CursorQueryAnswers answers) { answers_ = std::move(answers); }

 private:
  static int OnSetTermProp(VTermProp prop, VTermValue* value, void* user);
  static int OnBell(void* user);
  static int OnPushLine(int columns, const VTermScreenCell* cells, void* user);
  static void OnOutput(const char* bytes, size_t length, void* user);
  void TrackPrivateModes(std::string_view bytes);
  // libvterm's own replies, without its answers to DECRQSS (DCS ... ST).
  void PassReplies(std::string_view bytes);

  VTerm* vterm_;
  VTermScreen* screen_;
  VTermScreenCallbacks callbacks_{};
  std::function<void(std::string_view)> reply_;
  int rows_;
  int columns_;
  TerminalCursor cursor_props_;
  // The start of a UTF-8 character whose rest has not arrived yet.
  std::string held_utf8_;
  int bells_ = 0;
  int rows_to_history_ = 0;

  // Stream scanner for CSI ? Pm h / l and for OSC 12 / 112; survives
  // sequences split across reads.
  enum class ScanState { Ground, Escape, CsiStart, Private, Other, Osc, Dcs };
  void EndOsc();
  void EndDcs();
  ScanState scan_ = ScanState::Ground;
  std::string scan_parameters_;
  std::map<int, bool> private_modes_;
  std::optional<std::string> cursor_colour_;
  CursorQueryAnswers answers_;
  // Where libvterm's replies stand: inside a DCS string, after an ESC.
  bool reply_in_dcs_ = false;
  bool reply_escape_ = false;
};
