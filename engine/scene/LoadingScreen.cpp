/*
 * Follows one background scene load and offers its title and progress to whatever draws the
 * screen. Load starts the operation and records it, OnEndOfFrame logs each new quarter and lets
 * the operation go once it ends. The static getters fall back to plain defaults when there is no
 * current runtime or no such system in it.
 */
#include "engine/scene/LoadingScreen.h"

#include "engine/runtime/Log.h"
#include "engine/runtime/Runtime.h"

namespace engine {

std::shared_ptr<AsyncOperation> LoadingScreen::Load(const std::string& sceneName) {
  LoadingScreen& self = Runtime::Get().System<LoadingScreen>();
  auto op = SceneManager::LoadSceneAsync(sceneName);
  if (op->failed()) return op;
  // While another load is on show, the new operation is only returned; title and progress stay
  // with the first.
  if (!self.op_ || self.op_->isDone()) {
    self.op_ = op;
    self.scene_ = sceneName;
    const int index = BuildList::IndexOfName(sceneName);
    self.title_ = index >= 0 ? BuildList::TitleOf(index) : sceneName;
    // Matches no real quarter, so the first end of frame logs a line even at 0%.
    self.reportedQuarter_ = -1;
    Log::Info("Loading screen: " + sceneName);
  }
  return op;
}

bool LoadingScreen::IsShowing() {
  Runtime* rt = Runtime::Current();
  LoadingScreen* self = rt ? rt->FindSystem<LoadingScreen>() : nullptr;
  return self && self->op_ && !self->op_->isDone();
}

float LoadingScreen::Progress() {
  Runtime* rt = Runtime::Current();
  LoadingScreen* self = rt ? rt->FindSystem<LoadingScreen>() : nullptr;
  // For example, a progress of 0.45 shows as 0.5.
  if (!self || !self->op_) return 0.0f;
  // The build runs to 0.9 and activation finishes it; show the build as the whole bar.
  return self->op_->isDone() ? 1.0f : std::min(1.0f, self->op_->progress() / 0.9f);
}

const std::string& LoadingScreen::SceneName() {
  static const std::string none;
  Runtime* rt = Runtime::Current();
  LoadingScreen* self = rt ? rt->FindSystem<LoadingScreen>() : nullptr;
  return self ? self->scene_ : none;
}

const std::string& LoadingScreen::Title() {
  static const std::string none;
  Runtime* rt = Runtime::Current();
  LoadingScreen* self = rt ? rt->FindSystem<LoadingScreen>() : nullptr;
  return self ? self->title_ : none;
}

void LoadingScreen::OnEndOfFrame() {
  if (!op_) return;
  // A failed load is also marked done, so this test must come first or the log would report 100%.
  if (op_->failed()) {
    op_.reset();
    return;
  }
  // A shown progress of 0.6 gives 2.4, cut to 2 and logged as 50%. A finished build that waits for
  // activation already gives 4, so 100% is not logged a second time when it is done.
  int quarter = op_->isDone() ? 4 : static_cast<int>(Progress() * 4.0f);
  if (quarter != reportedQuarter_) {
    reportedQuarter_ = quarter;
    Log::Info("Loading screen: " + scene_ + " " + std::to_string(quarter * 25) + "%");
  }
  if (op_->isDone()) op_.reset();
}

}  // namespace engine
