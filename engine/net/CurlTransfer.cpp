/*
 * Wraps one libcurl easy handle from option setup to finished response; performing the transfer is
 * left to whoever takes handle(). Prepare must succeed first, after which libcurl feeds OnBody,
 * which gathers the body up to cap_, and Progress can be read meanwhile. Finish turns the final
 * code into a response and moves the body out, so it is called once. Nothing resets body_ or
 * overCap_, so each object serves a single request.
 */
#include "engine/net/CurlTransfer.h"

#include <mutex>

namespace engine {

namespace {

// Transfers may be constructed on several threads, so call_once makes the others wait until the
// global setup is complete. It has to run before the first curl_easy_init.
void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Adding a half rounds to the nearest millisecond: 1.2346 s gives 1235, where plain truncation
// would give 1234.
long Millis(float seconds) { return static_cast<long>(seconds * 1000.0f + 0.5f); }

}  // namespace

CurlTransfer::CurlTransfer() {
  GlobalInit();
  easy_ = curl_easy_init();
}

CurlTransfer::~CurlTransfer() {
  if (easy_) curl_easy_cleanup(easy_);
}

std::string CurlTransfer::Redacted(const std::string& url) {
  CURLU* u = curl_url();
  // Stays the result when parsing fails, so the raw text, which may hold a password, is not
  // echoed.
  std::string out = "(malformed URL)";
  if (curl_url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
    curl_url_set(u, CURLUPART_USER, nullptr, 0);
    curl_url_set(u, CURLUPART_PASSWORD, nullptr, 0);
    curl_url_set(u, CURLUPART_QUERY, nullptr, 0);
    curl_url_set(u, CURLUPART_FRAGMENT, nullptr, 0);
    char* s = nullptr;
    if (curl_url_get(u, CURLUPART_URL, &s, 0) == CURLUE_OK) out = s;
    curl_free(s);
  }
  curl_url_cleanup(u);
  return out;
}

bool CurlTransfer::Prepare(const std::string& url, const HttpSettings& settings, const HttpOptions& options,
                           std::string& error) {
  if (!easy_) {
    error = "cannot create an HTTP transfer";
    return false;
  }
  CURLU* u = curl_url();
  char* scheme = nullptr;
  char* host = nullptr;
  char* normalized = nullptr;
  // Parsed with no default scheme: "example.com/x" is refused, not guessed.
  const bool parsed = curl_url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
                      curl_url_get(u, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK;
  const bool hasHost = parsed && curl_url_get(u, CURLUPART_HOST, &host, 0) == CURLUE_OK && host && host[0] &&
                       curl_url_get(u, CURLUPART_URL, &normalized, 0) == CURLUE_OK;
  // Copied before curl_free releases the originals; a part that was never fetched is null and
  // becomes an empty string.
  const std::string schemeText = scheme ? scheme : "";
  const std::string normalizedText = normalized ? normalized : "";
  curl_free(scheme);
  curl_free(host);
  curl_free(normalized);
  curl_url_cleanup(u);
  if (!parsed) {
    error = "malformed URL";
    return false;
  }
  // Judged before the host, so a parsed but disallowed scheme gets this message even when the host
  // is missing too.
  if (schemeText != "http" && schemeText != "https") {
    error = "unsupported URL scheme '" + schemeText + "' (only http and https)";
    return false;
  }
  if (!hasHost) {
    error = "malformed URL (no host)";
    return false;
  }

  const float connect = options.connectTimeoutSeconds > 0 ? options.connectTimeoutSeconds : settings.connectTimeoutSeconds;
  const float total = options.timeoutSeconds > 0 ? options.timeoutSeconds : settings.timeoutSeconds;
  cap_ = options.maxBodyBytes > 0 ? options.maxBodyBytes : settings.maxBodyBytes;
  // Zero is a real choice here, meaning no redirects, so only a negative value falls back to the
  // settings; for the timeouts and the cap, zero already means unset.
  const int redirects = options.maxRedirects >= 0 ? options.maxRedirects : settings.maxRedirects;

  // The normalized text is what gets requested, so the URL checked above and the one fetched
  // cannot be read differently. libcurl copies string options, so the local may go out of scope.
  curl_easy_setopt(easy_, CURLOPT_URL, normalizedText.c_str());
  curl_easy_setopt(easy_, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy_, CURLOPT_REDIR_PROTOCOLS_STR, schemeText == "https" ? "https" : "http,https");
  curl_easy_setopt(easy_, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy_, CURLOPT_MAXREDIRS, static_cast<long>(redirects));
  curl_easy_setopt(easy_, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(easy_, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!settings.caBundlePath.empty()) curl_easy_setopt(easy_, CURLOPT_CAINFO, settings.caBundlePath.c_str());
  if (!options.pinnedPublicKey.empty())
    curl_easy_setopt(easy_, CURLOPT_PINNEDPUBLICKEY, options.pinnedPublicKey.c_str());
  curl_easy_setopt(easy_, CURLOPT_CONNECTTIMEOUT_MS, Millis(connect));
  curl_easy_setopt(easy_, CURLOPT_TIMEOUT_MS, Millis(total));
  // Refuses a body whose declared length is already over the cap before it is downloaded; OnBody
  // covers the rest.
  curl_easy_setopt(easy_, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(cap_));
  curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &CurlTransfer::OnBody);
  // libcurl keeps this pointer and the one to errorText_, so the object must stay at its address
  // until the transfer ends.
  curl_easy_setopt(easy_, CURLOPT_WRITEDATA, this);
  curl_easy_setopt(easy_, CURLOPT_ERRORBUFFER, errorText_);
  // Keeps libcurl from using signals for timeouts, which would be unsuitable on worker threads.
  curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy_, CURLOPT_USERAGENT, settings.userAgent.c_str());
  return true;
}

size_t CurlTransfer::OnBody(char* data, size_t size, size_t count, void* self) {
  auto* t = static_cast<CurlTransfer*>(self);
  const size_t n = size * count;
  // A body without a declared length can still grow past the cap: stop it here.
  if (t->body_.size() + n > t->cap_) {
    t->overCap_ = true;
    return 0;
  }
  t->body_.insert(t->body_.end(), data, data + n);
  return n;
}

void CurlTransfer::Progress(size_t& received, int64_t& total) const {
  received = body_.size();
  curl_off_t length = -1;
  if (curl_easy_getinfo(easy_, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) != CURLE_OK) length = -1;
  total = static_cast<int64_t>(length);
}

HttpResponse CurlTransfer::Finish(CURLcode code) {
  HttpResponse r;
  curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &r.status);
  if (code == CURLE_OK) {
    r.body = std::move(body_);
    // libcurl reports success for a 404 as well, so the status is checked here; the body is kept,
    // as it may explain the error.
    if (r.status >= 400) r.error = "HTTP error " + std::to_string(r.status);
    return r;
  }
  // The status may still read 200 when the transfer failed part-way, so callers must look at error
  // as well.
  if (overCap_ || code == CURLE_FILESIZE_EXCEEDED) {
    r.error = "response body larger than the " + std::to_string(cap_) + "-byte cap";
  } else {
    r.error = curl_easy_strerror(code);
    if (errorText_[0]) r.error += std::string(" (") + errorText_ + ")";
  }
  return r;  // no partial body: it must not be mistaken for the whole
}

}  // namespace engine
