#pragma once
#include <vector>

#include "engine/object/Behaviour.h"

namespace Brannoc {

// Something the kit's radar shows. While its object is live the marker sits in one registry the
// radar reads; DestroyRadarableObject takes it off for good. The radar's icons and their placing
// on the disc come with the radar itself, which completes this class.
class RadarableObject : public engine::Behaviour {
  ENGINE_COMPONENT(RadarableObject, engine::Behaviour)

 public:
  ~RadarableObject() override;

  void OnEnable() override;
  void OnDisable() override;
  // A subclass that overrides it calls this one.
  void OnDestroy() override;

  // Removes the marker from the radar; switching the object off and on again does not bring it back.
  void DestroyRadarableObject();

  // The markers on the radar, in the order they came.
  static const std::vector<RadarableObject*>& Markers();

 private:
  void Unregister();
  bool markerDestroyed_ = false;
};

}  // namespace Brannoc
