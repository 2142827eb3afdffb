// OLE initialisation nests per thread.

#include <gtest/gtest.h>

#include <thread>

#include "win32/com/ole_initialize.h"

namespace {

using namespace win32;

// Counts are per thread: the nested call returns S_FALSE. The other thread starts at 0, so it gets
// S_OK and a count of 1 without touching this thread's 2.
TEST(OleInitialize, NestsPerThread) {
    EXPECT_EQ(OleInitialize(nullptr), S_OK);
    EXPECT_EQ(OleInitialize(nullptr), S_FALSE);
    EXPECT_EQ(OleInitializeCount(), 2);
    int otherThread = -1;
    HRESULT otherResult = E_FAIL;
    // Captures by reference; join() finishes before the captured results are read.
    std::thread([&] {
        otherResult = OleInitialize(nullptr);
        otherThread = OleInitializeCount();
        OleUninitialize();
    }).join();
    EXPECT_EQ(otherResult, S_OK);
    EXPECT_EQ(otherThread, 1);
    OleUninitialize();
    OleUninitialize();
    OleUninitialize();  // one too many does nothing
    EXPECT_EQ(OleInitializeCount(), 0);
    int dummy = 0;
    // A non-null reserved argument is refused without changing the count.
    EXPECT_EQ(OleInitialize(&dummy), E_INVALIDARG);
    EXPECT_EQ(OleInitializeCount(), 0);
}

}  // namespace
