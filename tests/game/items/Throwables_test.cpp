#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ItemsFixture.h"
#include "engine/input/InputSystem.h"
#include "engine/object/ObjectOps.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Time.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/fps/ThrowableItem.h"
#include "game/fps/ThrowablesHandler.h"
#include "game/fps/WeaponThrowable.h"
#include "game/items/ItemIdentifier_Throwables.h"
#include "game/items/ThrowableItem_Pickup.h"

namespace itemstest {

// The shipped player's throwables: grenades (index 0) and sound attractors (index 1).
struct ThrowablesTest : ItemsTest {
  Korvane::ThrowablesHandler* throwables = nullptr;

  void SetUp() override {
    ItemsTest::SetUp();
    if (HasFatalFailure()) return;
    throwables = Korvane::ThrowablesHandler::Instance.Get();
    ASSERT_NE(throwables, nullptr);
    ASSERT_EQ(throwables->AllThrowables.size(), 2u);
  }

  Korvane::Throwables& Kind(int i) { return throwables->AllThrowables[static_cast<size_t>(i)]; }
  int Thrown() const { return throwables->ThrowablesPool->childCount(); }
  void PressThrow() {
    engine::InputSystem::Get().KeyDown(engine::KeyCode::G);
    rt.Tick();
    engine::InputSystem::Get().KeyUp(engine::KeyCode::G);
  }
  std::string HudCount() const { return throwables->ThrowableItemQuantityText->text; }
  std::vector<Korvane::ItemIdentifier_Throwables*> Slots() const {
    std::vector<Korvane::ItemIdentifier_Throwables*> slots;
    for (auto* slot : engine::FindObjectsOfType<Korvane::ItemIdentifier_Throwables>(true))
      if (slot->transform()->parent()) slots.push_back(slot);
    return slots;
  }
};

TEST_F(ThrowablesTest, StartsWithBothStacksListedAndTheGrenadeSelected) {
  EXPECT_EQ(throwables->_currentEquipped, 0);
  EXPECT_EQ(HudCount(), "3");
  EXPECT_FLOAT_EQ(throwables->ThrowablesHUD->GetComponent<engine::CanvasGroup>()->alpha(), 1.0f);
  std::vector<std::string> names;
  for (auto* slot : Slots()) names.push_back(slot->itemName);
  EXPECT_EQ(names, (std::vector<std::string>{"Grenade", "SoundAttractor"}));
  for (int i = 0; i < 2; ++i) EXPECT_FALSE(Kind(i).Throwable->gameObject()->activeSelf()) << "hands wait off";
}

// The pistol goes away, the hand throws, the grenade leaves the camera 0.5 s after the press
// with the kind's force, and the pistol comes back once the throw has ended.
TEST_F(ThrowablesTest, AThrowHolstersTheGunReleasesTheItemAfterTheDelayAndDrawsTheGunAgain) {
  engine::Transform* pistol = Weapon("Pistol");
  ASSERT_EQ(ammo->_currentWeapon.Get(), pistol);
  Korvane::WeaponThrowable* hand = Kind(0).Throwable.Get();
  const float pressedAt = engine::Time::time();
  PressThrow();
  EXPECT_EQ(Kind(0)._ItemQuantity, 2);
  EXPECT_EQ(HudCount(), "2");
  EXPECT_TRUE(hand->gameObject()->activeSelf());
  EXPECT_TRUE(hand->isThrowing && ammo->isThrowing && ammo->isEquipping) << "holstering while the hand throws";
  EXPECT_TRUE(hand->ItemRenderer->activeSelf());

  while (Thrown() == 0 && engine::Time::time() - pressedAt < 2.0f) rt.Tick();
  ASSERT_EQ(Thrown(), 1);
  EXPECT_NEAR(engine::Time::time() - pressedAt, hand->AnimationNormalizedTime, 0.03f);
  EXPECT_FALSE(hand->ItemRenderer->activeSelf()) << "the item has left the hand";
  engine::Transform* grenade = throwables->ThrowablesPool->GetChild(0);
  auto* item = grenade->GetComponent<Korvane::ThrowableItem>();
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->_myController.Get(), player);
  const engine::Transform* camera = engine::Camera::main()->transform();
  const engine::Vector3 v = grenade->GetComponent<engine::Rigidbody>()->velocity();
  EXPECT_NEAR(engine::Vector3::Dot(v, camera->forward()), Kind(0)._ThrowForce, 1.0f);
  EXPECT_FALSE(pistol->gameObject()->activeSelf()) << "holstered for the throw";

