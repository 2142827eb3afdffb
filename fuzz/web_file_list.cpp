// The web file list "filelist.lst" of a net distribution, read as a net
// install reads it. Every record returned must have come from the file.

#include <cstdlib>

#include "install/routines_WebFileList.h"
#include "fuzz_input.h"
#include "vcl/system/exception.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = fuzzing::InputFile(data, size);
    try {
        const auto records = ReadWebFileList(path);
        if (4 + records.size() * kWebFileRecordSize > size) std::abort();
        for (const auto& record : records) {
            if (record.Name.size() > 39 || record.Version.size() > 20) std::abort();
        }
    } catch (const EInOutError&) {
        // a count or record that cannot be read whole
    }
    return 0;
}
