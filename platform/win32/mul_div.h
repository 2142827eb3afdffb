#pragma once
// MulDiv: number × numerator / denominator without overflow in between,
// rounded to the nearest whole number (halves away from zero); -1 when the
// denominator is 0 or the result does not fit in 32 bits, as Windows does.

#include <cstdint>
#include <limits>

namespace win32 {

inline int32_t MulDiv(int32_t number, int32_t numerator, int32_t denominator) {
    if (denominator == 0) return -1;
    const int64_t product = static_cast<int64_t>(number) * numerator;
    const int64_t magnitude = product < 0 ? -product : product;
    const int64_t divisor = denominator < 0 ? -static_cast<int64_t>(denominator) : denominator;
    const int64_t quotient = (magnitude + divisor / 2) / divisor;
    const int64_t result = (product < 0) != (denominator < 0) ? -quotient : quotient;
    if (result > std::numeric_limits<int32_t>::max() || result < std::numeric_limits<int32_t>::min()) return -1;
    return static_cast<int32_t>(result);
}

}  // namespace win32
