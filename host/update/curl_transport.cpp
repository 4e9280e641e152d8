/*
 * Performs HTTP GETs through the run-time loaded libcurl, into memory for `get` and into the
 * caller's sink for `download`. Both fill a stack-held Transfer, have `prepare` check the address
 * and point a handle at it, then perform. During the perform libcurl calls `write_body`, which
 * enforces the byte limit and passes each accepted chunk to the Transfer's `consume`. Whatever
 * goes wrong in there is recorded in the Transfer and becomes an exception after libcurl has
 * returned.
 */
#include "update/curl_transport.hpp"

#include <arpa/inet.h>
#include <curl/curl.h>

#include <algorithm>
#include <exception>
#include <memory>
#include <string>

#include "update/curl_library.hpp"
#include "update/update_error.hpp"

namespace zentrel::update {
namespace {

// The deleters go through the function table because libcurl is resolved at run time. A handle can
// exist only after the table was loaded, so these calls do not trigger a load that could throw.
struct EasyDeleter {
  void operator()(CURL* curl) const { curl_library().easy_cleanup(curl); }
};
struct ListDeleter {
  void operator()(curl_slist* list) const { curl_library().slist_free_all(list); }
};
struct UrlDeleter {
  void operator()(CURLU* url) const { curl_library().url_cleanup(url); }
};
struct TextDeleter {
  void operator()(char* text) const { curl_library().free(text); }
};
using EasyHandle = std::unique_ptr<CURL, EasyDeleter>;
using HeaderList = std::unique_ptr<curl_slist, ListDeleter>;

bool is_success(long status) { return status >= 200 && status < 300; }

// One transfer's state, shared with libcurl's callbacks.
struct Transfer {
  // Filled in by `prepare`; `download` builds its callback before the handle exists and reaches it
  // through this field.
  CURL* curl = nullptr;
  std::uint64_t max_bytes = 0;
  std::uint64_t received = 0;
  bool too_large = false;
  std::function<void(std::span<const std::uint8_t>)> consume;
  std::exception_ptr error;  // thrown by `consume`; C code must not unwind through libcurl
  char message[CURL_ERROR_SIZE] = {};
};

// Any return value other than the number of bytes offered makes libcurl abort, so 0 is the stop
// signal and the Transfer keeps the reason.
std::size_t write_body(char* data, std::size_t size, std::size_t count, void* user) {
  auto& transfer = *static_cast<Transfer*>(user);
  const std::size_t length = size * count;
  // Counts bytes as they arrive, so an answer that announces no length is bounded too. With a
  // limit of 100 and 90 received, a chunk of 10 passes and one of 11 is refused whole.
  if (transfer.received + length > transfer.max_bytes) {
    transfer.too_large = true;
    return 0;
  }
  transfer.received += length;
  try {
    transfer.consume({reinterpret_cast<const std::uint8_t*>(data), length});
  } catch (...) {
    transfer.error = std::current_exception();
    return 0;
  }
  return length;
}

// `curl_easy_setopt` is variadic and converts nothing, so the value must already have the type the
// option reads: `long`, `curl_off_t` or a pointer. Hence the `1L` literals and the casts at the
// call sites.
template <typename Option, typename Value>
void set(CURL* curl, Option option, Value value) {
  if (curl_library().easy_setopt(curl, option, value) != CURLE_OK) {
    throw UpdateError("the HTTP client could not be configured");
  }
}

// The handle returned keeps raw pointers to `transfer` and to the list in `headers`, so both must
// outlive it. Callers declare them before the handle, which is therefore destroyed first.
EasyHandle prepare(const HttpRequest& request, const TransferLimits& limits, Transfer& transfer,
                   HeaderList& headers, LoopbackHttp loopback_http) {
  if (!is_allowed_update_address(request.url, loopback_http)) {
    throw UpdateError("refusing to fetch an update from " + request.url +
                      ": only HTTPS addresses are allowed");
  }
  EasyHandle curl(curl_library().easy_init());
  if (!curl) throw UpdateError("the HTTP client could not be created");
  transfer.curl = curl.get();
  transfer.max_bytes = limits.max_bytes;
  for (const auto& [name, value] : request.headers) {
    const std::string line = name + ": " + value;
    // Appending returns the head of the list: new for the first header, unchanged for later ones.
    // On failure it returns null and the old list stays owned by `headers`.
    curl_slist* extended = curl_library().slist_append(headers.get(), line.c_str());
    if (!extended) throw UpdateError("the HTTP client could not be configured");
    // Ownership is dropped before the reset because `extended` is usually the pointer already
    // held; resetting directly would free the list and then keep it.
    static_cast<void>(headers.release());
    headers.reset(extended);
  }
  // Stall detection works in whole seconds.
  const long stall_seconds =
      std::max<long>(1, static_cast<long>((limits.stall_timeout.count() + 999) / 1000));
  // The stall time is rounded up, so 1500 ms becomes (1500 + 999) / 1000 = 2 seconds, and at least
  // 1, since 0 would switch the check off. Below, fewer than 1 byte per second for that long
  // counts as a stall. Signals are turned off because transfers may run on worker threads.
  CURL* c = curl.get();
  set(c, CURLOPT_URL, request.url.c_str());
  set(c, CURLOPT_PROTOCOLS_STR, loopback_http == LoopbackHttp::kAllowed ? "http,https" : "https");
  set(c, CURLOPT_REDIR_PROTOCOLS_STR, "https");
  set(c, CURLOPT_FOLLOWLOCATION, 1L);
  set(c, CURLOPT_MAXREDIRS, 5L);
  set(c, CURLOPT_NOSIGNAL, 1L);
  set(c, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(limits.connect_timeout.count()));
  set(c, CURLOPT_TIMEOUT_MS, static_cast<long>(limits.total_timeout.count()));
  set(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
  set(c, CURLOPT_LOW_SPEED_TIME, stall_seconds);
  set(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.max_bytes));
  set(c, CURLOPT_HTTPHEADER, headers.get());
  set(c, CURLOPT_ERRORBUFFER, transfer.message);
  set(c, CURLOPT_WRITEFUNCTION, write_body);
  set(c, CURLOPT_WRITEDATA, &transfer);
  return curl;
}

// Turns a failed perform into the error the caller sees.
void throw_failure(CURLcode code, const Transfer& transfer, const HttpRequest& request) {
  // The recorded causes come first: a chunk refused by `write_body` reaches libcurl as a mere
  // write error. An exception from the sink keeps its own type this way.
  if (transfer.error) std::rethrow_exception(transfer.error);
  if (transfer.too_large || code == CURLE_FILESIZE_EXCEEDED) {
    throw answer_too_large(request.url, transfer.max_bytes);
  }
  // The error buffer holds the more specific text but may be empty; the generic text for the code
  // then stands in.
  const std::string reason =
      transfer.message[0] ? transfer.message : curl_library().easy_strerror(code);
  throw UpdateError("fetching " + request.url + " failed: " + reason);
}

// After redirects this is the status of the last answer; it stays 0 when none has arrived.
long status_of(CURL* curl) {
  long status = 0;
  curl_library().easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  return status;
}

}  // namespace

bool is_allowed_update_address(std::string_view url, LoopbackHttp loopback_http) {
  const CurlLibrary& curl = curl_library();
  // An address that libcurl cannot parse, including one without a scheme, is refused.
  std::unique_ptr<CURLU, UrlDeleter> parsed(curl.url());
  if (!parsed ||
      curl.url_set(parsed.get(), CURLUPART_URL, std::string(url).c_str(), 0) != CURLUE_OK) {
    return false;
  }
  char* raw_scheme = nullptr;
  char* raw_host = nullptr;
  if (curl.url_get(parsed.get(), CURLUPART_SCHEME, &raw_scheme, 0) != CURLUE_OK) return false;
  // Each text gets its owner at once, so the early return for a missing host still frees the
  // scheme.
  std::unique_ptr<char, TextDeleter> scheme(raw_scheme);
  if (curl.url_get(parsed.get(), CURLUPART_HOST, &raw_host, 0) != CURLUE_OK) return false;
  std::unique_ptr<char, TextDeleter> host(raw_host);
  const std::string_view scheme_text = scheme.get();
  const std::string_view host_text = host.get();
  if (scheme_text == "https") return true;
  if (scheme_text != "http" || loopback_http != LoopbackHttp::kAllowed) return false;
  if (host_text == "localhost" || host_text == "[::1]") return true;
  in_addr address{};
  return inet_pton(AF_INET, host.get(), &address) == 1 && (ntohl(address.s_addr) >> 24) == 127;
}

CurlTransport::CurlTransport(LoopbackHttp loopback_http) : loopback_http_(loopback_http) {
  // Loads and initialises libcurl once, before the first handle on any thread.
  static_cast<void>(curl_library());
}

// The status is handed back unjudged, so a 404 returns with its body.
HttpResponse CurlTransport::get(const HttpRequest& request, const TransferLimits& limits) {
  Transfer transfer;
  HeaderList headers;
  HttpResponse response;
  transfer.consume = [&](std::span<const std::uint8_t> chunk) {
    response.body.append(reinterpret_cast<const char*>(chunk.data()), chunk.size());
  };
  EasyHandle curl = prepare(request, limits, transfer, headers, loopback_http_);
  if (const CURLcode code = curl_library().easy_perform(curl.get()); code != CURLE_OK) {
    throw_failure(code, transfer, request);
  }
  response.status = status_of(curl.get());
  return response;
}

void CurlTransport::download(const HttpRequest& request, const TransferLimits& limits,
                             const DownloadSink& sink) {
  Transfer transfer;
  HeaderList headers;
  bool started = false;
  // Runs at the first body chunk, when status and headers are known. Thrown inside the callback,
  // its error travels through `write_body` and `throw_failure`.
  const auto start = [&] {
    const long status = status_of(transfer.curl);
    if (!is_success(status)) {
      throw UpdateError("the update download answered with HTTP status " + std::to_string(status));
    }
    // -1 means that no length was announced; an announced 0 is passed on as 0.
    curl_off_t length = -1;
    curl_library().easy_getinfo(transfer.curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    started = true;
    sink.on_start(length >= 0 ? std::optional<std::uint64_t>(static_cast<std::uint64_t>(length))
                              : std::nullopt);
  };
  transfer.consume = [&](std::span<const std::uint8_t> chunk) {
    if (!started) start();
    sink.on_chunk(chunk);
  };
  EasyHandle curl = prepare(request, limits, transfer, headers, loopback_http_);
  set(curl.get(), CURLOPT_FAILONERROR, 1L);
  // With fail-on-error set, statuses from 400 up end here before any body is delivered; `start`
  // catches the remaining ones outside 200 to 299.
  if (const CURLcode code = curl_library().easy_perform(curl.get()); code != CURLE_OK) {
    if (code == CURLE_HTTP_RETURNED_ERROR && !transfer.error) {
      throw UpdateError("the update download answered with HTTP status " +
                        std::to_string(status_of(curl.get())));
    }
    throw_failure(code, transfer, request);
  }
  if (!started) start();  // an empty body never reached the write callback
}

}  // namespace zentrel::update
