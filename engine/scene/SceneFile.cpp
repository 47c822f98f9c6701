/*
 * Builds a scene or prefab file into a Scene in three passes over one list of entries. Begin
 * parses the text and indexes the objects by id; Step then creates all objects, sets parents and
 * poses, and finally reads component fields and overrides. The passes are separate because a
 * parent or reference may point to an object further down the file. A fault in any pass returns
 * false with a message and leaves the partly built scene to the caller. BuildAll and LoadSceneFile
 * run the same steps in one go.
 */
#include "engine/scene/SceneFile.h"

#include <algorithm>
#include <unordered_map>

#include "engine/io/JsonRead.h"
#include "engine/object/ObjectOps.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/runtime/Log.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/LayerTable.h"

namespace engine {

namespace {
// Create refuses any key outside this list, so a misspelt key is reported instead of ignored. A
// new object key has to be added here as well as handled in a pass.
const char* const kObjectKeys[] = {"id",    "name",     "tag",   "layer",      "active",   "parent",
                                   "position", "rotation", "scale", "components", "prefab", "overrides"};

bool KnownObjectKey(const std::string& k) {
  return std::find(std::begin(kObjectKeys), std::end(kObjectKeys), k) != std::end(kObjectKeys);
}
}  // namespace

// Holds the parsed document, the entries and the position in the passes. It is also the
// LoadContext given to field readers, so references inside fields are resolved through it. The
// entries keep pointers into doc, so doc must stay unchanged from Begin until the build is over.
struct SceneBuilder::Impl : LoadContext {
  // A component that Create has already added, with the JSON that the last pass will read into it.
  struct PendingComponent {
    Component* component;
    const nlohmann::json* fields;
  };
  struct PendingOverride {
    std::string target;  // "Type" or "Child/Path:Type"
    const nlohmann::json* fields;
  };
  struct Entry {
    const nlohmann::json* json = nullptr;
    int id = 0;
    // Null until Create has handled this entry; the later passes rely on it being set.
    GameObject* go = nullptr;
    std::vector<PendingComponent> components;
    std::vector<PendingOverride> overrides;
  };

  std::string file;
  Scene& scene;
  nlohmann::json doc;
  std::vector<Entry> entries;
  // Maps a file id to its index in entries, which is also its position in the "objects" list.
  std::unordered_map<int, size_t> byId;
  int phase = 0;  // 0 create, 1 hierarchy and pose, 2 fields, 3 done
  // The next entry to handle in the current phase; it goes back to 0 when the phase changes.
  size_t cursor = 0;
  // While reading fields, for error texts.
  const Entry* current = nullptr;

  Impl(std::string f, Scene& s) : file(std::move(f)), scene(s) {}

  // Starts an error text, such as: x.json: object "Door" (id 1): field "layer". The name in the
  // JSON comes first because the object may not exist yet or may still carry another name.
  std::string Where(const Entry& e, const std::string& field = {}) const {
    std::string name = e.json && e.json->contains("name") && (*e.json)["name"].is_string()
                           ? (*e.json)["name"].get<std::string>()
                           : (e.go ? e.go->name : std::string("?"));
    std::string w = file + ": object \"" + name + "\" (id " + std::to_string(e.id) + ")";
    if (!field.empty()) w += ": field \"" + field + "\"";
    return w;
  }

