#pragma once
// The product's files packed as the build packs them, for whole-path tests
// that install Quillery from a files.1 of their own. Header-only: the
// tests that use it link the archive engine.

#include <functional>
#include <string>

#include "archive/cmp_TQrvlCompress.h"
#include "test_support/machine_files.h"
#include "test_support/product_files.h"

namespace testsupport {

// Places every product file (with `content`) where the declaration takes it
// from and packs them into `archive` under their unique IDs.
inline void PackProductFiles(const std::string& archive, const std::function<std::string(const ProductFile&)>& content,
                             TCompressionLevel level = colMax) {
    TQrvlCompress engine(nullptr);
    engine.SetCompressionLevel(level);
    engine.SetCompressedFile(archive);
    bool first = true;
    for (const ProductFile& file : kProductFiles) {
        const std::string source = std::string(file.source) + "\\" + file.name;
        PlaceBytes(content(file), source);
        engine.FilesToProcess()->Clear();
        engine.FilesToProcess()->Add(source);
        engine.AddFiles(first ? lzcOverwrite : lzcOnlyAdd, file.id);
        first = false;
    }
}

}  // namespace testsupport
