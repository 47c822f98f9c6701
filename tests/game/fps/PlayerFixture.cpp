/*
 * Builds the scene the player tests share, out of objects made in code. SetUp clears the log,
 * fixes the screen size and calls Build, which keeps pointers to the main components in the
 * fixture's fields. No frame runs until a test calls Settle or ticks the runtime, so settings
 * changed before that are in place for the first frame. AddWeapon hangs its weapon on the camera
 * that Build stored, so it must come after Build.
 */
#include "PlayerFixture.h"

#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Log.h"
#include "engine/ui/RectTransform.h"
#include "game/fps/WeaponProceduralKorvane.h"
#include "game/fps/WeaponShooter.h"
#include "game/fps/gc_AmmoManager.h"

namespace fpstest {

void PlayerTest::SetUp() {
  engine::Log::Clear();
  engine::Screen::SetResolution(900, 600, false);
  Build();
}

void PlayerTest::Build() {
  engine::GameObject* floor = engine::GameObject::Create("Floor");
  floor->transform()->SetPosition({0, -0.5f, 0});
  // The box is 1 high and centred at -0.5, so its top face lies at y = 0 and the player, created
  // at 0.2, drops a little before it lands.
  floor->AddComponent<engine::BoxCollider>()->size = {200, 1, 200};

  playerObject = engine::GameObject::Create("Player");
  playerObject->tag = "Player";
  playerObject->transform()->SetPosition({0, 0.2f, 0});
  capsule = playerObject->AddComponent<engine::CharacterController>();
  capsule->center = {0, 1, 0};
  player = playerObject->AddComponent<Korvane::KorvaneFPSController>();

  engine::GameObject* cam = engine::GameObject::Create("Main Camera");
  cam->tag = "MainCamera";
  cam->transform()->SetParent(playerObject->transform(), false);
  // Local to the player: with the player still at 0.2 the camera sits at y = 1.8.
  cam->transform()->SetLocalPosition({0, 1.6f, 0});
  cam->AddComponent<engine::Camera>();
  rig = cam->AddComponent<Korvane::CameraController>();
  camera = cam->transform();

  engine::GameObject* hud = engine::GameObject::Create("HealthBar");
  bar = hud->AddComponent<Korvane::gc_PlayerHealthManager>();
  engine::GameObject* h = engine::GameObject::Create("HealthFill");
  h->AddComponent<engine::RectTransform>();
  healthFill = h->AddComponent<engine::Image>();
  engine::GameObject* d = engine::GameObject::Create("DamageFill");
  d->AddComponent<engine::RectTransform>();
  damageFill = d->AddComponent<engine::Image>();
  // Both images are assigned by hand, before the bar has seen a frame.
  bar->HealthSlider = healthFill;
  bar->DamageSlider = damageFill;

  states = engine::GameObject::Create("States")->AddComponent<Korvane::gc_StateManager>();
  engine::GameObject* v = engine::GameObject::Create("DamageVignett");
  vignette = v->AddComponent<engine::CanvasGroup>();
  vignette->SetAlpha(0.0f);
  overlay = engine::GameObject::Create("GameOver")->AddComponent<Korvane::GameOver>();
}

void PlayerTest::Settle(int frames) { rt.RunFrames(frames); }

engine::GameObject* PlayerTest::AddWeapon() {
  engine::GameObject* weapon = engine::GameObject::Create("Pistol");
  weapon->layer = 9;
  weapon->transform()->SetParent(camera, false);
  weapon->transform()->SetLocalPosition({0.2f, -0.2f, 0.5f});
  weapon->AddComponent<Korvane::WeaponShooter>();
  weapon->AddComponent<Korvane::WeaponProceduralKorvane>();
  engine::GameObject* sight = engine::GameObject::Create("Sight");
  sight->layer = 9;
  sight->transform()->SetParent(weapon->transform(), false);
  auto* ammo = engine::GameObject::Create("Ammo")->AddComponent<Korvane::gc_AmmoManager>();
  // Build makes no weapon handler, so the current weapon is set directly.
  ammo->_currentWeapon = weapon->transform();
  return weapon;
}

engine::Vector3 PlayerTest::Feet() const { return playerObject->transform()->position(); }

}  // namespace fpstest
