#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/object/Behaviour.h"

namespace testsupport {

// A behaviour that writes "<object>.<Callback>" for each lifecycle callback it receives.
class Recorder : public engine::Behaviour {
  ENGINE_COMPONENT(Recorder, engine::Behaviour)

 public:
  static std::vector<std::string>& Events();
  static std::vector<std::string> Take();  // returns and clears
  static std::vector<std::string> Only(const std::string& callback);  // objects that got it, in order

  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void Update() override;
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

  void Ping() { Note("Ping"); }
  void Count(int n) { Note("Count" + std::to_string(n)); }

  // What Update does besides recording (set by tests).
  std::function<void(Recorder&)> onUpdate;
  int value = 0;

 private:
  void Note(const std::string& what);
};

}  // namespace testsupport
