/*
 * Turns a program's output bytes into a terminal picture that tests can query. Feed gives each
 * chunk first to a scanner of its own, which records private modes and the cursor colour and
 * answers cursor queries from preset answers, then to libvterm, which keeps the cells, pen and
 * cursor. Callbacks bring libvterm's property changes, bells and scrolled-off rows back into the
 * object. Replies from both sides leave through one function, with libvterm's DCS replies filtered
 * out. Rows and columns count from 1 here and from 0 in libvterm.
 */
#include "harness/vterm_view.h"

#include <stdexcept>

#include "console/cp437.h"
#include "console/palette_256.h"

namespace {

// The length of `bytes` without an incomplete UTF-8 character at its end.
std::size_t CompleteUtf8Length(std::string_view bytes) {
  // Looks back at most three bytes for the last lead byte, as a UTF-8 character has at most three
  // continuation bytes. For "a\xE2\x82" the lead E2 is found at back = 2 but needs 3 bytes, so the
  // result is 1 and only "a" is complete.
  const std::size_t size = bytes.size();
  for (std::size_t back = 1; back <= 3 && back <= size; ++back) {
    const auto c = static_cast<unsigned char>(bytes[size - back]);
    if ((c & 0xC0) == 0x80) continue;  // a continuation byte: look further back
    if (c < 0xC0) return size;
    const std::size_t needed = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
    return back < needed ? size - back : size;
  }
  return size;
}

bool IsFinalByte(char c) {
  return c >= 0x40 && c <= 0x7E;
}

// The ANSI index of the PC colour whose 256-colour entry is `entry`, or
// `entry` itself when it stands for none.
int AnsiIndexOfEntry(int entry) {
  // PC colours keep blue in bit 0 and red in bit 2, ANSI the other way round; green and brightness
  // stay put. PC 6 (0110) thus becomes ANSI 3 (0011).
  for (int pc = 0; pc < 16; ++pc) {
    if (Palette256EntryOf(pc) == entry) {
      return (pc & 0b1010) | ((pc & 1) << 2) | ((pc >> 2) & 1);  // bits 0 and 2 swap
    }
  }
  return entry;
}

}  // namespace

VTermView::VTermView(int rows, int columns, std::function<void(std::string_view)> reply)
    : vterm_(vterm_new(rows, columns)), reply_(std::move(reply)), rows_(rows), columns_(columns) {
  if (vterm_ == nullptr) throw std::runtime_error("vterm_new failed");
  vterm_set_utf8(vterm_, 1);
  // libvterm keeps `this` and the address of callbacks_, so the object must stay where it is while
  // the terminal lives.
  vterm_output_set_callback(vterm_, &VTermView::OnOutput, this);
  screen_ = vterm_obtain_screen(vterm_);
  callbacks_.settermprop = &VTermView::OnSetTermProp;
  callbacks_.bell = &VTermView::OnBell;
  callbacks_.sb_pushline = &VTermView::OnPushLine;
  vterm_screen_set_callbacks(screen_, &callbacks_, this);
  // A full-screen viewer's alternate screen, as the terminals in use have it.
  vterm_screen_enable_altscreen(screen_, 1);
  // The reset comes after the callbacks are set, so that the initial cursor visibility, blink and
  // shape reach cursor_props_ as well.
  vterm_screen_reset(screen_, 1);
}

VTermView::~VTermView() {
  vterm_free(vterm_);
}

void VTermView::Feed(std::string_view bytes) {
  // The scanner sees the raw bytes, split characters included, and keeps its state between calls.
  // Its answers to a chunk go out before libvterm's.
  TrackPrivateModes(bytes);
  // libvterm 0.1 turns a UTF-8 character split across two writes into two
  // replacement characters, so an incomplete one waits for its rest.
  held_utf8_.append(bytes);
  const std::size_t complete = CompleteUtf8Length(held_utf8_);
  vterm_input_write(vterm_, held_utf8_.data(), complete);
  held_utf8_.erase(0, complete);
  vterm_screen_flush_damage(screen_);
}

void VTermView::Resize(int rows, int columns) {
  rows_ = rows;
  columns_ = columns;
  vterm_set_size(vterm_, rows, columns);
}

TerminalCell VTermView::Cell(int row, int column) const {
  VTermScreenCell cell{};
  TerminalCell result;
  // A position outside the screen yields a default-constructed cell, not an error.
  if (!vterm_screen_get_cell(screen_, VTermPos{row - 1, column - 1}, &cell)) return result;
  for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL && cell.chars[i] != 0; ++i) {
    AppendUtf8(result.text, cell.chars[i]);
  }
  if (result.text.empty()) result.text = " ";

  auto colour = [this](VTermColor value, bool is_default) {
    // Must come first: a default colour also carries a concrete value and would otherwise be
    // reported as a palette entry.
    if (is_default) return TerminalColour{};
    if (VTERM_COLOR_IS_INDEXED(&value)) {
      return TerminalColour{AnsiIndexOfEntry(value.indexed.idx), value.indexed.idx};
    }
    // An RGB colour: report the palette entry it came from.
    for (int index = 0; index < 256; ++index) {
      // Where several entries hold the same RGB value, the lowest index is reported.
      VTermColor entry;
      vterm_state_get_palette_color(vterm_obtain_state(vterm_), index, &entry);
      if (vterm_color_is_equal(&entry, &value))
        return TerminalColour{AnsiIndexOfEntry(index), index};
    }
    return TerminalColour{-2, -2};
  };
  result.foreground = colour(cell.fg, VTERM_COLOR_IS_DEFAULT_FG(&cell.fg));
  result.background = colour(cell.bg, VTERM_COLOR_IS_DEFAULT_BG(&cell.bg));
  result.blink = cell.attrs.blink;
  result.bold = cell.attrs.bold;
  result.reverse = cell.attrs.reverse;
  return result;
}

