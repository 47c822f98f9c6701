#include "game/fps/Inventory.h"

#include "engine/reflect/Reflect.h"

ENGINE_REGISTER_NS(Korvane, Inventory) { (void)t; }

namespace Korvane {
engine::Ref<Inventory> Inventory::Instance;
void Inventory::Awake() { Instance = this; }
void Inventory::Start() {}
void Inventory::Update() {}
}  // namespace Korvane
