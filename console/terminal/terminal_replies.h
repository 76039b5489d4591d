// The terminal's answers to the questions asked at start: its cursor colour
// (OSC 12 ?), its cursor style (DECRQSS for DECSCUSR) and, as the fence that
// comes last, its primary device attributes (CSI c). The answers are taken
// out of the input before the key decoder sees it; every other byte passes
// through unchanged and in order. A pure function of the bytes and of the
// timeouts the caller reports, like the key decoder.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The questions, for a terminal that takes DECSCUSR (`style`) and OSC 12
// (`colour`): each asked only where the terminal is known to ignore it when
// it has no answer; the fence follows whenever anything is asked.
std::string CursorQueries(bool style, bool colour);

// What the terminal answered.
struct CursorAnswers {
  // The colour as the terminal spelt it ("rgb:ffff/ffff/0000"), to be sent back as given.
  std::optional<std::string> colour;
  // The DECSCUSR style in force (0-6).
  std::optional<int> style;
  bool operator==(const CursorAnswers&) const = default;
};

class TerminalReplies {
 public:
  // An answer's start left pending without its next byte is a key after this long.
  static constexpr double kPendingSeconds = 0.05;

  // Takes the answers out of `bytes` (with what was kept from earlier calls);
  // returns the bytes that are no answer, for the key decoder.
  std::string Feed(std::string_view bytes);
  // No byte came within PendingTimeout(): what was kept is no answer after all.
  std::string Timeout();
  // How long to wait for the next byte before calling Timeout(); nullopt when nothing is kept.
  std::optional<double> PendingTimeout() const;

  // Whether the fence's answer came: every answer there is has come, and
  // from now on every byte passes through at once.
  bool Fenced() const { return fenced_; }
  const CursorAnswers& Answers() const { return answers_; }

 private:
  void Step(char byte, std::string& out);
  void Take();

  std::string held_;  // the start of what may be an answer
  bool fenced_ = false;
  CursorAnswers answers_;
};
