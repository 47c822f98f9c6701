/*
 * Positions a marker in two steps each frame: Update puts it over its parent, then LateUpdate
 * pulls it back if it is too far from the minimap centre. The clamp has to come second, or Update
 * would overwrite it.
 */
#include "game/mission/StayInside1.h"

#include "engine/object/ObjectOps.h"
#include "engine/reflect/Reflect.h"
#include "game/mission/GameController_Script.h"

ENGINE_REGISTER(StayInside1) {
  t.Field("MinimapCam", &StayInside1::MinimapCam)
      .Field("MinimapSize", &StayInside1::MinimapSize)
      .Field("TempV3", &StayInside1::TempV3);
}

void StayInside1::Awake() {
  if (auto* gcs = engine::FindObjectOfType<GameController_Script>()) MinimapCam = gcs->MiniMapCamera;
}

void StayInside1::Update() {
  engine::Transform* parent = transform()->parent();
  if (!parent) return;
  // Takes x and z from the parent but keeps the marker's own height.
  TempV3 = engine::Vector3(parent->position().x, transform()->position().y, parent->position().z);
  transform()->SetPosition(TempV3);
}

void StayInside1::LateUpdate() {
  if (!MinimapCam) return;
  // The camera's local position is taken as the centre, as the minimap rig keeps it unparented.
  const engine::Vector3 m = MinimapCam->localPosition();
  const engine::Vector3 centre(m.x, m.y - 0.5f, m.z);
  const engine::Vector3 p = transform()->position();
  const float d = engine::Vector3::Distance(p, centre);
  // Scales the offset and keeps its direction: with MinimapSize 10 and a distance of 25 the factor
  // is 0.4, so the marker ends 10 from the centre.
  if (d > MinimapSize) transform()->SetPosition(centre + (p - centre) * (MinimapSize / d));
}
