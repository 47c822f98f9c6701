#include "game/items/DynamicBarricades.h"

#include "engine/object/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/Reflect.h"
#include "game/enemies/DravikZombieStateManager.h"

ENGINE_REGISTER_NS(Korvane, DynamicBarricades) {
  using B = Korvane::DynamicBarricades;
  t.Field("ChildBarricades", &B::ChildBarricades)
      .Field("startDisabled", &B::startDisabled)
      .Field("allDequed", &B::allDequed)
      .Field("Zombie", &B::Zombie)
      .Field("BarricadeIndex", &B::BarricadeIndex)
      .Field("lastDestroyedBarricade", &B::lastDestroyedBarricade)
      .Method("OnDamage", &B::OnDamage);
}

namespace Korvane {

void DynamicBarricades::Awake() {
  for (const auto& board : ChildBarricades) {
    if (!board) continue;
    board->gameObject()->SetActive(!startDisabled);
    if (auto* body = board->gameObject()->GetComponent<engine::Rigidbody>()) body->isKinematic = true;
    if (auto* collider = board->gameObject()->GetComponent<engine::Collider>()) collider->isTrigger = startDisabled;
  }
  BarricadeIndex = startDisabled ? 0 : static_cast<int>(ChildBarricades.size());
  lastDestroyedBarricade = BarricadeIndex - 1;
}

void DynamicBarricades::OnDamage() {
  if (BarricadeIndex <= 0) return;  // nothing standing to knock
  StartCoroutine(DequeBarricade(BarricadeIndex - 1));
}

engine::Routine DynamicBarricades::DequeBarricade(int k) {
  lastDestroyedBarricade = k;
  engine::Ref<engine::Transform> board = ChildBarricades[static_cast<size_t>(k)];
  if (board) {
    if (auto* body = board->gameObject()->GetComponent<engine::Rigidbody>()) {
      body->isKinematic = false;
      body->AddForce(board->forward() * -kKnockImpulse, engine::ForceMode::Impulse);
    }
    if (auto* collider = board->gameObject()->GetComponent<engine::Collider>()) collider->isTrigger = true;
  }
  BarricadeIndex = k;
  lastDestroyedBarricade = BarricadeIndex - 1;
  if (k == 0) allDequed = true;
  co_await engine::WaitForSeconds(kKnockedBoardSeconds);
  if (board) board->gameObject()->SetActive(false);
}

}  // namespace Korvane
