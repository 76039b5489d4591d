#include "frame/number_field.h"

#include <string>

#include "console/cp437.h"
#include "console/keyboard.h"
#include "console/screen.h"
#include "frame/comma_trap.h"
#include "frame/fitted_number.h"
#include "frame/palette.h"

bool IsInvalidEntry(const ExactNumber& value) {
  // INVALID_ENTRY is a whole number: a fraction is no match, without
  // building the big one.
  if (!value.IsFinite() || denominator(value.Value()) != 1) return false;
  return value == ExactNumber::FromDouble(INVALID_ENTRY);
}

ExactNumber NumberField(Console& console, std::int16_t column, std::string_view prompt,
                        std::int16_t last_column) {
  TextScreen& screen = console.Screen();
  const CommaTrapScope swallow_commas(console);
  const std::int16_t row = screen.CursorRow();
  screen.MoveCursor(std::nullopt, column);
  screen.PrintText(prompt, PrintEnd::Stay);
  screen.SetColors(kEntryColors);
  const ReadLineResult typed = ReadLine(console, {.prompt = "", .question_mark = true});
  console.RunPendingTraps();

  ExactNumber number = ExactNumber::FromDouble(INVALID_ENTRY);
  if (screen.CursorRow() == row) {
    number = TextToExactNumber(typed.item);
    const int prompt_length = static_cast<int>(Utf8ToCp437(prompt).size());
    screen.MoveCursor(std::nullopt, column + prompt_length);
    screen.SetColors(kBodyColors);
    // Blanks over the whole typed line: blanks or quotes around the item
    // would otherwise stay beside the number.
    screen.PrintItem(std::string(typed.typed_length + 2, ' '), PrintEnd::Stay);
    screen.MoveCursor(std::nullopt, column + prompt_length + 1);
    screen.SetColors(kEntryColors);
    PrintFittedNumber(screen, number, last_column, PrintEnd::NewLine);
    screen.SetColors(kBodyColors);
  }
  return number;
}
