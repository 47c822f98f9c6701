/*
 * Paints the engine's UI, the ad panels and the loading screen through Dear ImGui's draw lists,
 * without using its widgets. After Init, each Draw opens an ImGui frame, puts the UI graphics in
 * the background list and the overlay in the foreground list, and renders both. ScreenCorners
 * brings rectangles to window pixels for drawing and for mask clipping. DrawOverlay also rebuilds
 * the click areas that Handle tests, so a click is matched against the panels last drawn.
 */
#include "engine/backend/desktop/UiPainter.h"

#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <filesystem>

#include "engine/object/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Log.h"
#include "engine/scene/LoadingScreen.h"
#include "engine/services/AdOverlay.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

namespace engine {

namespace {
// Searched in order; a missing font only costs the look of the text.
const char* const kFontFiles[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf",
    "/usr/share/fonts/TTF/DejaVuSans.ttf",
};
constexpr float kFontBakeSize = 48.0f;  // scaled down when drawn

ImU32 ToImColor(const Color& c) {
  // Clamped so that no channel spills into its neighbour when packed, then rounded: 0.5 becomes
  // 128.
  auto b = [](float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  return IM_COL32(b(c.r), b(c.g), b(c.b), b(c.a));
}

// Rich text tags (<b>, <color=#f00>, <size=20>) are dropped: the painter draws one style.
std::string PlainText(const std::string& text, bool rich) {
  if (!rich) return text;
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '<') {
      size_t close = text.find('>', i);
      // Without a closing bracket the tag stays empty and the '<' is kept as ordinary text.
      std::string tag = close == std::string::npos ? "" : text.substr(i + 1, close - i - 1);
      // Dropping the slash lets opening and closing tags share one test.
      if (!tag.empty() && tag[0] == '/') tag.erase(0, 1);
      // Compared by prefix, so that color and size match along with their values. Unknown tags
      // stay in the text.
      if (tag.rfind("b", 0) == 0 || tag.rfind("i", 0) == 0 || tag.rfind("color", 0) == 0 ||
          tag.rfind("size", 0) == 0) {
        // Moves to the '>', which the loop's own step then passes: "<b>Hi</b>" leaves "Hi".
        i = close;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

// The four corners of a rectangle in window pixels (y down): bottom-left, top-left, top-right,
// bottom-right.
bool ScreenCorners(const RectTransform& rt, const Canvas& canvas, int screenHeight, ImVec2 out[4]) {
  Vector3 world[4];
  rt.GetWorldCorners(world);
  // An overlay canvas already has its corners in screen pixels and needs no camera. Other modes
  // project through the canvas's event camera, or the main camera if it has none.
  Camera* cam = canvas.renderMode == RenderMode::ScreenSpaceOverlay ? nullptr : canvas.eventCamera();
  if (canvas.renderMode != RenderMode::ScreenSpaceOverlay && !cam) cam = Camera::main();
  for (int i = 0; i < 4; ++i) {
    Vector3 p = world[i];
    if (cam) {
      p = cam->WorldToScreenPoint(p);
      // One corner behind the camera is enough to give up the whole rectangle, as its projection
      // would be meaningless.
      if (p.z <= 0) return false;  // behind the camera
    }
    // The engine's y runs up and ImGui's runs down.
    out[i] = ImVec2(p.x, static_cast<float>(screenHeight) - p.y);
  }
  return true;
}

ImVec2 Lerp(ImVec2 a, ImVec2 b, float t) { return ImVec2(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t); }
}  // namespace

// The backends shut down whichever context is current, so this one is selected first, and they
// must go before it is destroyed. Only those that started are shut down. The GL context must still
// be alive here, because the GL backend deletes its objects.
UiPainter::~UiPainter() {
  if (!context_) return;
  ImGui::SetCurrentContext(context_);
  if (glBackend_) ImGui_ImplOpenGL3_Shutdown();
  if (sdlBackend_) ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext(context_);
}

bool UiPainter::Init(SDL_Window* window, void* glContext, std::string& error) {
  IMGUI_CHECKVERSION();
  context_ = ImGui::CreateContext();
  ImGui::SetCurrentContext(context_);
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // nothing of ImGui's own is saved
  io.LogFilename = nullptr;
  io.ConfigFlags |= ImGuiConfigFlags_NoMouseCursorChange;  // the game owns the cursor
  for (const char* file : kFontFiles) {
    std::error_code ec;
    // The error_code form reports an unreadable path as false instead of throwing.
    if (!std::filesystem::is_regular_file(file, ec)) continue;
    font_ = io.Fonts->AddFontFromFileTTF(file, kFontBakeSize);
    // A file that fails to load returns null and the next one is tried.
    if (font_) break;
  }
  if (!font_) {
    Log::Warning("desktop: no system font found; UI text uses the built-in font");
    ImFontConfig config;
    config.SizePixels = 26.0f;
    font_ = io.Fonts->AddFontDefault(&config);
  }
  // Both results are kept even when one fails, since the destructor reads them to know what to
  // shut down.
  sdlBackend_ = ImGui_ImplSDL2_InitForOpenGL(window, glContext);
  glBackend_ = ImGui_ImplOpenGL3_Init("#version 330");
  if (!sdlBackend_ || !glBackend_) {
    error = "the UI drawing backend does not start";
    return false;
  }
  return true;
}

// Takes only left presses that land in a recorded area, and returns true for those. Every other
// event, the matching release included, returns false.
bool UiPainter::Handle(const SDL_Event& e) {
  if (e.type != SDL_MOUSEBUTTONDOWN || e.button.button != SDL_BUTTON_LEFT) return false;
  // Later panels lie on top.
  for (auto it = hits_.rbegin(); it != hits_.rend(); ++it) {
    if (it->rect.Contains({static_cast<float>(e.button.x), static_cast<float>(e.button.y)})) {
      AdOverlay::Press(it->panel);
      return true;
    }
  }
  return false;
}

void UiPainter::Draw(int screenWidth, int screenHeight) {
  ImGui::SetCurrentContext(context_);
  // The backends prepare the frame before ImGui::NewFrame. The SDL backend writes its own display
  // size, so the values set below must come after it.
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGuiIO& io = ImGui::GetIO();
  // The engine's screen is the drawable in pixels.
  io.DisplaySize = ImVec2(static_cast<float>(screenWidth), static_cast<float>(screenHeight));
  // The size above is already in pixels. The scale the backend may have set for a high-density
  // display would enlarge the output a second time.
  io.DisplayFramebufferScale = ImVec2(1, 1);
  ImGui::NewFrame();
  ImDrawList* dl = ImGui::GetBackgroundDrawList();

  if (UISystem* ui = UISystem::Find()) {
    // Runs before the draw list is read.
    ui->PrepareDraw();
    for (const auto& item : ui->drawList()) {
      Graphic* g = item.graphic.Get();
      Canvas* c = item.canvas.Get();
      // The list holds handles, and one whose object is gone yields null and is skipped.
      if (g && c && g->isActiveAndEnabled()) DrawGraphic(dl, *g, *c, screenHeight);
    }
  }
  // ImGui draws the foreground list last, which keeps ads and the loading screen above the UI.
  DrawOverlay(ImGui::GetForegroundDrawList(), screenWidth, screenHeight);

  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

// Draws one graphic as text, as an image or as a plain rectangle. Returns before the clip
// rectangle is pushed need no clean-up, but any path after it has to pop, or the clip would carry
// over to later graphics.
void UiPainter::DrawGraphic(ImDrawList* dl, Graphic& g, Canvas& canvas, int screenHeight) {
  RectTransform* rt = g.rectTransform();
  if (!rt) return;
  const Color color = g.drawColor();
  if (color.a <= 0.0f) return;
  ImVec2 q[4];
  if (!ScreenCorners(*rt, canvas, screenHeight, q)) return;

  // Masks above clip to their rectangles (their screen bounds).
  bool clipped = false;
  // Starts unbounded and is narrowed by each mask: masks spanning x 0 to 100 and 50 to 200 leave
  // 50 to 100.
  ImVec2 clipMin(-FLT_MAX, -FLT_MAX), clipMax(FLT_MAX, FLT_MAX);
  // Starts at the parent, so a mask on the graphic's own object does not clip it.
  for (Transform* t = rt->parent(); t; t = t->parent()) {
    auto* mask = t->gameObject()->GetComponent<RectMask2D>();
    auto* mrt = dynamic_cast<RectTransform*>(t);
    if (!mask || !mask->enabled() || !mrt) continue;
    ImVec2 m[4];
    // A mask that can't be projected is passed over and does not narrow the clip.
    if (!ScreenCorners(*mrt, canvas, screenHeight, m)) continue;
    clipped = true;
    clipMin.x = std::max(clipMin.x, std::min({m[0].x, m[1].x, m[2].x, m[3].x}));
    clipMin.y = std::max(clipMin.y, std::min({m[0].y, m[1].y, m[2].y, m[3].y}));
    clipMax.x = std::min(clipMax.x, std::max({m[0].x, m[1].x, m[2].x, m[3].x}));
    clipMax.y = std::min(clipMax.y, std::max({m[0].y, m[1].y, m[2].y, m[3].y}));
  }
  if (clipped) dl->PushClipRect(clipMin, clipMax, true);

  const ImU32 col = ToImColor(color);
  if (auto* text = dynamic_cast<Text*>(&g)) {
    const float localHeight = rt->rect().height;
    // The length of the left edge, taken with hypot so that it holds for a rotated rectangle too.
    // A rectangle 50 units high that covers 100 pixels gives scale 2, and font size 14 is drawn at
    // 28.
    const float pixelHeight = std::hypot(q[1].x - q[0].x, q[1].y - q[0].y);
    const float scale = localHeight > 0 ? pixelHeight / localHeight : 1.0f;
    const float size = static_cast<float>(text->fontSize) * scale;
    const std::string s = PlainText(text->text, text->supportRichText);
    // The text is laid out in an upright box; the glyphs are not rotated with the rectangle.
    const float left = std::min(q[0].x, q[2].x), right = std::max(q[0].x, q[2].x);
    const float top = std::min(q[1].y, q[0].y), bottom = std::max(q[1].y, q[0].y);
    const float wrap = right - left;
    const ImVec2 extent = font_->CalcTextSizeA(size, FLT_MAX, wrap, s.c_str());
    // Alignments count row by row in threes: the remainder picks left, centre or right and the
    // quotient top, middle or bottom. So 5 is column 2, row 1: right edge, middle height.
    const int a = static_cast<int>(text->alignment);
    const float x = a % 3 == 0 ? left : a % 3 == 1 ? (left + right - extent.x) * 0.5f : right - extent.x;
    const float y = a / 3 == 0 ? top : a / 3 == 1 ? (top + bottom - extent.y) * 0.5f : bottom - extent.y;
    // The outline is four copies of the text shifted diagonally, drawn first so that the text
    // covers their middle.
    if (auto* outline = g.GetComponent<Outline>(); outline && outline->enabled()) {
      Color oc = outline->effectColor;
      // Multiplied by the text's alpha, so that the outline fades along with it.
      oc.a *= color.a;
      const ImU32 ocol = ToImColor(oc);
      const float dx = std::fabs(outline->effectDistance.x) * scale, dy = std::fabs(outline->effectDistance.y) * scale;
      for (const ImVec2 d : {ImVec2(dx, dy), ImVec2(-dx, dy), ImVec2(dx, -dy), ImVec2(-dx, -dy)})
        dl->AddText(font_, size, ImVec2(x + d.x, y + d.y), ocol, s.c_str(), nullptr, wrap);
    }
    dl->AddText(font_, size, ImVec2(x, y), col, s.c_str(), nullptr, wrap);
  } else if (auto* image = dynamic_cast<Image*>(&g)) {
    // In the order of the corners in q, with v = 0 at the top row of the image.
    ImVec2 uv[4] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
    ImTextureID tex = nullptr;
    if (image->sprite && image->sprite->texture && !image->sprite->texture->empty()) {
      const Sprite& sp = *image->sprite;
      const float tw = static_cast<float>(sp.texture->width), th = static_cast<float>(sp.texture->height);
      const float u0 = sp.rect.x / tw, u1 = sp.rect.xMax() / tw;
      // Sprite rectangles are measured from the bottom: in a texture 100 high, one from y 0 to 25
      // gets v from 0.75 to 1.
      const float v0 = 1.0f - sp.rect.yMax() / th, v1 = 1.0f - sp.rect.y / th;  // rows from the top
      uv[0] = {u0, v1}, uv[1] = {u0, v0}, uv[2] = {u1, v0}, uv[3] = {u1, v1};
      // ImGui passes the id through unread, and its GL backend casts it back to a texture name.
      tex = reinterpret_cast<ImTextureID>(static_cast<intptr_t>(textures_.Get(sp.texture)));
    }
    float fill = image->type == Image::Type::Filled ? image->fillAmount() : 1.0f;
    if (fill <= 0.0f) {
      if (clipped) dl->PopClipRect();
      return;
    }
    const auto method = image->fillMethod;
    if (fill < 1.0f && (method == Image::FillMethod::Horizontal || method == Image::FillMethod::Vertical)) {
      // Cut the quad from its origin edge (left or bottom by default).
      const bool fromEnd = image->fillOrigin == 1;
      // Keeps the two "from" corners and draws the "to" corners towards them. Texture coordinates
      // move by the same share, so the image is cropped and not squeezed: a fill of 0.25 from the
      // left on a quad 200 wide ends at x = 50 and a quarter of the sprite's width.
      auto cut = [&](int from0, int from1, int to0, int to1) {
        ImVec2 nq[4] = {q[0], q[1], q[2], q[3]};
        ImVec2 nuv[4] = {uv[0], uv[1], uv[2], uv[3]};
        nq[to0] = Lerp(q[from0], q[to0], fill), nq[to1] = Lerp(q[from1], q[to1], fill);
        nuv[to0] = Lerp(uv[from0], uv[to0], fill), nuv[to1] = Lerp(uv[from1], uv[to1], fill);
        std::copy(nq, nq + 4, q);
        std::copy(nuv, nuv + 4, uv);
      };
      if (method == Image::FillMethod::Horizontal) fromEnd ? cut(3, 2, 0, 1) : cut(0, 1, 3, 2);
      else fromEnd ? cut(1, 2, 0, 3) : cut(0, 3, 1, 2);
      // The quad is already cut, so it goes on to the ordinary quad drawing below.
      fill = 1.0f;
    }
    if (fill < 1.0f) {
      // Radial fills: a fan from the centre, clockwise from the top, in colour only.
      const ImVec2 c = Lerp(q[0], q[2], 0.5f);
      // Half the width and half the height, which makes the fan an ellipse touching the
      // rectangle's edges.
      const float rx = std::hypot(q[3].x - q[0].x, q[3].y - q[0].y) * 0.5f;
      const float ry = std::hypot(q[1].x - q[0].x, q[1].y - q[0].y) * 0.5f;
      const float total = method == Image::FillMethod::Radial90 ? 1.5707963f
                          : method == Image::FillMethod::Radial180 ? 3.1415926f : 6.2831853f;
      const int steps = 48;
      const float dir = image->fillClockwise ? 1.0f : -1.0f;
      for (int i = 0; i < steps; ++i) {
        // Angle 0 points up and sine moves right, so a full-circle fill of 0.5 sweeps from 0 to pi
        // and covers the right half. A negative dir mirrors it.
        const float a0 = total * fill * i / steps * dir, a1 = total * fill * (i + 1) / steps * dir;
        dl->AddTriangleFilled(c, ImVec2(c.x + std::sin(a0) * rx, c.y - std::cos(a0) * ry),
                              ImVec2(c.x + std::sin(a1) * rx, c.y - std::cos(a1) * ry), col);
      }
    } else if (tex) {
      dl->AddImageQuad(tex, q[0], q[1], q[2], q[3], uv[0], uv[1], uv[2], uv[3], col);
    } else {
      dl->AddQuadFilled(q[0], q[1], q[2], q[3], col);
    }
  } else {
    dl->AddQuadFilled(q[0], q[1], q[2], q[3], col);  // any other graphic: its rectangle
  }
  if (clipped) dl->PopClipRect();
}

void UiPainter::DrawOverlay(ImDrawList* dl, int screenWidth, int screenHeight) {
  // Areas of panels that have since closed must not catch clicks.
  hits_.clear();
  const float w = static_cast<float>(screenWidth), h = static_cast<float>(screenHeight);
  for (const AdPanel& p : AdOverlay::Panels()) {
    Rect r;
    if (p.kind == AdPanelKind::Banner) {
      AdPixelSize s = PixelSizeOf(p.size);
      // A negative width means the full width of the screen; other sizes are cut down to fit it.
      const float bw = s.width < 0 ? w : std::min(w, static_cast<float>(s.width));
      const float bh = std::min(h, static_cast<float>(s.height));
      const bool top = p.position == AdPosition::Top || p.position == AdPosition::TopLeft || p.position == AdPosition::TopRight;
      const bool left = p.position == AdPosition::TopLeft || p.position == AdPosition::BottomLeft;
      const bool right = p.position == AdPosition::TopRight || p.position == AdPosition::BottomRight;
      // Positions naming no side are centred: a banner 320 wide on a screen of 800 starts at x =
      // 240.
      const float x = left ? 0 : right ? w - bw : (w - bw) * 0.5f;
      const float y = p.position == AdPosition::Center ? (h - bh) * 0.5f : top ? 0 : h - bh;
      r = {x, y, bw, bh};
      dl->AddRectFilled(ImVec2(r.x, r.y), ImVec2(r.xMax(), r.yMax()), IM_COL32(240, 240, 240, 255));
      dl->AddRect(ImVec2(r.x, r.y), ImVec2(r.xMax(), r.yMax()), IM_COL32(60, 60, 60, 255));
      dl->AddText(font_, std::min(20.0f, bh * 0.5f), ImVec2(r.x + 8, r.y + bh * 0.25f), IM_COL32(20, 20, 20, 255),
                  p.title.c_str());
    } else {
      dl->AddRectFilled(ImVec2(0, 0), ImVec2(w, h), IM_COL32(20, 20, 28, 240));
      dl->AddText(font_, 28.0f, ImVec2(w * 0.1f, h * 0.4f), IM_COL32(255, 255, 255, 255), p.title.c_str());
      const float remaining = AdOverlay::RemainingSeconds(p);
      if (remaining > 0.0f) {
        // Rounded up, so 4.2 seconds show as "5 s" and the count does not reach 0 while time
        // remains.
        const std::string left = std::to_string(static_cast<int>(std::ceil(remaining))) + " s";
        dl->AddText(font_, 22.0f, ImVec2(w * 0.1f, h * 0.4f + 40), IM_COL32(200, 200, 200, 255), left.c_str());
      }
      // Ends 16 pixels short of the right edge. For a full-screen panel this button alone becomes
      // the click area, whereas a banner's whole rectangle does.
      r = {w - 56, 16, 40, 40};  // the close button
      dl->AddRectFilled(ImVec2(r.x, r.y), ImVec2(r.xMax(), r.yMax()), IM_COL32(90, 90, 90, 255), 6.0f);
      dl->AddText(font_, 28.0f, ImVec2(r.x + 12, r.y + 4), IM_COL32(255, 255, 255, 255), "X");
    }
    // Recorded in drawing order, which Handle's backward search relies on.
    hits_.push_back({p.id, r});
  }

  // Comes last, and opaque, so that it hides the UI and the panels.
  if (LoadingScreen::IsShowing()) {
    dl->AddRectFilled(ImVec2(0, 0), ImVec2(w, h), IM_COL32(10, 10, 14, 255));
    // On a 1000 by 500 screen the bar is 600 by 15 at (200, 300); the 8 pixel minimum keeps it
    // visible on low screens.
    const float bw = w * 0.6f, bh = std::max(8.0f, h * 0.03f), x = (w - bw) * 0.5f, y = h * 0.6f;
    // Keeps the filled part inside its track and the label between 0 and 100%.
    const float p = std::clamp(LoadingScreen::Progress(), 0.0f, 1.0f);
    dl->AddRectFilled(ImVec2(x, y), ImVec2(x + bw, y + bh), IM_COL32(60, 60, 70, 255));
    dl->AddRectFilled(ImVec2(x, y), ImVec2(x + bw * p, y + bh), IM_COL32(230, 180, 40, 255));
    const std::string label = "Loading " + LoadingScreen::Title() + "  " + std::to_string(static_cast<int>(p * 100)) + "%";
    dl->AddText(font_, 24.0f, ImVec2(x, y - 34), IM_COL32(230, 230, 230, 255), label.c_str());
  }
}

}  // namespace engine
