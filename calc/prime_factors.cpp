#include "calc/prime_factors.h"

#include <cstdint>
#include <string>

#include "calc/progress_bar.h"
#include "console/console.h"
#include "console/screen.h"
#include "frame/calculator_screen.h"
#include "frame/number_field.h"
#include "frame/palette.h"
#include "frame/texts.h"
#include "frame/waiting_dialogs.h"

namespace {

namespace text = texts::prime_factors;

constexpr int kResultRow = 19;
constexpr int kResultColumn = 4;

enum class Outcome { Finished, Abandoned };

// The factor line in row 19, written factor by factor as they are found.
class FactorLine {
 public:
  explicit FactorLine(Console& console) : console_(console), screen_(console.Screen()) {}

  void Add(const PrimePower& power) {
    if (first_) {
      first_ = false;
      screen_.MoveCursor(18);
      screen_.PrintText(In(console_, text::kResultLabel), PrintEnd::NewLine);
      screen_.MoveCursor(kResultRow, kResultColumn);
      screen_.SetColors(kResultColors);
      screen_.PrintText(" z =", PrintEnd::Stay);
    } else {
      screen_.SetColors(kResultColors);
      screen_.PrintText("*", PrintEnd::Stay);
    }
    screen_.PrintText(" ", PrintEnd::Stay);
    PrintNumber(screen_, power.prime, PrintEnd::Stay);
    if (power.exponent > 1) {
      screen_.PrintText("^", PrintEnd::Stay);
      PrintNumber(screen_, power.exponent, PrintEnd::Stay);
    }
    screen_.PrintText(" ", PrintEnd::Stay);
  }

 private:
  Console& console_;
  TextScreen& screen_;
  bool first_ = true;
};

// One factorisation of `number` with the bar in rows 24 and 25, each bar
// update taking one key; `update_counter` lives as long as the calculator.
Outcome RunFactorisation(Console& console, std::int32_t number, std::int16_t& update_counter) {
  TextScreen& screen = console.Screen();
  ProgressBar(console, 0);
  FactorLine line(console);
  const FactorisationWatch watch{
      .progress =
          [&console](std::int16_t percent) {
            ProgressBar(console, percent);
            return console.PollKey() != KeyName::Esc;
          },
      .factor = [&line](const PrimePower& power) { line.Add(power); },
  };
  const Factorisation result = Factorise(number, update_counter, watch);
  if (result.abandoned) return Outcome::Abandoned;
  if (result.factors.empty()) {
    screen.MoveCursor(kResultRow, kResultColumn);
    screen.SetColors(kResultColors);
    screen.PrintText(In(console, text::kPrime), PrintEnd::Stay);
  } else if (result.rest != 1) {
    // The one prime factor above the square root.
    screen.SetColors(kResultColors);
    screen.PrintText("* ", PrintEnd::Stay);
    PrintNumber(screen, result.rest, PrintEnd::Stay);
  }
  return Outcome::Finished;
}

// The answer to an entry that is not factorised.
const Text& EntryMessage(FactorisationEntry entry) {
  switch (entry) {
    case FactorisationEntry::One:
      return text::kOne;
    case FactorisationEntry::NotWhole:
      return text::kNotWhole;
    case FactorisationEntry::OutOfRange:
    case FactorisationEntry::Valid:
      break;
  }
  return text::kRange;
}

// Runs one pass up to its result; Abandoned when Esc stopped the bar.
Outcome Pass(Console& console, std::int16_t& update_counter) {
  TextScreen& screen = console.Screen();
  screen.SetColors(kBodyColors);
  screen.SetScreenSize(80, 25);
  screen.ClearScreen();
  DrawHeaderBar(console, In(console, text::kTitle));
  screen.MoveCursor(6);
  screen.PrintText(In(console, text::kRequest), PrintEnd::NewLine);
  const ExactNumber z = NumberField(console, kResultColumn, "z =");
  const FactorisationEntry entry = CheckFactorisationEntry(z);
  if (entry != FactorisationEntry::Valid) {
    screen.MoveCursor(kResultRow, kResultColumn);
    screen.SetColors(kMessageColors);
    screen.PrintText(In(console, EntryMessage(entry)), PrintEnd::Stay);
    return Outcome::Finished;
  }
  return RunFactorisation(console, static_cast<std::int32_t>(*z.AsInteger()), update_counter);
}

}  // namespace

void PrimeFactors(Console& console) {
  // Declared outside the loop, so candidates counted in one pass bring the first update of the
  // next pass closer.
  std::int16_t update_counter = 0;
  for (;;) {
    if (Pass(console, update_counter) == Outcome::Abandoned) continue;
    TextScreen& screen = console.Screen();
    // Blanks the bar's upper row; the lower one becomes the closing dialog.
    screen.SetColors(kBodyColors);
    screen.MoveCursor(24, 1);
    // The 79 spaces and the single one after them cover the 80 columns.
    screen.PrintSpaces(79);
    screen.PrintText(" ", PrintEnd::Stay);
    console.Beep();  // with the result in view, before the dialog

    screen.MoveCursor(25, 1);
    if (!AskAgain(console, 25)) return;
  }
}
