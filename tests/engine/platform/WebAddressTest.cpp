/*
 * Checks WebAddress::Parse with one table of addresses it must take apart and one it must refuse,
 * and how parsed addresses compare by origin. Platform::IsWebAddress is asked about the same
 * texts, so the two cannot drift apart.
 */
#include "engine/platform/WebAddress.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/platform/Platform.h"

namespace engine {
namespace {

using namespace std::string_literals;

struct Accepted {
  std::string text;
  std::string scheme;
  std::string host;
  // The port that applies, so the scheme's own, 80 or 443, where the text names none.
  int port;
};

TEST(WebAddress, AWholeAddressIsTakenApart) {
  // Scheme and host come out in lower case, an IPv6 host keeps its brackets, and a query may
  // follow the port directly without a slash. 65535 is the highest port; the refused list has
  // 65536.
  for (const Accepted& c : {
           Accepted{"http://127.0.0.1:8080/ok", "http", "127.0.0.1", 8080},
           Accepted{"HTTPS://Example.ORG", "https", "example.org", 443},
           Accepted{"http://a", "http", "a", 80},
           Accepted{"https://age-gate.example.org/v1/check?app=3&x=%2F#top", "https", "age-gate.example.org", 443},
           Accepted{"http://[::1]:9/", "http", "[::1]", 9},
           Accepted{"https://host:65535?q", "https", "host", 65535},
       }) {
    SCOPED_TRACE(c.text);
    const auto address = WebAddress::Parse(c.text);
    ASSERT_TRUE(address.has_value());
    EXPECT_EQ(address->scheme, c.scheme);
    EXPECT_EQ(address->host, c.host);
    EXPECT_EQ(address->port, c.port);
    EXPECT_TRUE(Platform::IsWebAddress(c.text));
  }
}

TEST(WebAddress, AnythingElseIsRefused) {
  // The s suffix on two entries keeps the text after the embedded NUL; as plain literals they
  // would end there, and the first would become a valid address.
  const std::string refused[] = {
      "",
      "http://",
      "https:///path",
      "ftp://example.org/",
      "file:///etc/passwd",
      "javascript:alert(1)",
      "example.org/page",
      "http:/example.org",
      "http://127.0.0.1/ok\0/../../admin"s,
      "http://exam\0ple.org/"s,
      "http://example.org/a b",
      "http://example.org/\t",
      "http://example.org/\r\nHost: other",
      "http://example.org/\x7f",
      "http://example.org/caf\xC3\xA9",
      "http://example.org/\"quoted\"",
      "http://example.org/it's",
      "http://example.org/`id`",
      "http://example.org/<b>",
      "http://example.org\\@evil.org/",
      "http://user@evil.org/",
      "http://example.org@evil.org/",
      "http://example.org:/",
      "http://example.org:0/",
      "http://example.org:65536/",
      "http://example.org:80a/",
      "http://example.org:-1/",
      "http://-example.org/",
      "http://example..org/",
      "http://exa_mple.org/",
      "http://[::1/",
      "http://[zz]/",
      "http://example.org/%",
      "http://example.org/%4",
      "http://example.org/%zz",
      "http://" + std::string(WebAddress::kMaxLength, 'a'),
      "https://example.org/" + std::string(WebAddress::kMaxLength, 'p'),
  };
  for (const std::string& text : refused) {
    // Prints NUL and control characters in escaped form, so a failing entry can be recognised.
    SCOPED_TRACE(testing::PrintToString(text));
    EXPECT_FALSE(WebAddress::Parse(text).has_value());
    EXPECT_FALSE(Platform::IsWebAddress(text));
  }
  // The prefix is 20 characters long, so this is exactly kMaxLength in total and still accepted.
  // The last refused entry is 20 characters over.
  EXPECT_TRUE(WebAddress::Parse("https://example.org/" + std::string(WebAddress::kMaxLength - 20, 'p')));
}

TEST(WebAddress, TheSameOriginIsSchemeHostAndPort) {
  const auto origin = *WebAddress::Parse("http://127.0.0.1:8080/a");
  EXPECT_TRUE(origin.SameOrigin(*WebAddress::Parse("HTTP://127.0.0.1:8080/b?c")));
  EXPECT_FALSE(origin.SameOrigin(*WebAddress::Parse("http://127.0.0.1:8081/a")));
  EXPECT_FALSE(origin.SameOrigin(*WebAddress::Parse("https://127.0.0.1:8080/a")));
  EXPECT_FALSE(origin.SameOrigin(*WebAddress::Parse("http://localhost:8080/a")));
  // A port left out equals the scheme's default written out, here 80.
  EXPECT_TRUE(WebAddress::Parse("http://example.org/")->SameOrigin(*WebAddress::Parse("http://example.org:80/x")));
}

}  // namespace
}  // namespace engine
