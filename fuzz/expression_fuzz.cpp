// The pocket calculator's expressions on arbitrary lines: the parser and the
// exact arithmetic must never end the program; a value lies within the
// double range; an error
// names a place in the line (at most one past its end) with a message that
// fits its row; the same line gives the same outcome when evaluated again.
// Each value becomes ans, as the calculator shows it.
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "console/cp437.h"
#include "console/text_screen.h"
#include "helpers/calcul/expression.h"
#include "helpers/calcul/result_text.h"

namespace {

// The calculator's line starts in column 3 of a window at most
// kMostFreeColumns wide and stays on its row.
constexpr std::size_t kLongestLine = TextScreen::kMostFreeColumns - 3;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static ExpressionEvaluator evaluator;
  const std::string_view line(reinterpret_cast<const char*>(data),
                              size < kLongestLine ? size : kLongestLine);
  const Evaluation first = evaluator.Evaluate(line);
  const Evaluation second = evaluator.Evaluate(line);
  if (first.value.has_value() != second.value.has_value()) std::abort();
  if (first.value) {
    if (DecimalText(*first.value) != DecimalText(*second.value)) std::abort();
    if (!(std::fabs(first.value->ToDouble()) <= DBL_MAX)) std::abort();
    evaluator.RememberResult(*first.value);
    return 0;
  }
  if (first.error.message != second.error.message ||
      first.error.position != second.error.position ||
      first.error.has_position != second.error.has_position) {
    std::abort();
  }
  if (first.error.position > line.size()) std::abort();
  bool lossless = false;
  const std::string shown = Utf8ToCp437(first.error.message, &lossless);
  // " (Spalte 80)" follows; the row has columns 3 to 80.
  if (!lossless || shown.empty() || shown.size() > 66) std::abort();
  return 0;
}
