/*
 * Keeps one program-wide list of the enabled markers for others to read. A marker joins on enable
 * and leaves on disable or destruction; the list holds plain pointers and owns nothing.
 */
#include "game/tpkit/RadarableObject.h"

#include <algorithm>

#include "engine/reflect/Reflect.h"

ENGINE_REGISTER_NS(Brannoc, RadarableObject) {}

namespace Brannoc {

namespace {
std::vector<RadarableObject*>& RadarMarkerList() {
  static std::vector<RadarableObject*> markers;
  return markers;
}
}  // namespace

const std::vector<RadarableObject*>& RadarableObject::Markers() { return RadarMarkerList(); }

// The registry outlives scenes: never leave a freed marker in it.
RadarableObject::~RadarableObject() { Unregister(); }

void RadarableObject::OnEnable() {
  std::vector<RadarableObject*>& markers = RadarMarkerList();
  if (markerDestroyed_ || std::find(markers.begin(), markers.end(), this) != markers.end()) return;
  markers.push_back(this);
}

void RadarableObject::OnDisable() { Unregister(); }

void RadarableObject::OnDestroy() { Unregister(); }

void RadarableObject::DestroyRadarableObject() {
  // Stays set, so enabling the object again does not bring the marker back.
  markerDestroyed_ = true;
  Unregister();
}

// Removing a marker that is not listed changes nothing, so the several exit paths may each call
// this.
void RadarableObject::Unregister() {
  std::vector<RadarableObject*>& markers = RadarMarkerList();
  markers.erase(std::remove(markers.begin(), markers.end(), this), markers.end());
}

}  // namespace Brannoc
