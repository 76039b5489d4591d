// ggt, kgv, zerlege, kürze and bruch: whole numbers of up to 18 digits.
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <map>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

#include "helpers/calcul/working_commands.h"
#include "helpers/calcul/working_factors.h"
#include "helpers/calcul/working_format.h"
#include "helpers/calcul/working_polynomial.h"

namespace {

using boost::multiprecision::cpp_int;

// The largest number of 18 digits.
const cpp_int kLargest("999999999999999999");

// The blank-separated parts of a text.
std::vector<std::string_view> Words(std::string_view text) {
  std::vector<std::string_view> words;
  std::size_t at = 0;
  while ((at = text.find_first_not_of(' ', at)) != std::string_view::npos) {
    // After the last word find gives npos, which min turns into the text's size, so substr stops
    // at the end. A text that is empty or all blanks gives no words.
    const std::size_t end = std::min(text.find(' ', at), text.size());
    words.push_back(text.substr(at, end - at));
    at = end;
  }
  return words;
}

// A whole number of at most 18 digits.
std::optional<std::int64_t> WholeNumber(std::string_view text) {
  // The text goes through the polynomial parser, so a constant term counts by its value: 6/2 is 3
  // and 2^10 is 1024, while 1/2 is refused by its denominator.
  const std::optional<Rational> value = ParseConstant(text);
  if (!value || boost::multiprecision::denominator(*value) != 1) return std::nullopt;
  const cpp_int number = boost::multiprecision::numerator(*value);
  // The limit is checked while the number is still a cpp_int, before the cast could lose digits.
  // 18 nines are less than 2^63, so either sign fits an int64 and can be negated without overflow.
  if (abs(number) > kLargest) return std::nullopt;
  return static_cast<std::int64_t>(number);
}

// Two to ten whole numbers.
std::optional<std::vector<std::int64_t>> WholeNumbers(std::string_view text) {
  // Blanks split before anything is parsed, so a term with blanks falls apart: "2 * 3" gives three
  // words, and the lone * makes the whole list fail.
  const std::vector<std::string_view> words = Words(text);
  if (words.size() < 2 || words.size() > 10) return std::nullopt;
  std::vector<std::int64_t> numbers;
  for (const std::string_view word : words) {
    const std::optional<std::int64_t> number = WholeNumber(word);
    if (!number) return std::nullopt;
    numbers.push_back(*number);
  }
  return numbers;
}

// Drops the sign. Negating the smallest int64 would overflow; the 18-digit limit in WholeNumber
// keeps that value out.
std::uint64_t Magnitude(std::int64_t n) {
  return n < 0 ? static_cast<std::uint64_t>(-n) : static_cast<std::uint64_t>(n);
}

// An empty text marks the first number, so a comma only ever stands between two numbers. Signs are
// kept.
std::string ListText(const std::vector<std::int64_t>& numbers) {
  std::string text;
  for (const std::int64_t n : numbers) text += (text.empty() ? "" : ", ") + std::to_string(n);
  return text;
}

// a = q · b + r down to the remainder 0, the larger number first; the ggT.
std::uint64_t EuclidRows(std::uint64_t a, std::uint64_t b, WorkingRows& rows) {
  // For 84 and 36 the rows are 84 = 2 · 36 + 12 and 36 = 3 · 12 + 0, and the result is 12. Without
  // the swap, 36 and 84 would begin with the idle row 36 = 0 · 84 + 36.
  if (a < b) std::swap(a, b);
  while (b != 0) {
    const std::uint64_t r = a % b;
    rows.Step(std::to_string(a) + " = " + std::to_string(a / b) + " · " + std::to_string(b) +
              " + " + std::to_string(r));
    a = b;
    b = r;
  }
  return a;
}

// Each number's factorisation, one row each; the factorisations.
std::vector<std::vector<PrimePowerOf>> FactorisationRows(const std::vector<std::int64_t>& numbers,
                                                         WorkingRows& rows) {
  std::vector<std::vector<PrimePowerOf>> all;
  for (const std::int64_t n : numbers) {
    // Signs are dropped, so -12 is shown and factorised as 12. Both callers have kept 0 out, which
    // has no factorisation.
    all.push_back(PrimeFactorsOf(Magnitude(n)));
    rows.Step(std::to_string(Magnitude(n)) + " = " + FactorisationText(all.back()));
  }
  return all;
}

// Multiplies the prime powers out again; an empty list gives 1. The result is a cpp_int because
// the kgV of ten numbers of 18 digits can far exceed 64 bits.
cpp_int ValueOf(const std::vector<PrimePowerOf>& factors) {
  cpp_int value = 1;
  for (const auto& [prime, exponent] : factors) value *= pow(cpp_int(prime), exponent);
  return value;
}

// Builds a label such as ggT(84, 36), with the name taken from rows so that it follows their
// language.
std::string GcdName(const std::string& list, const WorkingRows& rows) {
  return std::string(rows.Say(texts::working::kGcd)) + "(" + list + ")";
}

std::string LcmName(const std::string& list, const WorkingRows& rows) {
  return std::string(rows.Say(texts::working::kLcm)) + "(" + list + ")";
}

}  // namespace

