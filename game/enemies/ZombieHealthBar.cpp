/*
 * Ties a health bar to the ZombieBehaviour on its own object. Start subscribes to its events and
 * OnDestroy unsubscribes, so the fill changes on events while Update turns the holder every frame.
 */
#include "game/enemies/ZombieHealthBar.h"

#include "engine/reflect/Reflect.h"
#include "game/enemies/CustomExtensions.h"
#include "game/enemies/KitPlayer.h"
#include "game/enemies/ZombieBehaviour.h"

ENGINE_REGISTER_NS(Brannoc, ZombieHealthBar) {
  t.Field("holder", &Brannoc::ZombieHealthBar::holder).Field("fillImage", &Brannoc::ZombieHealthBar::fillImage);
}

namespace Brannoc {

void ZombieHealthBar::Start() {
  zombie = GetComponent<ZombieBehaviour>();
  ZombieBehaviour* e = zombie.Get();
  if (!e) return;
  e->onHpChanged += Quillet::Core::Callback<>(this, &ZombieHealthBar::OnHpChanged);
  e->onDied += Quillet::Core::Callback<>(this, &ZombieHealthBar::OnDied);
  // The callbacks report only later changes, so the starting fill is set here.
  OnHpChanged();
}

void ZombieHealthBar::OnDestroy() {
  if (ZombieBehaviour* e = zombie.Get()) {
    // Mirrors Start; a callback left subscribed would point at a destroyed bar.
    e->onHpChanged -= Quillet::Core::Callback<>(this, &ZombieHealthBar::OnHpChanged);
    e->onDied -= Quillet::Core::Callback<>(this, &ZombieHealthBar::OnDied);
  }
}

void ZombieHealthBar::OnHpChanged() {
  const ZombieBehaviour* e = zombie.Get();
  // The float divisor keeps fractions: 45 HP fills 0.45.
  if (engine::Image* fill = fillImage.Get(); fill && e) fill->SetFillAmount(e->GetHP() / 100.0f);
}

void ZombieHealthBar::OnDied() {
  if (engine::Transform* h = holder.Get()) h->gameObject()->SetActive(false);
}

void ZombieHealthBar::Update() {
  engine::Transform* h = holder.Get();
  if (!h) return;
  if (const engine::Transform* p = KitPlayer::Find()) h->LookAt(p);
  // Must follow LookAt, which can also tilt the holder.
  CustomExtensions::AnulateRotationExceptY(h);
}

}  // namespace Brannoc
