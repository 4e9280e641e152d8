/*
 * Checks how request paths are percent-decoded and which content type a document key gets. A table
 * of cases drives one parameterised test that compares decoded bytes, and a separate test covers
 * an embedded NUL, which the C strings of the table cannot carry. The content type cases run in a
 * plain loop that prints the key on failure.
 */
#include <gtest/gtest.h>

#include "documents/request_path.hpp"

namespace zentrel::documents {
namespace {

struct DecodeCase {
  const char* name;
  const char* input;
  const char* expected;
};

// GoogleTest finds this by argument-dependent lookup, so a failing case is reported by its name
// and not as raw bytes or pointers.
void PrintTo(const DecodeCase& c, std::ostream* os) { *os << c.name; }

class PercentDecode : public testing::TestWithParam<DecodeCase> {};

TEST_P(PercentDecode, DecodesOrReplaces) {
  EXPECT_EQ(percent_decode(GetParam().input), GetParam().expected);
}

// Escapes that are not two hex digits stay as written, while well-formed escapes that give invalid
// UTF-8 turn into U+FFFD (EF BF BD). E2 9C without its third byte gives two of them, the surrogate
// ED A0 80 three. The split literal keeps the "a" from being read as one more hex digit of \xBD.
INSTANTIATE_TEST_SUITE_P(
    Cases, PercentDecode,
    testing::Values(DecodeCase{"plain", "/assets/index.js", "/assets/index.js"},
                    DecodeCase{"space_and_upper_hex", "/a%20b%2Fc", "/a b/c"},
                    DecodeCase{"lower_hex", "/%e2%9c%93", "/\xE2\x9C\x93"},
                    DecodeCase{"cyrillic", "/%D0%B4%D0%B0", "/\xD0\xB4\xD0\xB0"},
                    DecodeCase{"malformed_escape_kept", "/100%zz", "/100%zz"},
                    DecodeCase{"trailing_percent_kept", "/a%", "/a%"},
                    DecodeCase{"truncated_escape_kept", "/a%4", "/a%4"},
                    DecodeCase{"lone_continuation_byte", "/%80x", "/\xEF\xBF\xBDx"},
                    DecodeCase{"invalid_lead_byte", "/%FFa",
                               "/\xEF\xBF\xBD"
                               "a"},
                    DecodeCase{"truncated_sequence", "/%E2%9Cz", "/\xEF\xBF\xBD\xEF\xBF\xBDz"},
                    DecodeCase{"overlong_slash", "/%C0%AF", "/\xEF\xBF\xBD\xEF\xBF\xBD"},
                    DecodeCase{"surrogate", "/%ED%A0%80", "/\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PercentDecode, KeepsNulBytesInsideThePath) {
  // The explicit length 4 counts '/', 'a', NUL and 'b'; without it the expected string would end
  // after "/a".
  EXPECT_EQ(percent_decode("/a%00b"), std::string("/a\0b", 4));
}

TEST(ContentType, ByExtension) {
  const std::pair<const char*, const char*> cases[] = {
      {"/index.html", "text/html; charset=utf-8"},
      {"/assets/index-abc.js", "text/javascript; charset=utf-8"},
      {"/assets/index-abc.css", "text/css; charset=utf-8"},
      {"/version.json", "application/json"},
      {"/icon-192.png", "image/png"},
      {"/icon.svg", "image/svg+xml"},
      {"/assets/nunito-latin-400-normal-x.woff2", "font/woff2"},
      {"/LICENSE", "application/octet-stream"},
  };
  for (const auto& [key, type] : cases) EXPECT_EQ(content_type_for(key), type) << key;
}

}  // namespace
}  // namespace zentrel::documents
