// Each working command on the text behind its name.
#pragma once

#include <string_view>

#include "helpers/calcul/working_command.h"

// The arguments start right behind the name, leading blanks included: "ggt 12" passes " 12", and
// "ggt(" passes "(". Wrong input comes back as a row of kind Message, not as an empty result.
Working GcdWorking(std::string_view arguments, Language language);
Working LcmWorking(std::string_view arguments, Language language);
Working FactorWorking(std::string_view arguments, Language language);
Working ReduceWorking(std::string_view arguments, Language language);
Working FractionWorking(std::string_view arguments, Language language);
Working LineWorking(std::string_view arguments, Language language);
Working IntersectionWorking(std::string_view arguments, Language language);
Working SystemWorking(std::string_view arguments, Language language);
Working SolveWorking(std::string_view arguments, Language language);

// Builds a working row by row.
class WorkingRows {
 public:
  explicit WorkingRows(Language language) : language_(language) {}
  std::string_view Say(const Text& text) const { return text.In(language_); }
  void Step(std::string text) { rows_.push_back({WorkingRow::Kind::Step, std::move(text)}); }
  void Answer(std::string text) { rows_.push_back({WorkingRow::Kind::Answer, std::move(text)}); }
  // Takes a text in both languages and stores the wording of the language given at construction.
  void Answer(const Text& text) { Answer(std::string(Say(text))); }
  // Moves the rows out, so it is the last call on a builder; rows added before it keep the order
  // of their calls.
  Working Done() { return std::move(rows_); }

 private:
  Language language_;
  Working rows_;
};

// The one row for wrong input.
Working InputMessage(const Text& text, Language language);
