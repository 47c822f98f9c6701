/*
 * Runs HTTP GETs in two ways. Get and Send attach a transfer to the client's libcurl multi handle
 * and return a request object at once; each Poll then advances the transfers, copies their
 * progress into the requests and passes ended ones to Finish, which drops the entry and completes
 * the request. GetBlocking runs a transfer of its own on the calling thread and uses no client
 * object. Both ways read the shared settings under a mutex when a transfer starts, so a later
 * SetSettings reaches only later requests.
 */
#include "engine/net/HttpClient.h"

#include <atomic>
#include <mutex>

#include "engine/net/Network.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/MainThread.h"
#include "engine/runtime/Runtime.h"

namespace engine {

namespace {

std::mutex gSettingsMutex;
HttpSettings gSettings;

bool Offline() {
  // Without a fixed setting this is false and no interface scan runs: the transfer is simply
  // tried.
  return Network::hasReachabilitySetting() && Network::internetReachability() == NetworkReachability::NotReachable;
}

const char* kOffMain = "requests start on the main thread (worker threads use GetBlocking)";

void LogFailure(const std::string& url, const std::string& error) {
  Log::Warning("HTTP GET " + CurlTransfer::Redacted(url) + " failed: " + error + "; the caller gets the error");
}

}  // namespace

void HttpClient::SetSettings(const HttpSettings& settings) {
  std::lock_guard<std::mutex> lock(gSettingsMutex);
  gSettings = settings;
}

HttpSettings HttpClient::Settings() {
  std::lock_guard<std::mutex> lock(gSettingsMutex);
  return gSettings;
}

HttpClient::HttpClient() {
  CurlTransfer warmUp;  // runs libcurl's one-time global set-up before the first multi handle
  multi_ = curl_multi_init();
}

HttpClient::~HttpClient() {
  // Callers may still hold these requests, and a routine waiting on one would never see it done
  // without this. Each handle leaves the multi handle before its transfer is freed, and the multi
  // handle goes last.
  for (auto& a : active_) {
    curl_multi_remove_handle(multi_, a.transfer->handle());
    HttpResponse r;
    r.error = "the engine runtime shut down before the response arrived";
    a.request->Complete(std::move(r));
  }
  active_.clear();
  if (multi_) curl_multi_cleanup(multi_);
}

std::shared_ptr<HttpRequest> HttpClient::Failed(const std::string& url, const std::string& error) {
  auto req = std::make_shared<HttpRequest>(url);
  HttpResponse r;
  r.error = error;
  // Completed before it is returned, so callers handle an early failure like any other finished
  // request.
  req->Complete(std::move(r));
  LogFailure(url, error);
  return req;
}

std::shared_ptr<HttpRequest> HttpClient::Get(const std::string& url, const HttpOptions& options) {
  // Checked before the runtime is touched: its systems are made and found on the main thread only.
  if (!MainThread::IsCurrent()) return Failed(url, kOffMain);
  Runtime* rt = Runtime::Current();
  if (!rt) return Failed(url, "no engine runtime to run the request");
  return rt->System<HttpClient>().Send(url, options);
}

std::shared_ptr<HttpRequest> HttpClient::Send(const std::string& url, const HttpOptions& options) {
  if (!MainThread::IsCurrent()) return Failed(url, kOffMain);
  if (Offline()) return Failed(url, "network not reachable");
  auto transfer = std::make_unique<CurlTransfer>();
  std::string error;
  if (!transfer->Prepare(url, Settings(), options, error)) return Failed(url, error);
  // An entry joins active_ only once libcurl has accepted its handle, so Poll and Finish can count
  // on each entry being attached.
  if (!multi_ || curl_multi_add_handle(multi_, transfer->handle()) != CURLM_OK)
    return Failed(url, "cannot start the transfer");
  auto req = std::make_shared<HttpRequest>(url);
  active_.push_back({req, std::move(transfer)});
  return req;
}

void HttpClient::Finish(size_t index, HttpResponse response) {
  // Holding the entry locally keeps the transfer alive until its handle is detached below.
  Active a = std::move(active_[index]);
  active_.erase(active_.begin() + static_cast<long>(index));
  curl_multi_remove_handle(multi_, a.transfer->handle());
  // An aborted request is already done: it logs nothing here, and Complete ignores the response.
  if (!response.error.empty() && !a.request->isDone()) LogFailure(a.request->url(), response.error);
  a.request->Complete(std::move(response));
}

void HttpClient::Poll() {
  if (active_.empty()) return;
  // Aborted requests are already done: drop their transfers.
  for (size_t i = active_.size(); i-- > 0;)
    if (active_[i].request->isDone()) Finish(i, {});
  int running = 0;
  curl_multi_perform(multi_, &running);
  for (auto& a : active_) {
    size_t received = 0;
    int64_t total = -1;
    a.transfer->Progress(received, total);
    a.request->SetProgress(received, total);
  }
  int left = 0;
  while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
    if (msg->msg != CURLMSG_DONE) continue;
    for (size_t i = 0; i < active_.size(); ++i) {
      if (active_[i].transfer->handle() != msg->easy_handle) continue;
      // The result is read from msg before Finish detaches the handle, because libcurl's message
      // does not survive that removal. The break is needed since active_ has just shrunk.
      Finish(i, active_[i].transfer->Finish(msg->data.result));
      break;
    }
  }
}

HttpResponse HttpClient::GetBlocking(const std::string& url, const HttpOptions& options) {
  HttpResponse r;
  if (MainThread::Id() == std::this_thread::get_id()) {
    r.error = "blocking requests are not allowed on the main thread";
  } else if (Offline()) {
    r.error = "network not reachable";
  } else {
    CurlTransfer transfer;
    if (transfer.Prepare(url, Settings(), options, r.error)) r = transfer.Finish(curl_easy_perform(transfer.handle()));
  }
  if (!r.error.empty()) LogFailure(url, r.error);
  return r;
}

}  // namespace engine
