/*
 * Checks that expand_endpoint fills the placeholders of an update address with the version,
 * target, architecture and bundle type, and leaves the rest of the text alone. One table covers
 * the accepted spellings, and a second test covers values with reserved characters.
 */
#include "update/endpoint_url.hpp"

#include <gtest/gtest.h>

namespace zentrel::update {
namespace {

const EndpointValues kValues{
    .current_version = "0.1.4",
    .target = "linux",
    .arch = "x86_64",
    .bundle_type = "deb",
};

TEST(ExpandEndpoint, ReplacesPlainAndPercentEncodedPlaceholders) {
  struct Case {
    const char* address;
    const char* expected;
  };
  const Case cases[] = {
      {"https://zentrel.app/downloads/latest.json", "https://zentrel.app/downloads/latest.json"},
      {"https://u.test/{{target}}/{{arch}}/{{current_version}}?kind={{bundle_type}}",
       "https://u.test/linux/x86_64/0.1.4?kind=deb"},
      {"https://u.test/%7B%7Btarget%7D%7D-%7B%7Barch%7D%7D/%7B%7Bcurrent_version%7D%7D",
       "https://u.test/linux-x86_64/0.1.4"},
      {"https://u.test/%7b%7bbundle_type%7d%7d", "https://u.test/deb"},
      // Names are not case-folded, and unknown or broken placeholders stay as written.
      {"https://u.test/{{ARCH}}/{{os}}/{{arch}/%7B%7Barch}}",
       "https://u.test/{{ARCH}}/{{os}}/{{arch}/%7B%7Barch}}"},
      {"https://u.test/{{arch}}{{arch}}", "https://u.test/x86_64x86_64"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(expand_endpoint(c.address, kValues), c.expected) << c.address;
  }
}

// Reserved characters in a value are percent-encoded, so "+" becomes "%2B" and "/" becomes "%2F",
// and the version stays one path segment. An empty value leaves "k=" with nothing after it.
TEST(ExpandEndpoint, EncodesValuesSoTheyCannotReshapeTheAddress) {
  EndpointValues values = kValues;
  values.current_version = "1.0.0+a/b?c#d e";
  values.bundle_type = "";
  EXPECT_EQ(expand_endpoint("https://u.test/{{current_version}}/x?k={{bundle_type}}", values),
            "https://u.test/1.0.0%2Ba%2Fb%3Fc%23d%20e/x?k=");
}

}  // namespace
}  // namespace zentrel::update
