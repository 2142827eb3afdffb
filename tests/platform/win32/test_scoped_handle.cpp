// The scoped handle: the handle is closed exactly when its owner ends (seen
// through the share mode it held), moves pass ownership on, and closing
// keeps the last error a failed call left.

#include <gtest/gtest.h>

#include <utility>

#include "test_support/fresh_machine.h"
#include "win32/attributes.h"
#include "win32/errors.h"
#include "win32/file_contents.h"
#include "win32/files.h"
#include "win32/scoped_handle.h"

using testsupport::FreshMachine;

namespace {

constexpr const char* kFile = "C:\\held.txt";

// A handle to kFile that lets nobody else open the file.
win32::HANDLE OpenExclusive() {
    return win32::CreateFile(kFile, win32::GENERIC_READ, 0, nullptr, win32::OPEN_EXISTING,
                             win32::FILE_ATTRIBUTE_NORMAL, nullptr);
}

bool Held() {
    win32::ScopedHandle probe(OpenExclusive());
    return !probe;
}

}  // namespace

TEST(ScopedHandle, ClosesWhenItsOwnerEnds) {
    FreshMachine machine;
    ASSERT_TRUE(win32::WriteWholeFile(kFile, "x"));
    {
        win32::ScopedHandle file(OpenExclusive());
        ASSERT_TRUE(file.Valid());
        EXPECT_TRUE(Held());

        win32::ScopedHandle moved(std::move(file));
        EXPECT_FALSE(file.Valid());
        EXPECT_TRUE(Held());

        win32::ScopedHandle assigned;
        assigned = std::move(moved);
        EXPECT_TRUE(Held());
        assigned = win32::ScopedHandle();  // assigning over an owner closes what it held
        EXPECT_FALSE(Held());
    }
    win32::HANDLE raw = nullptr;
    {
        win32::ScopedHandle file(OpenExclusive());
        raw = file.Release();
    }
    EXPECT_TRUE(Held()) << "a released handle stays open";
    EXPECT_TRUE(win32::CloseHandle(raw));
    EXPECT_FALSE(Held());
}

TEST(ScopedHandle, CloseReportsAndKeepsTheLastError) {
    FreshMachine machine;
    ASSERT_TRUE(win32::WriteWholeFile(kFile, "x"));
    {
        win32::ScopedHandle file(OpenExclusive());
        win32::SetLastError(win32::ERROR_SHARING_VIOLATION);
    }
    EXPECT_EQ(win32::GetLastError(), win32::ERROR_SHARING_VIOLATION);

    win32::ScopedHandle file(OpenExclusive());
    EXPECT_TRUE(file.Close());
    EXPECT_FALSE(file.Valid());
    EXPECT_TRUE(file.Close()) << "closing an empty owner does nothing";
    EXPECT_FALSE(win32::ScopedHandle(win32::INVALID_HANDLE_VALUE).Valid());
    EXPECT_FALSE(win32::ScopedHandle(nullptr).Valid());
}
