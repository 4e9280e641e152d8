#pragma once

#include <curl/curl.h>

namespace zentrel::update {

/// The part of libcurl the updater uses, loaded on first use rather than bound at start: only
/// the short-lived transfer process needs it, so the application itself never maps the library
/// and the TLS stack it brings.
struct CurlLibrary {
  decltype(&curl_global_init) global_init;
  decltype(&curl_easy_init) easy_init;
  decltype(&curl_easy_setopt) easy_setopt;
  decltype(&curl_easy_perform) easy_perform;
  decltype(&curl_easy_getinfo) easy_getinfo;
  decltype(&curl_easy_strerror) easy_strerror;
  decltype(&curl_easy_cleanup) easy_cleanup;
  decltype(&curl_slist_append) slist_append;
  decltype(&curl_slist_free_all) slist_free_all;
  decltype(&curl_url) url;
  decltype(&curl_url_set) url_set;
  decltype(&curl_url_get) url_get;
  decltype(&curl_url_cleanup) url_cleanup;
  decltype(&curl_free) free;
};

/// libcurl, loaded and initialised once per process. Throws UpdateError when it cannot be.
const CurlLibrary& curl_library();

}  // namespace zentrel::update
