/*
 * Copies the listed items around the owner at zero scale, waits, then grows them. Drop is the
 * entry that skips an empty list; SpawnItems does the work and can also be started directly.
 */
#include "game/items/DropItems.h"

#include "engine/math/Mathf.h"
#include "engine/object/ObjectOps.h"
#include "engine/object/Transform.h"
#include "engine/reflect/Reflect.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Time.h"

ENGINE_REGISTER_NS(Korvane, DropItems) {
  t.Field("_DropItems", &Korvane::DropItems::_DropItems)
      .Field("dropRange", &Korvane::DropItems::dropRange)
      .Method("Drop", &Korvane::DropItems::Drop);
}

namespace Korvane {

namespace {
// Draws points from the enclosing cube until one lies within the sphere, which keeps the spread
// even. A draw of (0.9, 0.9, 0) has a squared length of 1.62 and is thrown away.
engine::Vector3 InsideUnitSphere() {
  while (true) {
    const engine::Vector3 p(engine::Random::RangeFloat(-1.0f, 1.0f), engine::Random::RangeFloat(-1.0f, 1.0f),
                            engine::Random::RangeFloat(-1.0f, 1.0f));
    if (p.sqrMagnitude() <= 1.0f) return p;
  }
}
}  // namespace

void DropItems::Drop(float delay) {
  if (!_DropItems.empty()) StartCoroutine(SpawnItems(delay));
}

engine::Routine DropItems::SpawnItems(float delay) {
  std::vector<engine::Ref<engine::Transform>> items;
  const engine::Vector3 origin = transform()->position();
  for (const auto& original : _DropItems) {
    if (!original) continue;
    engine::GameObject* item = engine::Instantiate(original.Get());
    const engine::Vector3 p = InsideUnitSphere();
    // Only x and z of the point are used: with a range of 3, p.x = 0.5 lands 1.5 to the side. The
    // height is a fixed 1 above the owner.
    item->transform()->SetPosition({origin.x + p.x * dropRange, origin.y + 1.0f, origin.z + p.z * dropRange});
    item->transform()->SetLocalScale(engine::Vector3::zero());
    items.emplace_back(item->transform());
  }
  co_await engine::WaitForSeconds(delay);
  engine::Vector3 s = engine::Vector3::zero();
  for (float et = 0.0f; et < kGrowSeconds; et += engine::Time::deltaTime()) {
    // Closes a growing share of the gap to full size: at et = 0.1 that is 40 percent of what
    // remains.
    s = s + (engine::Vector3::one() - s) * engine::Mathf::Clamp01(4.0f * et);
    // An item may be gone by the time it grows, so each reference is tested in every frame.
    for (const auto& item : items)
      if (item) item->SetLocalScale(s);
    co_await engine::NextFrame{};
  }
}

}  // namespace Korvane
