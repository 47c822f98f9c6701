/*
 * Opens up to two doors on each trigger entry, whoever enters; an unset door is skipped.
 */
#include "game/mission/DoorManager.h"

#include "engine/reflect/Reflect.h"

ENGINE_REGISTER(DoorManager) { t.Field("door1", &DoorManager::door1).Field("door2", &DoorManager::door2); }

void DoorManager::OnTriggerEnter(engine::Collider* /*other*/) {
  if (door1) door1->OpenDoor();
  if (door2) door2->OpenDoor();
}
