/*
 * Turns the running game into a JSON snapshot and can store it on disk. Capture reads the time
 * state and the active scene first, then walks the objects of each loaded scene for flags,
 * transforms and reflected component fields. PathNamer goes along to the field writers so that
 * references come out as paths. WriteFile calls Capture itself and reports failure through its
 * error argument.
 */
#include "engine/scene/StateDump.h"

#include <fstream>

#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/runtime/Runtime.h"

namespace engine {

namespace {
class PathNamer : public DumpContext {
 public:
  // Null becomes JSON null, and an object of none of the kinds tested here becomes the fixed word
  // "object".
  nlohmann::json NameObject(const Object* object) override {
    if (!object) return nullptr;
    if (auto* go = dynamic_cast<const GameObject*>(object)) return go->transform()->GetPath();
    // Tested ahead of Component, so a Transform gives a bare path string and not the path and type
    // pair.
    if (auto* t = dynamic_cast<const Transform*>(object)) return t->GetPath();
    if (auto* c = dynamic_cast<const Component*>(object))
      return {{"path", c->gameObject()->transform()->GetPath()}, {"type", c->GetType().name}};
    return "object";
  }
};

nlohmann::json Vec(const Vector3& v) { return {v.x, v.y, v.z}; }
}  // namespace

nlohmann::json StateDump::Capture(Runtime& runtime) {
  PathNamer namer;
  const TimeState& t = runtime.time();
  nlohmann::json out;
  out["frame"] = t.frameCount;
  out["time"] = t.time;
  out["unscaledTime"] = t.unscaledTime;
  out["timeScale"] = t.timeScale;
  out["scene"] = runtime.activeScene().name;
  out["buildIndex"] = runtime.activeScene().buildIndex;
  nlohmann::json objects = nlohmann::json::array();
  for (Scene* scene : runtime.loadedScenes()) {
    for (GameObject* go : scene->AllObjects(true)) {
      Transform* tr = go->transform();
      nlohmann::json o;
      o["name"] = go->name;
      o["path"] = tr->GetPath();
      o["scene"] = scene->name;
      o["activeSelf"] = go->activeSelf();
      o["activeInHierarchy"] = go->activeInHierarchy();
      o["tag"] = go->tag;
      o["layer"] = go->layer;
      o["position"] = Vec(tr->position());
      o["rotation"] = Vec(tr->eulerAngles());
      o["localPosition"] = Vec(tr->localPosition());
      o["localRotation"] = Vec(tr->localEulerAngles());
      o["localScale"] = Vec(tr->localScale());
      nlohmann::json comps = nlohmann::json::array();
      for (const auto& c : go->components()) {
        const TypeInfo& type = c->GetType();
        nlohmann::json cj;
        cj["type"] = type.name;
        // A component that is not a Behaviour gets no "enabled" key at all, so readers must allow
        // for its absence.
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) cj["enabled"] = b->enabled();
        for (auto& [owner, field] : type.AllFields()) cj[field->name] = field->write(owner->self(c.get()), namer);
        comps.push_back(std::move(cj));
      }
      o["components"] = std::move(comps);
      objects.push_back(std::move(o));
    }
  }
  out["objects"] = std::move(objects);
  return out;
}

bool StateDump::WriteFile(Runtime& runtime, const std::string& path, std::string& error) {
  // The dump is built under a second name, "out/state.json.tmp" for "out/state.json", so the
  // target is untouched until the rename. The inner block closes the stream before that step.
  std::string tmp = path + ".tmp";
  {
    std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
    if (!f) {
      error = "cannot write " + path;
      return false;
    }
    f << Capture(runtime).dump(1) << "\n";
    if (!f.good()) {
      error = "writing " + path + " failed";
      return false;
    }
  }
  if (std::rename(tmp.c_str(), path.c_str()) != 0) {
    error = "cannot move the dump into place at " + path;
    return false;
  }
  return true;
}

}  // namespace engine