  while (ammo->isThrowing && engine::Time::time() - pressedAt < 3.0f) rt.Tick();
  EXPECT_FALSE(hand->isThrowing);
  EXPECT_FALSE(hand->gameObject()->activeSelf());
  EXPECT_EQ(ammo->_currentWeapon.Get(), pistol);
  EXPECT_TRUE(pistol->gameObject()->activeSelf()) << "drawn again";
  RunSeconds(1.0f);
  EXPECT_FALSE(ammo->isEquipping);
  EXPECT_TRUE(pistol->gameObject()->activeSelf());
  // A grenade's detonation only logs, at its delay after the release.
  EXPECT_FALSE(engine::Log::Contains("OnDetonate"));
  RunSeconds(item->DetonateDelay - 1.4f);
  EXPECT_TRUE(engine::Log::Contains("OnDetonate"));
}

TEST_F(ThrowablesTest, TheLastOneThrownLeavesAnEmptyStackThatThrowsNothing) {
  Kind(0)._ItemQuantity = 1;
  PressThrow();
  RunSeconds(3.0f);
  EXPECT_EQ(Kind(0)._ItemQuantity, 0);
  EXPECT_EQ(Thrown(), 1);
  PressThrow();
  EXPECT_FALSE(Kind(0).Throwable->gameObject()->activeSelf());
  EXPECT_FALSE(ammo->isThrowing);
  RunSeconds(1.0f);
  EXPECT_EQ(Kind(0)._ItemQuantity, 0);
  EXPECT_EQ(Thrown(), 1);
}

// Held, the input throws again once the previous throw (and the draw after it) has ended, never
// during one, until the stack is empty.
TEST_F(ThrowablesTest, HoldingTheInputThrowsOneAfterAnotherUntilTheStackIsEmpty) {
  engine::InputSystem::Get().KeyDown(engine::KeyCode::G);
  std::vector<float> releases;
  int seen = 0;
  for (int frame = 0; frame < 60 * 8; ++frame) {
    rt.Tick();
    if (Thrown() > seen) {
      seen = Thrown();
      releases.push_back(engine::Time::time());
    }
  }
  engine::InputSystem::Get().KeyUp(engine::KeyCode::G);
  EXPECT_EQ(Kind(0)._ItemQuantity, 0);
  ASSERT_EQ(releases.size(), 3u);
  for (size_t i = 1; i < releases.size(); ++i) EXPECT_GT(releases[i] - releases[i - 1], 1.0f) << i;
  EXPECT_EQ(Kind(1)._ItemQuantity, 2) << "only the selected stack is thrown";
}

TEST_F(ThrowablesTest, ASlotOfTheInventorySelectsWhatIsThrownNext) {
  OpenInventory(2);
  auto slots = Slots();
  ASSERT_EQ(slots.size(), 2u);
  PressThrow();  // the open screen holds throws back
  EXPECT_EQ(Kind(0)._ItemQuantity, 3);
  Tap(slots[1]);
  CloseInventory();
  EXPECT_EQ(throwables->_currentEquipped, 1);
  EXPECT_EQ(HudCount(), "2");
  PressThrow();
  RunSeconds(1.0f);
  EXPECT_EQ(Kind(1)._ItemQuantity, 1);
  EXPECT_EQ(Kind(0)._ItemQuantity, 3);
  ASSERT_EQ(Thrown(), 1);
  EXPECT_EQ(throwables->ThrowablesPool->GetChild(0)->GetComponent<Korvane::ThrowableItem>()->ItemName,
            "SoundAttractor");
}

