/*
 * Splits an address into scheme, host and port, and refuses the whole text as soon as one part
 * breaks the rules. Parse cuts off the scheme, then the authority up to the first slash, question
 * mark or hash, then splits host from port; the helpers above it each judge one piece. The tail is
 * checked but not stored.
 */
#include "engine/platform/WebAddress.h"

#include <algorithm>
#include <cctype>

namespace engine {
namespace {

constexpr int kHttpPort = 80;
constexpr int kHttpsPort = 443;
constexpr int kMaxPort = 65535;
constexpr size_t kMaxHostLength = 253;

// The cast matters: a plain char may be negative, and the C character functions are undefined for
// negative values other than EOF.
bool IsAlnum(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }
bool IsHex(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

// Labels of letters, digits and inner hyphens joined by single dots; an IPv4 address is one too.
bool IsHostName(std::string_view host) {
  if (host.empty() || host.size() > kMaxHostLength) return false;
  size_t labelStart = 0;
  // The loop runs one step past the end so that the last label is closed by the same code as the
  // others. "a..b" and a trailing dot both produce an empty label and are refused.
  for (size_t i = 0; i <= host.size(); ++i) {
    if (i < host.size() && host[i] != '.') {
      if (!IsAlnum(host[i]) && host[i] != '-') return false;
      continue;
    }
    const std::string_view label = host.substr(labelStart, i - labelStart);
    if (label.empty() || label.front() == '-' || label.back() == '-') return false;
    labelStart = i + 1;
  }
  return true;
}

bool IsBracketedIPv6(std::string_view host) {
  // Four characters is the shortest form, "[::]".
  if (host.size() < 4 || host.front() != '[' || host.back() != ']') return false;
  const std::string_view inside = host.substr(1, host.size() - 2);
  bool colon = false;
  for (const char c : inside) {
    if (c == ':') colon = true;
    else if (!IsHex(c) && c != '.') return false;
  }
  return colon;
}

std::optional<int> Port(std::string_view digits) {
  // At most five digits keeps the sum at 99999 or below, so it cannot overflow before the range
  // test. Leading zeros count towards the five.
  if (digits.empty() || digits.size() > 5) return std::nullopt;
  int port = 0;
  for (const char c : digits) {
    if (!IsDigit(c)) return std::nullopt;
    port = port * 10 + (c - '0');
  }
  if (port < 1 || port > kMaxPort) return std::nullopt;
  return port;
}

// Path, query and fragment: the characters an address may carry unescaped.
bool IsAddressTail(std::string_view tail) {
  constexpr std::string_view kAllowed = "-._~:/?#[]@!$&()*+,;=";
  for (size_t i = 0; i < tail.size(); ++i) {
    const char c = tail[i];
    if (c == '%') {
      // Both hex digits must lie inside the text, so a tail ending in "%2" is refused. The skip
      // afterwards keeps them from being checked again.
      if (i + 2 >= tail.size() || !IsHex(tail[i + 1]) || !IsHex(tail[i + 2])) return false;
      i += 2;
    } else if (!IsAlnum(c) && kAllowed.find(c) == std::string_view::npos) {
      return false;
    }
  }
  return true;
}

}  // namespace

std::optional<WebAddress> WebAddress::Parse(std::string_view text) {
  if (text.size() > kMaxLength) return std::nullopt;
  WebAddress address;
  const size_t schemeEnd = text.find("://");
  if (schemeEnd == std::string_view::npos) return std::nullopt;
  address.scheme = Lower(text.substr(0, schemeEnd));
  if (address.scheme == "http") address.port = kHttpPort;
  else if (address.scheme == "https") address.port = kHttpsPort;
  else return std::nullopt;

  const std::string_view rest = text.substr(schemeEnd + 3);
  const size_t authorityEnd = std::min(rest.find_first_of("/?#"), rest.size());
  const std::string_view authority = rest.substr(0, authorityEnd);
  // A user name before the host would let an address read as one host and lead to another.
  if (authority.find('@') != std::string_view::npos) return std::nullopt;
  // An IPv6 host has colons of its own, so the search for the port's colon starts at the closing
  // bracket. In "[::1]:8080" the bracket is at 4 and the colon at 5, leaving "[::1]" as the host.
  // Other hosts are searched from 0.
  const size_t bracketEnd = authority.starts_with('[') ? authority.find(']') : 0;
  if (bracketEnd == std::string_view::npos) return std::nullopt;
  const size_t colon = authority.find(':', bracketEnd);
  // Without a colon the count is npos, and substr then takes the whole authority.
  const std::string_view host = authority.substr(0, colon);
  if (!IsHostName(host) && !IsBracketedIPv6(host)) return std::nullopt;
  if (colon != std::string_view::npos) {
    // A colon with nothing after it is refused here, because Port rejects empty text.
    const std::optional<int> port = Port(authority.substr(colon + 1));
    if (!port) return std::nullopt;
    address.port = *port;
  }
  if (!IsAddressTail(rest.substr(authorityEnd))) return std::nullopt;
  // Lower case lets SameOrigin compare hosts with plain equality.
  address.host = Lower(host);
  return address;
}

}  // namespace engine
