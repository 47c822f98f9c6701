#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/object/Behaviour.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/RuntimeSystem.h"
#include "engine/runtime/ScheduledCalls.h"
#include "engine/runtime/SystemOrder.h"

namespace engine {

class Scene;
class GameObject;

// What the backend does for the frame: turn its events into input (step 2) and draw and mix
// (step 12). Headless and desktop backends implement it.
class FrameHost {
 public:
  virtual ~FrameHost() = default;
  virtual void PollInput() {}
  virtual void Render() {}
};

// The clocks add up in double: a float sum of 1/60 s steps is seconds off within an hour. The game
// reads them as float through Time.
struct TimeState {
  float deltaTime = 0.0f;
  float unscaledDeltaTime = 0.0f;
  double time = 0.0;
  double unscaledTime = 0.0;
  double fixedTime = 0.0;
  double realtimeSinceStartup = 0.0;
  float fixedDeltaTime = 0.02f;
  float timeScale = 1.0f;
  float maximumDeltaTime = 0.3333f;
  double fixedAccumulator = 0.0;
  int maxFixedStepsPerFrame = 8;
  int frameCount = 0;
  bool inFixedStep = false;

  // What Time::time() reads: the fixed time inside a fixed step, else the frame's time.
  double now() const { return inFixedStep ? fixedTime : time; }
};

// The frame loop and everything scheduled on it. One runtime is current at a time (tests make a
// fresh one per test); game code reaches it through Time, Random, ObjectOps and Behaviour.
// One Tick: 1 time; 2 input, HTTP transfers, the main-thread queue; 3 a finished background scene
// load; 4 pending Starts; 5 fixed steps (FixedUpdate, physics and contacts, fixed-step routines);
// 6 UI pointer events; 7 Update; 8 scheduled calls, then routines; 9 navigation agents, then
// animators and legacy animations, then particles and trails; 10 tweens; 11 LateUpdate; 12 the
// backend renders, then UI draw lists and audio; 13 end-of-frame routines, deferred destroys, then
// the scene loader, then the loading screen. Modules sharing a step run in the order of
// SystemOrder.h, whatever touched them first.
class Runtime {
 public:
  struct Options {
    float frameTime = 1.0f / 60.0f;  // real time per Tick() when none is given
    uint64_t seed = 1;
  };
  Runtime();
  explicit Runtime(Options options);
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  static Runtime* Current() { return current_; }
  static Runtime& Get();  // aborts with a log line when no runtime exists

  // One frame with the default frame time, or with the given real frame time.
  void Tick();
  void Tick(float realFrameTime);
  void RunFrames(int frames);
  void RunSeconds(float seconds);  // whole frames covering the given game-independent time

  TimeState& time() { return time_; }
  const TimeState& time() const { return time_; }
  Random& random() { return random_; }
  const Options& options() const { return options_; }
  void SetFrameHost(FrameHost* host) { host_ = host; }
  FrameHost* frameHost() const { return host_; }

  // Scenes. The active scene receives new objects; the persistent one holds objects that outlive
  // scene changes.
  Scene& activeScene() { return *active_; }
  Scene& persistentScene() { return *persistent_; }
  std::vector<Scene*> loadedScenes();
  // Unloads the active scene (OnDisable/OnDestroy of its objects) and makes `scene` active and
  // live (Awake/OnEnable in scene order; Starts before the next Update).
  void ReplaceActiveScene(std::unique_ptr<Scene> scene);

  // Engine modules, created on first use, destroyed with the runtime in reverse order of
  // creation. Their hooks run in the order declared in SystemOrder.h, never in the order they
  // were first touched; a module made during a hook pass joins from the next pass.
  template <class T>
  T& System() {
    static_assert(requires { SystemPlace<T>::value; },
                  "an engine module needs its place in the frame: add it to engine/runtime/SystemOrder.h");
    SystemSlot& slot = SlotOf<T>();
    if (slot.runtime == serial_ && slot.index < systems_.size()) return static_cast<T&>(*systems_[slot.index]);
    auto it = systemIndex_.find(std::type_index(typeid(T)));
    if (it != systemIndex_.end()) {
      slot = {serial_, it->second};
      return static_cast<T&>(*systems_[it->second]);
    }
    auto owned = std::make_unique<T>();
    T& ref = *owned;
    systemIndex_[std::type_index(typeid(T))] = systems_.size();
    slot = {serial_, systems_.size()};
    systems_.push_back(std::move(owned));
    Place(static_cast<int>(SystemPlace<T>::value), &ref);
    return ref;
  }
  // The modules in the order their hooks run.
  std::vector<RuntimeSystem*> systemsInFrameOrder() const;
  template <class T>
  T* FindSystem() {
    SystemSlot& slot = SlotOf<T>();
    size_t index = slot.index;
    if (slot.runtime != serial_) {
      auto it = systemIndex_.find(std::type_index(typeid(T)));
      if (it == systemIndex_.end()) return nullptr;
      slot = {serial_, it->second};
      index = it->second;
    }
    // While the runtime tears down, systems made later than the one being destroyed are gone.
    if (index >= systems_.size()) return nullptr;
    return static_cast<T*>(systems_[index].get());
  }