  // Looks up the id and then, if there is a "path", walks down to the named child. Field readers
  // use it in the last pass, when each entry has its object and parents are set, so a path can
  // also reach a child that the file itself attached.
  GameObject* ResolveObject(const nlohmann::json& ref, std::string& error) override {
    int id = 0;
    std::string why;
    if (!ref.is_object() || !ref.contains("ref") || !JsonRead::Get(ref["ref"], id, why)) {
      error = "expected a reference {\"ref\": id}" + (why.empty() ? "" : " (ref: " + why + ")");
      return nullptr;
    }
    // Without this check a misspelt "path" would be ignored and the reference would quietly point
    // to the parent object.
    for (auto it = ref.begin(); it != ref.end(); ++it)
      if (it.key() != "ref" && it.key() != "path") {
        error = "unknown key \"" + it.key() + "\" in a reference";
        return nullptr;
      }
    auto found = byId.find(id);
    if (found == byId.end()) {
      error = "reference to missing id " + std::to_string(id);
      return nullptr;
    }
    GameObject* go = entries[found->second].go;
    if (ref.contains("path")) {
      if (!ref["path"].is_string()) {
        error = "reference path must be a string";
        return nullptr;
      }
      Transform* t = go->transform()->Find(ref["path"].get<std::string>());
      if (!t) {
        error = "object " + std::to_string(id) + " has no child \"" + ref["path"].get<std::string>() + "\"";
        return nullptr;
      }
      go = t->gameObject();
    }
    return go;
  }

  // Returns the shared template root itself, unlike the "prefab" key in Create, which clones it.
  GameObject* ResolvePrefab(const std::string& path, std::string& error) override {
    return AssetDatabase::Get().LoadPrefab(path, error);
  }

  bool Fail(std::string& out, const std::string& text) {
    out = text;
    return false;
  }

  // Makes the object or clones its prefab, sets the simple properties and adds the components.
  // Component fields are left for the last pass, since they may refer to objects that do not exist
  // yet.
  bool Create(Entry& e, std::string& err) {
    const nlohmann::json& j = *e.json;
    for (auto it = j.begin(); it != j.end(); ++it)
      if (!KnownObjectKey(it.key())) return Fail(err, Where(e, it.key()) + ": unknown object key");
    if (j.contains("prefab")) {
      if (!j["prefab"].is_string()) return Fail(err, Where(e, "prefab") + ": expected a prefab path");
      std::string perr;
      // A prefab that is not cached yet is read and built completely inside this call, so one unit
      // of the step budget can cover a whole prefab file.
      GameObject* tmpl = AssetDatabase::Get().LoadPrefab(j["prefab"].get<std::string>(), perr);
      if (!tmpl) return Fail(err, Where(e, "prefab") + ": " + perr);
      e.go = ObjectOps::CloneTree(tmpl, scene);
      // The instance starts with the template's own active flag; an "active" key further down
      // replaces it.
      e.go->SetActive(tmpl->activeSelf());
      if (j.contains("components")) return Fail(err, Where(e, "components") + ": a prefab instance changes its components through \"overrides\"");
      if (j.contains("overrides")) {
        if (!j["overrides"].is_object()) return Fail(err, Where(e, "overrides") + ": expected an object");
        for (auto it = j["overrides"].begin(); it != j["overrides"].end(); ++it) {
          if (!it.value().is_object()) return Fail(err, Where(e, "overrides") + ": \"" + it.key() + "\" needs an object of fields");
          // Only a pointer to the JSON is kept. The override is applied in the last pass, when its
          // references can be resolved.
          e.overrides.push_back({it.key(), &it.value()});
        }
      }
    } else {
      if (j.contains("overrides")) return Fail(err, Where(e, "overrides") + ": only prefab instances have overrides");
      e.go = scene.CreateObject("GameObject");
    }
    GameObject* go = e.go;
    if (j.contains("name")) {
      if (!j["name"].is_string()) return Fail(err, Where(e, "name") + ": expected a string");
      go->name = j["name"].get<std::string>();
    }
    if (j.contains("tag")) {
      if (!j["tag"].is_string()) return Fail(err, Where(e, "tag") + ": expected a string");
      go->tag = j["tag"].get<std::string>();
    }
    if (j.contains("layer")) {
      const auto& l = j["layer"];
      int layer = -1;
      std::string why;
      if (l.is_string()) {
        layer = LayerMask::NameToLayer(l.get<std::string>());
        // Without layers.json the built-in table stands in (it logged so): its unknown names are Default.
        if (layer < 0 && LayerTable::Shared().fallback()) layer = 0;
        if (layer < 0) return Fail(err, Where(e, "layer") + ": expected a layer number 0-31 or a layer name (no layer is named \"" + l.get<std::string>() + "\")");
      } else if (!JsonRead::Get(l, layer, 0, LayerTable::kCount - 1, why)) {
        return Fail(err, Where(e, "layer") + ": expected a layer number 0-31 or a layer name (" + why + ")");
      }
      go->layer = layer;
    }
    if (j.contains("active")) {
      if (!j["active"].is_boolean()) return Fail(err, Where(e, "active") + ": expected a bool");
      go->SetActive(j["active"].get<bool>());
    }
    if (j.contains("components")) {
      const auto& comps = j["components"];
      if (!comps.is_array()) return Fail(err, Where(e, "components") + ": expected a list");
      for (const auto& c : comps) {
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
          return Fail(err, Where(e, "components") + ": each component needs a \"type\"");
        std::string typeName = c["type"].get<std::string>();
        const TypeInfo* type = TypeRegistry::Find(typeName);
        if (!type) return Fail(err, Where(e, "components") + ": unknown component type \"" + typeName + "\"");
        if (!type->create) return Fail(err, Where(e, "components") + ": type \"" + typeName + "\" is abstract");
        Component* made = go->AddComponent(*type);
        if (!made) return Fail(err, Where(e, "components") + ": cannot add \"" + typeName + "\"");
        // Keeps the whole component object, "type" included, which is why ReadFields passes over
        // that key.
        e.components.push_back({made, &c});
      }
    }
    return true;
  }

