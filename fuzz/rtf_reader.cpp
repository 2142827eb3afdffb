// Rich text as the rich edit control loads it. Malformed input never
// fails.

#include <string_view>

#include "vcl/rtf/rtf_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    (void)ReadRtf(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
