/*
 * Owns the scenes, systems, behaviour lists, routines, scheduled calls and pending destroys of a
 * game and advances them in a fixed order through Tick. A behaviour that goes live waits in the
 * start queue, joins the per-frame lists after Start, and leaves them through OnBehaviourNotLive.
 * Callbacks can change these collections while they are being walked, so the code leaves holes,
 * walks by index or copies Refs, and tidies up after the pass. Runtimes stack: the newest is
 * current and restores the previous one when destroyed.
 */
#include "engine/runtime/Runtime.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>

#include "engine/object/GameObject.h"
#include "engine/object/ObjectOps.h"
#include "engine/object/Scene.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/MainThread.h"
#include "engine/runtime/MainThreadQueue.h"

namespace engine {

Runtime::Runtime() : Runtime(Options{}) {}

namespace {
std::atomic<uint64_t> gNextRuntimeSerial{1};
}

Runtime::Runtime(Options options) : options_(options), random_(options.seed), serial_(gNextRuntimeSerial++) {
  MainThread::Claim();
  // current_ is set before the scenes are made, so code they run that asks for the current runtime
  // gets this one. The destructor puts previous_ back, so nested runtimes must be destroyed newest
  // first.
  previous_ = current_;
  current_ = this;
  active_ = std::make_unique<Scene>("Untitled");
  persistent_ = std::make_unique<Scene>("DontDestroyOnLoad");
  active_->Activate();
  persistent_->Activate();
  Log::SetStamp(0, 0.0f);
}

Runtime::~Runtime() {
  // Scenes first, while the lists and systems they unregister from still exist; no callbacks run.
  active_.reset();
  persistent_.reset();
  routines_.clear();
  scheduled_.Clear();
  ordered_.clear();
  while (!systems_.empty()) systems_.pop_back();
  MainThreadQueue::Clear();
  current_ = previous_;
}

Runtime& Runtime::Get() {
  if (!current_) {
    Log::Error("No engine runtime exists; create one before using scene objects");
    std::abort();
  }
  return *current_;
}

void Runtime::Place(int order, RuntimeSystem* system) {
  // upper_bound puts a system after others of equal order: placing 10 among 10 and 20 lands
  // between them, so ties keep the order in which they were added.
  auto at = std::upper_bound(ordered_.begin(), ordered_.end(), order,
                             [](int o, const Placed& p) { return o < p.order; });
  ordered_.insert(at, Placed{order, system});
}

std::vector<RuntimeSystem*> Runtime::systemsInFrameOrder() const {
  std::vector<RuntimeSystem*> out;
  for (const Placed& p : ordered_) out.push_back(p.system);
  return out;
}

std::vector<Scene*> Runtime::loadedScenes() { return {active_.get(), persistent_.get()}; }

void Runtime::ReplaceActiveScene(std::unique_ptr<Scene> scene) {
  ForEachSystem([&](RuntimeSystem& s) { s.OnSceneUnloading(*active_); });
  // Refs are copied because destroying one tree can change the root list or take another root with
  // it.
  std::vector<Ref<GameObject>> roots(active_->roots().begin(), active_->roots().end());
  for (auto& r : roots)
    if (GameObject* g = r.Get()) ObjectOps::DestroyTree(g);
  std::unique_ptr<Scene> old = std::move(active_);
  active_ = std::move(scene);
  old.reset();
  active_->Activate();
  ForEachSystem([&](RuntimeSystem& s) { s.OnSceneActivated(*active_); });
}

// ---- behaviour lists ----

namespace {
void (*const kVirtualCalls[3])(Behaviour*) = {[](Behaviour* b) { b->FixedUpdate(); }, [](Behaviour* b) { b->Update(); },
                                              [](Behaviour* b) { b->LateUpdate(); }};
}  // namespace

void Runtime::AddToList(List list, Behaviour* b) {
  int& idx = b->engine_.listIndex[list];
  if (idx >= 0) return;
  const TypeInfo& type = b->GetType();
  void (*call)(Behaviour*) = type.frameCalls[list];
  // The type's direct call is used only for an object of exactly that type; another one could
  // override the method, so it goes through the virtual call.
  if (!call || !type.isExactly || !type.isExactly(b)) call = kVirtualCalls[list];
  std::vector<Listed>& to = dispatching_ ? arrivals_[list] : lists_[list];
  // The index counts through both lists as if joined: with 5 settled entries and 2 arrivals, the
  // newcomer gets 7, which RemoveFromList maps back to arrivals_[2].
  idx = static_cast<int>(lists_[list].size() + arrivals_[list].size());
  to.push_back({b, call});
}

void Runtime::RemoveFromList(List list, Behaviour* b) {
  int& idx = b->engine_.listIndex[list];
  if (idx < 0) return;
  // The entry is blanked, not erased, so a running Dispatch keeps valid pointers. Dispatch calls
  // entries untested, so a default Listed must be callable with its default b.
  const size_t at = static_cast<size_t>(idx);
  const size_t settled = lists_[list].size();
  (at < settled ? lists_[list][at] : arrivals_[list][at - settled]) = {};
  listHoles_[list] = true;
  idx = -1;
}

void Runtime::CompactLists() {
  // Dispatch holds raw pointers into lists_, so nothing may move until the outermost pass ends.
  if (dispatching_) return;
  for (int l = 0; l < 3; ++l) {
    auto& v = lists_[l];
    if (!arrivals_[l].empty()) {
      // Arrivals land at the indices they were given, so this step needs no renumbering.
      v.insert(v.end(), arrivals_[l].begin(), arrivals_[l].end());
      arrivals_[l].clear();
    }
    if (!listHoles_[l]) continue;
    // Slides live entries down over the holes and renumbers them: in [A, hole, C], C moves from
    // index 2 to 1 and the size becomes 2.
    size_t w = 0;
    for (size_t r = 0; r < v.size(); ++r)
      if (v[r].b) {
        v[r].b->engine_.listIndex[l] = static_cast<int>(w);
        v[w++] = v[r];
      }
    v.resize(w);
    listHoles_[l] = false;
  }
}

size_t Runtime::updateListSize() const {
  size_t n = 0;
  for (const Listed& e : lists_[kUpdate]) n += e.b != nullptr;
  for (const Listed& e : arrivals_[kUpdate]) n += e.b != nullptr;
  return n;
}

void Runtime::OnBehaviourLive(Behaviour* b) {
  auto& st = b->engine_;
  if (!st.started) {
    if (!st.startQueued) {
      st.startQueued = true;
      startQueue_.emplace_back(b);
    }
    return;
  }
  uint32_t flags = b->GetType().callbacks;
  if (flags & kCallsFixedUpdate) AddToList(kFixed, b);
  if (flags & kCallsUpdate) AddToList(kUpdate, b);
  if (flags & kCallsLateUpdate) AddToList(kLate, b);
}

void Runtime::OnBehaviourNotLive(Behaviour* b) {
  for (int l = 0; l < 3; ++l) RemoveFromList(static_cast<List>(l), b);
}

// Takes b out of the frame lists, routines and scheduled calls. startQueue_ is left alone: its Ref
// reads null once b is gone, and RunPendingStarts skips it.
void Runtime::ForgetBehaviour(Behaviour* b) {
  OnBehaviourNotLive(b);
  StopRoutinesOf(b);
  scheduled_.Forget(b);
}

void Runtime::RunPendingStarts() {
  // Starts may enable further behaviours; they start in this same pass.
  for (size_t i = 0; i < startQueue_.size(); ++i) {
    Behaviour* b = startQueue_[i].Get();
    if (!b) continue;
    b->engine_.startQueued = false;
    // One disabled before its turn is passed over with startQueued cleared, so going live again
    // queues it anew.
    if (!b->engine_.live || b->engine_.started) continue;
    b->engine_.started = true;
    // Start may destroy or disable b, so both are checked before it joins the frame lists.
    Ref<Behaviour> ref(b);
    b->Start();
    if (ref && ref->engine_.live) OnBehaviourLive(ref.Get());
  }
  startQueue_.clear();
}

void Runtime::Dispatch(List list) {
  // Behaviours joining during the pass wait in arrivals_ for the next one, so the list neither
  // grows nor moves here; one leaving turns its entry into a hole, read before each call.
  const Listed* p = lists_[list].data();
  const Listed* const end = p + lists_[list].size();
  ++dispatching_;
  // Four calls a round: a loop branch between every two indirect calls measured as the
  // largest cost of a pass over empty methods. Each entry is read just before its call.
  for (; end - p >= 4; p += 4) {
    p[0].call(p[0].b);
    p[1].call(p[1].b);
    p[2].call(p[2].b);
    p[3].call(p[3].b);
  }
  for (; p != end; ++p) p->call(p->b);
  --dispatching_;
  CompactLists();
}

// ---- routines ----

Coroutine Runtime::StartRoutine(Behaviour* owner, Routine routine) {
  if (!owner || !routine.valid()) return Coroutine();
  if (!owner->gameObject() || !owner->gameObject()->activeInHierarchy()) {
    Log::Warning("Coroutine couldn't be started because the the game object '" +
                 (owner->gameObject() ? owner->gameObject()->name : std::string("?")) + "' is inactive!");
    return Coroutine();
  }
  auto s = std::make_shared<RoutineState>();
  // Ownership of the coroutine frame passes to the state. The promise's back pointer, set before
  // the first resume, is how a nested co_await finds the owner.
  s->handle = routine.Release();
  s->owner = owner;
  s->handle.promise().state = s.get();
  auto& mine = owner->engine_.routines;
  mine.erase(std::remove_if(mine.begin(), mine.end(), [](const auto& r) { return r->done; }), mine.end());
  mine.push_back(s);
  routines_.push_back(s);
  Resume(s);  // runs to its first wait now, as the caller expects
  return Coroutine(s);
}

void Runtime::StopRoutine(const std::shared_ptr<RoutineState>& s) {
  if (!s || s->done) return;
  // Marked done before the frame is destroyed, so a repeated stop from a local's destructor
  // returns at once. The entry stays in routines_ until ResumeRoutines sweeps it.
  s->done = true;
  routineHoles_ = true;
  if (s->running)
    s->stopRequested = true;  // the frame goes when resume() returns
  else
    s->DestroyFrame();
}

void Runtime::StopRoutinesOf(Behaviour* owner) {
  auto list = std::move(owner->engine_.routines);
  owner->engine_.routines.clear();
  for (auto& s : list) StopRoutine(s);
}

size_t Runtime::runningRoutines() const {
  size_t n = 0;
  for (auto& s : routines_) n += !s->done;
  return n;
}

bool Runtime::Due(const RoutineState& s) const {
  const RoutineWait& w = s.wait();
  // A timed, conditional or plain frame wait begun in frame 7 ends in frame 8 at the earliest,
  // even WaitForSeconds(0).
  const bool later = time_.frameCount > w.frame;
  switch (w.kind) {
    case WaitKind::Frame: return later;
    case WaitKind::Seconds: return later && time_.time >= w.until;
    case WaitKind::Realtime: return later && time_.realtimeSinceStartup >= w.until;
    case WaitKind::Until: return later && (!w.condition || w.condition());
    case WaitKind::While: return later && (!w.condition || !w.condition());
    case WaitKind::EndOfFrame: return true;
    case WaitKind::FixedStep: return true;
    // A nested routine stands after its parent in routines_, so when it ends in the Frame pass the
    // parent resumes in the next frame.
    case WaitKind::Routine: return !w.other || w.other->done;
  }
  return true;
}

void Runtime::Resume(const std::shared_ptr<RoutineState>& s) {
  if (s->done || !s->handle) return;
  if (!s->owner) {
    StopRoutine(s);
    return;
  }
  // While running is set, StopRoutine leaves the frame alone; destroying a coroutine that isn't
  // suspended is undefined behaviour.
  s->running = true;
  s->handle.resume();
  s->running = false;
  if (s->handle) s->last = s->handle.promise().current;
  if (s->stopRequested || !s->handle || s->handle.done()) {
    s->done = true;
    s->stopRequested = false;
    routineHoles_ = true;
    s->DestroyFrame();
  }
}

void Runtime::ResumeRoutines(WaitKind pass) {
  // The count is fixed up front: routines started during the pass have already run to their first
  // wait. The index and the shared_ptr copy stand up to routines_ reallocating.
  const size_t n = routines_.size();
  for (size_t i = 0; i < n; ++i) {
    std::shared_ptr<RoutineState> s = routines_[i];
    if (s->done || !s->handle) continue;
    WaitKind k = s->wait().kind;
    bool match = pass == WaitKind::FixedStep    ? k == WaitKind::FixedStep
                 : pass == WaitKind::EndOfFrame ? k == WaitKind::EndOfFrame
                                                : (k != WaitKind::FixedStep && k != WaitKind::EndOfFrame);
    if (match && Due(*s)) Resume(s);
  }
  if (routineHoles_) {
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](const auto& r) { return r->done; }),
                    routines_.end());
    routineHoles_ = false;
  }
}