// Works the ggT out twice, by Euclid's algorithm and by common prime factors. The answer carries
// Euclid's result; the second way only adds rows.
Working GcdWorking(std::string_view arguments, Language language) {
  const auto numbers = WholeNumbers(arguments);
  if (!numbers) return InputMessage(texts::working::kGcdNeedsWholeNumbers, language);
  // Every number divides 0: a 0 leaves the ggT of the others as it is.
  std::vector<std::int64_t> others;
  // The zeros are taken out before either way starts, since 0 cannot be factorised. They stay in
  // numbers, so the answer still lists all that was typed.
  std::copy_if(numbers->begin(), numbers->end(), std::back_inserter(others),
               [](std::int64_t n) { return n != 0; });
  if (others.empty()) return InputMessage(texts::working::kGcdOfZero, language);
  WorkingRows rows(language);
  if (others.size() < numbers->size()) {
    rows.Step(std::string(rows.Say(texts::working::kZeroLeavesGcd)));
    // WholeNumbers gives at least two numbers, so a single one can be left only when a 0 was
    // dropped. Its magnitude is the answer, 12 for 0 and -12, and there is no pair for Euclid.
    if (others.size() == 1) {
      rows.Answer(GcdName(ListText(*numbers), rows) + " = " + std::to_string(Magnitude(others[0])));
      return rows.Done();
    }
  }
  rows.Step(std::string(rows.Say(texts::working::kEuclid)));
  std::uint64_t gcd = Magnitude(others.front());
  // Folds the list from the left, as ggT(a, b, c) = ggT(ggT(a, b), c). For 84 36 30 the first
  // round gives 12, and the second ends in the row ggT(84, 36, 30) = ggT(12, 30) = 6.
  for (std::size_t i = 1; i < others.size(); ++i) {
    const std::uint64_t next = Magnitude(others[i]);
    const std::uint64_t before = gcd;
    gcd = EuclidRows(gcd, next, rows);
    const std::vector<std::int64_t> so_far(others.begin(), others.begin() + i + 1);
    std::string row = GcdName(ListText(so_far), rows) + " = ";
    // In the first round this middle part would only repeat the pair already named at the start of
    // the row.
    if (i > 1) row += GcdName(std::to_string(before) + ", " + std::to_string(next), rows) + " = ";
    rows.Step(row + std::to_string(gcd));
  }
  rows.Step(std::string(rows.Say(texts::working::kWithPrimeFactors)));
  const auto all = FactorisationRows(others, rows);
  // The primes of the first number that every other has, each to its lowest power.
  std::vector<PrimePowerOf> common;
  // Going through the first number's primes is enough, as a prime missing there cannot be common.
  // 84 = 2^2 · 3 · 7 and 36 = 2^2 · 3^2 share 2^2 · 3 = 12.
  for (const PrimePowerOf& power : all.front()) {
    const std::uint64_t prime = power.first;
    int lowest = power.second;
    for (const auto& factors : all) {
      const auto found = std::find_if(factors.begin(), factors.end(),
                                      [prime](const PrimePowerOf& f) { return f.first == prime; });
      // A prime missing from one number sets lowest to 0, and min keeps it there whatever the
      // later numbers hold.
      lowest = found == factors.end() ? 0 : std::min(lowest, found->second);
    }
    if (lowest > 0) common.emplace_back(prime, lowest);
  }
  if (common.empty()) {
    rows.Step(std::string(rows.Say(texts::working::kNoCommonFactors)));
  } else {
    rows.Step(std::string(rows.Say(texts::working::kCommonFactors)) + " " +
              FactorisationText(common) + " = " + ValueOf(common).str());
  }
  rows.Answer(GcdName(ListText(*numbers), rows) + " = " + std::to_string(gcd));
  return rows.Done();
}