// A selection made between the press and the release does not change what leaves the hand.
TEST_F(ThrowablesTest, TheReleasedItemIsTheKindThatWasThrown) {
  PressThrow();
  throwables->SelectThisItem("SoundAttractor");
  RunSeconds(1.0f);
  ASSERT_EQ(Thrown(), 1);
  EXPECT_EQ(throwables->ThrowablesPool->GetChild(0)->GetComponent<Korvane::ThrowableItem>()->ItemName, "Grenade");
  EXPECT_EQ(Kind(0)._ItemQuantity, 2);
  EXPECT_EQ(Kind(1)._ItemQuantity, 2);
}

TEST_F(ThrowablesTest, APickupAddsOneToItsStackOnceAndGivesANotCarriedKindItsSlot) {
  auto make = [](const std::string& name) {
    engine::GameObject* go = engine::Instantiate(engine::AssetDatabase::Prefab("prefabs/items/GrenadePickup.json"));
    go->transform()->SetPosition({20, 0, 20});
    auto* pickup = go->GetComponent<Korvane::ThrowableItem_Pickup>();
    pickup->itemName = name;
    return pickup;
  };
  const engine::Ref<Korvane::ThrowableItem_Pickup> grenade = make("Grenade");
  Touch(grenade.Get());
  EXPECT_EQ(Kind(0)._ItemQuantity, 4);
  EXPECT_EQ(HudCount(), "4");
  EXPECT_EQ(Messages(), std::vector<std::string>{"Picked Grenade"});
  EXPECT_FALSE(grenade) << "the pickup is gone";

  // Not carried: no slot and an empty stack until the first pickup.
  Kind(1).AddToInventory = false;
  Kind(1)._ItemQuantity = 0;
  for (auto* slot : Slots())
    if (slot->itemName == "SoundAttractor") engine::DestroyImmediate(slot->gameObject());
  ASSERT_EQ(Slots().size(), 1u);
  Touch(make("SoundAttractor"));
  EXPECT_TRUE(Kind(1).AddToInventory);
  EXPECT_EQ(Kind(1)._ItemQuantity, 1);
  ASSERT_EQ(Slots().size(), 2u);
  EXPECT_EQ(Slots()[1]->itemName, "SoundAttractor");
  EXPECT_EQ(HudCount(), "4") << "the HUD keeps showing the selected kind";

  // A name no kind carries is taken and adds nothing.
  Touch(make("Flashbang"));
  EXPECT_EQ(Kind(0)._ItemQuantity + Kind(1)._ItemQuantity, 5);
}

}  // namespace itemstest

namespace itemstest {
namespace {

// A grenade fired at a thin wall faster than its own size per physics step stops in front of
// the wall instead of coming out behind it; a trigger on the way does not stop it.
TEST(ThrownItemTunnelling, AFastItemStopsAtTheFirstSolidColliderItCrossed) {
  for (bool solid : {true, false}) {
    engine::Runtime rt;
    engine::GameObject* wall = engine::GameObject::Create("Wall");
    wall->transform()->SetPosition({0, 2, 10});
    auto* box = wall->AddComponent<engine::BoxCollider>();
    box->size = {6, 6, 0.05f};
    box->isTrigger = !solid;
    engine::GameObject* prefab = engine::AssetDatabase::Prefab("prefabs/throwables/Grenade.json");
    ASSERT_NE(prefab, nullptr);
    engine::GameObject* grenade = engine::Instantiate(prefab, {0, 2, 0}, engine::Quaternion::identity());
    auto* body = grenade->GetComponent<engine::Rigidbody>();
    body->useGravity = false;
    rt.Tick();  // its start adds the guard
    body->SetVelocity({0, 0, 150});  // 3 m a step, about forty times its size
    rt.RunSeconds(0.3f);
    const float z = grenade->transform()->position().z;
    if (solid) {
      EXPECT_LT(z, 10.0f) << "stopped on the near side";
      EXPECT_GT(z, 9.5f);
    } else {
      EXPECT_GT(z, 20.0f) << "a trigger lets it through";
    }
  }
}

}  // namespace
}  // namespace itemstest
