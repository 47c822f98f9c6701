#pragma once
#include <vector>

#include "engine/runtime/RuntimeSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/PointerRaycaster.h"

namespace engine {

class EventSystem;

// The canvases of one runtime. Each frame, before the pointer events, it fits root canvases to
// the screen, brings rectangles in step and runs the layout groups and fitters; the event system
// then routes pointers to the topmost graphic. The desktop backend calls PrepareDraw() at the
// start of its drawing and draws drawList() in order (later items on top).
class UISystem : public RuntimeSystem {
 public:
  static UISystem& Get();
  static UISystem* Find();

  void Add(Canvas* c);
  void Remove(Canvas* c);
  void Add(EventSystem* e);
  void Remove(EventSystem* e);
  EventSystem* currentEventSystem() const;

  struct DrawItem {
    Ref<Canvas> canvas;  // the canvas it sorts with
    Ref<Graphic> graphic;
    int depth = 0;
  };
  // Canvases in draw order: world and camera canvases by sortingOrder, then overlays.
  std::vector<Canvas*> SortedCanvases() const;
  const std::vector<DrawItem>& drawList() const { return drawList_; }
  void PrepareDraw();

  // Every graphic under the point, topmost first, then what the added raycasters find.
  void RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& results) const;
  // Not owned; remove it before it goes.
  void AddRaycaster(PointerRaycaster* r);
  void RemoveRaycaster(PointerRaycaster* r);

  void OnPointerEvents() override;
  void OnRender() override;

 private:
  void UpdateCanvases();
  std::vector<Canvas*> canvases_;
  std::vector<EventSystem*> eventSystems_;
  std::vector<DrawItem> drawList_;
  std::vector<PointerRaycaster*> raycasters_;
};

}  // namespace engine
