/*
 * Lays out the canvases, gathers their graphics into one draw list and tests pointer hits against
 * that list. PrepareDraw drives it: RefreshOrder decides which canvases draw and in what order,
 * LayOut brings each of them up to date, and their items are joined only if something went stale.
 * RaycastAll reads the list as it stands, so OnPointerEvents prepares it before the event system
 * runs.
 */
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
// Returns null when there is no current runtime, so callers have to check.
UISystem* UISystem::Find() {
  Runtime* rt = Runtime::Current();
  return rt ? rt->FindSystem<UISystem>() : nullptr;
}

void UISystem::Add(Canvas* c) {
  for (const auto& s : canvases_)
    if (s->canvas == c) return;
  auto s = std::make_unique<CanvasState>();
  s->canvas = c;
  canvases_.push_back(std::move(s));
  orderStale_ = true;
}
void UISystem::Remove(Canvas* c) {
  std::erase_if(canvases_, [c](const std::unique_ptr<CanvasState>& s) { return s->canvas == c; });
  // sorted_ holds plain pointers to the states owned by canvases_, one of which may just have been
  // freed, so it is emptied at once. The stale flag makes the next PrepareDraw rebuild both the
  // order and the draw list.
  sorted_.clear();
  orderStale_ = true;
  drawList_.clear();
}
void UISystem::Add(EventSystem* e) {
  if (std::find(eventSystems_.begin(), eventSystems_.end(), e) == eventSystems_.end()) eventSystems_.push_back(e);
}
void UISystem::Remove(EventSystem* e) {
  eventSystems_.erase(std::remove(eventSystems_.begin(), eventSystems_.end(), e), eventSystems_.end());
}
// The event system added first stays current until it is removed.
EventSystem* UISystem::currentEventSystem() const { return eventSystems_.empty() ? nullptr : eventSystems_.front(); }

std::vector<Canvas*> UISystem::SortedCanvases() const {
  struct Drawn {
    Canvas* canvas;
    bool overlay;
  };
  std::vector<Drawn> drawn;
  for (const auto& s : canvases_) {
    Canvas* root = s->canvas->rootCanvas();
    // A nested canvas that does not override sorting gets no entry of its own; Collect gathers its
    // graphics along with those of the canvas above it.
    if (root == s->canvas || s->canvas->overrideSorting)
      drawn.push_back({s->canvas, root->renderMode == RenderMode::ScreenSpaceOverlay});
  }
  // The sort is stable, so canvases with equal sortingOrder keep the order in which they were
  // added.
  std::stable_sort(drawn.begin(), drawn.end(), [](const Drawn& a, const Drawn& b) {
    if (a.overlay != b.overlay) return !a.overlay;  // overlays draw over the world
    return a.canvas->sortingOrder < b.canvas->sortingOrder;
  });
  std::vector<Canvas*> out;
  for (const Drawn& d : drawn) out.push_back(d.canvas);
  return out;
}

bool UISystem::RefreshOrder() {
  // Records what SortedCanvases bases its order on, so equal records mean an equal order. Anything
  // new that the sort comes to depend on must be added here too, or a change to it would go
  // unnoticed.
  sortScratch_.Clear();
  for (const auto& s : canvases_) {
    Canvas* c = s->canvas;
    Canvas* root = c->rootCanvas();
    sortScratch_.Add(c);
    sortScratch_.Add(root);
    sortScratch_.Add(c->overrideSorting);
    sortScratch_.Add(c->sortingOrder);
    sortScratch_.Add(static_cast<int>(root->renderMode));
  }
  if (!orderStale_ && sortScratch_ == sortInputs_) return false;
  sortInputs_.swap(sortScratch_);
  orderStale_ = false;
  sorted_.clear();
  for (Canvas* c : SortedCanvases())
    for (const auto& s : canvases_)
      if (s->canvas == c) sorted_.push_back(s.get());
  return true;
}

namespace {
// Depth-first, parents before children: the order graphics draw in (later on top). A nested
// canvas that sorts on its own is left to its own pass.
void Collect(GameObject* go, Canvas* owner, std::vector<UISystem::DrawItem>& out) {
  // An inactive object ends the walk for its whole subtree, while a disabled graphic below is
  // merely left out and its children are still visited.
  if (!go->activeInHierarchy()) return;
  if (auto* c = go->GetComponent<Canvas>(); c && c != owner && c->isActiveAndEnabled() && c->overrideSorting) return;
  // Depth is the index within this canvas's items, so it starts again at 0 for each canvas.
  for (auto* g : go->GetComponents<Graphic>())
    if (g->enabled()) out.push_back({Ref<Canvas>(owner), Ref<Graphic>(g), static_cast<int>(out.size())});
  for (Transform* t : go->transform()->children()) Collect(t->gameObject(), owner, out);
}
}  // namespace

void UISystem::LayOut(CanvasState& s, bool& listStale) {
  Canvas* c = s.canvas;
  RectTransform* rt = c->rectTransform();
  // Runs before the capture, so that a new root size shows up as a difference from the last pass.
  c->UpdateRootRect();
  // A world canvas moved through its transform; the pass would do this first anyway.
  if (rt) rt->Sync();
  scratch_.Capture(rt);
  const bool changed = !(scratch_ == s.laidOut);
  // scratch_ keeps the state before the pass and laidOut takes the state after it. If a pass that
  // reads current sizes moves something, settled stays false and the next call runs another pass
  // even with no outside change; once a pass moves nothing, the calls after it skip the layout.
  if (changed || !s.settled) {
    LayoutRebuilder::ForceRebuildLayoutImmediate(rt);
    ++layoutPasses_;
    s.laidOut.Capture(rt);
    // A pass that read only final sizes is done. One that read a size it then changed (a group
    // placing a child by the width the child's fitter replaced) may not be, unless it moved
    // nothing: the next call runs another, as such a layout needs.
    s.settled = !s.laidOut.readsCurrentSizes() || s.laidOut == scratch_;
  }
  // A pass that ran only because the last one had not settled does not collect again: the items
  // hold references, not positions.
  if (changed || !s.collected) {
    s.items.clear();
    Collect(c->gameObject(), c, s.items);
    s.collected = true;
    listStale = true;
  }
}

void UISystem::PrepareDraw() {
  bool listStale = RefreshOrder();
  // LayOut can raise listStale but not clear it, so one stale canvas is enough to have the whole
  // list joined again.
  for (CanvasState* s : sorted_) LayOut(*s, listStale);
  if (!listStale) return;
  drawList_.clear();
  for (const CanvasState* s : sorted_) drawList_.insert(drawList_.end(), s->items.begin(), s->items.end());
}

void UISystem::RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& results) const {
  results.clear();
  // Topmost first: the draw list backwards.
  for (auto it = drawList_.rbegin(); it != drawList_.rend(); ++it) {
    Graphic* g = it->graphic.Get();
    Canvas* canvas = it->canvas.Get();
    // The references may have emptied and the flags changed since the list was built, so both are
    // checked at the time of the hit test.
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
  // Null and repeated raycasters are ignored, so none reports its hits twice.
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