// Works the kgV out by the highest prime powers and then pair by pair; the answer takes the second
// result. Refusing 0 first keeps the factorisation and the division by the ggT below defined.
Working LcmWorking(std::string_view arguments, Language language) {
  const auto numbers = WholeNumbers(arguments);
  if (!numbers) return InputMessage(texts::working::kLcmNeedsWholeNumbers, language);
  if (std::find(numbers->begin(), numbers->end(), 0) != numbers->end()) {
    return InputMessage(texts::working::kLcmOfZero, language);
  }
  WorkingRows rows(language);
  rows.Step(std::string(rows.Say(texts::working::kWithPrimeFactors)));
  const auto all = FactorisationRows(*numbers, rows);
  std::map<std::uint64_t, int> highest;
  for (const auto& factors : all) {
    for (const auto& [prime, exponent] : factors) {
      // A prime met for the first time enters the map with 0, so its exponent wins. 84 and 36 give
      // 2^2 · 3^2 · 7 = 252. The map also sorts the primes for the row.
      highest[prime] = std::max(highest[prime], exponent);
    }
  }
  const std::vector<PrimePowerOf> powers(highest.begin(), highest.end());
  rows.Step(std::string(rows.Say(texts::working::kHighestPowers)) + " " +
            FactorisationText(powers) + " = " + ValueOf(powers).str());
  // Then pair by pair through the ggT: a · b : ggT(a, b).
  rows.Step(std::string(rows.Say(texts::working::kWithGcd)));
  // The running kgV is a cpp_int since it can outgrow 64 bits after the first pair.
  cpp_int lcm = Magnitude(numbers->front());
  for (std::size_t i = 1; i < numbers->size(); ++i) {
    const cpp_int next = Magnitude((*numbers)[i]);
    const cpp_int gcd = boost::multiprecision::gcd(lcm, next);
    rows.Step(GcdName(lcm.str() + ", " + next.str(), rows) + " = " + gcd.str());
    // The product is formed before dividing, and the ggT divides it without remainder: 84 · 36 :
    // 12 = 3024 : 12 = 252.
    const cpp_int product = lcm * next / gcd;
    rows.Step(lcm.str() + " · " + next.str() + " : " + gcd.str() + " = " + product.str());
    lcm = product;
  }
  rows.Answer(LcmName(ListText(*numbers), rows) + " = " + lcm.str());
  return rows.Done();
}

Working FactorWorking(std::string_view arguments, Language language) {
  const std::optional<Rational> value = ParseConstant(arguments);
  if (!value) return InputMessage(texts::working::kFactorNeedsNumber, language);
  // The range is tested before wholeness, so 0.5 is reported as out of range and 1.5 as not whole.
  // Passing both tests also makes the cast to 64 bits below exact.
  if (*value < 1 || *value > Rational(kLargest)) {
    return InputMessage(texts::working::kFactorOutOfRange, language);
  }
  if (boost::multiprecision::denominator(*value) != 1) {
    return InputMessage(texts::working::kFactorNotWhole, language);
  }
  const auto number = static_cast<std::uint64_t>(boost::multiprecision::numerator(*value));
  WorkingRows rows(language);
  // 1 has no prime factors, so it would leave the ladder without a row and is answered here.
  if (number == 1) {
    rows.Answer(texts::working::kFactorOfOne);
    return rows.Done();
  }
  const std::vector<PrimePowerOf> factors = PrimeFactorsOf(number);
  // The division ladder: the smallest prime first, down to 1.
  std::uint64_t rest = number;
  // Each prime is divided out as often as its exponent says. 360 runs 180, 90, 45, 15, 5, 1.
  for (const auto& [prime, exponent] : factors) {
    for (int i = 0; i < exponent; ++i) {
      rows.Step(std::to_string(rest) + " : " + std::to_string(prime) + " = " +
                std::to_string(rest / prime));
      rest /= prime;
    }
  }
  // Both conditions are needed: 49 also has a single prime, but with exponent 2, and is shown as a
  // product.
  if (factors.size() == 1 && factors.front().second == 1) {
    rows.Answer("z = " + std::to_string(number) + " " +
                std::string(rows.Say(texts::working::kIsPrime)));
  } else {
    rows.Answer(std::to_string(number) + " = " + FactorisationText(factors));
  }
  return rows.Done();
}

