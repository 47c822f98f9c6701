/*
 * Keeps an enemy's health bar in step with its EnemyBehaviour: events change the fill and hide the
 * bar at death, while Update turns it towards the player each frame.
 */
#include "game/enemies/EnemyHealthBar.h"

#include "engine/reflect/Reflect.h"
#include "game/enemies/CustomExtensions.h"
#include "game/enemies/EnemyBehaviour.h"

ENGINE_REGISTER_NS(Brannoc, EnemyHealthBar) {
  t.Field("holder", &Brannoc::EnemyHealthBar::holder).Field("fillImage", &Brannoc::EnemyHealthBar::fillImage);
}

namespace Brannoc {

void EnemyHealthBar::Start() {
  enemy = GetComponent<EnemyBehaviour>();
  EnemyBehaviour* e = enemy.Get();
  if (!e) return;
  e->onHpChanged += Quillet::Core::Callback<>(this, &EnemyHealthBar::OnHpChanged);
  e->onDied += Quillet::Core::Callback<>(this, &EnemyHealthBar::OnDied);
  // No event has come yet, so the first fill is set by hand.
  OnHpChanged();
}

void EnemyHealthBar::OnDestroy() {
  // The reference is empty if Start found no enemy, and then there is nothing to unsubscribe.
  if (EnemyBehaviour* e = enemy.Get()) {
    e->onHpChanged -= Quillet::Core::Callback<>(this, &EnemyHealthBar::OnHpChanged);
    e->onDied -= Quillet::Core::Callback<>(this, &EnemyHealthBar::OnDied);
  }
}

void EnemyHealthBar::OnHpChanged() {
  const EnemyBehaviour* e = enemy.Get();
  // Health starts at 100, so 45 left gives a fill of 0.45.
  if (engine::Image* fill = fillImage.Get(); fill && e) fill->SetFillAmount(e->GetHP() / 100.0f);
}

void EnemyHealthBar::OnDied() {
  if (engine::Transform* h = holder.Get()) h->gameObject()->SetActive(false);
}

void EnemyHealthBar::Update() {
  engine::Transform* h = holder.Get();
  if (!h) return;
  const EnemyBehaviour* e = enemy.Get();
  if (const engine::Transform* p = e ? e->player.Get() : nullptr) h->LookAt(p);
  // This has to follow LookAt, since it works on the rotation that LookAt leaves.
  CustomExtensions::AnulateRotationExceptY(h);
}

}  // namespace Brannoc
