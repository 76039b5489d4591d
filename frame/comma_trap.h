// The comma key of the main keyboard, trapped in slot 15 while a number is
// typed, so that a decimal comma never reaches the line input. The press is
// not lost without a word: it rings the bell and the bottom row says how
// decimals are written until the next key.
#pragma once

class Console;

// Defines slot 15 as the comma key with a handler that does nothing.
void DefineCommaTrap(Console& console);

// Swallows the comma key for its lifetime (defining the slot if nobody has),
// answering each press with the bell and the hint in the screen's language.
class CommaTrapScope {
 public:
  explicit CommaTrapScope(Console& console);
  ~CommaTrapScope();
  CommaTrapScope(const CommaTrapScope&) = delete;
  CommaTrapScope& operator=(const CommaTrapScope&) = delete;

 private:
  Console& console_;
};