Working ReduceWorking(std::string_view arguments, Language language) {
  // The first / or : splits the text, and both sides are then read as constants. 84/36/2 is
  // therefore 84 over 36/2, that is 84/18.
  const std::size_t bar = arguments.find_first_of("/:");
  if (bar == std::string_view::npos)
    return InputMessage(texts::working::kReduceNeedsFraction, language);
  const std::optional<std::int64_t> numerator = WholeNumber(arguments.substr(0, bar));
  const std::optional<std::int64_t> denominator = WholeNumber(arguments.substr(bar + 1));
  if (!numerator || !denominator)
    return InputMessage(texts::working::kReduceNeedsFraction, language);
  if (*denominator == 0) return InputMessage(texts::working::kZeroDenominator, language);
  WorkingRows rows(language);
  // The ggT is at least 1, as the denominator is not 0. It is made signed because dividing a
  // negative numerator by an unsigned number would first turn it into a huge positive one.
  const std::int64_t gcd =
      static_cast<std::int64_t>(std::gcd(Magnitude(*numerator), Magnitude(*denominator)));
  rows.Step(GcdName(std::to_string(Magnitude(*numerator)) + ", " +
                        std::to_string(Magnitude(*denominator)),
                    rows) +
            " = " + std::to_string(gcd));
  const std::string typed = std::to_string(*numerator) + "/" + FactorText(Rational(*denominator));
  const Rational reduced = Rational(*numerator) / *denominator;
  // A negative denominator takes the other branch even when the ggT is 1, as in 3/-4, so it is not
  // called reduced.
  if (gcd == 1 && *denominator > 0) {
    rows.Step(std::string(rows.Say(texts::working::kAlreadyReduced)));
  } else {
    rows.Step(std::to_string(*numerator) + " : " + std::to_string(gcd) + " = " +
              std::to_string(*numerator / gcd) + ", " + std::to_string(*denominator) + " : " +
              std::to_string(gcd) + " = " + std::to_string(*denominator / gcd));
  }
  rows.Answer(typed + " = " + NumberText(reduced));
  return rows.Done();
}

Working FractionWorking(std::string_view arguments, Language language) {
  // Reads the decimal itself instead of calling ParseConstant, because only a plain decimal is
  // wanted here: 3/4 or 2^3 fails at its first foreign character.
  const std::size_t first = arguments.find_first_not_of(' ');
  const std::size_t last = arguments.find_last_not_of(' ');
  if (first == std::string_view::npos)
    return InputMessage(texts::working::kFractionNeedsDecimal, language);
  const std::string_view typed = arguments.substr(first, last - first + 1);
  // A sign, digits and at most one decimal point.
  std::size_t at = typed.front() == '-' || typed.front() == '+' ? 1 : 0;
  std::string digits;
  std::size_t decimals = 0;
  bool point = false;
  for (; at < typed.size(); ++at) {
    const char c = typed[at];
    if (c >= '0' && c <= '9') {
      digits += c;
      // The point is left out of digits and only the places after it are counted: 0.375 gives the
      // digits 0375 and 3 decimals, hence 375/1000 = 3/8.
      if (point) ++decimals;
    } else if ((c == '.' || c == ',') && !point) {
      point = true;
    } else {
      return InputMessage(texts::working::kFractionNeedsDecimal, language);
    }
  }
  // Leading zeros would make the digits octal to cpp_int.
  digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size() - 1));
  // Zeros in front are already gone and do not count towards the 40. If all digits are zeros, one
  // remains; a lone sign or point leaves digits empty and is refused here.
  if (digits.empty() || digits.size() > 40) {
    return InputMessage(texts::working::kFractionNeedsDecimal, language);
  }
  const bool negative = typed.front() == '-';
  const cpp_int numerator(digits);
  const cpp_int denominator = pow(cpp_int(10), static_cast<unsigned>(decimals));
  const Rational value(negative ? cpp_int(-numerator) : numerator, denominator);
  WorkingRows rows(language);
  const std::string text(typed);
  // A number without decimals, such as 5 or "5.", has the denominator 1 and needs no reducing
  // rows.
  if (decimals > 0) {
    rows.Step(text + " = " + (negative ? "-" : "") + numerator.str() + "/" + denominator.str());
    const cpp_int gcd = boost::multiprecision::gcd(numerator, denominator);
    rows.Step(GcdName(numerator.str() + ", " + denominator.str(), rows) + " = " + gcd.str());
  }
  rows.Answer(text + " = " + NumberText(value));
  return rows.Done();
}
