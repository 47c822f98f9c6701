#pragma once
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/runtime/RuntimeSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutSnapshot.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/PointerRaycaster.h"

namespace engine {

class EventSystem;

// The canvases of one runtime. Before the pointer events and again before drawing, it fits root
// canvases to the screen, brings rectangles in step and runs the layout groups and fitters; the
// event system then routes pointers to the topmost graphic. The desktop backend calls
// PrepareDraw() at the start of its drawing and draws drawList() in order (later items on top).
// A canvas is laid out again only when something its layout reads has changed since its last
// pass (or that pass may have left work for another), so hit tests and the picture always see
// the current layout without paying for it twice a frame.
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

  // Layout passes run over single canvases so far, for tests and profiling.
  size_t layoutPasses() const { return layoutPasses_; }

 private:
  struct CanvasState {
    Canvas* canvas = nullptr;
    LayoutSnapshot laidOut;  // what its last layout pass left
    bool settled = false;    // another pass over `laidOut` would change nothing
    bool collected = false;
    std::vector<DrawItem> items;
  };
  // The draw order, sorted again only when a canvas came, went or changed how it sorts.
  bool RefreshOrder();
  void LayOut(CanvasState& s, bool& listStale);

  std::vector<std::unique_ptr<CanvasState>> canvases_;  // in the order they were added
  std::vector<CanvasState*> sorted_;
  LayoutSnapshot sortInputs_, sortScratch_, scratch_;
  bool orderStale_ = true;
  std::vector<EventSystem*> eventSystems_;
  std::vector<DrawItem> drawList_;
  std::vector<PointerRaycaster*> raycasters_;
  size_t layoutPasses_ = 0;
};

}  // namespace engine
