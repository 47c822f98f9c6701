/*
 * Keeps the minimap camera turned and zoomed, and hangs icons on the objects it shows. Start
 * creates icons for the tagged objects found at that time; AttachMinimapIconManually handles a
 * single object on request. FixedUpdate copies the main camera's yaw and turns the player's zoom
 * inputs into ZoomMinimap coroutines. Icons are made by CreateIcon and entered in AllIcons, the
 * list RemoveMinimapIcon checks before it destroys anything.
 */
#include "game/items/gc_Minimap.h"

#include <algorithm>

#include "engine/math/Mathf.h"
#include "engine/object/ObjectOps.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Time.h"
#include "game/enemies/AISoldierHead.h"
#include "game/enemies/ShooterAIStateManager.h"
#include "game/enemies/ZombieHead.h"
#include "game/fps/KorvaneFPSController.h"

ENGINE_REGISTER_NS(Korvane, gc_Minimap) {
  using M = Korvane::gc_Minimap;
  t.Field("minimapIconTemplate", &M::minimapIconTemplate)
      .Field("maxZoom", &M::maxZoom)
      .Field("minZoom", &M::minZoom)
      .Field("zoomAmount", &M::zoomAmount)
      .Field("ZoomDuration", &M::ZoomDuration)
      .Field("MinimapIcons", &M::MinimapIcons)
      .Field("mainCamera", &M::mainCamera)
      .Field("minimapCamera", &M::minimapCamera)
      .Field("AllIcons", &M::AllIcons)
      .Method("AttachMinimapIcon", &M::AttachMinimapIcon)
      .Method("AttachMinimapIconManually", &M::AttachMinimapIconManually)
      .Method("RemoveMinimapIcon", &M::RemoveMinimapIcon);
}

namespace Korvane {

engine::Ref<gc_Minimap> gc_Minimap::Instance;

void MinimapIcon::Reflect(engine::RecordBuilder<MinimapIcon>& b) {
  b.Field("Tag", &MinimapIcon::Tag)
      .Field("minimapIconColor", &MinimapIcon::minimapIconColor)
      .Field("iconScale", &MinimapIcon::iconScale);
}

void gc_Minimap::Awake() { Instance = this; }

void gc_Minimap::Start() { AttachMinimapIcon(); }

void gc_Minimap::FixedUpdate() {
  engine::Camera* camera = minimapCamera.Get();
  if (!camera) return;
  if (mainCamera) {
    const engine::Vector3 own = camera->transform()->eulerAngles();
    // Only the yaw is taken over: the minimap camera keeps its own pitch, and roll is held at 0.
    camera->transform()->SetEulerAngles({own.x, mainCamera->eulerAngles().y, 0.0f});
  }
  KorvaneFPSController* player = KorvaneFPSController::Instance.Get();
  if (!player) return;
  KorvaneFPSInputs& inputs = player->Inputs;
  if (inputs.zoomOutInput) {
    // Cleared here so that one press gives one step instead of a new zoom on each physics step.
    inputs.zoomOutInput = false;
    // Two zooms would fight over the size, so the running one is dropped and the next starts from
    // the size reached: stopped at 9 on the way from 8 to 10, another step out aims for 11.
    StopAllCoroutines();
    StartCoroutine(ZoomMinimap(true));
  }
  // Handled second, so with both inputs set the zoom in replaces the zoom out just started.
  if (inputs.zoomInInput) {
    inputs.zoomInInput = false;
    StopAllCoroutines();
    StartCoroutine(ZoomMinimap(false));
  }
}

engine::Routine gc_Minimap::ZoomMinimap(bool zoomOut) {
  engine::Camera* camera = minimapCamera.Get();
  if (!camera) co_return;
  const float s0 = camera->orthographicSize;
  const float target = zoomOut ? s0 + zoomAmount : s0 - zoomAmount;
  // A ZoomDuration of 0 skips the loop, so nothing divides by zero and the size jumps straight to
  // its target.
  for (float t = 0.0f; t < ZoomDuration; t += engine::Time::deltaTime()) {
    if (!minimapCamera) co_return;
    // The target may lie outside the limits; clamping each write holds the size at 20 when a step
    // from 19 aims for 21. minZoom must not exceed maxZoom, or std::clamp is undefined.
    minimapCamera->orthographicSize = std::clamp(engine::Mathf::Lerp(s0, target, t / ZoomDuration), minZoom, maxZoom);
    co_await engine::NextFrame{};
  }
  // The loop stops a frame short of its target; land on it, so steps add up (8 + 3 x 2 = 14).
  if (minimapCamera) minimapCamera->orthographicSize = std::clamp(target, minZoom, maxZoom);
}

// Does not look for icons already attached, so a second call would give each figure another one.
void gc_Minimap::AttachMinimapIcon() {
  for (const MinimapIcon& kind : MinimapIcons) {
    // Shooter AIs carry one tag; their kind is their allegiance.
    if (kind.Tag == "ShooterAI-Companion" || kind.Tag == "ShooterAI-Enemy") {
      const AIType wanted = kind.Tag == "ShooterAI-Companion" ? AIType::Companion : AIType::Enemy;
      for (engine::GameObject* go : engine::ObjectOps::FindGameObjectsWithTag("ShooterAI"))
        if (auto* ai = go->GetComponent<ShooterAIStateManager>(); ai && ai->_AIType == wanted) CreateIcon(go->transform(), kind);
      continue;
    }
    for (engine::GameObject* go : engine::ObjectOps::FindGameObjectsWithTag(kind.Tag)) {
      // Head hit boxes share the body's tag; one icon per figure.
      if (go->GetComponent<ZombieHead>() || go->GetComponent<AISoldierHead>()) continue;
      CreateIcon(go->transform(), kind);
    }
  }
}

void gc_Minimap::AttachMinimapIconManually(engine::Transform* t) {
  if (!t) return;
  for (const MinimapIcon& kind : MinimapIcons)
    if (kind.Tag == t->gameObject()->tag) CreateIcon(t, kind);
}

// Takes the icon object, not the figure it hangs on; an object absent from AllIcons is left alone.
void gc_Minimap::RemoveMinimapIcon(engine::GameObject* icon) {
  if (!icon) return;
  auto it = std::find_if(AllIcons.begin(), AllIcons.end(), [icon](const auto& r) { return r.Get() == icon; });
  if (it == AllIcons.end()) return;
  engine::ObjectOps::Destroy(icon);
  AllIcons.erase(it);
}

void gc_Minimap::CreateIcon(engine::Transform* t, const MinimapIcon& kind) {
  if (!minimapIconTemplate) {
    engine::Log::Warning("gc_Minimap: no minimapIconTemplate; no icon for " + t->gameObject()->name);
    return;
  }
  engine::GameObject* icon = engine::Instantiate(minimapIconTemplate.Get());
  icon->name = "MinimapIcon";
  // With the figure as parent, the local rotation, height and scale below are relative to it and
  // the icon moves with it. An iconScale of 2 on a figure scaled 1.5 shows at 3.
  icon->transform()->SetParent(t, false);
  icon->transform()->SetLocalRotation(engine::Quaternion::Euler(90.0f, 0.0f, 0.0f));
  icon->transform()->SetLocalPosition({0.0f, 2.0f, 0.0f});
  icon->transform()->SetLocalScale({kind.iconScale, kind.iconScale, kind.iconScale});
  if (auto* renderer = icon->GetComponent<engine::Renderer>())
    if (auto material = renderer->material()) material->SetColor("_Color", kind.minimapIconColor);
  AllIcons.emplace_back(icon);
}

}  // namespace Korvane
