// The catalogue's English forms keep the cells of the German ones wherever a
// screen places something behind or around a text: a longer or shorter form
// would move the numbers, the date or a box's border.
#include "frame/texts.h"

#include <gtest/gtest.h>

#include "console/cp437.h"

namespace {

std::size_t Cells(std::string_view utf8) {
  return Utf8ToCp437(utf8).size();
}

TEST(Texts, FixedLayoutTextsTakeTheSameCellsInBothLanguages) {
  namespace t = texts;
  const struct {
    const char* name;
    const Text& text;
  } fixed[] = {
      {"prime table title", t::prime_table::kTitle},
      {"prime factors title", t::prime_factors::kTitle},
      {"progress bar, before", t::prime_factors::kWorking},
      {"progress bar, after", t::prime_factors::kCancel},
      {"gcd title", t::gcd_lcm::kTitle},
      {"first prompt", t::gcd_lcm::kFirstPrompt},
      {"second prompt", t::gcd_lcm::kSecondPrompt},
      {"gcd label", t::gcd_lcm::kGcdLabel},
      {"gcd", t::gcd_lcm::kGcd},
      {"fraction label", t::gcd_lcm::kFractionLabel},
      {"lcm label", t::gcd_lcm::kLcmLabel},
      {"lcm", t::gcd_lcm::kLcm},
      {"line title", t::line_through_points::kTitle},
      {"intersection title", t::line_intersection::kTitle},
      {"left half's title", t::line_intersection::kLeftTitle},
      {"right half's title", t::line_intersection::kRightTitle},
      {"left prompt", t::line_intersection::kLeftPrompt},
      {"right prompt", t::line_intersection::kRightPrompt},
      {"box top", t::line_intersection::kBoxTop},
      {"box, explicit", t::line_intersection::kBoxExplicit},
      {"box, two points", t::line_intersection::kBoxTwoPoints},
      {"box, cancel", t::line_intersection::kBoxCancel},
      {"linear system title", t::linear_system::kTitle},
      {"pocket calculator hint 1", t::pocket_calculator::kHint1},
      {"pocket calculator hint 2", t::pocket_calculator::kHint2},
  };
  for (const auto& [name, text] : fixed) {
    EXPECT_EQ(Cells(text.english), Cells(text.german)) << name;
  }
}

// A title's words end before column 70, where the date starts.
TEST(Texts, TitlesLeaveTheDateItsCells) {
  for (const Text* title : {&texts::prime_table::kTitle, &texts::prime_factors::kTitle,
                            &texts::gcd_lcm::kTitle, &texts::line_through_points::kTitle,
                            &texts::line_intersection::kTitle, &texts::linear_system::kTitle}) {
    for (const std::string_view form : {title->german, title->english}) {
      EXPECT_LE(Cells(form.substr(0, form.find_last_not_of(' ') + 1)), 69u) << form;
    }
  }
}

}  // namespace
