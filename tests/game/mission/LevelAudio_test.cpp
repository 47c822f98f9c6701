#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "MissionFixture.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/Mixer.h"
#include "engine/input/InputSystem.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectOps.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/SceneManager.h"
#include "game/fps/KorvaneFPSController.h"
#include "game/fps/WeaponHandler.h"
#include "game/mission/Door.h"
#include "game/mission/DoorManager.h"
#include "game/mission/GameController_Script.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "game/enemies/DravikZombieStateManager.h"
#include "game/fps/BulletHits.h"

namespace missiontest {
namespace {

// Stands where the desktop mixer would: hears every voice the level starts.
class VoiceLog : public engine::Mixer {
 public:
  struct Started {
    std::string clip, object;
    bool oneShot, loop;
  };
  void VoiceStarted(const Voice& v) override {
    const engine::GameObject* go = v.source ? v.source->gameObject() : nullptr;
    started.push_back({v.clip ? v.clip->path : std::string(), go ? go->name : std::string(), v.oneShot, v.loop});
  }
  int Count(const std::string& clip, const std::string& object = "") const {
    int n = 0;
    for (const Started& s : started)
      if (s.clip == clip && (object.empty() || s.object == object)) ++n;
    return n;
  }
  // Started clips since `from`, for a failure message.
  std::string Since(size_t from) const {
    std::string out;
    for (size_t i = from; i < started.size(); ++i) out += started[i].clip + " on " + started[i].object + "; ";
    return out;
  }
  std::vector<Started> started;
};

class LevelAudioTest : public MissionTest {
 protected:
  LevelAudioTest() { engine::AudioSystem::Get().SetMixer(&voices); }
  ~LevelAudioTest() override {
    if (engine::AudioSystem* audio = engine::AudioSystem::Find()) audio->SetMixer(nullptr);
  }
  VoiceLog voices;
};

// Puts the player on the floor 4 m in front of the zombie, looking at its body.
void LookAt(Korvane::KorvaneFPSController& player, Dravik::DravikZombieStateManager& zombie) {
  engine::Vector3 ahead = zombie.transform()->forward();
  ahead.y = 0.0f;
  player.transform()->SetPosition(zombie.transform()->position() + ahead.normalized() * 4.0f + engine::Vector3(0, 0.05f, 0));
  Korvane::CameraController* rig = player.camController.Get();
  const engine::Vector3 to = zombie.GetComponent<engine::CapsuleCollider>()->bounds().center - rig->transform()->position();
  rig->xRot = rig->currentXRot = std::atan2(-to.y, std::hypot(to.x, to.z)) * 57.2957795f;
  rig->yRot = rig->currentYRot = std::atan2(to.x, to.z) * 57.2957795f;
}

// Kills a zombie as a head shot does: through the bullet's hit resolution on what a ray meets.
void ShootInTheHead(Dravik::DravikZombieStateManager& zombie) {
  engine::Transform* head = zombie.transform()->Find("Hips/Chest/Head");
  const engine::Vector3 at = head->GetComponent<engine::Collider>()->bounds().center;
  const engine::Vector3 from = at + zombie.transform()->forward() * 3.0f;
  engine::RaycastHit hit;
  if (engine::Physics::Raycast(from, at - from, hit, 5.0f, engine::LayerMask::GetMask("DravikZombie")))
    Korvane::BulletHits().GiveDamage(hit.transform, nullptr);
}

// The shipped Hangar level with its shipped sounds: the music loops from the start, the zombies
// groan, the pistol fires its shot on the weapon's source and the hit sounds at the zombie, which
// cries out, walking steps, the reload sounds, the zombies die with a cry, and clearing the level
// stops the music for the level-complete sting.
TEST_F(LevelAudioTest, TheHangarPlaysItsSounds) {
  MainMenuControllerSc::GameEnviroment = 1;
  MainMenuControllerSc::SelectedLevel = 1;
  std::string error;
  ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Hangar", &error)) << error;
  rt->RunSeconds(2.0f);  // first weapon drawn

  engine::GameObject* musicObject = engine::ObjectOps::Find("Music");
  ASSERT_TRUE(musicObject);
  auto* music = musicObject->GetComponent<engine::AudioSource>();
  ASSERT_TRUE(music && music->clip);
  EXPECT_EQ(music->clip->path, "sounds/music_level.wav");
  EXPECT_TRUE(music->loop);
  EXPECT_TRUE(music->isPlaying());
  ASSERT_EQ(voices.Count("sounds/music_level.wav", "Music"), 1) << voices.Since(0);
  for (const VoiceLog::Started& s : voices.started)
    if (s.clip == "sounds/music_level.wav") {
      EXPECT_TRUE(s.loop && !s.oneShot);
    }
  // past the end of the clip it goes round again instead of stopping
  music->SetTime(music->clip->length() - 0.05f);
  rt->RunSeconds(0.2f);
  EXPECT_TRUE(music->isPlaying());
  EXPECT_LT(music->time(), 1.0f);
  EXPECT_EQ(voices.Count("sounds/weapon_draw.wav", "Pistol"), 1) << voices.Since(0);

  auto* player = Korvane::KorvaneFPSController::Instance.Get();
  ASSERT_TRUE(player && player->camController);
  const auto zombies = engine::FindObjectsOfType<Dravik::DravikZombieStateManager>();
  ASSERT_FALSE(zombies.empty());
  const int groans = voices.Count("sounds/zombie_groan_1.wav", "Voice") + voices.Count("sounds/zombie_groan_2.wav", "Voice");
  EXPECT_EQ(groans, static_cast<int>(zombies.size())) << "each zombie groans on its voice; " << voices.Since(0);
  Dravik::DravikZombieStateManager* target = zombies.front();
  LookAt(*player, *target);
  rt->RunFrames(1);
  LookAt(*player, *target);
  size_t mark = voices.started.size();
  player->Inputs.usingMobileInputs = true;
  player->Inputs.shootInput = true;
  rt->RunFrames(3);
  player->Inputs.shootInput = false;
  EXPECT_EQ(voices.Count("sounds/pistol_shot.wav", "Pistol"), 1) << voices.Since(mark);
  EXPECT_EQ(voices.Count("sounds/impact_flesh.wav"), 1) << "a zombie is flesh; " << voices.Since(mark);
  EXPECT_EQ(voices.Count("sounds/zombie_hurt_1.wav", target->gameObject()->name) +
                voices.Count("sounds/zombie_hurt_2.wav", target->gameObject()->name),
            1)
      << voices.Since(mark);

  mark = voices.started.size();
  player->Inputs.reloadInput = true;
  rt->RunFrames(2);
  EXPECT_EQ(voices.Count("sounds/pistol_reload.wav"), 1) << voices.Since(mark);

  // Walking back from the target (the desktop path: the vertical axis) steps every 2 / speed seconds.
  player->Inputs.usingMobileInputs = false;
  mark = voices.started.size();
  engine::InputSystem::Get().SetAxis("Vertical", -1.0f);
  rt->RunSeconds(4.5f);
  engine::InputSystem::Get().SetAxis("Vertical", 0.0f);
  int steps = 0;
  for (size_t i = mark; i < voices.started.size(); ++i)
    if (voices.started[i].clip.rfind("sounds/footstep_", 0) == 0 && voices.started[i].object == "Player") ++steps;
  EXPECT_GE(steps, 2) << voices.Since(mark);

  mark = voices.started.size();
  for (Dravik::DravikZombieStateManager* zombie : zombies) ShootInTheHead(*zombie);
  BeheadEveryDog();
  DestroyEveryTurret();
  rt->RunSeconds(3.2f);
  EXPECT_EQ(voices.Count("sounds/zombie_death.wav"), static_cast<int>(zombies.size())) << voices.Since(mark);
  EXPECT_EQ(voices.Count("sounds/level_complete.wav", "LevelCompleteSting"), 1) << voices.Since(mark);
  EXPECT_EQ(voices.Count("sounds/level_failed.wav"), 0);
  EXPECT_FALSE(music->isPlaying()) << "the sting plays alone";
}

// The launcher's pooled projectile explodes where it lands.
TEST_F(LevelAudioTest, TheLauncherProjectileExplodesOnTheTarget) {
  engine::PlayerPrefs::SetInt("Weapon3", 1);
  MainMenuControllerSc::GameEnviroment = 1;
  MainMenuControllerSc::SelectedLevel = 1;
  std::string error;
  ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Hangar", &error)) << error;
  rt->RunSeconds(2.0f);
  auto* player = Korvane::KorvaneFPSController::Instance.Get();
  auto* handler = engine::FindObjectOfType<Korvane::WeaponHandler>();
  ASSERT_TRUE(player && handler && player->camController);
  const size_t drawn = voices.Count("sounds/weapon_draw.wav");
  handler->EquipWeapon(0, 2);
  rt->RunSeconds(2.0f);
  // the pistol's holster (the launcher's very first draw runs before its start binds the sound)
  EXPECT_GE(voices.Count("sounds/weapon_draw.wav"), drawn + 1) << voices.Since(0);
  auto* zombie = engine::FindObjectOfType<Dravik::DravikZombieStateManager>();
  ASSERT_TRUE(zombie);
  LookAt(*player, *zombie);
  rt->RunFrames(1);
  LookAt(*player, *zombie);
  const size_t mark = voices.started.size();
  player->Inputs.usingMobileInputs = true;
  player->Inputs.shootInput = true;
  rt->RunFrames(2);
  player->Inputs.shootInput = false;
  EXPECT_EQ(voices.Count("sounds/launcher_shot.wav", "Launcher"), 1) << voices.Since(mark);
  rt->RunSeconds(1.0f);
  EXPECT_EQ(voices.Count("sounds/explosion.wav"), 1) << voices.Since(mark);
}

// The gate's leaf plays its slide as it opens, not when the level loads.
TEST_F(LevelAudioTest, TheHangarGateSoundsWhenItOpens) {
  MainMenuControllerSc::GameEnviroment = 1;
  MainMenuControllerSc::SelectedLevel = 1;
  std::string error;
  ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Hangar", &error)) << error;
  rt->RunSeconds(0.5f);
  EXPECT_EQ(voices.Count("sounds/door_slide.wav"), 0);
  auto* gate = engine::FindObjectOfType<DoorManager>();
  ASSERT_TRUE(gate && gate->door1);
  gate->door1->OpenDoor();
  rt->RunFrames(2);
  EXPECT_EQ(voices.Count("sounds/door_slide.wav", "GateLeaf"), 1) << voices.Since(0);
}

// With the level failed the failure sting plays instead, and with effects switched off in the
// menu the stings stay silent while the music is unaffected.
TEST_F(LevelAudioTest, TheFailedStingFollowsTheSoundSwitches) {
  for (int fx : {1, 0}) {
    SCOPED_TRACE("SoundFXTick " + std::to_string(fx));
    rt.reset();
    rt = std::make_unique<engine::Runtime>();
    engine::AudioSystem::Get().SetMixer(&voices);
    voices.started.clear();
    engine::PlayerPrefs::DeleteAll();
    engine::PlayerPrefs::SetInt("SoundFXTick", fx);
    MainMenuControllerSc::GameEnviroment = 1;
    MainMenuControllerSc::SelectedLevel = 1;
    std::string error;
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Hangar", &error)) << error;
    rt->RunSeconds(1.0f);
    auto* gcs = engine::FindObjectOfType<GameController_Script>();
    ASSERT_TRUE(gcs);
    gcs->OnLevelFail();
    rt->RunFrames(3);
    auto* sting = engine::ObjectOps::Find("Sounds/LevelFailedSting")->GetComponent<engine::AudioSource>();
    ASSERT_TRUE(sting);
    EXPECT_EQ(voices.Count("sounds/level_failed.wav", "LevelFailedSting"), 1) << voices.Since(0);
    EXPECT_EQ(sting->mute, fx == 0);
    EXPECT_EQ(sting->volume(), fx == 0 ? 0.0f : 1.0f);
    EXPECT_EQ(voices.Count("sounds/level_complete.wav"), 0);
  }
}

}  // namespace
}  // namespace missiontest
