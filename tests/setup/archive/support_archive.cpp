/*
 * Test helpers that move bytes between the test and the current machine's Windows paths, read
 * little-endian fields and file headers out of archive bytes, check compressed members with
 * Python's zlib, and make reproducible source data. MixedBytes and PlaceRandomFile draw from
 * standard Mersenne Twister engines seeded by the caller, so one seed gives the same bytes on
 * every run.
 */
#include "support_archive.h"

#include <cstdio>
#include <fstream>
#include <vector>
#include <filesystem>
#include <random>
#include <stdexcept>

#include "test_support/machine_files.h"
#include "test_support/temp_dir.h"

namespace archivetest {

std::string Place(const std::string& bytes, const std::string& to) { return testsupport::PlaceBytes(bytes, to); }

std::string Contents(const std::string& windowsPath) { return testsupport::MachineFileBytes(windowsPath); }

// Assembles four bytes least significant first, so 01 00 00 00 gives 1 and FF FF FF FF gives -1;
// at() throws std::out_of_range when fewer than four bytes remain.
int32_t Le32(const std::string& bytes, size_t at) {
    uint32_t v = 0;
    for (size_t i = 0; i < 4; ++i) v |= uint32_t(uint8_t(bytes.at(at + i))) << (8 * i);
    return int32_t(v);
}

std::string Bytes(const TFileHeaderBytes& header) { return std::string(header.begin(), header.end()); }

TFileHeaderRecord HeaderAt(const std::string& archive, size_t at) {
    TFileHeaderBytes b;
    for (size_t i = 0; i < b.size(); ++i) b[i] = uint8_t(archive.at(at + i));
    return DecodeFileHeader(b);
}

// Writes the stream to a temporary file and lets Python decompress it; zlib.decompress checks the
// zlib header and the Adler-32 trailer, and any nonzero exit status becomes a runtime_error.
std::string PythonInflate(const std::string& stream) {
    testsupport::TempDir dir("archive-zlib");
    testsupport::WriteHostFile(dir / "member.z", stream);
    const std::string command = "/usr/bin/python3 -c \"import sys, zlib; sys.stdout.buffer.write(zlib.decompress("
                                "open(sys.argv[1], 'rb').read()))\" '" +
                                (dir / "member.z").string() + "' > '" + (dir / "member").string() + "'";
    if (std::system(command.c_str()) != 0) throw std::runtime_error("python's zlib refused the member");
    return testsupport::ReadHostFile(dir / "member");
}

std::string MixedBytes(size_t size, uint32_t seed) {
    std::mt19937 random(seed);
    static const std::string text = "The quick brown fox jumps over the lazy dog. Help topics, jumps and popups.\r\n";
    std::string bytes;
    bytes.reserve(size);
    while (bytes.size() < size) {
        switch (random() % 3) {
        case 0: bytes += text; break;
        case 1:
            for (int i = 0; i < 300; ++i) bytes += char(random());
            break;
        default: bytes.append(500, '\0');
        }
    }
    // Each round appends a whole chunk (the text line, 300 random bytes or 500 zeros), so the last
    // round usually overshoots and is cut here; size 0 gives an empty string.
    bytes.resize(size);
    return bytes;
}

std::string PlaceRandomFile(int64_t megabytes, const std::string& to, uint32_t seed) {
    const std::filesystem::path host = testsupport::HostOf(to);
    std::filesystem::create_directories(host.parent_path());
    std::ofstream out(host, std::ios::binary | std::ios::trunc);
    std::mt19937_64 random(seed);
    // 131072 words of 8 bytes make a one-megabyte block, refilled for each megabyte, so memory
    // stays at one block however large the file.
    std::vector<uint64_t> block((1 << 20) / sizeof(uint64_t));
    for (int64_t i = 0; i < megabytes; ++i) {
        for (uint64_t& word : block) word = random();
        out.write(reinterpret_cast<const char*>(block.data()), std::streamsize(block.size() * sizeof(uint64_t)));
    }
    // A stream that failed to open is already in a failed state, so this check reports that case
    // too.
    if (!out.flush()) throw std::runtime_error("cannot write " + host.string());
    return to;
}

}  // namespace archivetest
