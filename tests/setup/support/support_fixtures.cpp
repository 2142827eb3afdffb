/*
 * Places test files on the fresh machine. PlaceFixture reads a named file from the test
 * directory's fixtures folder and hands its bytes to PlaceFile, which returns what PlaceBytes
 * returns for the path `to`. SetDate fails the current test, naming the file, when WriteFileDate
 * cannot write its date.
 */
#include "support_fixtures.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/routines_FileSystem.h"
#include "test_support/machine_files.h"
#include "test_support/temp_dir.h"

namespace supporttest {

std::string PlaceFixture(const std::string& name, const std::string& to) {
    return PlaceFile(testsupport::ReadHostFile(std::filesystem::path(QUILLERY_TEST_DIR) / "fixtures" / name), to);
}

std::string PlaceFile(const std::string& bytes, const std::string& to) { return testsupport::PlaceBytes(bytes, to); }

// ASSERT_TRUE here returns only from SetDate; the caller goes on after a failure.
void SetDate(const std::string& fileName, TDateTime date) { ASSERT_TRUE(WriteFileDate(fileName, date)) << fileName; }

}  // namespace supporttest
