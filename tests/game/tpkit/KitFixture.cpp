#include "KitFixture.h"

#include <unistd.h>

#include <atomic>

#include "engine/input/InputSystem.h"
#include "engine/io/AppData.h"
#include "engine/object/ObjectOps.h"
#include "engine/prefs/PreferencesStore.h"
#include "engine/prefs/PreferencesSystem.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/tpkit/MainMenuAudioManager.h"
#include "game/tpkit/MainMenuFader.h"

namespace kittest {

KitTest::KitTest() {
  static std::atomic<int> counter{0};
  dir_ = std::filesystem::temp_directory_path() /
         ("shooter-kit-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  std::filesystem::remove_all(dir_);
  std::filesystem::create_directories(dir_);
  engine::AppData::SetRoot(dir_);
  engine::Log::Clear();
  Korvane::MainMenuFader::Instance = nullptr;
  Korvane::MainMenuAudioManager::Instance = nullptr;
  rt = std::make_unique<engine::Runtime>();
  engine::Screen::SetResolution(1280, 720, false);
}

KitTest::~KitTest() {
  rt.reset();
  Korvane::MainMenuFader::Instance = nullptr;
  Korvane::MainMenuAudioManager::Instance = nullptr;
  engine::AppData::SetRoot({});
  std::error_code ec;
  std::filesystem::remove_all(dir_, ec);
}

void KitTest::Load(const std::string& scene) {
  std::string error;
  ASSERT_TRUE(engine::SceneManager::LoadSceneNow(scene, &error)) << error;
  rt->Tick();
}

void KitTest::Run(float seconds) { rt->RunSeconds(seconds); }

engine::GameObject* KitTest::Find(const std::string& path) {
  const size_t slash = path.find('/');
  engine::GameObject* root = engine::ObjectOps::Find(path.substr(0, slash));
  if (!root || slash == std::string::npos) return root;
  engine::Transform* t = root->transform()->Find(path.substr(slash + 1));
  return t ? t->gameObject() : nullptr;
}

std::string KitTest::TextOf(const std::string& path) {
  engine::GameObject* go = Find(path);
  auto* text = go ? go->GetComponent<engine::Text>() : nullptr;
  return text ? text->text : "<no " + path + ">";
}

engine::Vector2 KitTest::ScreenCentre(const std::string& path) {
  engine::GameObject* go = Find(path);
  auto* rect = go ? dynamic_cast<engine::RectTransform*>(go->transform()) : nullptr;
  if (!rect) {
    ADD_FAILURE() << "no rectangle " << path;
    return {-1, -1};
  }
  engine::Vector3 k[4];
  rect->GetWorldCorners(k);
  return {(k[0].x + k[2].x) / 2, (k[0].y + k[2].y) / 2};
}

void KitTest::Click(const std::string& path) {
  const engine::Vector2 at = ScreenCentre(path);
  auto& input = engine::InputSystem::Get();
  input.MouseMove(at);
  input.MouseButton(0, true);
  rt->Tick();
  input.MouseButton(0, false);
  rt->Tick();
}

void KitTest::Tap(const std::string& path) {
  const engine::Vector2 at = ScreenCentre(path);
  auto& input = engine::InputSystem::Get();
  input.TouchDown(0, at);
  rt->Tick();
  input.TouchUp(0);
  rt->Tick();
}

void KitTest::Hover(const std::string& path) {
  engine::InputSystem::Get().MouseMove(ScreenCentre(path));
  rt->Tick();
}

void KitTest::Drag(engine::Vector2 from, float dx, int steps, bool touch) {
  auto& input = engine::InputSystem::Get();
  if (touch) input.TouchDown(0, from);
  else {
    input.MouseMove(from);
    input.MouseButton(0, true);
  }
  rt->Tick();
  for (int i = 1; i <= steps; ++i) {
    const engine::Vector2 at{from.x + dx * static_cast<float>(i) / static_cast<float>(steps), from.y};
    if (touch) input.TouchMove(0, at);
    else input.MouseMove(at);
    rt->Tick();
  }
  if (touch) input.TouchUp(0);
  else input.MouseButton(0, false);
  rt->Tick();
}

int KitTest::OnDisk(const std::string& key) {
  engine::PreferencesStore disk;
  disk.Open(engine::AppData::Root() / engine::PreferencesSystem::kFileName);
  return disk.GetInt(key, -1);
}

}  // namespace kittest
