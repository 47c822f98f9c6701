/*
 * Checks a link and hands it to the configured opener command as a separate process. OpenURL runs
 * IsAllowed first, so a refused link is neither opened nor written to the log, then either logs
 * the link when headless or starts the command. A true result means the link was accepted or the
 * opener started, not that a page was shown.
 */
#include "engine/services/DesktopUrlOpener.h"

#include <curl/curl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <cstring>
#include <thread>

#include "engine/runtime/Application.h"
#include "engine/runtime/Log.h"
#include "engine/services/AppIdentity.h"

extern char** environ;

namespace engine {

bool UrlOpener::IsAllowed(const std::string& url, std::string& why) {
  if (url.empty() || url.size() > 2048) {
    why = "empty or longer than 2048 characters";
    return false;
  }
  for (unsigned char c : url)
    if (c <= 0x20 || c >= 0x7f) {
      why = "it holds spaces, control or non-ASCII characters";
      return false;
    }
  static const std::string kStore = "market://details?id=";
  // Store links are settled here, before the http(s) test that would turn their scheme down.
  // Everything after the prefix must be a package name, so an extra "&x=1" is refused.
  if (url.rfind(kStore, 0) == 0) {
    if (AppIdentity::IsValidPackageName(url.substr(kStore.size()))) return true;
    why = "the store link does not name one package";
    return false;
  }
  CURLU* u = curl_url();
  char* scheme = nullptr;
  char* host = nullptr;
  // The order matters: host and scheme are read only once the calls that fill them have succeeded.
  // Both start as null, which curl_free accepts, so the cleanup serves every outcome.
  bool ok = curl_url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
            curl_url_get(u, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
            curl_url_get(u, CURLUPART_HOST, &host, 0) == CURLUE_OK && host && host[0] &&
            (std::strcmp(scheme, "http") == 0 || std::strcmp(scheme, "https") == 0);
  curl_free(scheme);
  curl_free(host);
  curl_url_cleanup(u);
  if (!ok) why = "only http(s) links with a host and store links are opened";
  return ok;
}

bool DesktopUrlOpener::headless() const {
  // An explicit setting wins over the platform and display checks.
  if (headless_) return *headless_;
  const char* x = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  return Application::platform() != "desktop" || !((x && *x) || (w && *w));
}

bool DesktopUrlOpener::OpenURL(const std::string& url) {
  std::string why;
  if (!IsAllowed(url, why)) {
    Log::Error("OpenURL: refused a link (" + why + "); nothing is opened");
    return false;
  }
  if (headless()) {
    Log::Info("OpenURL (headless, not opened): " + url);
    return true;
  }
  std::vector<std::string> args = command_;
  args.push_back(url);
  // These pointers refer into the strings of args, so args must not change before the spawn. The
  // link is one argument of its own, with no shell to interpret it.
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  // The empty test comes first, since without a command argv[0] would be the link itself.
  if (command_.empty() || posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
    Log::Error("OpenURL: cannot start '" + (command_.empty() ? std::string("(none)") : command_[0]) +
               "'; the link is not opened");
    return false;
  }
  // Reap the opener when it ends so it leaves no zombie behind.
  std::thread([pid] { ::waitpid(pid, nullptr, 0); }).detach();
  return true;
}

}  // namespace engine
