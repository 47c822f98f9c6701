/*
 * Checks the two ways a zombie gets its field values: from scene text and from its constructor.
 * The first test feeds a scene with the zombie and its companion components to the scene builder
 * and reads back a sample of fields, references, masks and enums. The second pins the defaults of
 * a freshly constructed state manager and then wakes a fixture zombie to see what waking adds. A
 * renamed field or a changed default shows up here before it quietly alters content.
 */
#include <gtest/gtest.h>

#include "ZombieFixture.h"
#include "engine/object/Scene.h"
#include "engine/scene/SceneFile.h"
#include "game/enemies/AudioTarget.h"
#include "game/enemies/DravikZombieFood.h"
#include "game/enemies/OffMeshLinkIdentifier.h"
#include "game/enemies/SpawnHelper.h"
#include "game/enemies/WaypointsPath.h"

namespace zombietest {
namespace {

using ZombieFile = ZombieTest;

// A zombie as the prefab files write one: every record and the zombie's companions, by the
// field names designers use.
const char* kZombieScene = R"({"objects": [
  {"id": 1, "name": "Zombie", "layer": "DravikZombie", "components": [
    {"type": "DravikZombieStateManager", "currentZombieState": "Idle",
     "Locomotion": {"mirrorLocomotion": true, "useTurnOnSpot": false, "PatrolAngleThreshold": 60, "ChaseAngleThreshold": 140},
     "idleBehaviour": {"idleTransitionDuration": 4, "idleAnimation": 1},
     "patrolBehaviour": {"PatrolPath": {"ref": 2}, "PatrolAnimation": 1, "PatrolDelay": 3, "resetPath": false,
                         "currentWaypoint": 0, "nextWaypoint": 0},
     "sightBehaviour": {"targetsToDetect": [{"targetTag": "Player", "targetDetectionPriority": 2},
                                            {"targetTag": "ShooterAI", "targetDetectionPriority": 1}],
                        "Range": 12, "Angle": 110, "SearchIterationTime": 0.25,
                        "targetMask": ["Player", "Food"], "obstacleMask": ["Obstacle"]},
     "chaseBehaviour": {"chaseAnimation": 2, "useHeadTrack": true},
     "attackBehaviour": {"AttackDistance": 1.8, "Angle": 90, "SearchIterationTime": 0.25, "targetMask": ["Player"],
                         "obstacleMask": ["Obstacle"], "AttackDelay": 1, "maxDamage": 10, "minDamage": 5},
     "eatingBehaviour": {"FoodTag": "Food", "Hunger": 100, "depletionRate": 3, "replenishRate": 6, "bellyFilledDuration": 15},
     "offmeshBehaviour": {"OffMeshAreas": [{"AnimatorBool": "Jump", "TransitDuration": 0.8,
                                            "offmeshCurve": {"keys": [[0, 0], [0.5, 1], [1, 0]]}}]},
     "drawGizmos": {"drawPath": true, "drawLineToDestination": false},
     "ZombieHealthStats": {"Health": 120, "hitReactionsAvailable": 3, "_DeathType": "Ragdoll", "DeathID": 2,
                           "_cooldownTimer": 0.85, "lookAtCameraOnHit": true, "fadeZombieMesh": false,
                           "fadeDelay": 0.5, "fadeDuration": 0.5},
     "ZombieSFX": {"_hurtSFX": [], "_attackSFX": []},
     "locomotionToggle": true, "offmeshToggle": false},
    {"type": "DropItems", "_DropItems": [], "dropRange": 2},
    {"type": "SpawnHelper", "_myWave": 1, "Target": {"ref": 3}}]},
  {"id": 2, "name": "Path", "components": [{"type": "WaypointsPath", "waypoints": [{"ref": 3}]}]},
  {"id": 3, "name": "Point"},
  {"id": 4, "name": "Meat", "tag": "Food", "layer": "Food",
   "components": [{"type": "DravikZombieFood", "_availability": 1}]},
  {"id": 5, "name": "Link", "components": [{"type": "OffMeshLinkIdentifier", "startBoolName": "Jump", "endBoolName": "JumpBack"}]},
  {"id": 6, "name": "Bottle", "components": [{"type": "AudioTarget", "enableAtStart": true, "AudioRange": 6}]},
  {"id": 7, "name": "Minimap", "components": [{"type": "gc_Minimap",
   "MinimapIcons": [{"Tag": "DravikZombie", "minimapIconColor": [1, 0, 0, 1], "iconScale": 2}]}]},
  {"id": 8, "name": "Barricade", "tag": "Barricades", "components": [{"type": "DynamicBarricades", "ChildBarricades": [],
   "startDisabled": false}]}
]})";

