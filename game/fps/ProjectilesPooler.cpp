/*
 * Fills one queue of switched-off copies per tag in Start, then lends them out and takes them
 * back. SpawnFromPool removes a copy from the front of its queue and AddBackToQueue puts it at the
 * back, so a lent copy is in no queue until it returns. The object itself carries no record of its
 * pool here, so whoever returns it must pass the tag it was taken with.
 */
#include "game/fps/ProjectilesPooler.h"

#include "engine/object/ObjectOps.h"
#include "engine/reflect/Reflect.h"
#include "engine/runtime/Log.h"

ENGINE_REGISTER_NS(Korvane, ProjectilesPooler) { t.Field("projectilePool", &Korvane::ProjectilesPooler::projectilePool); }

namespace Korvane {

engine::Ref<ProjectilesPooler> ProjectilesPooler::Instance;

void Pool::Reflect(engine::RecordBuilder<Pool>& b) {
  b.Field("ProjectileName", &Pool::ProjectileName)
      .Field("ProjectileTemplate", &Pool::ProjectileTemplate)
      .Field("PoolSize", &Pool::PoolSize);
}

void ProjectilesPooler::Awake() { Instance = this; }

void ProjectilesPooler::Start() {
  for (const Pool& pool : projectilePool) {
    // The queue is created before the template check, so a tag without a template is still known
    // and SpawnFromPool reports it as empty, not as missing. Entries with the same name share one
    // queue: sizes 10 and 5 give 15 copies.
    std::deque<engine::Ref<engine::GameObject>>& queue = PoolDictionary[pool.ProjectileName];
    if (!pool.ProjectileTemplate) {
      engine::Log::Warning("Pool \"" + pool.ProjectileName + "\" has no template: it stays empty");
      continue;
    }
    for (int i = 0; i < pool.PoolSize; ++i) {
      engine::GameObject* copy = engine::Instantiate(pool.ProjectileTemplate.Get(), transform());
      copy->transform()->SetLocalPosition(engine::Vector3::zero());
      copy->transform()->SetLocalRotation(engine::Quaternion::identity());
      copy->SetActive(false);
      queue.push_back(copy);
    }
  }
}

engine::GameObject* ProjectilesPooler::SpawnFromPool(const std::string& tag, const engine::Vector3& position,
                                                     const engine::Quaternion& rotation) {
  auto it = PoolDictionary.find(tag);
  if (it == PoolDictionary.end()) {
    engine::Log::Warning("Nothing found");
    return nullptr;
  }
  std::deque<engine::Ref<engine::GameObject>>& queue = it->second;
  // Copies destroyed by someone else are dropped on the way.
  while (!queue.empty() && !queue.front()) queue.pop_front();
  if (queue.empty()) {
    engine::Log::Warning("Pool Empty");
    return nullptr;
  }
  // The raw pointer is read before the pop, which destroys the queue's own reference.
  engine::GameObject* object = queue.front().Get();
  queue.pop_front();
  object->SetActive(true);
  object->transform()->SetPosition(position);
  if (!(rotation == engine::Quaternion::identity())) object->transform()->SetRotation(rotation);
  return object;
}

void ProjectilesPooler::AddBackToQueue(engine::GameObject* object, const std::string& tag) {
  if (!object) return;
  auto it = PoolDictionary.find(tag);
  if (it == PoolDictionary.end()) {
    engine::Log::Warning("Nothing found: no pool tagged \"" + tag + "\" for " + object->name + "; switched off, not queued");
    object->SetActive(false);
    return;
  }
  // A second return of the same object (a late timer, a double contact) must not queue it twice.
  if (!IsQueued(object, tag)) it->second.push_back(object);
  object->SetActive(false);
}

// Compares addresses along the whole queue, so each return costs time in proportion to the copies
// waiting.
bool ProjectilesPooler::IsQueued(const engine::GameObject* object, const std::string& tag) const {
  auto it = PoolDictionary.find(tag);
  if (!object || it == PoolDictionary.end()) return false;
  for (const engine::Ref<engine::GameObject>& queued : it->second)
    if (queued.Get() == object) return true;
  return false;
}

}  // namespace Korvane
