#pragma once
#include <SDL2/SDL.h>

#include <string>
#include <vector>

#include "engine/backend/desktop/GlTextureCache.h"
#include "engine/render/Rect.h"

struct ImDrawList;
struct ImFont;
struct ImGuiContext;

namespace engine {

class Graphic;
class Canvas;

// Draws the UI model with ImGui draw lists over the rendered world: every canvas's graphics in
// the UI system's order, then the placeholder ad panels and the loading screen on top. Text uses
// a system font when one is found, ImGui's built-in one otherwise.
class UiPainter {
 public:
  UiPainter() = default;
  ~UiPainter();
  UiPainter(const UiPainter&) = delete;
  UiPainter& operator=(const UiPainter&) = delete;

  bool Init(SDL_Window* window, void* glContext, std::string& error);
  void Draw(int screenWidth, int screenHeight);
  // True when the event was a click on an ad panel (it then goes no further).
  bool Handle(const SDL_Event& e);

 private:
  void DrawGraphic(ImDrawList* dl, Graphic& g, Canvas& canvas, int screenHeight);
  void DrawOverlay(ImDrawList* dl, int screenWidth, int screenHeight);

  ImGuiContext* context_ = nullptr;
  bool sdlBackend_ = false, glBackend_ = false;
  ImFont* font_ = nullptr;
  GlTextureCache textures_;
  struct Hit {
    int panel;
    Rect rect;  // window pixels, y down
  };
  std::vector<Hit> hits_;
};

}  // namespace engine
