#pragma once
#include <array>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

namespace engine {

// The project's layer names and its contact matrix (which layers touch which), read once from
// content/layers.json:
//   { "layers":   [ { "number": 8, "name": "Player" }, ... ],
//     "contacts": { "only":   { "UI": [], "ZombieSensor": ["Player"] },   // touch just these
//                   "ignore": [ ["Destination", "Destination"] ] } }      // never touch
// Layers in "contacts" are given by name or number. Every layer touches every other one unless
// the file says otherwise. The built-in names (0 "Default", 1 "TransparentFX", 2 "Ignore
// Raycast", 4 "Water", 5 "UI") are there even when the file lacks them.
class LayerTable {
 public:
  static constexpr int kCount = 32;

  // layers.json in the content folder (ContentPaths), loaded on first use; a missing or broken
  // file logs one line and falls back to the built-in names with every layer touching every
  // other. The scene loader reads the names from the same table; while it is the fallback, a
  // layer name it lacks puts the object on Default (so levels still load without the file).
  static const LayerTable& Shared();
  // Reads layers.json again (tests that change the content folder).
  static void ReloadShared();
  static LayerTable Builtin();
  // A fault anywhere in the file (a wrong kind, an unknown or out-of-range layer, a name given
  // twice, an unknown field) is logged naming `source` and the field, and the whole file is
  // refused: the built-in table comes back.
  static LayerTable FromJson(const nlohmann::json& doc, const std::string& source);
  static LayerTable FromFile(const std::string& path);
  static LayerTable FromText(const std::string& text, const std::string& source);

  // This table marked as the stand-in for a file that could not be used.
  LayerTable AsFallback() const;

  const std::string& Name(int layer) const;     // "" for an unnamed or out-of-range layer
  int Number(const std::string& name) const;    // -1 when no layer has that name
  uint32_t ContactMask(int layer) const;        // bit i set: touches layer i
  bool Touches(int a, int b) const { return (ContactMask(a) >> (b & 31)) & 1u; }
  // True for the built-in table standing in for a file that could not be used.
  bool fallback() const { return fallback_; }

 private:
  void SetTouches(int a, int b, bool touch);
  bool Read(const nlohmann::json& doc, std::string& field, std::string& why);
  std::array<std::string, kCount> names_{};
  std::array<uint32_t, kCount> contacts_{};
  bool fallback_ = false;
};

}  // namespace engine
