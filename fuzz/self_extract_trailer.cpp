// The self-extract trailer at the end of setup.exe: read from any file, and
// its positions checked against the file's size. A trailer the check lets
// through must describe archives that lie inside the file.

#include <cstdlib>

#include "archive/cmp_TSelfExtractTrailer.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = fuzzing::InputFile(data, size);
    try {
        const TSelfExtractTrailer trailer = ReadSelfExtractTrailer(path);
        if (!TrailerFitsFile(trailer, static_cast<int64_t>(size))) return 0;
        const int64_t beforeTrailer = static_cast<int64_t>(size) - kSelfExtractTrailerSize;
        const bool setupInside = trailer.Setup1Start >= 1 && trailer.Setup1Start <= trailer.Setup1End &&
                                 trailer.Setup1End < beforeTrailer;
        const bool noFiles = trailer.Files1Start == 0 && trailer.Files1End == 0;
        const bool filesInside = trailer.Files1Start == static_cast<int64_t>(trailer.Setup1End) + 1 &&
                                 trailer.Files1Start <= trailer.Files1End && trailer.Files1End < beforeTrailer;
        if (trailer.SelfExtracting() && !(setupInside && (noFiles || filesInside))) std::abort();
    } catch (const IESelfExtractTrailer&) {
        // a file too short to hold a trailer
    }
    return 0;
}
