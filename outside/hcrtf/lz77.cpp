/*
 * A greedy LZ77 encoder with hash chains: head holds the latest position for each three-byte hash,
 * and previous links each position to the earlier one with the same hash. At each position it
 * tries up to 64 candidates within the window and keeps the longest match. It writes a back
 * reference for 3 bytes or more and a literal otherwise. It stops before any item that would pass
 * maxOutput, so consumed tells the caller where to resume.
 */
#include "lz77.h"

#include <vector>

namespace hlp {

namespace {

constexpr size_t kWindow = 4096;
constexpr size_t kMinMatch = 3;
constexpr size_t kMaxMatch = 18;
constexpr int kChainLimit = 64;  // candidates tried per position
constexpr size_t kHashSize = 1 << 13;

size_t Hash(std::string_view data, size_t at) {
    const auto b = [&](size_t i) { return static_cast<size_t>(static_cast<unsigned char>(data[at + i])); };
    return ((b(0) << 8) ^ (b(1) << 4) ^ b(2)) & (kHashSize - 1);
}

}  // namespace

std::string Lz77Compress(std::string_view data, size_t maxOutput, size_t& consumed) {
    std::string out;
    std::vector<int64_t> head(kHashSize, -1);
    std::vector<int64_t> previous(data.size(), -1);
    size_t flagAt = 0;
    int item = 8;  // items under the current flag byte; 8: a new flag byte is due
    size_t at = 0;
    auto insert = [&](size_t position) {
        // Positions with fewer than three bytes left are not hashed, since Hash reads three.
        if (position + kMinMatch > data.size()) return;
        const size_t h = Hash(data, position);
        previous[position] = head[h];
        head[h] = static_cast<int64_t>(position);
    };
    while (at < data.size()) {
        // The longest match in the window.
        size_t bestLength = 0, bestDistance = 0;
        if (at + kMinMatch <= data.size()) {
            const size_t limit = std::min(kMaxMatch, data.size() - at);
            int tries = kChainLimit;
            for (int64_t candidate = head[Hash(data, at)]; candidate >= 0 && tries-- > 0;
                 candidate = previous[static_cast<size_t>(candidate)]) {
                const size_t distance = at - static_cast<size_t>(candidate);
                // Chains run from nearer to farther positions, so once one candidate is beyond
                // 4096 all the rest are too.
                if (distance > kWindow) break;
                size_t length = 0;
                while (length < limit && data[static_cast<size_t>(candidate) + length] == data[at + length]) ++length;
                // Only a strictly longer match replaces the best, so among equal lengths the
                // nearest stays.
                if (length > bestLength) {
                    bestLength = length;
                    bestDistance = distance;
                    if (length == limit) break;
                }
            }
        }
        const bool match = bestLength >= kMinMatch;
        // A due flag byte is counted in the cost: with maxOutput 3, two literals fit and a third
        // stops the loop.
        const size_t cost = (item == 8 ? 1 : 0) + (match ? 2 : 1);
        if (out.size() + cost > maxOutput) break;
        if (item == 8) {
            flagAt = out.size();
            out += '\0';
            item = 0;
        }
        if (match) {
            out[flagAt] = static_cast<char>(static_cast<unsigned char>(out[flagAt]) | (1u << item));
            // Example: 5 bytes from 10 back give (2 << 12) | 9, which is 0x2009, written as 09
            // then 20.
            const unsigned code = static_cast<unsigned>((bestLength - kMinMatch) << 12 | (bestDistance - 1));
            out += static_cast<char>(code & 0xFF);
            out += static_cast<char>(code >> 8);
            for (size_t i = 0; i < bestLength; ++i) insert(at + i);
            at += bestLength;
        } else {
            out += data[at];
            insert(at);
            ++at;
        }
        ++item;
    }
    consumed = at;
    return out;
}

}  // namespace hlp
