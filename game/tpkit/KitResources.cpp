/*
 * Maps a short resource name to a prefab path and makes a live copy of that prefab. An unknown
 * name gives a warning and null, which callers must handle.
 */
#include "game/tpkit/KitResources.h"

#include "engine/object/ObjectOps.h"
#include "engine/runtime/Log.h"
#include "engine/scene/AssetDatabase.h"

namespace Korvane {

std::string KitResources::PathOf(const std::string& name) { return "prefabs/kit/" + name + ".json"; }

engine::GameObject* KitResources::Instantiate(const std::string& name) {
  engine::GameObject* prefab = engine::AssetDatabase::Prefab(PathOf(name));
  if (!prefab) {
    engine::Log::Warning("KitResources: no resource named \"" + name + "\"");
    return nullptr;
  }
  return engine::Instantiate(prefab);
}

}  // namespace Korvane