  // Reads three numbers and writes out only on success. The key must be present, because the const
  // operator[] of the JSON library does not allow a missing one; Place checks with contains first.
  bool ReadVec(Entry& e, const char* key, Vector3& out, std::string& err) {
    const auto& v = (*e.json)[key];
    float f[3];
    std::string why;
    if (!JsonRead::Floats(v, f, 3, why)) return Fail(err, Where(e, key) + ": expected a list of 3 numbers (" + why + ")");
    out = Vector3(f[0], f[1], f[2]);
    return true;
  }

  // Attaches the object to its parent before writing the local pose. Each pose key is optional,
  // and one that is left out leaves that part of the transform as it was.
  bool Place(Entry& e, std::string& err) {
    const nlohmann::json& j = *e.json;
    Transform* t = e.go->transform();
    if (j.contains("parent")) {
      int id = 0;
      std::string why;
      if (!JsonRead::Get(j["parent"], id, why)) return Fail(err, Where(e, "parent") + ": expected an object id (" + why + ")");
      auto p = byId.find(id);
      if (p == byId.end()) return Fail(err, Where(e, "parent") + ": reference to missing id " + std::to_string(id));
      Transform* parent = entries[p->second].go->transform();
      // Say object 1 names 2 as its parent and 2 names 1. Object 1 is placed under 2 first; when 2
      // is handled, its wanted parent is already below it and the build stops here instead of
      // closing a loop.
      if (parent->IsChildOf(t)) return Fail(err, Where(e, "parent") + ": parent chain loops back to this object");
      t->SetParent(parent, false);
    }
    Vector3 v;
    if (j.contains("position")) {
      if (!ReadVec(e, "position", v, err)) return false;
      t->SetLocalPosition(v);
    }
    if (j.contains("rotation")) {
      if (!ReadVec(e, "rotation", v, err)) return false;
      t->SetLocalRotation(Quaternion::Euler(v));
    }
    if (j.contains("scale")) {
      if (!ReadVec(e, "scale", v, err)) return false;
      t->SetLocalScale(v);
    }
    return true;
  }

