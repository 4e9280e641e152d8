/*
 * Pins down which texts the version parser takes as semantic versions and how the parsed values
 * rank against each other. The first tests look at single texts, checking the parts read or just
 * whether the text is accepted. The later ones parse two texts and compare the values, so they
 * rely on the parsing tested first.
 */
#include "update/semantic_version.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zentrel::update {
namespace {

TEST(SemanticVersion, ReadsEveryPart) {
  const auto version = parse_semantic_version("1.22.333-rc.1.x-y+build.007");
  ASSERT_TRUE(version);
  EXPECT_EQ(version->major, 1u);
  EXPECT_EQ(version->minor, 22u);
  EXPECT_EQ(version->patch, 333u);
  EXPECT_EQ(version->pre_release, (std::vector<std::string>{"rc", "1", "x-y"}));
  EXPECT_EQ(version->build, "build.007");
}

TEST(SemanticVersion, RefusesWhatIsNotStrictSemver) {
  // 18446744073709551616 is 2^64, one more than a 64-bit unsigned part can hold, so it has to be
  // refused rather than wrap to 0.
  for (const char* text : {"", "0.1", "0.1.4.2", "v0.1.4", "01.1.4", "0.1.04", "0.1.4-",
                           "0.1.4-rc..1", "0.1.4-01", "0.1.4+", "0.1.4+a..b", "0.1.4-r_c", " 0.1.4",
                           "0.1.4 ", "0.-1.4", "a.b.c", "18446744073709551616.0.0"}) {
    EXPECT_FALSE(parse_semantic_version(text)) << text;
  }
}

TEST(SemanticVersion, AcceptsTheEdgesOfTheGrammar) {
  // A leading zero is barred from version numbers and all-digit pre-release identifiers, but 0a
  // has a letter and 001 is build metadata, so both pass. A lone hyphen is an identifier too.
  for (const char* text : {"0.0.0", "18446744073709551615.0.0", "1.0.0-0", "1.0.0-0a.-",
                           "1.0.0+001", "1.0.0-alpha+001"}) {
    EXPECT_TRUE(parse_semantic_version(text)) << text;
  }
}

// Each version is lower than the next.
TEST(SemanticVersion, OrdersByPrecedence) {
  const std::vector<std::string> ascending = {
      "0.1.3",      "0.1.4-alpha",  "0.1.4-alpha.1", "0.1.4-alpha.beta",
      "0.1.4-beta", "0.1.4-beta.2", "0.1.4-beta.11", "0.1.4-rc.1",
      "0.1.4",      "0.1.5-0",      "0.1.5",         "0.1.10",
      "0.2.0",      "1.0.0",        "10.0.0",        "18446744073709551615.0.0",
  };
  for (std::size_t i = 0; i + 1 < ascending.size(); ++i) {
    const auto lower = parse_semantic_version(ascending[i]);
    const auto higher = parse_semantic_version(ascending[i + 1]);
    ASSERT_TRUE(lower && higher) << ascending[i] << " " << ascending[i + 1];
    EXPECT_LT(*lower, *higher) << ascending[i] << " < " << ascending[i + 1];
    EXPECT_GT(*higher, *lower) << ascending[i + 1] << " > " << ascending[i];
  }
}

TEST(SemanticVersion, NumericPreReleaseIdentifiersCompareByValueAndBelowWords) {
  // Compared as text, rc.10 would come before rc.9.
  EXPECT_LT(*parse_semantic_version("1.0.0-rc.9"), *parse_semantic_version("1.0.0-rc.10"));
  EXPECT_LT(*parse_semantic_version("1.0.0-999"), *parse_semantic_version("1.0.0-a"));
  EXPECT_LT(*parse_semantic_version("1.0.0-Z"), *parse_semantic_version("1.0.0-a"));  // ASCII
}

TEST(SemanticVersion, BuildMetadataDoesNotChangePrecedence) {
  EXPECT_EQ(*parse_semantic_version("0.1.4+7e94e2b"), *parse_semantic_version("0.1.4"));
  EXPECT_EQ(*parse_semantic_version("0.1.4-rc.1+a"), *parse_semantic_version("0.1.4-rc.1+b"));
}

}  // namespace
}  // namespace zentrel::update
