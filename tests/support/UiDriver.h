#pragma once
#include <string>

#include "engine/input/KeyCode.h"
#include "engine/math/Vector3.h"

namespace engine {
class GameObject;
class RectTransform;
class Runtime;
}  // namespace engine

// Driving shipped UI as a player does: find an object, read its text, and press it through the
// input layer and the event system.
namespace testsupport {

// The root by name, then the rest of the path below it; inactive objects too.
engine::GameObject* FindPath(const std::string& path);
// The object's Text, or "<no path>" when there is none.
std::string TextOf(const std::string& path);

// The middle of a rectangle on screen (overlay canvases draw in screen pixels).
engine::Vector2 ScreenCentre(const engine::RectTransform& rect);
// The same for an object found by the caller; a test failure and (-1, -1) when it has no
// rectangle. `what` names it in the failure.
engine::Vector2 ScreenCentre(engine::GameObject* go, const std::string& what);
// The same for an object found by FindPath.
engine::Vector2 ScreenCentre(const std::string& path);

// The mouse to `at`, pressed for one frame and released for one.
void ClickAt(engine::Runtime& rt, engine::Vector2 at);
// A finger down at `at` for one frame and up for one.
void TapAt(engine::Runtime& rt, engine::Vector2 at);
// A key down for one frame and up for one.
void PressKey(engine::Runtime& rt, engine::KeyCode key);

}  // namespace testsupport
