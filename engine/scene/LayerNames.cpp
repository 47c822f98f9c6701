/*
 * Keeps a table of 32 layer names and looks them up in both directions. The first lookup fills the
 * shared table, and Reload fills it again. Load writes the built-in names first and then lays the
 * entries of layers.json over them, so a layer the file does not mention keeps its built-in name.
 */
#include "engine/scene/LayerNames.h"

#include <array>
#include <mutex>
#include <nlohmann/json.hpp>

#include "engine/runtime/Log.h"
#include "engine/scene/AssetDatabase.h"

namespace engine {

namespace {
struct Table {
  std::array<std::string, 32> names;
  bool loaded = false;
};
Table& table() {
  static Table t;
  return t;
}

void Load(Table& t) {
  t.names = {};
  t.names[0] = "Default";
  t.names[1] = "TransparentFX";
  t.names[2] = "Ignore Raycast";
  t.names[4] = "Water";
  t.names[5] = "UI";
  // Set before the file is read, so a missing or faulty file is not tried again on each lookup.
  t.loaded = true;
  std::string text, error;
  if (!ContentPaths::ReadText("layers.json", text, error)) return;  // built-ins only
  // With exceptions turned off, bad JSON comes back as a discarded value, which the next test
  // catches.
  auto doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object() || !doc.contains("layers")) {
    Log::Error("layers.json: expected an object with \"layers\"; using the built-in layer names");
    return;
  }
  const auto& layers = doc["layers"];
  auto set = [&](int n, const nlohmann::json& name) {
    // An entry with a number outside 0 to 31 or a name that is not a string is skipped without a
    // message.
    if (n >= 0 && n < 32 && name.is_string()) t.names[static_cast<size_t>(n)] = name.get<std::string>();
  };
  if (layers.is_array()) {
    for (const auto& l : layers)
      if (l.is_object() && l.contains("number") && l["number"].is_number_integer() && l.contains("name"))
        set(l["number"].get<int>(), l["name"]);
  } else if (layers.is_object()) {
    for (auto it = layers.begin(); it != layers.end(); ++it) {
      // stoi throws on a key that does not start with a number or does not fit an int; such a key
      // is skipped and the rest still load.
      try {
        set(std::stoi(it.key()), it.value());
      } catch (...) {
      }
    }
  }
}
}  // namespace

int LayerNames::NameToLayer(const std::string& name) {
  Table& t = table();
  if (!t.loaded) Load(t);
  // The lowest number wins when two layers share a name. Unnamed slots hold empty strings, so
  // without the empty test an empty name would match one of them, such as slot 3 of the built-in
  // table.
  for (size_t i = 0; i < t.names.size(); ++i)
    if (!name.empty() && t.names[i] == name) return static_cast<int>(i);
  return -1;
}

std::string LayerNames::LayerToName(int layer) {
  Table& t = table();
  if (!t.loaded) Load(t);
  return layer >= 0 && layer < 32 ? t.names[static_cast<size_t>(layer)] : std::string();
}

void LayerNames::Reload() { Load(table()); }

}  // namespace engine
