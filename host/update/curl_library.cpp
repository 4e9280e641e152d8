#include "update/curl_library.hpp"

#include <dlfcn.h>

#include <string>

#include "update/update_error.hpp"

namespace zentrel::update {
namespace {

// The soname the headers were built for: libcurl's ABI has kept it since 2006.
constexpr const char* kSoname = "libcurl.so.4";

template <typename Function>
void resolve(void* library, const char* name, Function& function) {
  function = reinterpret_cast<Function>(dlsym(library, name));
  if (function == nullptr) {
    throw UpdateError(std::string("the HTTP client library lacks ") + name);
  }
}

CurlLibrary load() {
  void* library = dlopen(kSoname, RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    const char* reason = dlerror();
    throw UpdateError(std::string("the HTTP client library could not be loaded: ") +
                      (reason != nullptr ? reason : kSoname));
  }
  // Never closed: libcurl and its TLS library keep process-wide state until exit.
  CurlLibrary curl{};
  resolve(library, "curl_global_init", curl.global_init);
  resolve(library, "curl_easy_init", curl.easy_init);
  resolve(library, "curl_easy_setopt", curl.easy_setopt);
  resolve(library, "curl_easy_perform", curl.easy_perform);
  resolve(library, "curl_easy_getinfo", curl.easy_getinfo);
  resolve(library, "curl_easy_strerror", curl.easy_strerror);
  resolve(library, "curl_easy_cleanup", curl.easy_cleanup);
  resolve(library, "curl_slist_append", curl.slist_append);
  resolve(library, "curl_slist_free_all", curl.slist_free_all);
  resolve(library, "curl_url", curl.url);
  resolve(library, "curl_url_set", curl.url_set);
  resolve(library, "curl_url_get", curl.url_get);
  resolve(library, "curl_url_cleanup", curl.url_cleanup);
  resolve(library, "curl_free", curl.free);
  if (curl.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
    throw UpdateError("the HTTP client could not be initialised");
  }
  return curl;
}

}  // namespace

const CurlLibrary& curl_library() {
  // A failed load throws out of the initialiser, so the next call tries again.
  static const CurlLibrary kLibrary = load();
  return kLibrary;
}

}  // namespace zentrel::update
