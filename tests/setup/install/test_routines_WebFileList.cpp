// A web file list whose count lies about the records that follow it is
// refused, whatever way it lies.

#include <gtest/gtest.h>

#include "install/routines_WebFileList.h"
#include "test_support/fresh_machine.h"
#include "test_support/machine_files.h"
#include "vcl/system/exception.h"

namespace {

// Encodes the count as four little-endian bytes, low byte first: 3 becomes 03 00 00 00, and -1
// becomes FF FF FF FF through the unsigned cast.
std::string Count(int32_t count) {
    std::string bytes;
    for (int i = 0; i < 4; ++i) bytes += char(uint32_t(count) >> (8 * i));
    return bytes;
}

}  // namespace

TEST(WebFileList, ACountThatLiesIsRefused) {
    testsupport::FreshMachine machine("XP");
    WriteWebFileList("C:\\good.lst", {{10, 1.5, "IFa", "1.0"}, {20, 2.5, "IFb", "2.0"}});
    // substr(4) drops the four-byte count that the writer put first, leaving only the two records'
    // bytes so that each case can put its own count in front of them.
    const std::string records = testsupport::MachineFileBytes("C:\\good.lst").substr(4);
    ASSERT_EQ(ReadWebFileList("C:\\good.lst").size(), 2u);
    const std::pair<const char*, std::string> cases[] = {
        {"one more than there are", Count(3) + records},
        {"one fewer than there are", Count(1) + records},
        {"negative", Count(-1) + records},
        {"negative without records", Count(-2)},
        {"the largest", Count(0x7FFFFFFF) + records},
        {"a record cut short", Count(2) + records.substr(0, 159)},
        {"no count", std::string("\x01\x00", 2)},
    };
    // Each case must end in the "Read beyond end of file" error; a read that returns counts as a
    // failure named after the case.
    for (const auto& [what, bytes] : cases) {
        testsupport::PlaceBytes(bytes, "C:\\lying.lst");
        try {
            ReadWebFileList("C:\\lying.lst");
            ADD_FAILURE() << what;
        } catch (const EInOutError& e) {
            EXPECT_EQ(e.Message(), "Read beyond end of file") << what;
        }
    }
    // A zero count with no records behind it is valid and gives an empty list, so only counts the
    // bytes cannot back are refused.
    testsupport::PlaceBytes(Count(0), "C:\\empty.lst");
    EXPECT_TRUE(ReadWebFileList("C:\\empty.lst").empty());
}
