// Form declarations (the text of a .dfm), parsed into their object tree.

#include "vcl/classes/form_declaration.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        (void)ParseFormDeclaration(std::string(reinterpret_cast<const char*>(data), size));
    } catch (const EFormDeclarationError&) {
        // a fault named by its line
    }
    return 0;
}
