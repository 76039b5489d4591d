/*
 * Measures footer forms by their code page 437 bytes, one per column, since │ alone takes three in
 * UTF-8.
 */
#include "helpers/calcul/graph_footer.h"

#include "console/cp437.h"

std::string FittedFooter(const std::vector<std::string>& forms, int columns) {
  const auto width = static_cast<std::size_t>(columns);
  std::string text;
  for (const std::string& form : forms) {
    text = Utf8ToCp437(form);
    if (text.size() <= width) break;
  }
  // With no forms at all, text is still empty and becomes a blank row.
  text.resize(width, ' ');
  return text;
}

bool AnyFits(const std::vector<std::string>& forms, int columns) {
  for (const std::string& form : forms) {
    if (Utf8ToCp437(form).size() <= static_cast<std::size_t>(columns)) return true;
  }
  return false;
}
