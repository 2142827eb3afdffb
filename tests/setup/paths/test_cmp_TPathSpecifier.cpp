// The path variable of registry entry texts.

#include <gtest/gtest.h>

#include "paths/cmp_TPathSpecifier.h"

namespace {

// "%p" or "%P" becomes the path. "%%" gives "%" ("%%1" becomes "%1"), any other letter loses its
// percent sign ("a%b" becomes "ab"), and a lone trailing "%" is dropped.
TEST(PathVariable, ReplacesOnlyP) {
    EXPECT_EQ(TPathSpecifier::ExpandPathVariable("%p", ""), "");
    EXPECT_EQ(TPathSpecifier::ExpandPathVariable("a%b", "X"), "ab");
    EXPECT_EQ(TPathSpecifier::ExpandPathVariable("%%1", "X"), "%1");
    EXPECT_EQ(TPathSpecifier::ExpandPathVariable("%P\\app.exe %", "C:\\App"), "C:\\App\\app.exe ");
}

}  // namespace
