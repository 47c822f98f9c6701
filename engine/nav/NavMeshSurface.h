#pragma once
#include "engine/object/Behaviour.h"
#include "engine/reflect/FieldTraits.h"

namespace engine {

// How the navigation mesh is baked: the agent it is for and the voxel grid.
struct NavMeshBuildSettings {
  float agentRadius = 0.5f;
  float agentHeight = 2.0f;
  float agentClimb = 0.4f;   // highest step an agent walks up
  float agentSlope = 45.0f;  // steepest walkable slope, degrees
  float cellSize = 0.0f;     // horizontal voxel size; 0 picks a third of the radius
  float cellHeight = 0.0f;   // vertical voxel size; 0 picks half the cell size
  float minRegionArea = 2.0f;  // square metres; smaller islands are dropped

  static void Reflect(RecordBuilder<NavMeshBuildSettings>& b) {
    b.Field("agentRadius", &NavMeshBuildSettings::agentRadius)
        .Field("agentHeight", &NavMeshBuildSettings::agentHeight)
        .Field("agentClimb", &NavMeshBuildSettings::agentClimb)
        .Field("agentSlope", &NavMeshBuildSettings::agentSlope)
        .Field("cellSize", &NavMeshBuildSettings::cellSize)
        .Field("cellHeight", &NavMeshBuildSettings::cellHeight)
        .Field("minRegionArea", &NavMeshBuildSettings::minRegionArea);
  }
};

// The scene's navigation settings. When the scene loads (and on Bake()), the mesh is baked from
// the colliders of objects marked NavigationStatic and the OffMeshLink components of the loaded
// scenes. One surface per scene; with several, the first active one wins.
class NavMeshSurface : public Behaviour {
  ENGINE_COMPONENT(NavMeshSurface, Behaviour)

 public:
  NavMeshBuildSettings settings;
  bool bakeOnLoad = true;

  // Bakes now; false (with a log line) when there is nothing to bake or the bake fails.
  bool Bake();

  void Awake() override;  // makes sure the navigation system is there to bake on load
};

}  // namespace engine
