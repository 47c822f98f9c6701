#include "engine/physics/LayerTable.h"

#include <fstream>

#include "engine/runtime/Log.h"
#include "engine/scene/AssetDatabase.h"

namespace engine {

namespace {
const char* kBuiltinNames[] = {"Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI"};

// A layer given by number or by name; -1 (with a log line) when neither works.
int ResolveLayer(const LayerTable& table, const nlohmann::json& j, const std::string& source) {
  if (j.is_number_integer()) {
    int n = j.get<int>();
    if (n >= 0 && n < LayerTable::kCount) return n;
  } else if (j.is_string()) {
    int n = table.Number(j.get<std::string>());
    if (n >= 0) return n;
  }
  Log::Error("Layer table " + source + ": unknown layer " + j.dump() + " in \"contacts\"; entry skipped");
  return -1;
}
}  // namespace

LayerTable LayerTable::Builtin() {
  LayerTable t;
  for (int i = 0; i < 6; ++i) t.names_[static_cast<size_t>(i)] = kBuiltinNames[i];
  t.contacts_.fill(0xffffffffu);
  return t;
}

void LayerTable::SetTouches(int a, int b, bool touch) {
  uint32_t ba = 1u << a, bb = 1u << b;
  if (touch) {
    contacts_[static_cast<size_t>(a)] |= bb;
    contacts_[static_cast<size_t>(b)] |= ba;
  } else {
    contacts_[static_cast<size_t>(a)] &= ~bb;
    contacts_[static_cast<size_t>(b)] &= ~ba;
  }
}

LayerTable LayerTable::FromJson(const nlohmann::json& doc, const std::string& source) {
  LayerTable t = Builtin();
  if (!doc.is_object()) {
    Log::Error("Layer table " + source + ": expected a JSON object; using the built-in layers");
    return t;
  }
  if (doc.contains("layers")) {
    const auto& layers = doc["layers"];
    if (!layers.is_array()) Log::Error("Layer table " + source + ": \"layers\" is not a list; names skipped");
    for (const auto& e : layers.is_array() ? layers : nlohmann::json::array()) {
      if (!e.is_object() || !e.contains("number") || !e["number"].is_number_integer() || !e.contains("name") ||
          !e["name"].is_string()) {
        Log::Error("Layer table " + source + ": layer entry " + e.dump() + " needs \"number\" and \"name\"; skipped");
        continue;
      }
      int n = e["number"].get<int>();
      std::string name = e["name"].get<std::string>();
      if (n < 0 || n >= kCount || name.empty()) {
        Log::Error("Layer table " + source + ": layer " + std::to_string(n) + " \"" + name + "\" is out of range; skipped");
        continue;
      }
      int other = t.Number(name);
      if (other >= 0 && other != n) {
        Log::Error("Layer table " + source + ": name \"" + name + "\" is already layer " + std::to_string(other) +
                   "; layer " + std::to_string(n) + " skipped");
        continue;
      }
      t.names_[static_cast<size_t>(n)] = name;
    }
  }
  if (doc.contains("contacts")) {
    const auto& contacts = doc["contacts"];
    if (contacts.contains("only") && contacts["only"].is_object()) {
      for (auto it = contacts["only"].begin(); it != contacts["only"].end(); ++it) {
        int a = t.Number(it.key());
        if (a < 0) {
          Log::Error("Layer table " + source + ": unknown layer \"" + it.key() + "\" in \"only\"; entry skipped");
          continue;
        }
        if (!it.value().is_array()) {
          Log::Error("Layer table " + source + ": \"only\" of \"" + it.key() + "\" is not a list; entry skipped");
          continue;
        }
        for (int b = 0; b < kCount; ++b) t.SetTouches(a, b, false);
        for (const auto& other : it.value())
          if (int b = ResolveLayer(t, other, source); b >= 0) t.SetTouches(a, b, true);
      }
    }
    if (contacts.contains("ignore") && contacts["ignore"].is_array()) {
      for (const auto& pair : contacts["ignore"]) {
        if (!pair.is_array() || pair.size() != 2) {
          Log::Error("Layer table " + source + ": ignore entry " + pair.dump() + " is not a pair; skipped");
          continue;
        }
        int a = ResolveLayer(t, pair[0], source), b = ResolveLayer(t, pair[1], source);
        if (a >= 0 && b >= 0) t.SetTouches(a, b, false);
      }
    }
  }
  return t;
}

LayerTable LayerTable::FromFile(const std::string& path) {
  std::ifstream in(path);
  if (!in) {
    Log::Error("Layer table " + path + " could not be opened; using the built-in layers");
    return Builtin();
  }
  nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
  if (doc.is_discarded()) {
    Log::Error("Layer table " + path + " is not valid JSON; using the built-in layers");
    return Builtin();
  }
  return FromJson(doc, path);
}

const LayerTable& LayerTable::Shared() {
  static const LayerTable table = [] {
    std::string text, error;
    if (!ContentPaths::ReadText("layers.json", text, error)) {
      Log::Error("Layer table layers.json could not be read (" + error + "); using the built-in layers");
      return Builtin();
    }
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
      Log::Error("Layer table layers.json is not valid JSON; using the built-in layers");
      return Builtin();
    }
    return FromJson(doc, "layers.json");
  }();
  return table;
}

const std::string& LayerTable::Name(int layer) const {
  static const std::string none;
  return layer >= 0 && layer < kCount ? names_[static_cast<size_t>(layer)] : none;
}

int LayerTable::Number(const std::string& name) const {
  if (name.empty()) return -1;
  for (int i = 0; i < kCount; ++i)
    if (names_[static_cast<size_t>(i)] == name) return i;
  return -1;
}

uint32_t LayerTable::ContactMask(int layer) const {
  return layer >= 0 && layer < kCount ? contacts_[static_cast<size_t>(layer)] : 0u;
}

}  // namespace engine
