/*
 * Keeps one process-wide list of open panels, each paired with its press callback, behind a single
 * mutex. Open stamps a panel and appends it, Panels hands out copies of the visible ones for
 * drawing, and Press decides by elapsed time whether a click counts. The interactive flag is
 * atomic and is read and set without the mutex.
 */
#include "engine/services/AdOverlay.h"

#include <algorithm>
#include <atomic>
#include <mutex>

#include "engine/services/ServiceClock.h"

namespace engine {

namespace {

struct Entry {
  AdPanel panel;
  std::function<void(bool)> onPress;
};

struct State {
  std::mutex mutex;
  std::vector<Entry> entries;
  int nextId = 1;
  std::atomic<bool> interactive{false};
};

State& S() {
  static State s;
  return s;
}

}  // namespace

double AdOverlay::Now() { return ServiceClock::Now(); }

int AdOverlay::Open(AdPanel panel, std::function<void(bool)> onPress) {
  std::lock_guard<std::mutex> lock(S().mutex);
  // The id and opening time passed in by the caller are overwritten here; ids start at 1 and are
  // not reused, even after Clear.
  panel.id = S().nextId++;
  panel.openedAt = Now();
  S().entries.push_back({panel, std::move(onPress)});
  return panel.id;
}

void AdOverlay::SetVisible(int id, bool visible) {
  std::lock_guard<std::mutex> lock(S().mutex);
  for (auto& e : S().entries)
    if (e.panel.id == id) e.panel.visible = visible;
}

void AdOverlay::Remove(int id) {
  std::lock_guard<std::mutex> lock(S().mutex);
  auto& v = S().entries;
  v.erase(std::remove_if(v.begin(), v.end(), [id](const Entry& e) { return e.panel.id == id; }), v.end());
}

std::vector<AdPanel> AdOverlay::Panels() {
  std::lock_guard<std::mutex> lock(S().mutex);
  std::vector<AdPanel> out;
  for (auto& e : S().entries)
    if (e.panel.visible) out.push_back(e.panel);
  return out;
}

float AdOverlay::RemainingSeconds(const AdPanel& panel) {
  double left = panel.openedAt + panel.countdownSeconds - Now();
  return left > 0 ? static_cast<float>(left) : 0.0f;
}

// With a closable time of 2 and a countdown of 5 seconds, a press at 1 s returns false, at 3 s
// closes the panel and reports false, at 6 s reports true. A banner stays in the list and can be
// pressed again.
bool AdOverlay::Press(int id) {
  std::function<void(bool)> onPress;
  bool done = false;
  {
    std::lock_guard<std::mutex> lock(S().mutex);
    auto& v = S().entries;
    auto it = std::find_if(v.begin(), v.end(), [id](const Entry& e) { return e.panel.id == id; });
    if (it == v.end() || !it->panel.visible) return false;
    const double shownFor = Now() - it->panel.openedAt;
    done = shownFor >= it->panel.countdownSeconds;
    onPress = it->onPress;
    if (it->panel.kind != AdPanelKind::Banner) {
      if (shownFor < it->panel.closableAfterSeconds) return false;
      v.erase(it);  // a full-screen panel closes with its button
    }
  }
  // Called after the lock is released: the mutex is not recursive, so a callback that opens or
  // removes a panel would otherwise deadlock.
  if (onPress) onPress(done);
  return true;
}

void AdOverlay::SetInteractive(bool interactive) { S().interactive = interactive; }
bool AdOverlay::interactive() { return S().interactive.load(); }

void AdOverlay::Clear() {
  std::lock_guard<std::mutex> lock(S().mutex);
  S().entries.clear();
}

}  // namespace engine