  // Writes each JSON key into the component through its type information. An unknown key is a
  // fault, so typing errors surface at load time. Fields read before a fault stay written, which
  // does not matter as long as the caller discards the scene.
  bool ReadFields(Entry& e, Component* c, const nlohmann::json& fields, std::string& err) {
    const TypeInfo& type = c->GetType();
    for (auto it = fields.begin(); it != fields.end(); ++it) {
      const std::string& key = it.key();
      if (key == "type") continue;
      // The enabled flag is set through Behaviour and not through the field table, so components
      // of other kinds refuse it.
      if (key == "enabled") {
        auto* b = dynamic_cast<Behaviour*>(c);
        if (!b) return Fail(err, Where(e, type.name + ".enabled") + ": " + type.name + " has no enabled flag");
        if (!it.value().is_boolean()) return Fail(err, Where(e, type.name + ".enabled") + ": expected a bool");
        b->SetEnabled(it.value().get<bool>());
        continue;
      }
      // A field may be declared by a base type. FindField reports that type, and its self() turns
      // the component into the pointer that the field's reader expects.
      const TypeInfo* owner = nullptr;
      const FieldInfo* f = type.FindField(key, &owner);
      if (!f) return Fail(err, Where(e, type.name + "." + key) + ": unknown field of " + type.name);
      std::string ferr;
      if (!f->read(owner->self(c), it.value(), *this, ferr)) return Fail(err, Where(e, type.name + "." + key) + ": " + ferr);
    }
    return true;
  }

  // Splits the target at its last colon: "Head/Collider:SphereCollider" gives the child
  // "Head/Collider" and the type "SphereCollider". A target without a colon, such as "ZombieAI",
  // means a component on the instance's root.
  bool ApplyOverride(Entry& e, const PendingOverride& o, std::string& err) {
    std::string path, typeName = o.target;
    size_t colon = o.target.rfind(':');
    if (colon != std::string::npos) {
      path = o.target.substr(0, colon);
      typeName = o.target.substr(colon + 1);
    }
    GameObject* go = e.go;
    if (!path.empty()) {
      Transform* t = go->transform()->Find(path);
      if (!t) return Fail(err, Where(e, "overrides") + ": no child \"" + path + "\"");
      go = t->gameObject();
    }
    const TypeInfo* type = TypeRegistry::Find(typeName);
    if (!type) return Fail(err, Where(e, "overrides") + ": unknown component type \"" + typeName + "\"");
    Component* c = go->GetComponent(*type);
    // An override can only change a component that the prefab already has; it never adds one.
    if (!c) return Fail(err, Where(e, "overrides") + ": \"" + go->name + "\" has no " + typeName);
    return ReadFields(e, c, *o.fields, err);
  }

