#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/io/IoTestSupport.h"
#include "engine/math/Vector3.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Runtime.h"

namespace kittest {

// A runtime per test over a fresh data folder (the preferences store starts empty), with the
// kit menus' process-wide fader and audio manager forgotten.
class KitTest : public ::testing::Test {
 protected:
  KitTest();
  ~KitTest() override;

  // Loads a shipped scene by name and runs its first frame (its Starts).
  void Load(const std::string& scene);
  // Runs frames for `seconds` of game time.
  void Run(float seconds);
  // A click (press and release) at the middle of the object's rectangle, by the mouse or a finger.
  void Click(const std::string& path);
  void Tap(const std::string& path);
  // The mouse over the middle of the object's rectangle, for one frame.
  void Hover(const std::string& path);
  // A press on the screen point, a move by dx pixels over `steps` frames, and a release.
  void Drag(engine::Vector2 from, float dx, int steps, bool touch);

 public:
  // The root by name, then the path below it; inactive objects too.
  static engine::GameObject* Find(const std::string& path);
  static std::string TextOf(const std::string& path);
  static engine::Vector2 ScreenCentre(const std::string& path);
  // What another process would read now: only what was flushed (-1 when absent).
  static int OnDisk(const std::string& key);

 protected:
  std::unique_ptr<engine::Runtime> rt;

 private:
  testutil::TempFolder dir_;  // the app data folder of this test
};

}  // namespace kittest