// ---- scheduled calls ----

void Runtime::Schedule(Behaviour* owner, const std::string& name, const MemberKey* key,
                       std::function<void(Behaviour*)> call, float delay, float repeat) {
  scheduled_.Add(owner, name, key, std::move(call), time_.time + static_cast<double>(std::max(0.0f, delay)), repeat);
}

void Runtime::CancelScheduled(Behaviour* owner, const std::string* name, const MemberKey* key) {
  scheduled_.Cancel(owner, name, key);
}

bool Runtime::IsScheduled(const Behaviour* owner, const std::string* name, const MemberKey* key) const {
  return scheduled_.Has(owner, name, key);
}

void Runtime::RunScheduledCalls() { scheduled_.RunDue(time_.time); }

// ---- destruction ----

void Runtime::QueueDestroy(Object* object, float delay) {
  PendingDestroy d;
  d.object = object;
  d.immediate = delay <= 0.0f;
  // The delay counts scaled game time: 2.5 s asked at time 10 is due at 12.5, and the object goes
  // in the first ProcessDestroys at or after that.
  d.due = time_.time + static_cast<double>(std::max(0.0f, delay));
  if (d.immediate)
    if (auto* go = dynamic_cast<GameObject*>(object)) go->destroyRequested = true;
  destroys_.push_back(std::move(d));
}

