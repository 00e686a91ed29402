#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// An http or https address taken apart, as far as deciding where a request may go needs.
struct WebAddress {
  // Longer addresses are refused: no address of ours comes near it, and servers cut them anyway.
  static constexpr size_t kMaxLength = 2048;

  std::string scheme;  // "http" or "https"
  std::string host;    // in lower case; an IPv6 address keeps its brackets
  int port = 0;        // the scheme's own when the address names none

  // None unless the whole text is one: http:// or https:// (either case), a host name, IPv4 or
  // bracketed IPv6 address without user name, an optional port from 1 to 65535, then path, query
  // and fragment of printable ASCII without spaces, quotes, angle brackets or backslashes, and
  // every % followed by two hex digits. No control byte or NUL anywhere; at most kMaxLength bytes.
  static std::optional<WebAddress> Parse(std::string_view text);

  // The same scheme, host and port: where a redirect may lead.
  bool SameOrigin(const WebAddress& other) const {
    return scheme == other.scheme && host == other.host && port == other.port;
  }
};

}  // namespace engine
