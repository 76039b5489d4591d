/*
 * Throws the error, naming "?" for a null or empty routine.
 */
#include "console/fatal_error.h"

void RaiseFatalError(const std::string& text, const char* routine) {
  throw FatalErrorRaised(text, routine && *routine ? routine : "?");
}
