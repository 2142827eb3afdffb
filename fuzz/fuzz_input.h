#pragma once
// The input of a fuzz target as a file of a fresh machine (made at the
// first call, kept for the process): C:\input.bin.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "test_support/fresh_machine.h"
#include "win32/file_contents.h"

namespace fuzzing {

inline void UseFreshMachine() { static testsupport::FreshMachine machine; }

inline std::string InputFile(const uint8_t* data, size_t size) {
    UseFreshMachine();
    const std::string path = "C:\\input.bin";
    // A harness that cannot write its input is no finding of the parser.
    if (!win32::WriteWholeFile(path, std::string(reinterpret_cast<const char*>(data), size))) std::abort();
    return path;
}

}  // namespace fuzzing
