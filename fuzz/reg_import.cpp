// Registry files, imported into the machine's registry as "reg import"
// does. A file either fails with its line or is applied; the database never
// fails.

#include "fuzz_input.h"
#include "win32/registry/registry_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::UseFreshMachine();
    try {
        win32::ImportRegistry(win32::CurrentRegistryStore(), std::string(reinterpret_cast<const char*>(data), size));
    } catch (const win32::RegistryFileError&) {
        // a fault of the file, named by its line
    }
    return 0;
}
