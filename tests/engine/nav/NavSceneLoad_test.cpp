#include <gtest/gtest.h>

#include <memory>

#include "NavFixtures.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavSystem.h"
#include "engine/object/Scene.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Runtime.h"

namespace {

TEST(NavSceneLoad, ASceneWithASurfaceBakesWhenItBecomesActive) {
  engine::Runtime rt;
  auto scene = std::make_unique<engine::Scene>("Level");
  auto* floor = engine::GameObject::Create("Floor", scene.get());
  floor->transform()->SetPosition({0, -0.5f, 0});
  floor->AddComponent<engine::BoxCollider>()->size = {10, 1, 10};
  floor->AddComponent<engine::NavigationStatic>();
  auto* nav = engine::GameObject::Create("Navigation", scene.get())->AddComponent<engine::NavMeshSurface>();
  nav->settings.cellSize = 0.25f;
  EXPECT_FALSE(engine::NavMesh::isBaked());
  engine::Log::Clear();
  rt.ReplaceActiveScene(std::move(scene));
  EXPECT_TRUE(engine::NavMesh::isBaked());
  EXPECT_TRUE(engine::Log::Contains("Navigation mesh baked:"));
  engine::NavMeshHit hit;
  EXPECT_TRUE(engine::NavMesh::SamplePosition({1, 0.5f, 1}, hit, 1.0f, engine::NavMesh::AllAreas));

  // A surface with bakeOnLoad off leaves the mesh to game code.
  auto next = std::make_unique<engine::Scene>("Menu");
  auto* other = engine::GameObject::Create("Navigation", next.get())->AddComponent<engine::NavMeshSurface>();
  other->bakeOnLoad = false;
  engine::Log::Clear();
  rt.ReplaceActiveScene(std::move(next));
  EXPECT_FALSE(engine::Log::Contains("Navigation mesh bake"));
  EXPECT_FALSE(engine::NavMesh::isBaked());  // the old level's mesh went with it
}

TEST(NavSceneLoad, ComponentsDescribeTheirFieldsForSceneFiles) {
  struct Case {
    const char* type;
    const char* field;
  };
  for (Case c : {Case{"NavMeshSurface", "settings"}, Case{"NavMeshSurface", "bakeOnLoad"},
                 Case{"NavigationStatic", "area"}, Case{"OffMeshLink", "startTransform"},
                 Case{"OffMeshLink", "biDirectional"}, Case{"NavMeshAgent", "stoppingDistance"},
                 Case{"NavMeshAgent", "autoTraverseOffMeshLink"}, Case{"AICharacterMover", "target"},
                 Case{"BoxCollider", "size"}, Case{"BoxCollider", "isTrigger"}, Case{"SphereCollider", "radius"},
                 Case{"CapsuleCollider", "direction"}, Case{"MeshCollider", "triangles"},
                 Case{"CharacterController", "stepOffset"}, Case{"CharacterController", "material"},
                 Case{"Rigidbody", "constraints"}, Case{"FixedJoint", "connectedBody"}}) {
    const engine::TypeInfo* t = engine::TypeRegistry::Find(c.type);
    ASSERT_NE(t, nullptr) << c.type;
    EXPECT_NE(t->FindField(c.field), nullptr) << c.type << "." << c.field;
  }
  EXPECT_NE(engine::TypeRegistry::Find("NavMeshAgent")->FindMethod("SetDestination"), nullptr);
  EXPECT_EQ(engine::TypeRegistry::Find("Collider")->create, nullptr);  // abstract
}

}  // namespace
