#pragma once
// The help file's own file system: a 16-byte header (magic 0x00035F3F, the
// position of the directory, -1 for "no free space", the file's size), then
// each internal file behind a 9-byte file header (space reserved including
// the header, size of the content, flags), and last the directory: a B+ tree
// of 1 KB pages mapping each internal file's name to its position, names in
// byte order.

#include <map>
#include <string>

namespace hlp {

class THelpFileSystem {
public:
    // Adds (or replaces) the internal file `name`, such as "|SYSTEM".
    void Add(const std::string& name, std::string content);
    // The whole help file.
    std::string Bytes() const;

private:
    std::map<std::string, std::string> files_;  // byte order of names, the directory's order
};

}  // namespace hlp
