// Terminal input bytes -> keys. A pure function of the bytes fed and
// of the timeouts the caller reports: no clock and no I/O inside.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/key.h"

class KeyDecoder {
 public:
  // A lone ESC becomes the Esc key after this long without a further byte.
  static constexpr double kLoneEscSeconds = 0.05;
  // An unfinished sequence (ESC [, ESC O, split UTF-8) is dropped after this long.
  static constexpr double kFragmentSeconds = 0.5;
  // A bracketed paste whose end has not come after this long without a byte
  // ends there, so that a lost end marker cannot swallow every later key.
  static constexpr double kPasteSeconds = 2.0;

  // Decodes the bytes read from the terminal together with what was kept
  // from earlier calls; returns the keys they complete.
  std::vector<Key> Feed(std::string_view bytes);
  // No byte arrived within PendingTimeout(): resolves what is kept (a lone
  // ESC becomes Esc, an unfinished fragment is dropped).
  std::vector<Key> Timeout();
  // How long to wait for more bytes before calling Timeout(); nullopt when nothing is kept.
  std::optional<double> PendingTimeout() const;

  // A cursor position report (CSI row;col R) is taken as such only after this call.
  void ExpectCursorReport();
  // The report that arrived since ExpectCursorReport(), if any (row, column).
  std::optional<std::pair<int, int>> TakeCursorReport();
  // Gives up on a report that did not come, so a later CSI 1;2R is Shift+F3 again.
  void StopExpectingCursorReport() { cursor_report_expected_ = false; }

 private:
  enum class State { kGround, kEsc, kEscEsc, kCsi, kSs3, kLinuxFunction, kMouseReport, kUtf8 };

  void Step(std::uint8_t byte, std::vector<Key>& keys);
  void Ground(std::uint8_t byte, std::vector<Key>& keys);
  // A byte outside escape sequences, typed rather than pasted.
  void TypedByte(std::uint8_t byte, std::vector<Key>& keys);
  void AfterEsc(std::uint8_t byte, std::vector<Key>& keys);
  void StartSequence(State state, bool alt);
  void SequenceByte(std::uint8_t byte, std::vector<Key>& keys);
  void FinishSequence(std::uint8_t final_byte, std::vector<Key>& keys);
  void MouseByte(std::uint8_t byte, std::vector<Key>& keys);
  bool TakeAsCursorReport(std::vector<Key>& keys);
  void StartUtf8(std::uint8_t lead, bool alt);
  void Utf8Byte(std::uint8_t byte, std::vector<Key>& keys);
  // A byte of pasted text (not ESC).
  void PastedByte(std::uint8_t byte, std::vector<Key>& keys);
  // A whole CSI sequence read while pasting: only the paste's end counts.
  void SequenceInPaste(std::uint8_t final_byte, std::vector<Key>& keys);

  State state_ = State::kGround;
  // The CSI / SS3 sequence being read: its parts, not its bytes, so that
  // an endless sequence costs no memory.
  bool alt_ = false;  // ESC prefix: the key is Alt+key
  int length_ = 0;    // bytes since the first ESC
  char private_marker_ = 0;
  bool has_parameters_ = false;
  int parameter_ = -1;  // the parameter being read; -1 while empty
  std::vector<int> parameters_;
  bool intermediate_ = false;
  bool malformed_ = false;
  // The values still to come of an X10 mouse report (CSI M b x y): one raw
  // byte each, or in mode 1005 a UTF-8 character of one or two bytes.
  int mouse_values_ = 0;
  // The last byte may lead a two-byte value of mode 1005.
  bool mouse_lead_ = false;
  // The UTF-8 character being read.
  char32_t code_point_ = 0;
  int continuation_bytes_ = 0;
  std::uint8_t continuation_low_ = 0x80;
  std::uint8_t continuation_high_ = 0xBF;

  // Inside a bracketed paste (CSI 200~ ... CSI 201~): bytes are text, not
  // keys; a line break is Enter, CR LF one of them.
  bool pasting_ = false;
  bool after_pasted_cr_ = false;

  bool cursor_report_expected_ = false;
  std::optional<std::pair<int, int>> cursor_report_;
};
