/*
 * Finds UI objects by slash-separated path, reads their text or the centre of their rectangle, and
 * feeds mouse, touch or key changes to the shared InputSystem. Each gesture ticks the runtime once
 * while held and once after release, so press and release fall in separate frames.
 */
#include "UiDriver.h"

#include <gtest/gtest.h>

#include "engine/input/InputSystem.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectOps.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace testsupport {

engine::GameObject* FindPath(const std::string& path) {
  const size_t slash = path.find('/');
  engine::GameObject* root = engine::ObjectOps::Find(path.substr(0, slash));
  // With no slash, the root is the whole path, and returning here keeps slash + 1 from wrapping to
  // 0. "Menu/Panel/Play" finds "Menu", then "Panel/Play" below it.
  if (!root || slash == std::string::npos) return root;
  engine::Transform* t = root->transform()->Find(path.substr(slash + 1));
  return t ? t->gameObject() : nullptr;
}

std::string TextOf(const std::string& path) {
  engine::GameObject* go = FindPath(path);
  auto* text = go ? go->GetComponent<engine::Text>() : nullptr;
  return text ? text->text : "<no " + path + ">";
}

engine::Vector2 ScreenCentre(const engine::RectTransform& rect) {
  engine::Vector3 k[4];
  rect.GetWorldCorners(k);
  // Corners (100, 50) and (300, 150) give (200, 100); z is dropped.
  return {(k[0].x + k[2].x) / 2, (k[0].y + k[2].y) / 2};
}

engine::Vector2 ScreenCentre(engine::GameObject* go, const std::string& what) {
  auto* rect = go ? dynamic_cast<engine::RectTransform*>(go->transform()) : nullptr;
  if (!rect) {
    // ADD_FAILURE is non-fatal, so the test runs on and the caller still needs a point.
    ADD_FAILURE() << "no rectangle " << what;
    return {-1, -1};
  }
  return ScreenCentre(*rect);
}

engine::Vector2 ScreenCentre(const std::string& path) { return ScreenCentre(FindPath(path), path); }

void ClickAt(engine::Runtime& rt, engine::Vector2 at) {
  auto& input = engine::InputSystem::Get();
  input.MouseMove(at);
  input.MouseButton(0, true);
  rt.Tick();
  input.MouseButton(0, false);
  rt.Tick();
}

void TapAt(engine::Runtime& rt, engine::Vector2 at) {
  auto& input = engine::InputSystem::Get();
  input.TouchDown(0, at);
  rt.Tick();
  input.TouchUp(0);
  rt.Tick();
}

void PressKey(engine::Runtime& rt, engine::KeyCode key) {
  auto& input = engine::InputSystem::Get();
  input.KeyDown(key);
  rt.Tick();
  input.KeyUp(key);
  rt.Tick();
}

}  // namespace testsupport
