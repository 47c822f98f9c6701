#include "engine/ui/UISystem.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutRebuilder.h"

namespace engine {

UISystem& UISystem::Get() { return Runtime::Get().System<UISystem>(); }
UISystem* UISystem::Find() {
  Runtime* rt = Runtime::Current();
  return rt ? rt->FindSystem<UISystem>() : nullptr;
}

void UISystem::Add(Canvas* c) {
  if (std::find(canvases_.begin(), canvases_.end(), c) == canvases_.end()) canvases_.push_back(c);
}
void UISystem::Remove(Canvas* c) {
  canvases_.erase(std::remove(canvases_.begin(), canvases_.end(), c), canvases_.end());
  drawList_.clear();
}
void UISystem::Add(EventSystem* e) {
  if (std::find(eventSystems_.begin(), eventSystems_.end(), e) == eventSystems_.end()) eventSystems_.push_back(e);
}
void UISystem::Remove(EventSystem* e) {
  eventSystems_.erase(std::remove(eventSystems_.begin(), eventSystems_.end(), e), eventSystems_.end());
}
EventSystem* UISystem::currentEventSystem() const { return eventSystems_.empty() ? nullptr : eventSystems_.front(); }

std::vector<Canvas*> UISystem::SortedCanvases() const {
  std::vector<Canvas*> out;
  for (Canvas* c : canvases_)
    if (c->isRootCanvas() || c->overrideSorting) out.push_back(c);
  std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) {
    const bool ao = a->rootCanvas()->renderMode == RenderMode::ScreenSpaceOverlay;
    const bool bo = b->rootCanvas()->renderMode == RenderMode::ScreenSpaceOverlay;
    if (ao != bo) return !ao;  // overlays draw over the world
    return a->sortingOrder < b->sortingOrder;
  });
  return out;
}

namespace {
// Depth-first, parents before children: the order graphics draw in (later on top). A nested
// canvas that sorts on its own is left to its own pass.
void Collect(GameObject* go, Canvas* owner, std::vector<UISystem::DrawItem>& out) {
  if (!go->activeInHierarchy()) return;
  if (auto* c = go->GetComponent<Canvas>(); c && c != owner && c->isActiveAndEnabled() && c->overrideSorting) return;
  for (auto* g : go->GetComponents<Graphic>())
    if (g->enabled()) out.push_back({Ref<Canvas>(owner), Ref<Graphic>(g), static_cast<int>(out.size())});
  for (Transform* t : go->transform()->children()) Collect(t->gameObject(), owner, out);
}
}  // namespace

void UISystem::UpdateCanvases() {
  for (Canvas* c : SortedCanvases()) {
    c->UpdateRootRect();
    LayoutRebuilder::ForceRebuildLayoutImmediate(c->rectTransform());
  }
}

void UISystem::PrepareDraw() {
  UpdateCanvases();
  drawList_.clear();
  for (Canvas* c : SortedCanvases()) {
    size_t start = drawList_.size();
    std::vector<DrawItem> items;
    Collect(c->gameObject(), c, items);
    for (auto& it : items) {
      it.depth = static_cast<int>(drawList_.size() - start);
      drawList_.push_back(it);
    }
  }
}

void UISystem::RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& results) const {
  results.clear();
  // Topmost first: the draw list backwards.
  for (auto it = drawList_.rbegin(); it != drawList_.rend(); ++it) {
    Graphic* g = it->graphic.Get();
    Canvas* canvas = it->canvas.Get();
    if (!g || !canvas || !g->raycastTarget || !g->isActiveAndEnabled()) continue;
    if (!CanvasGroup::AllowsRaycasts(g->gameObject())) continue;
    Camera* cam = canvas->eventCamera();
    if (!g->Raycast(screenPoint, cam)) continue;
    RaycastResult r;
    r.gameObject = g->gameObject();
    r.graphic = g;
    r.camera = cam;
    r.screenPosition = screenPoint;
    r.worldPosition = g->transform()->position();
    r.sortingOrder = canvas->sortingOrder;
    r.depth = it->depth;
    results.push_back(r);
  }
  for (PointerRaycaster* rc : raycasters_) rc->Raycast(screenPoint, results);
}

void UISystem::AddRaycaster(PointerRaycaster* r) {
  if (r && std::find(raycasters_.begin(), raycasters_.end(), r) == raycasters_.end()) raycasters_.push_back(r);
}

void UISystem::RemoveRaycaster(PointerRaycaster* r) {
  raycasters_.erase(std::remove(raycasters_.begin(), raycasters_.end(), r), raycasters_.end());
}

void UISystem::OnPointerEvents() {
  PrepareDraw();
  if (EventSystem* es = currentEventSystem()) es->Process();
}

void UISystem::OnRender() { PrepareDraw(); }

}  // namespace engine
