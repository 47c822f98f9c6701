/*
 * Builds the small scene shared by the weapon-motion tests and measures the angle between two
 * rotations.
 */
#include "ViewFixture.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/runtime/Log.h"

namespace fpstest {

void ViewTest::SetUp() {
  engine::Log::Clear();
  engine::GameObject* cam = engine::GameObject::Create("Main Camera");
  cam->tag = "MainCamera";
  camera = cam->AddComponent<engine::Camera>();
  camera->fieldOfView = 60.0f;

  engine::GameObject* v = engine::GameObject::Create("ScreenVignett");
  v->transform()->SetLocalScale({0.8f, 0.8f, 0.8f});
  vignette = v->transform();

  states = engine::GameObject::Create("States")->AddComponent<Korvane::gc_StateManager>();

  weapon = engine::GameObject::Create("Rifle");
  weapon->transform()->SetParent(cam->transform(), false);
  weapon->transform()->SetLocalPosition(kHold);
  shooter = weapon->AddComponent<Korvane::WeaponShooter>();
  shooter->SetEnabled(false);
  motion = weapon->AddComponent<Korvane::WeaponProceduralKorvane>();
  // The motion's rest position equals the weapon's local position, so the weapon starts at rest
  // and not with an offset to work off.
  motion->_weaponSway.defPos = kHold;
}

float AngleBetween(const engine::Quaternion& a, const engine::Quaternion& b) {
  // From the vector part of the difference: exact for the tiny angles a dot product loses.
  const engine::Quaternion d = engine::Quaternion::Inverse(a) * b;
  // The length of the vector part is the sine of half the angle, and it is the same for d and -d,
  // which are one rotation. A 90 degree turn gives 0.7071, whose arcsine doubled is 90 again. The
  // clamp matters because rounding can push the length just above 1, where asin returns NaN.
  const float s = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  return 2.0f * std::asin(std::min(1.0f, s)) * engine::Mathf::Rad2Deg;
}

}  // namespace fpstest
