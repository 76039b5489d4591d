// The console's own errors (bad arguments, a command that cannot start).
// They unwind to the program's top, where the console shows them and ends.
//
// Routines that can fail take `const char* where = __builtin_FUNCTION()`:
// the compiler fills in the name of the calling routine, which the error
// message names.
#pragma once

#include <stdexcept>
#include <string>

class FatalErrorRaised : public std::runtime_error {
 public:
  FatalErrorRaised(const std::string& text, std::string routine)
      : std::runtime_error(text), routine_(std::move(routine)) {}
  // The routine in which the error arose, e.g. "PrimeTable".
  const std::string& Routine() const { return routine_; }

 private:
  std::string routine_;
};

[[noreturn]] void RaiseFatalError(const std::string& text, const char* routine);

inline const char* const kIllegalFunctionCall = "Illegal function call";
inline const char* const kOutOfMemory = "Out of memory";
