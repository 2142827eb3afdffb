#include "vcl/files/files.h"

std::string ReadWholeFile(const std::string& fileName) {
    TBinaryFile file(fileName, TFileMode::Read);
    std::string bytes;
    // The size is a hint only: another process may change the file
    // meanwhile, so the reading goes on to the real end.
    bytes.reserve(static_cast<size_t>(file.Size()));
    constexpr size_t kBlock = 64 * 1024;
    for (;;) {
        const size_t had = bytes.size();
        bytes.resize(had + kBlock);
        const size_t read = file.Read(bytes.data() + had, kBlock);
        bytes.resize(had + read);
        if (read < kBlock) break;
    }
    return bytes;
}

void WriteWholeFile(const std::string& fileName, std::string_view bytes) {
    TBinaryFile file(fileName, TFileMode::Create);
    file.Write(bytes);
    file.Close();
}
