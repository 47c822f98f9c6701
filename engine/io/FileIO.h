#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// What a file operation did. `error` is one readable sentence naming the file and the cause.
struct FileResult {
  bool ok = false;
  bool notFound = false;  // the file (or a folder on its way) does not exist
  std::string error;
  explicit operator bool() const { return ok; }
};

// Whole-file reads and crash-safe whole-file writes on plain paths. Nothing here logs: callers
// know what happens next and write the one log line themselves.
class FileIO {
 public:
  // Reads are capped so a damaged or hostile file cannot exhaust memory.
  static constexpr size_t kDefaultReadCap = 16u * 1024u * 1024u;

  static FileResult ReadBytes(const std::filesystem::path& path, std::vector<uint8_t>& out,
                              size_t maxBytes = kDefaultReadCap);
  static FileResult ReadText(const std::filesystem::path& path, std::string& out, size_t maxBytes = kDefaultReadCap);

  // Writes a temporary file next to the target, syncs it, renames it over the target and syncs
  // the folder: after a crash or power loss the target holds either the old or the new bytes.
  static FileResult WriteAtomic(const std::filesystem::path& path, std::span<const uint8_t> bytes);
  static FileResult WriteAtomic(const std::filesystem::path& path, std::string_view text);

  static bool Exists(const std::filesystem::path& path);
  // Deleting a file that is not there succeeds.
  static FileResult Delete(const std::filesystem::path& path);
  static FileResult CreateFolders(const std::filesystem::path& dir);
};

}  // namespace engine
