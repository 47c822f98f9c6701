/*
 * Builds a small breakable scene in code and checks how it changes over time: damage drains a
 * health bar, the breaking hit frees the pieces and scatters drops, and the remains fade away. The
 * fixture links the prop, its bar and its drops only by their places in the hierarchy, and its
 * closing tick lets them start. Later checks count on the seconds already run in the same test.
 * The spinner test stands apart and uses a runtime of its own.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectOps.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "game/items/DestructibleProps.h"
#include "game/items/DropItems.h"
#include "game/items/Healthbar.h"
#include "game/items/SimpleRotation.h"

namespace itemstest {
namespace {

using engine::GameObject;
using engine::Vector3;

// A crate of two pieces on a floor with a health bar above it, a drop of two items and a camera
// looking on.
struct PropTest : ::testing::Test {
  engine::Runtime rt;
  GameObject* crate = nullptr;
  Korvane::DestructibleProps* prop = nullptr;
  Korvane::DropItems* drops = nullptr;
  Korvane::Healthbar* bar = nullptr;
  engine::Slider* slider = nullptr;
  std::vector<GameObject*> pieces;
  GameObject* camera = nullptr;
  GameObject* item = nullptr;

  void SetUp() override {
    // A fixed seed makes draws from the shared generator repeat from run to run.
    engine::Random::Shared().InitState(7);
    GameObject* floor = GameObject::Create("Floor");
    floor->transform()->SetPosition({0, -0.5f, 0});
    floor->AddComponent<engine::BoxCollider>()->size = {40, 1, 40};
    camera = GameObject::Create("Camera");
    camera->tag = "MainCamera";
    camera->AddComponent<engine::Camera>();
    camera->transform()->SetPosition({0, 1.5f, -6});
    item = GameObject::Create("Ammo Box");
    item->SetActive(false);

    crate = GameObject::Create("Crate");
    crate->tag = "Destructible";
    crate->transform()->SetPosition({2, 0.5f, 3});
    crate->AddComponent<engine::BoxCollider>();
    for (int i = 0; i < 2; ++i) {
      GameObject* piece = GameObject::Create("Piece");
      piece->transform()->SetParent(crate->transform(), false);
      // Half-width pieces at -0.25 and 0.25 fill the crate side by side, from -0.5 to 0 and from 0
      // to 0.5.
      piece->transform()->SetLocalPosition({i == 0 ? -0.25f : 0.25f, 0, 0});
      piece->transform()->SetLocalScale({0.5f, 1, 1});
      // Off while the crate is whole and its own box takes the contacts; breaking swaps the two.
      piece->AddComponent<engine::BoxCollider>()->SetEnabled(false);
      piece->AddComponent<engine::MeshFilter>()->mesh = engine::PrimitiveType::Cube;
      piece->AddComponent<engine::MeshRenderer>();
      pieces.push_back(piece);
    }
    GameObject* canvas = GameObject::Create("Health Bar");
    canvas->transform()->SetParent(crate->transform(), false);
    canvas->transform()->SetLocalPosition({0, 1.2f, 0});
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::CanvasGroup>();
    GameObject* sliderObject = GameObject::Create("Slider");
    sliderObject->AddComponent<engine::RectTransform>();
    sliderObject->transform()->SetParent(canvas->transform(), false);
    slider = sliderObject->AddComponent<engine::Slider>();
    bar = canvas->AddComponent<Korvane::Healthbar>();
    prop = crate->AddComponent<Korvane::DestructibleProps>();
    drops = crate->AddComponent<Korvane::DropItems>();
    drops->_DropItems = {item, item};
    // Comes last so that the first frame finds the pieces, the bar and the drop pool all in place.
    rt.Tick();
  }

  // The dropped copies (the template waits switched off, and so do its copies).
  std::vector<GameObject*> Dropped() const {
    std::vector<GameObject*> found;
    // Searches inactive objects too. A name only has to begin with Ammo Box, so a suffix on a copy
    // does no harm; the template shares that name and is left out by identity.
    for (engine::Transform* t : engine::FindObjectsOfType<engine::Transform>(true))
      if (t->gameObject() != item && t->gameObject()->name.rfind("Ammo Box", 0) == 0) found.push_back(t->gameObject());
    return found;
  }
};



TEST_F(PropTest, BreaksOnTheFourthThirtyDamageHitDropsOnceAndFadesAway) {
  ASSERT_EQ(prop->healthBar.Get(), bar);
  EXPECT_FLOAT_EQ(slider->maxValue(), 100.0f);
  // 100 less 30 a hit. The slider glides to its value, so each step gets 0.3 s and a tolerance of
  // 3.
  const float expected[] = {70, 40, 10};
  for (float value : expected) {
    prop->OnDamage(30);
    rt.RunSeconds(0.3f);
    EXPECT_NEAR(slider->value(), value, 3.0f);
    EXPECT_FALSE(pieces[0]->GetComponent<engine::Rigidbody>()) << "still whole";
  }
  const engine::Ref<Korvane::Healthbar> barRef(bar);
  prop->OnDamage(30);
  // 10 - 30 isn't held at 0, and the same -20 after the next hit shows that a broken prop takes no
  // more damage.
  EXPECT_EQ(prop->Health, -20);
  EXPECT_FALSE(crate->GetComponent<engine::BoxCollider>()->enabled());
  for (GameObject* piece : pieces) {
    EXPECT_TRUE(piece->GetComponent<engine::Rigidbody>());
    EXPECT_TRUE(piece->GetComponent<engine::BoxCollider>()->enabled());
  }
  // A hit that still reaches the broken crate breaks and drops nothing more.
  prop->OnDamage(30);
  EXPECT_EQ(prop->Health, -20);
  rt.RunSeconds(0.3f);
  EXPECT_FALSE(barRef) << "the bar goes once its glide ends at 0";
  EXPECT_EQ(Dropped().size(), 2u);
  for (GameObject* drop : Dropped()) {
    const Vector3 p = drop->transform()->position();
    EXPECT_LE(std::hypot(p.x - 2.0f, p.z - 3.0f), 3.0f + 1e-4f) << "within dropRange";
    EXPECT_FLOAT_EQ(p.y, 1.5f);
    EXPECT_EQ(drop->transform()->localScale(), Vector3::zero()) << "hidden until the delay";
  }
  const engine::Ref<GameObject> crateRef(crate);
  // This makes 5.3 s since the break, with the crate still there. The 0.6 s that follow bring it
  // to 5.9 s, by which the fade must be over.
  rt.RunSeconds(5.0f);  // past the 5 s delay: drops grown, pieces fading
  for (GameObject* drop : Dropped()) EXPECT_NEAR((drop->transform()->localScale() - Vector3::one()).magnitude(), 0.0f, 1e-3f);
  EXPECT_TRUE(crateRef);
  rt.RunSeconds(0.6f);
  EXPECT_FALSE(crateRef) << "pieces and prop gone after delay and fade";
  EXPECT_EQ(Dropped().size(), 2u) << "the drops stay";
}

TEST_F(PropTest, WithoutFadeThePiecesStayAndAnEmptyPoolDropsNothing) {
  prop->fadeMesh = false;
  drops->_DropItems.clear();
  // One hit worth more than the full 100, then 7 s, well past the 5.9 s by which a fading crate is
  // gone.
  prop->OnDamage(150);
  rt.RunSeconds(7.0f);
  EXPECT_TRUE(crate);
  for (GameObject* piece : pieces) EXPECT_TRUE(piece->activeInHierarchy());
  EXPECT_TRUE(Dropped().empty());
}

TEST_F(PropTest, HealthBarFollowsItsMovingOwnerAndFacesTheCamera) {
  // One place lies left of the camera and one right, so a bar with a fixed rotation couldn't pass
  // both. A dot product above 0.999 allows it to be about 2.6 degrees off.
  for (Vector3 at : {Vector3(-4, 0.5f, 8), Vector3(6, 0.5f, 1)}) {
    crate->transform()->SetPosition(at);
    rt.Tick();
    const Vector3 p = bar->transform()->position();
    EXPECT_NEAR((p - (at + Vector3(0, 1.2f, 0))).magnitude(), 0.0f, 1e-4f);
    const Vector3 toCamera = (camera->transform()->position() - p).normalized();
    EXPECT_GT(Vector3::Dot(bar->transform()->forward(), toCamera), 0.999f);
  }
}

TEST(SimpleRotation, TurnsItsStepAboutTheUpAxisEveryFrame) {
  engine::Runtime rt;
  GameObject* spinner = GameObject::Create("Spinner");
  spinner->transform()->SetEulerAngles({10, 0, 0});
  spinner->AddComponent<Korvane::SimpleRotation>()->rotationSpeed = 4.0f;
  for (int i = 0; i < 10; ++i) rt.Tick();
  // Ten ticks of 4 degrees make 40. The tolerance is one step, so a turn missed or added at the
  // start still passes, while the tilt of 10 must stay as it was.
  EXPECT_NEAR(spinner->transform()->eulerAngles().y, 40.0f, 4.01f);
  EXPECT_NEAR(spinner->transform()->eulerAngles().x, 10.0f, 1e-3f);
}

}  // namespace
}  // namespace itemstest
