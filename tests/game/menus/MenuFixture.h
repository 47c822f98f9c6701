#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/object/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Button.h"

namespace menutest {

// A runtime per test over a fresh data folder (the preferences store starts empty), with the
// menu's statics, the ad events and the deployment settings back at their defaults.
class MenuTest : public ::testing::Test {
 protected:
  MenuTest();
  ~MenuTest() override;

  // Loads the shipped main menu and runs its first frame (its Start).
  void LoadMenu();
  // A click at the middle of the object's rectangle, through the input layer and the event
  // system, as the mouse (or a finger) gives it.
  void Click(const std::string& path);
  void Tap(const std::string& path);
  // Ticks until `done` holds, at most `frames` frames and `realSeconds` of wall time (the ad
  // SDK calls back from its own thread, in real time). True when `done` held.
  bool TickUntil(const std::function<bool()>& done, int frames = 2000, float realSeconds = 10.0f);


 public:
  static engine::GameObject* Find(const std::string& path);
  static engine::GameObject& Get(const std::string& path);
  static std::string TextOf(const std::string& path);
  static engine::Vector2 ScreenCentre(const std::string& path);

 protected:

  std::unique_ptr<engine::Runtime> rt;

 private:
  std::filesystem::path dir_;
};

// What another process would read from the data folder now: only what has been flushed
// (-1 when the key is not there).
int OnDisk(const std::string& key);

}  // namespace menutest
