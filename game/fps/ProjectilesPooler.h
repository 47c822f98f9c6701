#pragma once
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Object.h"
#include "engine/reflect/FieldTraits.h"

namespace Korvane {

// One pool: PoolSize switched-off copies of a template, under a tag.
struct Pool {
  std::string ProjectileName;
  engine::Ref<engine::GameObject> ProjectileTemplate;
  int PoolSize = 0;
  static void Reflect(engine::RecordBuilder<Pool>& b);
};

// Fixed-size pools of projectiles made at scene start, so a shot creates nothing.
class ProjectilesPooler : public engine::Behaviour {
  ENGINE_COMPONENT(ProjectilesPooler, engine::Behaviour)

 public:
  static engine::Ref<ProjectilesPooler> Instance;

  // Switched-off objects ready to fly, by tag.
  std::map<std::string, std::deque<engine::Ref<engine::GameObject>>> PoolDictionary;
  std::vector<Pool> projectilePool;

  void Awake() override;
  void Start() override;

  // Null (with a log line) for an unknown tag or an empty queue.
  engine::GameObject* SpawnFromPool(const std::string& tag, const engine::Vector3& position,
                                    const engine::Quaternion& rotation);
  // Switches the object off and queues it once; an unknown tag only switches it off.
  void AddBackToQueue(engine::GameObject* object, const std::string& tag);

  bool IsQueued(const engine::GameObject* object, const std::string& tag) const;
};

}  // namespace Korvane
