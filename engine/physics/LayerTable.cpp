/*
 * Reads layer names and the matrix of which layers touch, and shares one such table across the
 * program. Text from a file or the content folder is parsed by FromText, and FromJson lays the
 * document over a copy of the built-in table through Read. A failure reported on the way is logged
 * and yields the plain built-in table marked as fallback, so a half-read table is never handed
 * out. Within Read the names come before the contacts, because contacts may refer to layers by
 * names the same document has just set.
 */
#include "engine/physics/LayerTable.h"

#include <fstream>
#include <sstream>

#include "engine/io/JsonRead.h"
#include "engine/runtime/Log.h"
#include "engine/scene/AssetDatabase.h"

namespace engine {

namespace {
// A name's index is its layer number, so Water is 4; Builtin copies exactly these six.
const char* kBuiltinNames[] = {"Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI"};

// A layer given by number or by name; -1 with `why` when neither works.
int ResolveLayer(const LayerTable& table, const nlohmann::json& j, std::string& why) {
  if (j.is_number()) {
    int n = -1;
    // A number needs only to be in range: a layer without a name can still be used this way.
    if (JsonRead::Get(j, n, 0, LayerTable::kCount - 1, why)) return n;
  } else if (j.is_string()) {
    int n = table.Number(j.get<std::string>());
    if (n >= 0) return n;
  }
  // This replaces the reason left by the number check, so 40 is reported as an unknown layer 40.
  why = "unknown layer " + j.dump();
  return -1;
}
}  // namespace

LayerTable LayerTable::Builtin() {
  LayerTable t;
  for (int i = 0; i < 6; ++i) t.names_[static_cast<size_t>(i)] = kBuiltinNames[i];
  // Every layer touches every other, and itself, until a document says otherwise.
  t.contacts_.fill(0xffffffffu);
  return t;
}

// Changes both rows so the matrix stays symmetric: for 2 and 5, bit 5 of row 2 and bit 2 of row 5.
// Both layers must be in 0 to 31, or the shifts and indices are invalid.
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

namespace {
LayerTable Fallback(const std::string& message) {
  Log::Error(message + "; using the built-in layers");
  return LayerTable::Builtin().AsFallback();
}
}  // namespace

LayerTable LayerTable::AsFallback() const {
  LayerTable t = *this;
  t.fallback_ = true;
  return t;
}

LayerTable LayerTable::FromJson(const nlohmann::json& doc, const std::string& source) {
  std::string field, why;
  LayerTable t = Builtin();
  // A failed Read may already have changed t, which is why t is dropped and the fallback starts
  // from a fresh table.
  if (t.Read(doc, field, why)) return t;
  return Fallback("Layer table " + source + ": " + (field.empty() ? "" : field + ": ") + why);
}

bool LayerTable::Read(const nlohmann::json& doc, std::string& field, std::string& why) {
  auto fail = [&](std::string f, std::string w) {
    field = std::move(f);
    why = std::move(w);
    return false;
  };
  if (!doc.is_object()) return fail("", "expected a JSON object");
  // Unknown keys are refused, so a misspelt "contacts" gives an error instead of silently leaving
  // all contacts on.
  for (const auto& [key, value] : doc.items())
    if (key != "layers" && key != "contacts") return fail(key, "unknown field");
  if (doc.contains("layers")) {
    const auto& layers = doc["layers"];
    if (!layers.is_array()) return fail("layers", "expected a list, got " + JsonRead::KindOf(layers));
    for (size_t i = 0; i < layers.size(); ++i) {
      const auto& e = layers[i];
      const std::string where = "layers[" + std::to_string(i) + "]";
      int n = -1;
      std::string name;
      if (!e.is_object() || !e.contains("number") || !e.contains("name"))
        return fail(where, "expected {\"number\": n, \"name\": \"Name\"}");
      if (!JsonRead::Get(e["number"], n, why)) return fail(where + ".number", why);
      if (!JsonRead::Get(e["name"], name, why)) return fail(where + ".name", why);
      if (n < 0 || n >= kCount) return fail(where + ".number", "layer " + std::to_string(n) + " is out of range 0-31");
      if (name.empty()) return fail(where + ".name", "a layer needs a name");
      // The search covers the built-in names and those set by earlier entries. Calling layer 8
      // "Water" fails while layer 4 still has that name, but works if an earlier entry renamed
      // layer 4. Repeating a layer's own name is allowed.
      int other = Number(name);
      if (other >= 0 && other != n) return fail(where + ".name", "\"" + name + "\" is already layer " + std::to_string(other));
      names_[static_cast<size_t>(n)] = name;
    }
  }
  if (doc.contains("contacts")) {
    const auto& contacts = doc["contacts"];
    if (!contacts.is_object()) return fail("contacts", "expected an object, got " + JsonRead::KindOf(contacts));
    for (const auto& [key, value] : contacts.items())
      if (key != "only" && key != "ignore") return fail("contacts." + key, "unknown field");
    if (contacts.contains("only")) {
      const auto& only = contacts["only"];
      if (!only.is_object()) return fail("contacts.only", "expected an object, got " + JsonRead::KindOf(only));
      for (auto it = only.begin(); it != only.end(); ++it) {
        const std::string where = "contacts.only." + it.key();
        int a = Number(it.key());
        if (a < 0) return fail(where, "unknown layer \"" + it.key() + "\"");
        if (!it.value().is_array()) return fail(where, "expected a list, got " + JsonRead::KindOf(it.value()));
        // Starts layer a from no contacts, itself included, so it touches itself only if its list
        // says so. The clearing also reaches the other layers' rows: when two layers both have an
        // entry, the one handled later decides whether they touch.
        for (int b = 0; b < kCount; ++b) SetTouches(a, b, false);
        for (size_t i = 0; i < it.value().size(); ++i) {
          int b = ResolveLayer(*this, it.value()[i], why);
          if (b < 0) return fail(where + "[" + std::to_string(i) + "]", why);
          SetTouches(a, b, true);
        }
      }
    }
    // Handled after "only", so a pair named in both ends up not touching.
    if (contacts.contains("ignore")) {
      const auto& ignore = contacts["ignore"];
      if (!ignore.is_array()) return fail("contacts.ignore", "expected a list, got " + JsonRead::KindOf(ignore));
      for (size_t i = 0; i < ignore.size(); ++i) {
        const auto& pair = ignore[i];
        const std::string where = "contacts.ignore[" + std::to_string(i) + "]";
        if (!pair.is_array() || pair.size() != 2) return fail(where, "expected a pair of layers");
        int a = ResolveLayer(*this, pair[0], why);
        if (a < 0) return fail(where + "[0]", why);
        int b = ResolveLayer(*this, pair[1], why);
        if (b < 0) return fail(where + "[1]", why);
        SetTouches(a, b, false);
      }
    }
  }
  return true;
}

LayerTable LayerTable::FromFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return Fallback("Layer table " + path + " could not be opened");
  std::ostringstream text;
  text << in.rdbuf();
  return FromText(text.str(), path);
}

