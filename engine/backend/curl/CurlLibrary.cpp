/*
 * Loads libcurl at run time and fills a table of function pointers from the header's list of
 * names. Curl keeps Open's result in a function-local static, so concurrent first calls load it
 * once and a failure is remembered, not retried.
 */
#include "engine/backend/curl/CurlLibrary.h"

#include <dlfcn.h>

namespace engine {
namespace {

constexpr const char* kSoname = "libcurl.so.4";

const CurlLibrary* Open() {
  void* handle = dlopen(kSoname, RTLD_NOW | RTLD_LOCAL);
  if (!handle) return nullptr;
  static CurlLibrary library;
  // One missing function rejects the whole library, so callers can use the pointers without
  // checking each.
  bool complete = true;
#define EMBERGLEN_CURL_BIND(name)                                                          \
  library.name = reinterpret_cast<decltype(library.name)>(dlsym(handle, "curl_" #name)); \
  complete = complete && library.name;
  EMBERGLEN_CURL_FUNCTIONS(EMBERGLEN_CURL_BIND)
#undef EMBERGLEN_CURL_BIND
  if (!complete) {
    dlclose(handle);
    return nullptr;
  }
  // Never cleaned up: a later engine in the same process uses curl again.
  library.global_init(CURL_GLOBAL_DEFAULT);
  return &library;
}

}  // namespace

const CurlLibrary* Curl() {
  static const CurlLibrary* const library = Open();
  return library;
}

}  // namespace engine