  // Create fills at most one of the two lists: components for a plain object, overrides for a
  // prefab instance.
  bool Fields(Entry& e, std::string& err) {
    for (auto& pc : e.components)
      if (!ReadFields(e, pc.component, *pc.fields, err)) return false;
    for (auto& o : e.overrides)
      if (!ApplyOverride(e, o, err)) return false;
    return true;
  }
};

SceneBuilder::SceneBuilder(std::string fileLabel, Scene& target) : impl_(std::make_unique<Impl>(std::move(fileLabel), target)) {}
SceneBuilder::~SceneBuilder() = default;

// Has to succeed before Step is called. It checks the outer shape of the file and every id up
// front, so the passes can count on complete entries and a complete id index.
bool SceneBuilder::Begin(const std::string& text) {
  Impl& m = *impl_;
  // Parsed straight into the builder: the entries point into this document.
  std::string why;
  if (!JsonRead::Parse(text, m.doc, why)) {
    error_ = m.file + ": " + why;
    return false;
  }
  if (!m.doc.is_object() || !m.doc.contains("objects") || !m.doc["objects"].is_array()) {
    error_ = m.file + ": expected an object with an \"objects\" list";
    return false;
  }
  for (auto it = m.doc.begin(); it != m.doc.end(); ++it)
    if (it.key() != "objects" && it.key() != "name") {
      error_ = m.file + ": unknown top-level key \"" + it.key() + "\"";
      return false;
    }
  const auto& objects = m.doc["objects"];
  // Sized once, before the loop takes references into it. An empty list is valid and gives a scene
  // without objects.
  m.entries.resize(objects.size());
  for (size_t i = 0; i < objects.size(); ++i) {
    Impl::Entry& e = m.entries[i];
    e.json = &objects[i];
    std::string why;
    if (!objects[i].is_object() || !objects[i].contains("id") || !JsonRead::Get(objects[i]["id"], e.id, why)) {
      error_ = m.file + ": object #" + std::to_string(i) + " needs an integer \"id\"" + (why.empty() ? "" : " (" + why + ")");
      return false;
    }
    // emplace does not replace an existing id, so a false result means that an earlier object
    // already uses it.
    if (!m.byId.emplace(e.id, i).second) {
      error_ = m.Where(e) + ": duplicate id " + std::to_string(e.id);
      return false;
    }
  }
  return true;
}

// One unit handles one entry in one phase, or moves on to the next phase. With 2 entries, a budget
// of 4 creates both, changes phase and places the first.
bool SceneBuilder::Step(int budget) {
  Impl& m = *impl_;
  while (budget-- > 0 && m.phase < 3) {
    if (m.cursor >= m.entries.size()) {
      ++m.phase;
      m.cursor = 0;
      continue;
    }
    // The cursor moves on before the entry is handled, so after a fault the next call would skip
    // that entry. A caller has to stop at the first false.
    Impl::Entry& e = m.entries[m.cursor++];
    bool ok = m.phase == 0 ? m.Create(e, error_) : m.phase == 1 ? m.Place(e, error_) : m.Fields(e, error_);
    if (!ok) return false;
  }
  // When the budget ran out exactly on the last entry, this finishes the build now instead of
  // needing another call just for the phase change.
  if (m.phase < 3 && m.cursor >= m.entries.size() && m.phase == 2) {
    m.phase = 3;
  }
  return true;
}

bool SceneBuilder::done() const { return impl_->phase >= 3; }

float SceneBuilder::progress() const {
  const Impl& m = *impl_;
  if (m.phase >= 3) return 1.0f;
  // Each entry counts three times, once per phase: with 10 entries, phase 1 and cursor 5 this
  // gives 15 / 30 = 0.5. An empty file reports 1 at once, which also avoids dividing by zero.
  size_t total = m.entries.size() * 3;
  if (total == 0) return 1.0f;
  return static_cast<float>(m.phase * m.entries.size() + m.cursor) / static_cast<float>(total);
}

// Useful only after the second phase, since parents are set there; before it, objects that will
// get a parent are still listed.
std::vector<GameObject*> SceneBuilder::roots() const {
  std::vector<GameObject*> out;
  for (const auto& e : impl_->entries)
    if (e.go && !e.go->transform()->parent()) out.push_back(e.go);
  return out;
}

// The loop repeats Step until the build is done, so a file that needs more than 1048576 units is
// still built completely.
bool SceneBuilder::BuildAll(const std::string& text) {
  if (!Begin(text)) return false;
  while (!done())
    if (!Step(1 << 20)) return false;
  return true;
}

std::unique_ptr<Scene> LoadSceneFile(const std::string& assetPathOrFile, std::string& error) {
  std::string text;
  const std::string& label = assetPathOrFile;
  if (!ContentPaths::ReadFileOrAsset(assetPathOrFile, text, error)) return nullptr;
  std::string stem = assetPathOrFile.substr(assetPathOrFile.find_last_of('/') + 1);
  // Cuts at the last dot, so "scenes/level.one.json" names the scene "level.one".
  stem = stem.substr(0, stem.rfind('.'));
  auto scene = std::make_unique<Scene>(stem);
  scene->path = assetPathOrFile;
  // Declared after the scene because it holds a reference to it; locals are destroyed in reverse
  // order, so the builder goes first.
  SceneBuilder builder(label, *scene);
  if (!builder.BuildAll(text)) {
    error = builder.error();
    return nullptr;
  }
  return scene;
}

}  // namespace engine
