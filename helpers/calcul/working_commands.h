// Each working command on the text behind its name.
#pragma once

#include <string_view>

#include "helpers/calcul/working_command.h"
#include "helpers/calcul/working_texts.h"

Working GcdWorking(std::string_view arguments, WorkingLanguage language);
Working LcmWorking(std::string_view arguments, WorkingLanguage language);
Working FactorWorking(std::string_view arguments, WorkingLanguage language);
Working ReduceWorking(std::string_view arguments, WorkingLanguage language);
Working FractionWorking(std::string_view arguments, WorkingLanguage language);
Working LineWorking(std::string_view arguments, WorkingLanguage language);
Working IntersectionWorking(std::string_view arguments, WorkingLanguage language);
Working SystemWorking(std::string_view arguments, WorkingLanguage language);
Working SolveWorking(std::string_view arguments, WorkingLanguage language);

// Builds a working row by row.
class WorkingRows {
 public:
  explicit WorkingRows(WorkingLanguage language) : language_(language) {}
  WorkingLanguage Language() const { return language_; }
  std::string_view Say(WorkingText text) const { return Text(text, language_); }
  void Step(std::string text) { rows_.push_back({WorkingRow::Kind::Step, std::move(text)}); }
  void Answer(std::string text) { rows_.push_back({WorkingRow::Kind::Answer, std::move(text)}); }
  void Answer(WorkingText text) { Answer(std::string(Say(text))); }
  Working Done() { return std::move(rows_); }

 private:
  WorkingLanguage language_;
  Working rows_;
};

// The one row for wrong input.
Working InputMessage(WorkingText text, WorkingLanguage language);
