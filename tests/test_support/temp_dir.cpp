/*
 * Creates uniquely named temporary folders with mkdtemp and removes them with all their content.
 * Also reads and writes whole host files as raw bytes.
 */
#include "test_support/temp_dir.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>

namespace testsupport {

TempDir::TempDir(const std::string& prefix) {
    // mkdtemp replaces the six X characters in place, so after the call pattern holds the name of
    // the folder it created.
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot create a temporary folder from " + pattern);
    path_ = pattern;
}

TempDir::~TempDir() {
    // The error_code overload keeps the destructor from throwing when removal fails.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::string ReadHostFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    // One read of the whole file: a character at a time takes seconds for
    // a few megabytes under the sanitizers.
    std::ostringstream bytes;
    bytes << in.rdbuf();
    // bad() flags a read error. An empty file is not an error and yields an empty string.
    if (in.bad()) throw std::runtime_error("cannot read " + path.string());
    return std::move(bytes).str();
}

void WriteHostFile(const std::filesystem::path& path, const std::string& bytes) {
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // trunc drops any earlier content. The stream state is checked after the write, so a failed
    // open or a failed write both throw.
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace testsupport
