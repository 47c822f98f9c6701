#include "game/fps/gc_AmmoManager.h"

#include "engine/reflect/Reflect.h"

ENGINE_REGISTER_NS(Korvane, gc_AmmoManager) { (void)t; }

namespace Korvane {
engine::Ref<gc_AmmoManager> gc_AmmoManager::Instance;
void gc_AmmoManager::Awake() { Instance = this; }
void gc_AmmoManager::Update() {}
void gc_AmmoManager::Initialize(engine::Transform*, const std::shared_ptr<engine::Sprite>&) {}
void gc_AmmoManager::ReloadCurrentWeapon() {}
int gc_AmmoManager::GetCurrentAmmo() { return 0; }
int gc_AmmoManager::ReduceAmmo() { return 0; }
int gc_AmmoManager::ReloadAmmo() { return 0; }
void gc_AmmoManager::SetAmmoUI() {}
}  // namespace Korvane
