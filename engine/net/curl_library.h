#pragma once
// libcurl, loaded the first time a request is made rather than with the game: it brings TLS,
// Kerberos and LDAP with it, which a run that never fetches (headless, tests) should not pay
// for at every start. Its header only gives the types and constants here.
#include <curl/curl.h>

namespace engine {

struct CurlLibrary {
  CURLcode (*global_init)(long flags);
  CURL* (*easy_init)();
  CURLcode (*easy_setopt)(CURL* handle, CURLoption option, ...);
  CURLcode (*easy_getinfo)(CURL* handle, CURLINFO info, ...);
  void (*easy_cleanup)(CURL* handle);
  const char* (*easy_strerror)(CURLcode code);
  CURLM* (*multi_init)();
  CURLMcode (*multi_add_handle)(CURLM* multi, CURL* easy);
  CURLMcode (*multi_remove_handle)(CURLM* multi, CURL* easy);
  CURLMcode (*multi_perform)(CURLM* multi, int* running);
  CURLMcode (*multi_poll)(CURLM* multi, struct curl_waitfd extra[], unsigned int count,
                          int timeoutMs, int* ready);
  CURLMcode (*multi_wakeup)(CURLM* multi);
  CURLMsg* (*multi_info_read)(CURLM* multi, int* left);
  CURLMcode (*multi_cleanup)(CURLM* multi);
};

// Loaded and set up (curl_global_init) once; null (after one log line, the first time) when
// the library or one of its functions is missing: every request then fails as offline.
const CurlLibrary* Curl();

}  // namespace engine
