#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "MenuFixture.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/object/Transform.h"

namespace menutest {
namespace {

struct BackdropFigure {
  const char* path;  // the figure's root below the menu's backdrop
  const char* body;  // the object that carries its animator, below the root ("" the root)
};

const BackdropFigure kBackdropFigures[] = {
    {"Backdrop/Backdrop Zombie", ""},
    {"Backdrop/Backdrop Dog", "Dog"},
    {"Backdrop/Backdrop Soldier", ""},
};

// What would make a figure hunt: its brain, its legs on the navigation mesh.
const std::set<std::string> kBackdropHuntingKinds = {"DravikZombieStateManager", "AISoldierScript",
                                                     "ZombieDogAIController", "AICharacterMover", "NavMeshAgent"};

std::vector<engine::Quaternion> BackdropPose(engine::GameObject& figure) {
  std::vector<engine::Quaternion> pose;
  for (engine::Transform* t : figure.GetComponentsInChildren<engine::Transform>(true)) pose.push_back(t->localRotation());
  return pose;
}

bool BackdropPosesDiffer(const std::vector<engine::Quaternion>& a, const std::vector<engine::Quaternion>& b) {
  for (size_t i = 0; i < a.size() && i < b.size(); ++i)
    if (engine::Quaternion::Angle(a[i], b[i]) > 0.5f) return true;
  return false;
}

// The enemies behind the menu's panels idle through their own clips where they were put, with
// no brain and no voice: the menu neither lets them walk off nor plays their groans and growls.
TEST_F(MenuTest, BackdropFiguresIdleInPlaceWithoutBrainsOrSounds) {
  LoadMenu();
  std::vector<engine::Vector3> placed;
  std::vector<std::vector<engine::Quaternion>> firstPose;
  for (const auto& f : kBackdropFigures) {
    engine::GameObject& root = Get(f.path);
    placed.push_back(root.transform()->position());
    firstPose.push_back(BackdropPose(root));
    for (engine::Behaviour* b : root.GetComponentsInChildren<engine::Behaviour>(true))
      if (kBackdropHuntingKinds.count(b->GetType().name)) {
        EXPECT_FALSE(b->isActiveAndEnabled()) << f.path << " runs its " << b->GetType().name;
      }
  }

  bool moved[std::size(kBackdropFigures)] = {};
  for (int frame = 0; frame < 300; ++frame) {  // five seconds
    rt->Tick();
    for (engine::AudioSource* s : Get("Backdrop").GetComponentsInChildren<engine::AudioSource>(true))
      ASSERT_FALSE(s->isPlaying()) << s->gameObject()->name << " sounds in the menu, frame " << frame;
    for (size_t i = 0; i < std::size(kBackdropFigures); ++i)
      moved[i] = moved[i] || BackdropPosesDiffer(firstPose[i], BackdropPose(Get(kBackdropFigures[i].path)));
  }

  for (size_t i = 0; i < std::size(kBackdropFigures); ++i) {
    const auto& f = kBackdropFigures[i];
    engine::GameObject& root = Get(f.path);
    EXPECT_LT((root.transform()->position() - placed[i]).magnitude(), 0.01f) << f.path << " walked off";
    engine::GameObject& body = *f.body ? *root.transform()->Find(f.body)->gameObject() : root;
    auto* animator = body.GetComponent<engine::Animator>();
    ASSERT_NE(animator, nullptr) << f.path;
    EXPECT_TRUE(animator->isActiveAndEnabled()) << f.path;
    EXPECT_TRUE(moved[i]) << f.path << " stands frozen: its idle clip does not play";
  }
}

}  // namespace
}  // namespace menutest
