#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/FileIO.h"

namespace engine {

// The app's private data folder and the files in it. Files are addressed by plain names only, so
// nothing built from outside input (a downloaded descriptor, a save-slot key) can reach a path
// outside the folder. Every failure writes one log line; reads of a file that is not there do not
// (callers test Exists or handle notFound as the first-run case).
class AppData {
 public:
  // The folder given on the command line (--data-dir). Relative paths are taken from the current
  // folder. An empty path goes back to the per-user default.
  static void SetRoot(const std::filesystem::path& dir);
  static std::filesystem::path Root();
  // $XDG_DATA_HOME/shooter, else ~/.local/share/shooter, else ./shooter-data.
  static std::filesystem::path DefaultRoot();
  static bool EnsureRoot();

  // A safe name is 1..255 characters of letters, digits, '_', '-', '.', ' ', not starting with '.'
  // or ' ' and without "..": no separators, no hidden or temporary files, no way up.
  static bool IsSafeName(std::string_view name);
  // The full path of a safe name; logs and returns nothing for an unsafe one.
  static std::optional<std::filesystem::path> PathFor(std::string_view name);

  static bool Exists(std::string_view name);
  static FileResult Delete(std::string_view name);
  static FileResult ReadText(std::string_view name, std::string& out, size_t maxBytes = FileIO::kDefaultReadCap);
  static FileResult ReadBytes(std::string_view name, std::vector<uint8_t>& out,
                              size_t maxBytes = FileIO::kDefaultReadCap);
  static FileResult WriteText(std::string_view name, std::string_view text);
  static FileResult WriteBytes(std::string_view name, std::span<const uint8_t> bytes);
};

}  // namespace engine
