// The embedder's output, compiled: every blob holds its file's bytes exactly,
// with the size the header declares, and is aligned for word reads.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

#include "fixtures.h"

namespace {

std::string FileBytes(const char* name) {
    std::ifstream in(std::string(FIXTURE_DIR) + "/" + name, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST(Embed, TextWithQuotesBackslashesAndTrigraphsIsKeptByteForByte) {
    std::string want = FileBytes("text.bin");
    ASSERT_FALSE(want.empty());
    ASSERT_EQ(FixtureTextSize, want.size());
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(FixtureText), FixtureTextSize), want);
}

TEST(Embed, IntegersBecomeLittleEndianWords) {
    const unsigned char want[] = {0x31, 0x0a, 0x00, 0x37, 0x7f, 0x01, 0x80, 0xff,
                                  0xff, 0xff, 0xff, 0xff, 0x00, 0x00, 0x00, 0x00};
    ASSERT_EQ(FixtureWordsSize, sizeof want);
    for (size_t i = 0; i < sizeof want; ++i)
        EXPECT_EQ(FixtureWords[i], want[i]) << "byte " << i;
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(FixtureWords) % 16, 0u);
}

TEST(Embed, AnEmptyFileHasSizeZero) {
    EXPECT_EQ(FixtureEmptySize, 0u);
}

} // namespace
