/*
 * Assembles the internal files into one help file image. Bytes lays the files out in name order
 * after the 16-byte header, recording each one's offset in a directory B+ tree. It appends that
 * tree as a last internal file, then writes the header that points at it.
 */
#include "file_system.h"

#include <vector>

#include "btree.h"
#include "byte_writer.h"

namespace hlp {

namespace {

constexpr uint32_t kMagic = 0x00035F3F;
constexpr size_t kHeaderSize = 16;
constexpr size_t kFileHeaderSize = 9;

void FileHeader(TBytes& out, size_t contentSize, uint8_t flags) {
    out.U32(static_cast<uint32_t>(contentSize + kFileHeaderSize));
    out.U32(static_cast<uint32_t>(contentSize));
    out.U8(flags);
}

}  // namespace

void THelpFileSystem::Add(const std::string& name, std::string content) { files_[name] = std::move(content); }

std::string THelpFileSystem::Bytes() const {
    TBytes body;
    std::vector<TBTreeEntry> directory;
    for (const auto& [name, content] : files_) {
        TBytes position;
        // Offsets count from the start of the whole file, so the 16-byte header is included.
        position.U32(static_cast<uint32_t>(kHeaderSize + body.Size()));
        directory.push_back({name + '\0', position.Take()});
        FileHeader(body, content.size(), 0);
        body.Raw(content);
    }
    const std::string tree = BuildBTree({0x0402, 0x0400, "z4"}, directory);
    // The directory sits behind the last internal file and carries flag 4 in its file header.
    const size_t directoryStart = kHeaderSize + body.Size();
    FileHeader(body, tree.size(), 4);
    body.Raw(tree);
    TBytes file;
    file.U32(kMagic);
    file.U32(static_cast<uint32_t>(directoryStart));
    file.U32(0xFFFFFFFF);
    file.U32(static_cast<uint32_t>(kHeaderSize + body.Size()));
    file.Raw(body.Str());
    return file.Take();
}

}  // namespace hlp