TEST_F(ZombieFile, EveryZombieComponentLoadsFromASceneFileByItsFieldNames) {
  engine::Scene scene("Zombies");
  engine::SceneBuilder builder("zombies.json", scene);
  // The builder's error text is printed on failure, since a bad field or reference would otherwise
  // leave little to go on.
  ASSERT_TRUE(builder.BuildAll(kZombieScene)) << builder.error();
  // The roots come in the order of the text, so the object with id n is roots[n - 1]: id 5, the
  // link, is roots[4].
  const auto roots = builder.roots();
  ASSERT_EQ(roots.size(), 8u);
  auto* z = roots[0]->GetComponent<Dravik::DravikZombieStateManager>();
  ASSERT_NE(z, nullptr);
  EXPECT_TRUE(z->Locomotion.mirrorLocomotion);
  // The zombie names object 2 before that object appears in the text, so the reference can be
  // resolved only once the later object exists. It must arrive as the path component, not merely
  // as the object.
  EXPECT_EQ(z->patrolBehaviour.PatrolPath.Get(), roots[1]->GetComponent<Dravik::WaypointsPath>());
  EXPECT_FLOAT_EQ(z->patrolBehaviour.PatrolDelay, 3.0f);
  ASSERT_EQ(z->sightBehaviour.targetsToDetect.size(), 2u);
  EXPECT_EQ(z->sightBehaviour.PriorityOf("ShooterAI"), 1);
  // Layer names become bits of one mask: Player is layer 8 and Food is layer 20, so the value is
  // 256 + 1048576 = 1048832.
  EXPECT_EQ(z->sightBehaviour.targetMask.value, (1 << 8) | (1 << 20));
  // A single name gives a single bit: layer 16 gives 65536.
  EXPECT_EQ(z->attackBehaviour.obstacleMask.value, 1 << kObstacleLayer);
  ASSERT_EQ(z->offmeshBehaviour.OffMeshAreas.size(), 1u);
  // The middle key sits at 0.5 with the value 1, so the result does not depend on how the curve
  // runs between keys.
  EXPECT_FLOAT_EQ(z->offmeshBehaviour.OffMeshAreas[0].offmeshCurve.Evaluate(0.5f), 1.0f);
  EXPECT_EQ(z->ZombieHealthStats._DeathType, Dravik::DeathType::Ragdoll);
  // 120 differs from the constructed default of 100, so it can only have come from the text.
  EXPECT_EQ(z->ZombieHealthStats.Health, 120);
  // The same kind of reference fills a transform here, where the patrol path above took a
  // component. The field's type decides what the id turns into.
  EXPECT_EQ(roots[0]->GetComponent<Dravik::SpawnHelper>()->Target.Get(), roots[2]->transform());
  EXPECT_EQ(roots[4]->GetComponent<Dravik::OffMeshLinkIdentifier>()->endBoolName, "JumpBack");
  EXPECT_FLOAT_EQ(roots[5]->GetComponent<Dravik::AudioTarget>()->AudioRange, 6.0f);
}

TEST_F(ZombieFile, ConstructedDefaultsAreTheDesignersStartingPoint) {
  Dravik::DravikZombieStateManager* z = Zombie({0, 0, 0}, 0.0f, false);
  // Constructed on its own and not through the fixture, because the fixture blanks the sight and
  // attack target masks and would hide their defaults.
  const Dravik::DravikZombieStateManager fresh;
  EXPECT_EQ(fresh.currentZombieState, Dravik::ZombieStates::Idle);
  EXPECT_TRUE(fresh.Locomotion.useTurnOnSpot);
  EXPECT_FLOAT_EQ(fresh.Locomotion.PatrolAngleThreshold, 65.0f);
  EXPECT_FLOAT_EQ(fresh.Locomotion.ChaseAngleThreshold, 150.0f);
  EXPECT_FLOAT_EQ(fresh.idleBehaviour.idleTransitionDuration, 5.0f);
  EXPECT_FLOAT_EQ(fresh.sightBehaviour.Range, 10.0f);
  EXPECT_FLOAT_EQ(fresh.chaseBehaviour.chaseAnimation, 2.0f);
  // These are whole mask values and not layer numbers: 9 sets bits 0 and 3, and 10 sets bits 1 and
  // 3.
  EXPECT_EQ(fresh.attackBehaviour.targetMask.value, 9);
  EXPECT_EQ(fresh.attackBehaviour.obstacleMask.value, 10);
  EXPECT_EQ(fresh.attackBehaviour.minDamage, 5);
  EXPECT_EQ(fresh.attackBehaviour.maxDamage, 10);
  EXPECT_EQ(fresh.eatingBehaviour.FoodTag, "Food");
  EXPECT_FLOAT_EQ(fresh.eatingBehaviour.bellyFilledDuration, 15.0f);
  EXPECT_EQ(fresh.ZombieHealthStats.Health, 100);
  EXPECT_FLOAT_EQ(fresh.ZombieHealthStats._cooldownTimer, 0.85f);
  EXPECT_EQ(fresh.ZombieHealthStats.i, 1);
  // Waking: tagged, full health, the marker made and switched off.
  z->gameObject()->tag = "Untagged";
  // The tag was cleared just above, so finding it set afterwards shows that waking does it.
  Wake(z);
  EXPECT_EQ(z->gameObject()->tag, "DravikZombie");
  EXPECT_EQ(z->ZombieHealthStats.CurrentHealth, 100);
  // Asserted and not merely expected, because the next line reads through the reference.
  ASSERT_TRUE(z->chaseBehaviour.lastPlayerPosition);
  EXPECT_FALSE(z->chaseBehaviour.lastPlayerPosition->activeSelf());
}

}  // namespace
}  // namespace zombietest
