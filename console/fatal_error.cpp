#include "console/fatal_error.h"

#include <string_view>

std::string RoutineName(const std::source_location& where) {
  std::string_view name = where.function_name();
  if (auto paren = name.find('('); paren != std::string_view::npos) name = name.substr(0, paren);
  if (auto cut = name.find_last_of(" :"); cut != std::string_view::npos) name = name.substr(cut + 1);
  return std::string(name.empty() ? "?" : name);
}

void RaiseFatalError(const std::string& text, const std::source_location& where) {
  throw FatalErrorRaised(text, RoutineName(where));
}