void Runtime::ProcessDestroys() {
  // OnDestroy may destroy more; those go in this pass too (bounded against endless chains).
  for (int round = 0; round < 16; ++round) {
    std::vector<Ref<Object>> now;
    std::vector<PendingDestroy> later;
    for (auto& d : destroys_) {
      if (!d.object) continue;
      if (d.immediate || d.due <= time_.time)
        now.push_back(d.object);
      else
        later.push_back(std::move(d));
    }
    // destroys_ is replaced before anything is destroyed, so requests made by callbacks land in it
    // for the next round; after 16 rounds the rest wait for the next frame.
    destroys_ = std::move(later);
    if (now.empty()) return;
    for (auto& r : now)
      if (Object* o = r.Get()) ObjectOps::DestroyImmediate(o);
  }
}

// ---- the frame ----

void Runtime::Tick() { Tick(options_.frameTime); }

void Runtime::Tick(float realFrameTime) {
  Runtime* outer = current_;
  current_ = this;
  TimeState& t = time_;

  // 1. Time.
  if (!(realFrameTime >= 0.0f)) realFrameTime = 0.0f;
  // The negated test before this turns NaN as well as negatives into 0. Game clocks advance by the
  // capped time, realtimeSinceStartup by the full one.
  t.unscaledDeltaTime = std::min(realFrameTime, t.maximumDeltaTime);
  t.deltaTime = t.unscaledDeltaTime * t.timeScale;
  t.time += t.deltaTime;
  t.unscaledTime += t.unscaledDeltaTime;
  t.realtimeSinceStartup += realFrameTime;
  t.frameCount += 1;
  Log::SetStamp(t.frameCount, static_cast<float>(t.time));

  // 2. Input and work posted from other threads.
  if (host_) host_->PollInput();
  ForEachSystem([](RuntimeSystem& s) { s.OnFrameInput(); });
  MainThreadQueue::Drain();

  // 3. A finished background load.
  ForEachSystem([](RuntimeSystem& s) { s.OnActivatePendingScene(); });

  // 4. Starts.
  RunPendingStarts();

  // 5. Fixed steps (none at time scale 0); capped so a slow frame cannot spiral.
  t.fixedAccumulator += t.deltaTime;
  // With 0.05 s gathered and a 0.02 s step, two steps run and about 0.01 s carries over.
  int steps = 0;
  while (t.fixedAccumulator >= t.fixedDeltaTime && steps < t.maxFixedStepsPerFrame) {
    t.inFixedStep = true;
    t.fixedTime += t.fixedDeltaTime;
    RunPendingStarts();
    Dispatch(kFixed);
    ForEachSystem([&](RuntimeSystem& s) { s.OnFixedStep(t.fixedDeltaTime); });
    ResumeRoutines(WaitKind::FixedStep);
    t.inFixedStep = false;
    t.fixedAccumulator -= t.fixedDeltaTime;
    ++steps;
  }
  // At the cap, whole steps still owed are dropped and the fraction kept: 0.15 s left with a 0.02
  // s step becomes about 0.01 s.
  if (steps == t.maxFixedStepsPerFrame && t.fixedAccumulator >= t.fixedDeltaTime)
    t.fixedAccumulator = std::fmod(t.fixedAccumulator, static_cast<double>(t.fixedDeltaTime));
  ForEachSystem([](RuntimeSystem& s) { s.OnAfterFixedSteps(); });

  // 6. UI pointer events.
  ForEachSystem([](RuntimeSystem& s) { s.OnPointerEvents(); });

  // 7. Update.
  Dispatch(kUpdate);

  // 8. Scheduled calls, then routines.
  RunScheduledCalls();
  ResumeRoutines(WaitKind::Frame);

  // 9-10. Animation, then tweens.
  ForEachSystem([](RuntimeSystem& s) { s.OnAnimate(); });
  ForEachSystem([](RuntimeSystem& s) { s.OnTweens(); });

  // 11. LateUpdate.
  Dispatch(kLate);

  // 12. Draw and mix.
  if (host_) host_->Render();
  ForEachSystem([](RuntimeSystem& s) { s.OnRender(); });

  // 13. End of frame.
  ResumeRoutines(WaitKind::EndOfFrame);
  // Destruction waits until here, so an object queued during the frame can still be updated and
  // drawn in it.
  ProcessDestroys();
  ForEachSystem([](RuntimeSystem& s) { s.OnEndOfFrame(); });

  current_ = outer ? outer : this;
}

