#pragma once
// The hash by which a help file finds a topic from its topic ID: |CONTEXT
// maps hashes to topics, and every jump and popup stores the hash of its
// target. Each byte of the ID is weighed by a fixed table (letters ignore
// case, digits, "." and "_" have small values, other bytes their own signed
// weights) and hash = hash * 43 + weight, in 32 bits; the empty ID hashes
// to 1. An ID of letters, digits, "." and "_" hashes as every reader
// expects; other bytes follow the same table.

#include <cstdint>
#include <string_view>

namespace hlp {

int32_t ContextHash(std::string_view topicId);

}  // namespace hlp
