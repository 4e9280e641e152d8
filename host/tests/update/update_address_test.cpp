#include <gtest/gtest.h>

#include "update/curl_transport.hpp"
#include "update/update_error.hpp"

namespace zentrel::update {
namespace {

TEST(UpdateAddress, HttpsAnywhereAndPlainHttpOnlyToLoopback) {
  struct Case {
    const char* url;
    bool allowed;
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
  for (const auto& c : cases) EXPECT_EQ(is_allowed_update_address(c.url), c.allowed) << c.url;
}

TEST(UpdateAddress, ARefusedAddressFailsWithoutAConnection) {
  CurlTransport transport;
  EXPECT_THROW(transport.get({.url = "http://zentrel.app/latest.json"}, {.max_bytes = 10}),
               UpdateError);
}

}  // namespace
}  // namespace zentrel::update
