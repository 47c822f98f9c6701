/*
 * Removes a bullet at its first collision, whatever it struck.
 */
#include "game/enemies/BulletHelperScript.h"

#include "engine/object/GameObject.h"
#include "engine/object/ObjectOps.h"
#include "engine/reflect/Reflect.h"
#include "engine/runtime/Log.h"

ENGINE_REGISTER(BulletHelperScript) {}  // no fields

void BulletHelperScript::OnCollisionEnter(const engine::Collision&) {
  engine::Log::Info("OnCollisionEnter");
  // Deactivated first, so the bullet is out of play even if its destruction is carried out later.
  gameObject()->SetActive(false);
  engine::ObjectOps::Destroy(gameObject());
}
