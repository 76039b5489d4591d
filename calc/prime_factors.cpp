#include "calc/prime_factors.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <string>

#include "calc/progress_bar.h"
#include "console/console.h"
#include "console/screen.h"
#include "frame/calculator_screen.h"
#include "frame/number_field.h"
#include "frame/waiting_dialogs.h"

namespace {

constexpr const char* kTitle =
    "   Primfaktorzerlegung einer Zahl im Bereich 1 ... 2 * 10^9                     ";
constexpr const char* kRequest = " Gib die in Primfaktoren zu zerlegende Zahl ein: ";
constexpr const char* kResultLabel = " Die Primfaktorzelegung lautet:";
constexpr const char* kRangeMessage = " Fehlerhafte Eingabe:  z < 1  oder  z > 2 000 000 000 !!! ";
constexpr const char* kPrimeMessage =
    " z ist eine Primzahl und nur durch 1 und sich selbst teilbar !!! ";
constexpr double kLargest = 2'000'000'000.0;
constexpr int kResultRow = 19;
constexpr int kResultColumn = 4;
// Every eighth passing candidate moves the bar and polls the keyboard.
constexpr std::int16_t kCandidatesPerUpdate = 8;

std::int32_t RoundedSquareRoot(std::int32_t n) {
  return static_cast<std::int32_t>(std::nearbyint(std::sqrt(static_cast<double>(n))));
}

enum class Outcome { Finished, Abandoned };

// One factorisation of `number` with the bar in rows 24 and 25; the factor
// line goes to row 19. `update_counter` lives as long as the calculator.
class Factorisation {
 public:
  Factorisation(Console& console, std::int32_t number, std::int16_t& update_counter)
      : console_(console),
        screen_(console.Screen()),
        number_(number),
        rest_(number),
        limit_(RoundedSquareRoot(number)),
        update_counter_(update_counter) {}

  Outcome Run() {
    ProgressBar(console_, 0);
    const CandidateTest test(limit_);
    for (std::int32_t index = 1; index <= limit_; ++index) {
      // 2 is tried twice, for index 1 and 2: so even 1, 2 and 3 (limit 1
      // or 2) are tried with 2.
      const std::int32_t candidate = index == 1 ? 2 : index;
      if (!test.Passes(candidate)) continue;
      if (++update_counter_ >= kCandidatesPerUpdate) {
        update_counter_ = 0;
        if (!UpdateAndPoll(candidate)) return Outcome::Abandoned;
      }
      std::int16_t exponent = 0;
      while (rest_ % candidate == 0) {
        no_factor_yet_ = false;
        rest_ /= candidate;  // exact, like the division of doubles it stands for
        ++exponent;
      }
      if (exponent > 0) {
        PrintFactor(candidate, exponent);
        if (rest_ == 1) return Outcome::Finished;
      }
    }
    if (no_factor_yet_) {
      screen_.MoveCursor(kResultRow, kResultColumn);
      screen_.SetColors(15, 2);
      screen_.PrintText(kPrimeMessage, PrintEnd::Stay);
    } else {
      // The one prime factor above the square root.
      screen_.SetColors(15, 2);
      screen_.PrintText("* ", PrintEnd::Stay);
      PrintNumber(screen_, rest_, PrintEnd::Stay);
    }
    return Outcome::Finished;
  }

 private:
  // Draws the share candidate² / number and takes one key; false for Esc.
  bool UpdateAndPoll(std::int32_t candidate) {
    const long double share = static_cast<long double>(candidate) * candidate / number_ * 100;
    ProgressBar(console_, static_cast<std::int16_t>(std::nearbyint(share)));
    return console_.PollKey() != KeyName::Esc;
  }