  // Behaviour bookkeeping (called by GameObject and Behaviour).
  void OnBehaviourLive(Behaviour* b);     // after OnEnable
  void OnBehaviourNotLive(Behaviour* b);  // after OnDisable
  void ForgetBehaviour(Behaviour* b);     // when it dies
  size_t pendingStarts() const { return startQueue_.size(); }
  size_t updateListSize() const;

  // Routines.
  Coroutine StartRoutine(Behaviour* owner, Routine routine);
  void StopRoutine(const std::shared_ptr<RoutineState>& state);
  void StopRoutinesOf(Behaviour* owner);
  size_t runningRoutines() const;

  // Scheduled calls.
  using MemberKey = Behaviour::MemberKeyBytes;
  void Schedule(Behaviour* owner, const std::string& name, const MemberKey* key, std::function<void(Behaviour*)> call,
                float delay, float repeat);
  void CancelScheduled(Behaviour* owner, const std::string* name, const MemberKey* key);
  bool IsScheduled(const Behaviour* owner, const std::string* name, const MemberKey* key) const;

  // Deferred destruction (end of frame, or once `delay` seconds of game time have passed).
  void QueueDestroy(Object* object, float delay);

  // Application lifecycle, from the backend.
  void SendApplicationPause(bool paused);
  void SendApplicationFocus(bool focused);
  void SendApplicationQuit();
  void RequestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

 private:
  enum List { kFixed = 0, kUpdate = 1, kLate = 2 };
  // A live behaviour in a frame list with the call to make: its type's own method called
  // directly when the behaviour is exactly that type, else a virtual call. A hole (null `b`)
  // calls a no-op, so a pass makes one call per entry and tests nothing.
  static void Skip(Behaviour*) {}
  struct Listed {
    Behaviour* b = nullptr;
    void (*call)(Behaviour*) = &Skip;
  };
  void Dispatch(List list);
  void AddToList(List list, Behaviour* b);
  void RemoveFromList(List list, Behaviour* b);
  void CompactLists();
  void RunPendingStarts();
  void RunScheduledCalls();
  void ResumeRoutines(WaitKind pass);
  void Resume(const std::shared_ptr<RoutineState>& state);
  bool Due(const RoutineState& s) const;
  void ProcessDestroys();
  void Place(int order, RuntimeSystem* system);
  template <class F>
  void ForEachSystem(F&& f) {
    const std::vector<Placed> pass = ordered_;  // a hook may make another module
    for (const Placed& p : pass) f(*p.system);
  }
  template <class F>
  void ForEachLiveBehaviour(F&& f);

  static inline Runtime* current_ = nullptr;
  Runtime* previous_ = nullptr;
  Options options_;
  TimeState time_;
  Random random_;
  FrameHost* host_ = nullptr;
  bool quitRequested_ = false;

  std::unique_ptr<Scene> active_;
  std::unique_ptr<Scene> persistent_;

  // A module's index in systems_ as last looked up, per type and thread: a frame asks for the
  // same modules thousands of times (every physics query does), and hashing the type each time
  // was a measurable part of a crowd's frame. `runtime` is the serial of the runtime it holds for;
  // serials are never reused, so a slot of a runtime that is gone never matches another.
  struct SystemSlot {
    uint64_t runtime = 0;
    size_t index = 0;
  };
  template <class T>
  static SystemSlot& SlotOf() {
    static thread_local SystemSlot slot;
    return slot;
  }
  const uint64_t serial_;

  std::vector<std::unique_ptr<RuntimeSystem>> systems_;
  std::unordered_map<std::type_index, size_t> systemIndex_;
  struct Placed {
    int order;
    RuntimeSystem* system;
  };
  std::vector<Placed> ordered_;  // by declared order, ties in creation order

  std::array<std::vector<Listed>, 3> lists_;
  // Joined during a pass: kept aside so the lists never move under a pass, and appended when
  // the outermost pass ends. Their list indices continue those of lists_.
  std::array<std::vector<Listed>, 3> arrivals_;
  std::array<bool, 3> listHoles_{};
  int dispatching_ = 0;
  std::vector<Ref<Behaviour>> startQueue_;

  std::vector<std::shared_ptr<RoutineState>> routines_;
  bool routineHoles_ = false;

  ScheduledCalls scheduled_;

  struct PendingDestroy {
    Ref<Object> object;
    double due = 0.0;  // game time; 0-delay entries go at the end of this frame
    bool immediate = false;
  };
  std::vector<PendingDestroy> destroys_;
};

}  // namespace engine