void Runtime::RunFrames(int frames) {
  // The frame that requests a quit runs to its end; the check stops the next one.
  for (int i = 0; i < frames && !quitRequested_; ++i) Tick();
}

void Runtime::RunSeconds(float seconds) {
  // The small slack keeps rounding from adding a frame: a ratio of 50.00001 gives 50, while 2.5
  // still gives 3.
  int frames = static_cast<int>(std::ceil(seconds / options_.frameTime - 1e-4f));
  RunFrames(frames);
}

// ---- application lifecycle ----

template <class F>
void Runtime::ForEachLiveBehaviour(F&& f) {
  // Gathers Refs first, so a handler may destroy objects without upsetting the walk, and those
  // already gone are skipped. live is tested while gathering, not again before the call.
  std::vector<Ref<Behaviour>> all;
  for (Scene* s : loadedScenes())
    for (GameObject* g : s->AllObjects(false))
      for (auto& c : g->components())
        if (auto* b = ComponentCast<Behaviour>(c.get()); b && b->engine_.live) all.emplace_back(b);
  for (auto& r : all)
    if (Behaviour* b = r.Get()) f(b);
}

void Runtime::SendApplicationPause(bool paused) {
  ForEachLiveBehaviour([&](Behaviour* b) { b->OnApplicationPause(paused); });
  ForEachSystem([&](RuntimeSystem& s) { s.OnApplicationPause(paused); });
}

void Runtime::SendApplicationFocus(bool focused) {
  ForEachLiveBehaviour([&](Behaviour* b) { b->OnApplicationFocus(focused); });
}

void Runtime::SendApplicationQuit() {
  ForEachLiveBehaviour([&](Behaviour* b) { b->OnApplicationQuit(); });
  ForEachSystem([](RuntimeSystem& s) { s.OnApplicationQuit(); });
}

}  // namespace engine
