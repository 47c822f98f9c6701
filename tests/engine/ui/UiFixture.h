/*
 * Gives the UI tests a running engine with a known screen, and shortcuts for building rectangles
 * and buttons and for sending input. SetUp creates the canvas that Rect falls back on, so a
 * derived fixture must call it before using the helpers. MakeButton builds on Rect, and Click and
 * Tap run the frames their input needs.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/InputSystem.h"
#include "engine/object/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"

// An 800 x 600 screen with one overlay canvas and an event system; helpers place rectangles
// by their lower-left corner in screen pixels.
struct UiFixture : ::testing::Test {
  // Declared before `input` so that the runtime is constructed before InputSystem::Get() is
  // called.
  engine::Runtime rt;
  engine::InputSystem& input = engine::InputSystem::Get();
  engine::Canvas* canvas = nullptr;
  engine::EventSystem* events = nullptr;

  void SetUp() override {
    // Set again for each test, because some tests change the resolution.
    engine::Screen::SetResolution(800, 600, false);
    auto* go = engine::GameObject::Create("Canvas");
    canvas = go->AddComponent<engine::Canvas>();
    events = engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    rt.Tick();
  }

  // A rectangle under `parent` (the canvas when null), anchored at its parent's lower-left.
  engine::RectTransform* Rect(const std::string& name, float x, float y, float w, float h,
                              engine::Transform* parent = nullptr) {
    auto* go = engine::GameObject::Create(name);
    auto* r = go->AddComponent<engine::RectTransform>();
    r->SetParent(parent ? parent : canvas->transform(), false);
    // Equal anchors span nothing, so sizeDelta is the full size, and the zero pivot makes the
    // anchored position the lower-left corner.
    r->SetAnchorMin({0, 0});
    r->SetAnchorMax({0, 0});
    r->SetPivot({0, 0});
    r->SetSizeDelta({w, h});
    r->SetAnchoredPosition({x, y});
    return r;
  }
  engine::Button* MakeButton(const std::string& name, float x, float y, float w, float h, int* clicks,
                             engine::Transform* parent = nullptr) {
    engine::RectTransform* r = Rect(name, x, y, w, h, parent);
    r->gameObject()->AddComponent<engine::Image>();
    auto* b = r->gameObject()->AddComponent<engine::Button>();
    // The listener keeps the pointer, so the counter must live as long as the button can be
    // clicked. Null adds no listener.
    if (clicks) b->onClick.AddListener([clicks] { ++*clicks; });
    return b;
  }
  void Click(float x, float y) {
    input.PointerClick({x, y});
    rt.Tick();
    rt.Tick();
  }
  // The frame between down and up lets the press be processed before the release arrives.
  void Tap(int finger, float x, float y) {
    input.TouchDown(finger, {x, y});
    rt.Tick();
    input.TouchUp(finger);
    rt.Tick();
  }
};
