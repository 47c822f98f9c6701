/*
 * Keeps a canvas registered with the UISystem while it is enabled and fits the rectangle of a root
 * canvas to the screen. UpdateRootRect first lets a CanvasScaler choose the scale factor, then
 * sizes the rectangle, and last places it either in front of a camera or in screen pixels. Nested
 * and world-space canvases keep the rectangle they have.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UISystem.h"

namespace engine {

namespace {
// The local scale that gives the rectangle a uniform world scale of `s` under its parents.
void SetWorldScale(RectTransform& rt, float s) {
  const Vector3 p = rt.parent() ? rt.parent()->lossyScale() : Vector3::one();
  // A parent scale of zero cannot be divided out, so that axis takes s directly. With s = 2 under
  // a parent scaled by 4, the local scale is 0.5.
  auto div = [s](float v) { return v != 0.0f ? s / v : s; };
  const Vector3 local{div(p.x), div(p.y), div(p.z)};
  if (rt.localScale() != local) rt.SetLocalScale(local);
}
}  // namespace

ENGINE_REGISTER(Canvas) {
  t.Field("renderMode", &Canvas::renderMode)
      .Field("sortingOrder", &Canvas::sortingOrder)
      .Field("overrideSorting", &Canvas::overrideSorting)
      .Field("worldCamera", &Canvas::worldCamera)
      .Field("planeDistance", &Canvas::planeDistance)
      .Property("scaleFactor", &Canvas::scaleFactor, &Canvas::SetScaleFactor);
}

Canvas::~Canvas() {
  if (UISystem* s = UISystem::Find()) s->Remove(this);
}

void Canvas::Awake() {
  // A canvas is always a rectangle.
  if (!rectTransform()) gameObject()->AddComponent<RectTransform>();
}

void Canvas::OnEnable() { UISystem::Get().Add(this); }
void Canvas::OnDisable() {
  if (UISystem* s = UISystem::Find()) s->Remove(this);
}

// Disabled or inactive canvases higher up do not count, so switching off a parent canvas can make
// this one a root.
bool Canvas::isRootCanvas() const {
  for (Transform* p = transform()->parent(); p; p = p->parent())
    if (Canvas* c = p->gameObject()->GetComponent<Canvas>(); c && c->isActiveAndEnabled()) return false;
  return true;
}

// Does not stop at the first canvas found: the topmost live one wins, or this one if there is none
// above.
Canvas* Canvas::rootCanvas() {
  Canvas* root = this;
  for (Transform* p = transform()->parent(); p; p = p->parent())
    if (Canvas* c = p->gameObject()->GetComponent<Canvas>(); c && c->isActiveAndEnabled()) root = c;
  return root;
}

// The root decides for all canvases nested in it. A camera canvas without a camera yields null,
// matching UpdateRootRect, which lays it out in screen pixels.
Camera* Canvas::eventCamera() const {
  const Canvas* root = const_cast<Canvas*>(this)->rootCanvas();
  if (root->renderMode == RenderMode::ScreenSpaceOverlay) return nullptr;
  if (Camera* c = root->worldCamera.Get()) return c;
  return root->renderMode == RenderMode::WorldSpace ? Camera::main() : nullptr;
}

void Canvas::UpdateRootRect() {
  RectTransform* rt = rectTransform();
  if (!rt || !isRootCanvas() || renderMode == RenderMode::WorldSpace) return;
  // Must run before scaleFactor_ is read below, as Apply changes it.
  if (auto* scaler = gameObject()->GetComponent<CanvasScaler>(); scaler && scaler->enabled()) scaler->Apply(*this);
  const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  const float s = scaleFactor_;
  Camera* cam = renderMode == RenderMode::ScreenSpaceCamera ? worldCamera.Get() : nullptr;
  rt->anchorMin_ = rt->anchorMax_ = Vector2(0, 0);
  // The centred pivot goes with the placement below, which positions the rectangle by its centre.
  rt->pivot_ = Vector2(0.5f, 0.5f);
  const Vector2 size{w / s, h / s};
  if (rt->sizeDelta_ != size) rt->SetSizeDelta(size);
  if (cam && cam->transform()) {
    // The screen rectangle at planeDistance, one canvas unit per screen pixel over the scale.
    const Transform* ct = cam->transform();
    const float viewH = cam->orthographic ? 2.0f * cam->orthographicSize
                                          : 2.0f * planeDistance * std::tan(cam->fieldOfView * 0.5f * Mathf::Deg2Rad);
    // World size of one canvas unit. With orthographicSize 5, a screen 1000 pixels high and s = 2,
    // viewH is 10 and unit is 0.02; the rectangle is 500 units high, and 500 * 0.02 fills the 10.
    const float unit = viewH / h * s;
    rt->SetPositionAndRotation(ct->position() + ct->forward() * planeDistance, ct->rotation());
    SetWorldScale(*rt, unit);
  } else {
    // Screen pixels, wherever the canvas hangs: a HUD under a moving player stays on the screen.
    if (rt->rotation() != Quaternion::identity()) rt->SetRotation(Quaternion::identity());
    SetWorldScale(*rt, s);
    const Vector3 centre{w * 0.5f, h * 0.5f, 0.0f};
    if (rt->position() != centre) rt->SetPosition(centre);
  }
  rt->Sync();
}

}  // namespace engine
