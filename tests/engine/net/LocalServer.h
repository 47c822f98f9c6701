#pragma once
// Starts the test's own servers and tools (python3, openssl) without a shell. Header-only so the
// services tests can use it too.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace testutil {

// The program's full path from PATH, or empty.
inline std::string FindProgram(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "/usr/bin:/bin");
  std::string dir;
  while (std::getline(dirs, dir, ':')) {
    std::filesystem::path p = std::filesystem::path(dir) / name;
    if (::access(p.c_str(), X_OK) == 0) return p.string();
  }
  return {};
}

inline std::vector<char*> Argv(std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  return argv;
}

// Runs a program to its end; its standard output goes to `output`. True when it exits with 0.
inline bool RunProgram(std::vector<std::string> args, std::string* output = nullptr) {
  int out[2];
  if (::pipe2(out, O_CLOEXEC) != 0) return false;
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_adddup2(&fa, out[1], 1);
  posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addclose(&fa, out[0]);
  pid_t pid = -1;
  auto argv = Argv(args);
  int rc = posix_spawnp(&pid, argv[0], &fa, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&fa);
  ::close(out[1]);
  std::string text;
  char buf[4096];
  for (ssize_t n; rc == 0 && (n = ::read(out[0], buf, sizeof buf)) > 0;) text.append(buf, static_cast<size_t>(n));
  ::close(out[0]);
  if (rc != 0) return false;
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (output) *output = text;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// http_test_server.py running in a child process on 127.0.0.1.
class LocalServer {
 public:
  LocalServer() = default;
  LocalServer(const LocalServer&) = delete;
  LocalServer& operator=(const LocalServer&) = delete;
  ~LocalServer() { Stop(); }

  // Beside this header, whichever test folder (tests/<group>/<folder> or tests/app) includes it.
  static std::string Script() {
    const std::string dir = SHOOTER_TEST_DIR;
    const size_t tests = dir.rfind("/tests/");
    return (tests == std::string::npos ? dir + "/.." : dir.substr(0, tests + 6)) + "/engine/net/http_test_server.py";
  }

  // Extra arguments: --cert/--key for HTTPS, --files DIR to serve DIR's files under /files/.
  bool Start(std::vector<std::string> extra, std::string& error) {
    std::vector<std::string> args = {"python3", Script()};
    args.insert(args.end(), extra.begin(), extra.end());
    int in[2], out[2];
    if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0) {
      error = "pipe failed";
      return false;
    }
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, in[0], 0);
    posix_spawn_file_actions_adddup2(&fa, out[1], 1);
    posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&fa, in[1]);
    posix_spawn_file_actions_addclose(&fa, out[0]);
    auto argv = Argv(args);
    int rc = posix_spawnp(&pid_, argv[0], &fa, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    ::close(in[0]);
    ::close(out[1]);
    stdin_ = in[1];
    if (rc != 0) {
      pid_ = -1;
      ::close(out[0]);
      error = "cannot start python3";
      return false;
    }
    // Wait (at most 10 s) for the "PORT n" line.
    std::string line;
    pollfd p{out[0], POLLIN, 0};
    while (line.find('\n') == std::string::npos && ::poll(&p, 1, 10000) > 0) {
      char buf[64];
      ssize_t n = ::read(out[0], buf, sizeof buf);
      if (n <= 0) break;
      line.append(buf, static_cast<size_t>(n));
    }
    ::close(out[0]);
    if (line.rfind("PORT ", 0) != 0) {
      error = "the test server did not start (" + line + ")";
      Stop();
      return false;
    }
    port_ = std::atoi(line.c_str() + 5);
    return port_ > 0;
  }

  void Stop() {
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      ::waitpid(pid_, nullptr, 0);
      pid_ = -1;
    }
    if (stdin_ >= 0) ::close(stdin_);
    stdin_ = -1;
  }

  int port() const { return port_; }
  std::string Url(const std::string& path, bool https = false) const {
    return std::string(https ? "https" : "http") + "://127.0.0.1:" + std::to_string(port_) + path;
  }

 private:
  pid_t pid_ = -1;
  int stdin_ = -1;
  int port_ = 0;
};

// A self-signed certificate for the given subjectAltName (e.g. "IP:127.0.0.1"), made now.
inline bool MakeCertificate(const std::filesystem::path& dir, const std::string& name, const std::string& altName) {
  return RunProgram({"openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
                     "-keyout", (dir / (name + ".key")).string(), "-out", (dir / (name + ".pem")).string(), "-days",
                     "2", "-subj", "/CN=" + name, "-addext", "subjectAltName=" + altName});
}

// libcurl's "sha256//<base64>" pin of a certificate's public key, made with openssl next to the
// certificate; empty when openssl fails.
inline std::string PublicKeyPin(const std::filesystem::path& dir, const std::string& name) {
  const std::string base = (dir / name).string();
  std::string pub;
  if (!RunProgram({"openssl", "x509", "-in", base + ".pem", "-pubkey", "-noout"}, &pub)) return {};
  {
    FILE* f = std::fopen((base + ".pin.pub").c_str(), "w");
    if (!f) return {};
    std::fwrite(pub.data(), 1, pub.size(), f);
    std::fclose(f);
  }
  std::string b64;
  if (!RunProgram({"openssl", "pkey", "-pubin", "-in", base + ".pin.pub", "-outform", "DER", "-out", base + ".pin.der"}) ||
      !RunProgram({"openssl", "dgst", "-sha256", "-binary", "-out", base + ".pin.sha", base + ".pin.der"}) ||
      !RunProgram({"openssl", "base64", "-A", "-in", base + ".pin.sha"}, &b64))
    return {};
  while (!b64.empty() && (b64.back() == '\n' || b64.back() == '\r')) b64.pop_back();
  return "sha256//" + b64;
}

}  // namespace testutil
