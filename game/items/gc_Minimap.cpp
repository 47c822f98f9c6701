#include "game/items/gc_Minimap.h"

#include "engine/object/ObjectOps.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Log.h"

ENGINE_REGISTER_NS(Korvane, gc_Minimap) {
  using M = Korvane::gc_Minimap;
  t.Field("minimapIconTemplate", &M::minimapIconTemplate)
      .Field("MinimapIcons", &M::MinimapIcons)
      .Field("AllIcons", &M::AllIcons)
      .Method("AttachMinimapIconManually", &M::AttachMinimapIconManually);
}

namespace Korvane {

engine::Ref<gc_Minimap> gc_Minimap::Instance;

void MinimapIcon::Reflect(engine::RecordBuilder<MinimapIcon>& b) {
  b.Field("Tag", &MinimapIcon::Tag)
      .Field("minimapIconColor", &MinimapIcon::minimapIconColor)
      .Field("iconScale", &MinimapIcon::iconScale);
}

void gc_Minimap::Awake() { Instance = this; }

void gc_Minimap::AttachMinimapIconManually(engine::Transform* t) {
  if (!t) return;
  for (const MinimapIcon& kind : MinimapIcons)
    if (kind.Tag == t->gameObject()->tag) CreateIcon(t, kind);
}

void gc_Minimap::CreateIcon(engine::Transform* t, const MinimapIcon& kind) {
  if (!minimapIconTemplate) {
    engine::Log::Warning("gc_Minimap: no minimapIconTemplate; no icon for " + t->gameObject()->name);
    return;
  }
  engine::GameObject* icon = engine::Instantiate(minimapIconTemplate.Get());
  icon->name = "MinimapIcon";
  icon->transform()->SetParent(t, false);
  icon->transform()->SetLocalRotation(engine::Quaternion::Euler(90.0f, 0.0f, 0.0f));
  icon->transform()->SetLocalPosition({0.0f, 2.0f, 0.0f});
  icon->transform()->SetLocalScale({kind.iconScale, kind.iconScale, kind.iconScale});
  if (auto* renderer = icon->GetComponent<engine::Renderer>())
    if (auto material = renderer->material()) material->SetColor("_Color", kind.minimapIconColor);
  AllIcons.emplace_back(icon);
}

}  // namespace Korvane
