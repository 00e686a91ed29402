#pragma once

#include <curl/curl.h>

namespace engine {

#define EMBERGLEN_CURL_FUNCTIONS(X)                                                                             \
  X(global_init) X(easy_init) X(easy_cleanup) X(easy_setopt) X(easy_getinfo) X(easy_strerror) X(easy_escape) \
  X(free) X(multi_init) X(multi_cleanup) X(multi_add_handle) X(multi_remove_handle) X(multi_perform)           \
  X(multi_poll) X(multi_wakeup) X(multi_info_read)

// libcurl's functions, named without their curl_ prefix.
struct CurlLibrary {
#define EMBERGLEN_CURL_MEMBER(name) decltype(&curl_##name) name = nullptr;
  EMBERGLEN_CURL_FUNCTIONS(EMBERGLEN_CURL_MEMBER)
#undef EMBERGLEN_CURL_MEMBER
};

// libcurl, opened and initialised by the first call rather than with the program: with the TLS,
// Kerberos and LDAP libraries it brings, loading it was a good part of the time to the first frame,
// which no request comes before. None when it cannot be opened.
const CurlLibrary* Curl();

}  // namespace engine
