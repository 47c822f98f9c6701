/*
 * Reads, writes and deletes files by plain name inside a single data folder. Each operation checks
 * the name first, joins it to the current root, leaves the disk work to FileIO and logs failures
 * with what they mean for the caller. The root is shared by the whole process behind a mutex;
 * while none is set, it is worked out from the environment on each call.
 */
#include "engine/io/AppData.h"

#include <cstdlib>
#include <mutex>

#include "engine/runtime/Log.h"

namespace engine {

namespace {

struct RootState {
  std::mutex mutex;
  std::filesystem::path root;
};

// A local static is created on first use, so this also works when called during the start-up of
// other globals.
RootState& State() {
  static RootState s;
  return s;
}

// Names may come from outside input: keep control characters out of the log.
std::string Quote(std::string_view name) {
  std::string out = "'";
  // The cut at 300 characters keeps a huge name from flooding the log; bytes above 0x7f pass
  // unchanged.
  for (char c : name.substr(0, 300)) out += (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) ? '?' : c;
  return out + "'";
}

// Logs as well as building the result, which is why PathFor can call it and drop what it returns.
FileResult Refused(std::string_view name) {
  FileResult r;
  r.error = "refused file name " + Quote(name) + " (only a plain name inside the data folder is allowed)";
  Log::Error("AppData: " + r.error + "; nothing read or written");
  return r;
}

}  // namespace

void AppData::SetRoot(const std::filesystem::path& dir) {
  std::filesystem::path resolved;
  if (!dir.empty()) {
    std::error_code ec;
    // Made absolute once, so a later change of the working directory doesn't move the data. If
    // that fails, the path is used as given. An empty dir skips this and brings back the default
    // root.
    resolved = std::filesystem::absolute(dir, ec);
    if (ec) resolved = dir;
    resolved = resolved.lexically_normal();
  }
  std::lock_guard<std::mutex> lock(State().mutex);
  State().root = resolved;
}

std::filesystem::path AppData::Root() {
  {
    // The copy is made under the lock, and the block ends before DefaultRoot so the lock isn't
    // held while the environment is read.
    std::lock_guard<std::mutex> lock(State().mutex);
    if (!State().root.empty()) return State().root;
  }
  return DefaultRoot();
}

std::filesystem::path AppData::DefaultRoot() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // Only an absolute path counts; a relative or empty value falls through to HOME, and without a
  // usable HOME to a folder under the working directory.
  if (xdg && xdg[0] == '/') return std::filesystem::path(xdg) / "shooter";
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/') return std::filesystem::path(home) / ".local" / "share" / "shooter";
  std::error_code ec;
  return (std::filesystem::current_path(ec) / "shooter-data").lexically_normal();
}

bool AppData::EnsureRoot() {
  FileResult r = FileIO::CreateFolders(Root());
  if (!r) Log::Error("AppData: " + r.error + "; files of this run cannot be saved");
  return r.ok;
}

// An allow list: '/' and '\\' are not on it, so a name can't reach another folder. "save 1.json"
// passes, "a/b" stops at the slash, and "a..b" is refused although it has no separator.
bool AppData::IsSafeName(std::string_view name) {
  if (name.empty() || name.size() > 255) return false;
  if (name.front() == '.' || name.front() == ' ') return false;
  if (name.find("..") != std::string_view::npos) return false;
  for (char c : name) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
              c == '.' || c == ' ';
    if (!ok) return false;
  }
  return true;
}

std::optional<std::filesystem::path> AppData::PathFor(std::string_view name) {
  if (!IsSafeName(name)) {
    Refused(name);
    return std::nullopt;
  }
  return Root() / std::string(name);
}

bool AppData::Exists(std::string_view name) {
  // A bad name simply doesn't exist here; unlike in the other calls, nothing is logged.
  if (!IsSafeName(name)) return false;
  return FileIO::Exists(Root() / std::string(name));
}

FileResult AppData::Delete(std::string_view name) {
  if (!IsSafeName(name)) return Refused(name);
  const auto path = Root() / std::string(name);
  FileResult r = FileIO::Delete(path);
  if (!r) Log::Error("AppData: " + r.error + "; the file stays");
  return r;
}

FileResult AppData::ReadText(std::string_view name, std::string& out, size_t maxBytes) {
  // Cleared before any check, so a refused name doesn't leave the caller with old content.
  out.clear();
  if (!IsSafeName(name)) return Refused(name);
  const auto path = Root() / std::string(name);
  FileResult r = FileIO::ReadText(path, out, maxBytes);
  // A missing file isn't logged, since it is normal before the first save; callers can tell it
  // apart by notFound.
  if (!r && !r.notFound) Log::Error("AppData: " + r.error + "; " + Quote(name) + " is treated as missing");
  return r;
}

FileResult AppData::ReadBytes(std::string_view name, std::vector<uint8_t>& out, size_t maxBytes) {
  out.clear();
  if (!IsSafeName(name)) return Refused(name);
  const auto path = Root() / std::string(name);
  FileResult r = FileIO::ReadBytes(path, out, maxBytes);
  if (!r && !r.notFound) Log::Error("AppData: " + r.error + "; " + Quote(name) + " is treated as missing");
  return r;
}

FileResult AppData::WriteText(std::string_view name, std::string_view text) {
  // Only views the characters as bytes, without a copy; the name check and logging happen in
  // WriteBytes.
  return WriteBytes(name, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

FileResult AppData::WriteBytes(std::string_view name, std::span<const uint8_t> bytes) {
  if (!IsSafeName(name)) return Refused(name);
  const auto path = Root() / std::string(name);
  // Done on every write, so saving works even if EnsureRoot wasn't called or the folder was
  // removed meanwhile. If it fails, the write is skipped and this error is the one reported.
  FileResult r = FileIO::CreateFolders(Root());
  if (r) r = FileIO::WriteAtomic(path, bytes);
  if (!r) Log::Error("AppData: " + r.error + "; " + Quote(name) + " keeps its previous content");
  return r;
}

}  // namespace engine
