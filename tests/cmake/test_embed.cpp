// Embedding a file at build time keeps every byte (NULs, bytes above 127,
// quotes, backslashes, trigraph-like text, CR LF) and ends it with a NUL.

#include <gtest/gtest.h>

#include <cstddef>
#include <fstream>
#include <sstream>
#include <string>

extern const char kEmbeddedFixture[];
extern const std::size_t kEmbeddedFixtureSize;

TEST(Embed, TheProgramCarriesTheFileByteForByte) {
    std::ifstream in(QUILLERY_TEST_DIR "/embedded_fixture.dfm", std::ios::binary);
    std::stringstream file;
    file << in.rdbuf();
    ASSERT_GT(file.str().size(), 40u);
    EXPECT_EQ(std::string(kEmbeddedFixture, kEmbeddedFixtureSize), file.str());
    EXPECT_EQ(kEmbeddedFixture[kEmbeddedFixtureSize], '\0');
}
