/*
 * Both default language IDs are the language stored in the machine's configuration.
 */
#include "win32/language_ids.h"

#include "win32/machine.h"

namespace win32 {

LANGID GetUserDefaultLangID() { return CurrentMachine().Config().languageId; }

LANGID GetSystemDefaultLangID() { return CurrentMachine().Config().languageId; }

}  // namespace win32