LayerTable LayerTable::FromText(const std::string& text, const std::string& source) {
  nlohmann::json doc;
  std::string why;
  if (!JsonRead::Parse(text, doc, why)) return Fallback("Layer table " + source + ": " + why);
  return FromJson(doc, source);
}

namespace {
LayerTable LoadShared() {
  std::string text, error;
  if (!ContentPaths::ReadText("layers.json", text, error))
    return Fallback("Layer table layers.json could not be read (" + error + ")");
  return LayerTable::FromText(text, "layers.json");
}

// Tells ReloadShared whether the table existed before its call; without it a first reload would
// read the file twice.
bool sharedLoaded = false;

LayerTable& SharedTable() {
  static LayerTable table = [] {
    sharedLoaded = true;
    return LoadShared();
  }();
  return table;
}
}  // namespace

const LayerTable& LayerTable::Shared() { return SharedTable(); }

void LayerTable::ReloadShared() {
  if (!sharedLoaded) {
    SharedTable();  // the first load reads the file as it is now
    return;
  }
  // Assigns into the same object, so references obtained from Shared stay valid and see the new
  // contents.
  SharedTable() = LoadShared();
}

const std::string& LayerTable::Name(int layer) const {
  // The result is a reference, so an out-of-range layer needs a string that outlives the call.
  static const std::string none;
  return layer >= 0 && layer < kCount ? names_[static_cast<size_t>(layer)] : none;
}

int LayerTable::Number(const std::string& name) const {
  // Without this check an empty name would match the first unnamed layer.
  if (name.empty()) return -1;
  for (int i = 0; i < kCount; ++i)
    if (names_[static_cast<size_t>(i)] == name) return i;
  return -1;
}

uint32_t LayerTable::ContactMask(int layer) const {
  // A layer out of range touches nothing.
  return layer >= 0 && layer < kCount ? contacts_[static_cast<size_t>(layer)] : 0u;
}

}  // namespace engine
