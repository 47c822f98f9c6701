#pragma once
#include <cstddef>
#include <string>

namespace engine {

// Process-wide HTTP settings (the runner sets them from the command line). There is no setting
// that turns certificate checks off: a test server is trusted by naming its certificate here.
struct HttpSettings {
  std::string caBundlePath;  // PEM file of trusted certificates; empty: the system's store
  float connectTimeoutSeconds = 10.0f;
  float timeoutSeconds = 30.0f;
  size_t maxBodyBytes = 8u * 1024u * 1024u;
  int maxRedirects = 5;
  std::string userAgent = "shooter/1.0";
};

}  // namespace engine