std::string VTermView::Text(int row, int column, int width) const {
  std::string text;
  // The width counts cells, not bytes, and stops at the right edge: width 17 from column 70 of 80
  // gives 11 cells.
  for (int c = column; c < column + width && c <= columns_; ++c) text += Cell(row, c).text;
  return text;
}

std::string VTermView::RowText(int row) const {
  std::string text = Text(row, 1, columns_);
  // On a blank row find_last_not_of returns npos, and npos + 1 is 0, so the whole text is erased.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

std::string VTermView::ColourRuns(int row) const {
  auto name = [](const TerminalCell& cell) {
    auto index = [](TerminalColour colour) {
      return colour.index == TerminalColour::kDefault ? std::string("d")
                                                      : std::to_string(colour.index);
    };
    return index(cell.foreground) + (cell.blink ? "*" : "") + "/" + index(cell.background);
  };
  std::string runs;
  std::string current;
  int count = 0;
  auto flush = [&] {
    // The first column always differs from the empty `current`, so the first flush has nothing to
    // write. The last run has no change after it and needs the flush behind the loop.
    if (count == 0) return;
    runs += (runs.empty() ? "" : ", ") + current + " x" + std::to_string(count);
  };
  for (int column = 1; column <= columns_; ++column) {
    std::string colours = name(Cell(row, column));
    if (colours != current) {
      flush();
      current = colours;
      count = 0;
    }
    ++count;
  }
  flush();
  return runs;
}

std::string VTermView::Dump() const {
  std::string dump;
  for (int row = 1; row <= rows_; ++row) {
    dump += (row < 10 ? " " : "") + std::to_string(row) + "|" + RowText(row) + "\n";
  }
  return dump;
}

TerminalCursor VTermView::Cursor() const {
  TerminalCursor cursor = cursor_props_;
  VTermPos position;
  vterm_state_get_cursorpos(vterm_obtain_state(vterm_), &position);
  cursor.row = position.row + 1;
  cursor.column = position.col + 1;
  return cursor;
}

bool VTermView::PenIsDefault() const {
  VTermState* state = vterm_obtain_state(vterm_);
  VTermValue value;
  vterm_state_get_penattr(state, VTERM_ATTR_FOREGROUND, &value);
  if (!VTERM_COLOR_IS_DEFAULT_FG(&value.color)) return false;
  vterm_state_get_penattr(state, VTERM_ATTR_BACKGROUND, &value);
  if (!VTERM_COLOR_IS_DEFAULT_BG(&value.color)) return false;
  for (VTermAttr attr :
       {VTERM_ATTR_BOLD, VTERM_ATTR_BLINK, VTERM_ATTR_REVERSE, VTERM_ATTR_ITALIC}) {
    vterm_state_get_penattr(state, attr, &value);
    if (value.boolean) return false;
  }
  // Underline is a number, not a boolean, so it is read from another member of the value union and
  // stays out of the loop.
  vterm_state_get_penattr(state, VTERM_ATTR_UNDERLINE, &value);
  return value.number == 0;
}

std::optional<bool> VTermView::PrivateMode(int mode) const {
  auto found = private_modes_.find(mode);
  // An empty result means that the program never set or reset the mode, whatever the terminal's
  // own default is.
  if (found == private_modes_.end()) return std::nullopt;
  return found->second;
}

bool VTermView::ProbeAutowrap() {
  // Blanks the start of row 2, then writes "AB" from the last column of row 1. With autowrap B
  // lands at row 2, column 1; without it B replaces A and the blank stays. This overwrites cells
  // and moves the cursor, so look at the screen beforehand.
  Feed("\x1b[2;1H \x1b[1;" + std::to_string(columns_) + "HAB");
  return Cell(2, 1).text == "B";
}

int VTermView::OnSetTermProp(VTermProp prop, VTermValue* value, void* user) {
  auto* self = static_cast<VTermView*>(user);
  switch (prop) {
    case VTERM_PROP_CURSORVISIBLE:
      self->cursor_props_.visible = value->boolean;
      break;
    case VTERM_PROP_CURSORBLINK:
      self->cursor_props_.blinking = value->boolean;
      break;
    case VTERM_PROP_CURSORSHAPE:
      self->cursor_props_.shape = value->number;
      break;
    default:
      break;
  }
  // libvterm stores a new property value only if the callback returns nonzero, so properties
  // ignored here must be accepted too.
  return 1;
}

int VTermView::OnPushLine(int, const VTermScreenCell*, void* user) {
  ++static_cast<VTermView*>(user)->rows_to_history_;
  return 1;
}

int VTermView::OnBell(void* user) {
  ++static_cast<VTermView*>(user)->bells_;
  return 1;
}

void VTermView::OnOutput(const char* bytes, size_t length, void* user) {
  static_cast<VTermView*>(user)->PassReplies(std::string_view(bytes, length));
}

// Drops DCS strings from libvterm's replies, so a query for the cursor style gets only EndDcs's
// answer, or none. An ESC is held until the next byte shows whether it opens a DCS; the flags are
// members because a reply may arrive in pieces.
void VTermView::PassReplies(std::string_view bytes) {
  std::string passed;
  for (char c : bytes) {
    if (reply_escape_) {
      reply_escape_ = false;
      if (reply_in_dcs_) {
        reply_in_dcs_ = c != '\\';
        continue;
      }
      if (c == 'P') {
        reply_in_dcs_ = true;
        continue;
      }
      passed += '\x1b';
    }
    if (c == '\x1b') {
      reply_escape_ = true;
    } else if (!reply_in_dcs_) {
      passed += c;
    }
  }
  if (reply_ && !passed.empty()) reply_(passed);
}

void VTermView::EndDcs() {
  // The text is the DECRQSS query for the cursor style. With style 2 the answer is ESC P 1$r2 q
  // ESC \; without a preset style the query stays unanswered.
  if (scan_parameters_ == "$q q" && answers_.style && reply_) {
    reply_("\x1bP1$r" + std::to_string(*answers_.style) + " q\x1b\\");
  }
  scan_ = ScanState::Ground;
}

void VTermView::EndOsc() {
  const std::string& text = scan_parameters_;
  // The query "12;?" must be tested before the "12;" prefix, or "?" would be recorded as the
  // colour.
  if (text == "112") {
    cursor_colour_.reset();
  } else if (text == "12;?") {
    if (answers_.colour && reply_) reply_("\x1b]12;" + *answers_.colour + "\a");
  } else if (text.starts_with("12;")) {
    cursor_colour_ = text.substr(3);
  }
  scan_ = ScanState::Ground;
}

void VTermView::TrackPrivateModes(std::string_view bytes) {
  for (char c : bytes) {
    if (c == '\x1b') {
      // ESC \ (ST) ends an OSC string as BEL does.
      if (scan_ == ScanState::Osc) EndOsc();
      if (scan_ == ScanState::Dcs) EndDcs();
      // The string ended at the ESC already; the backslash of ST then takes the Escape state back
      // to Ground.
      scan_ = ScanState::Escape;
      continue;
    }
    switch (scan_) {
      case ScanState::Ground:
        break;
      case ScanState::Escape:
        scan_ = c == '['   ? ScanState::CsiStart
                : c == ']' ? ScanState::Osc
                : c == 'P' ? ScanState::Dcs
                           : ScanState::Ground;
        scan_parameters_.clear();
        break;
      case ScanState::Dcs:
        // Text beyond 64 bytes is dropped, but the scan stays in the string until its end.
        if (scan_parameters_.size() < 64) scan_parameters_ += c;
        break;
      case ScanState::Osc:
        if (c == '\a') {
          EndOsc();
        } else if (scan_parameters_.size() < 64) {
          scan_parameters_ += c;
        }
        break;
      case ScanState::CsiStart:
        if (c == '?') {
          scan_ = ScanState::Private;
          scan_parameters_.clear();
        } else {
          // "\x1b[H" ends at once, while the 3 of "\x1b[31m" leads to Other, which skips up to the
          // m.
          scan_ = IsFinalByte(c) ? ScanState::Ground : ScanState::Other;
        }
        break;
      case ScanState::Private:
        if (((c >= '0' && c <= '9') || c == ';') && scan_parameters_.size() < 32) {
          scan_parameters_ += c;
        } else if (c == 'h' || c == 'l') {
          size_t start = 0;
          // For "1049;25" this records 1049, then 25. Empty fields are skipped, as std::stoi
          // throws on an empty string.
          while (start <= scan_parameters_.size()) {
            size_t end = scan_parameters_.find(';', start);
            if (end == std::string::npos) end = scan_parameters_.size();
            if (end > start)
              private_modes_[std::stoi(scan_parameters_.substr(start, end - start))] = c == 'h';
            start = end + 1;
          }
          scan_ = ScanState::Ground;
        } else {
          // A parameter byte past the limit of 32 also lands here, so an overlong sequence is
          // skipped whole and changes no mode.
          scan_ = IsFinalByte(c) ? ScanState::Ground : ScanState::Other;
        }
        break;
      case ScanState::Other:
        if (IsFinalByte(c)) scan_ = ScanState::Ground;
        break;
    }
  }
}
