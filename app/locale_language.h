// The language the user's locale asks for, for the texts printed to the
// shell (--help). Only the mains read the environment; they hand the
// result down as a value.
#pragma once

#include "console/language.h"

// German when the first of LC_ALL, LC_MESSAGES and LANG that is set and not
// empty starts with "de" (de_DE.UTF-8, de_AT, de); English otherwise.
Language LocaleLanguage();
