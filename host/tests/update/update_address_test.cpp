/*
 * Checks which addresses the updater may fetch from, first through the address rule alone and then
 * through the curl transport. The table tries each address with loopback HTTP allowed and refused.
 * The second test shows that the transport applies the rule before it opens a connection.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "update/curl_transport.hpp"
#include "update/update_error.hpp"

namespace zentrel::update {
namespace {

TEST(UpdateAddress, HttpsAnywhereAndPlainHttpOnlyToLoopbackWhenAllowed) {
  struct Case {
    const char* url;
    bool allowed;  // with loopback HTTP allowed; without it, only the HTTPS addresses are
  };
  const Case cases[] = {
      {"https://zentrel.app/downloads/latest.json", true},
      {"HTTPS://zentrel.app/x", true},
      {"http://127.0.0.1:8080/latest.json", true},
      {"http://127.9.9.9/x", true},
      {"http://localhost:1/x", true},
      {"http://[::1]:8080/x", true},
      {"http://zentrel.app/downloads/latest.json", false},
      {"http://127.0.0.1.example.com/x", false},
      {"http://128.0.0.1/x", false},
      {"http://[::2]/x", false},
      {"http://localhost.example.com/x", false},
      {"ftp://127.0.0.1/x", false},
      {"file:///usr/bin/zentrel", false},
      {"not a url", false},
      {"", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(is_allowed_update_address(c.url, LoopbackHttp::kAllowed), c.allowed) << c.url;
    // With loopback HTTP refused, the expected result follows from the scheme alone. Only the two
    // spellings in the table are recognised here, so a row with another mix of case needs this
    // condition extended.
    const bool https = std::string_view(c.url).substr(0, 6) == "https:" ||
                       std::string_view(c.url).substr(0, 6) == "HTTPS:";
    EXPECT_EQ(is_allowed_update_address(c.url, LoopbackHttp::kRefused), https) << c.url;
  }
}

TEST(UpdateAddress, ARefusedAddressFailsWithoutAConnection) {
  struct Case {
    LoopbackHttp loopback_http;
    const char* url;
  };
  // Port 1 on loopback refuses connections, so only a refusal before connecting says "refusing".
  const Case cases[] = {
      {LoopbackHttp::kAllowed, "http://zentrel.app/latest.json"},
      {LoopbackHttp::kRefused, "http://127.0.0.1:1/latest.json"},
      {LoopbackHttp::kRefused, "http://localhost:1/latest.json"},
  };
  for (const auto& c : cases) {
    CurlTransport transport(c.loopback_http);
    try {
      transport.get({.url = c.url}, {.max_bytes = 10});
      ADD_FAILURE() << c.url << " was fetched";
    } catch (const UpdateError& error) {
      EXPECT_TRUE(std::string(error.what()).starts_with("refusing to fetch")) << error.what();
    }
  }
}

}  // namespace
}  // namespace zentrel::update