  void PrintFactor(std::int32_t candidate, std::int16_t exponent) {
    if (first_factor_) {
      first_factor_ = false;
      screen_.MoveCursor(18);
      screen_.PrintText(kResultLabel, PrintEnd::NewLine);
      screen_.MoveCursor(kResultRow, kResultColumn);
      screen_.SetColors(15, 2);
      screen_.PrintText(" z =", PrintEnd::Stay);
    } else {
      screen_.SetColors(15, 2);
      screen_.PrintText("*", PrintEnd::Stay);
    }
    screen_.PrintText(" ", PrintEnd::Stay);
    PrintNumber(screen_, candidate, PrintEnd::Stay);
    if (exponent > 1) {
      screen_.PrintText("^", PrintEnd::Stay);
      PrintNumber(screen_, exponent, PrintEnd::Stay);
    }
    screen_.PrintText(" ", PrintEnd::Stay);
  }

  Console& console_;
  TextScreen& screen_;
  const std::int32_t number_;
  std::int32_t rest_;
  const std::int32_t limit_;
  std::int16_t& update_counter_;
  bool no_factor_yet_ = true;
  bool first_factor_ = true;
};

// Runs one pass up to its result; Abandoned when Esc stopped the bar.
Outcome Pass(Console& console, std::int16_t& update_counter) {
  TextScreen& screen = console.Screen();
  screen.SetColors(0, 7);
  screen.SetScreenSize(80, 25);
  screen.ClearScreen();
  DrawHeaderBar(console, kTitle);
  screen.MoveCursor(6);
  screen.PrintText(kRequest, PrintEnd::NewLine);
  const double z = NumberField(console, kResultColumn, "z =");
  // Checked before rounding; the negated test also turns away a NaN.
  if (z == INVALID_ENTRY || !(z >= 1 && z <= kLargest)) {
    screen.MoveCursor(kResultRow, kResultColumn);
    screen.SetColors(15, 2);
    screen.PrintText(kRangeMessage, PrintEnd::Stay);
    return Outcome::Finished;
  }
  const auto number = static_cast<std::int32_t>(std::nearbyint(z));
  return Factorisation(console, number, update_counter).Run();
}

}  // namespace

CandidateTest::CandidateTest(std::int32_t limit)
    : smallest_factor_(static_cast<std::size_t>(std::max(limit, 2)) + 1, 0) {
  const auto size = static_cast<std::int64_t>(smallest_factor_.size());
  for (std::int64_t n = 3; n < size; n += 2) {
    if (smallest_factor_[static_cast<std::size_t>(n)] != 0) continue;
    smallest_factor_[static_cast<std::size_t>(n)] = static_cast<std::int32_t>(n);
    for (std::int64_t multiple = n * n; multiple < size; multiple += 2 * n) {
      auto& factor = smallest_factor_[static_cast<std::size_t>(multiple)];
      if (factor == 0) factor = static_cast<std::int32_t>(n);
    }
  }
}

bool CandidateTest::Passes(std::int32_t candidate) const {
  // The smallest odd divisor above 1 of the candidate is the smallest prime
  // factor of its odd part; the candidate passes when that lies above the
  // rounded square root, or when there is none.
  const std::int32_t odd_part =
      candidate >> std::countr_zero(static_cast<std::uint32_t>(candidate));
  if (odd_part == 1) return true;
  return smallest_factor_[static_cast<std::size_t>(odd_part)] > RoundedSquareRoot(candidate);
}

void PrimeFactors(Console& console) {
  std::int16_t update_counter = 0;
  for (;;) {
    if (Pass(console, update_counter) == Outcome::Abandoned) continue;
    TextScreen& screen = console.Screen();
    // Blanks the bar's upper row; the lower one becomes the closing dialog.
    screen.SetColors(0, 7);
    screen.MoveCursor(24, 1);
    screen.PrintSpaces(79);
    screen.PrintText(" ", PrintEnd::Stay);
    console.Beep();  // with the result in view, before the dialog

    screen.MoveCursor(25, 1);
    if (!AskAgain(console, 25)) return;
  }
}
