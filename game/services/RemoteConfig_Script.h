#pragma once
#include "engine/object/Behaviour.h"
#include "engine/services/RemoteConfigSdk.h"

// Fetches the publisher's ad switches from the remote configuration once per start and copies
// them into the preferences store, where the ad manager and the level banner read them. Until a
// fetch succeeds the stored values stay (none on a fresh install: those ad kinds are off).
class RemoteConfig_Script : public engine::Behaviour {
  ENGINE_COMPONENT(RemoteConfig_Script, engine::Behaviour)

 public:
  engine::DependencyStatus dependencyStatus = engine::DependencyStatus::UnavailableOther;

  void Start() override;

 private:
  void InitializeRemoteConfig();
  void FetchDataAsync();
  void FetchComplete(const engine::ServiceAction& task);
  void DisplayData();
};
