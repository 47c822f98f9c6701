/*
 * Plays an animator controller on one object. Advance is the main path: for each layer it moves
 * the state clocks, tests transitions and runs update hooks, then it poses transforms from the
 * weighted curves, works out root motion, runs IK callbacks and sends clip events. The controller
 * asset holds the definitions, while params_, layers_ and paths_ hold this animator's own
 * progress, with the same indices as the controller's lists. Ready builds that run data and must
 * succeed before any of it is indexed. Hooks, callbacks and events run outside code that may
 * destroy the animator, hence the Ref to itself that is tested between steps.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/ClipEvents.h"
#include "engine/math/Mathf.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/Reflect.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Runtime.h"

namespace engine {

// SetTrigger has a name and a hash overload, so the cast is needed to pick the one taking a
// string.
ENGINE_REGISTER(Animator) {
  t.Field("controller", &Animator::runtimeAnimatorController)
      .Field("speed", &Animator::speed)
      .Field("applyRootMotion", &Animator::applyRootMotion)
      .Field("updateMode", &Animator::updateMode)
      .Field("keepAnimatorStateOnDisable", &Animator::keepAnimatorStateOnDisable)
      .Field("bones", &Animator::bones)
      .Method("Rebind", &Animator::Rebind)
      .Method("SetTrigger", static_cast<void (Animator::*)(const std::string&)>(&Animator::SetTrigger));
}

// Looks the value up in the reflected enum table; a value the table lacks gives an empty string,
// not null.
const char* HumanBodyBoneName(HumanBodyBones bone) {
  for (const auto& [name, value] : EnumNames<HumanBodyBones>::Get())
    if (value == static_cast<int>(bone)) return name;
  return "";
}

namespace {
using PT = AnimatorControllerParameterType;
constexpr float kFirstFrame = -1e-6f;  // "before the start" for the first step of a state
const char* KindName(PT t) {
  switch (t) {
    case PT::Float: return "float";
    case PT::Int: return "int";
    case PT::Bool: return "bool";
    case PT::Trigger: return "trigger";
  }
  return "?";
}
}  // namespace

Animator::Animator() = default;

// The system lists animators by raw pointer, so this one has to leave the list before its memory
// goes. Find may give null, in which case there is no list to leave.
Animator::~Animator() {
  if (AnimationSystem* s = AnimationSystem::Find()) s->Remove(this);
}

// After a disable, the state machine starts over through Rebind unless keepAnimatorStateOnDisable
// is set. The flag is then cleared, so that one disable causes at most one restart.
void Animator::OnEnable() {
  AnimationSystem::Get().Add(this);
  if (disabledSinceRun_ && !keepAnimatorStateOnDisable) Rebind();
  disabledSinceRun_ = false;
}

// The states are not exited here. Their OnStateExit hooks run at the next enable, when Rebind is
// called, and not at all for this disable if the state is kept.
void Animator::OnDisable() {
  if (AnimationSystem* s = AnimationSystem::Find()) s->Remove(this);
  disabledSinceRun_ = true;
}

// ---- set-up ----

bool Animator::Ready() {
  // Callers take false as "nothing to run" and return early.
  if (!runtimeAnimatorController) return false;
  // Assigning another controller takes effect here, at the next call that needs run data. The old
  // run data is dropped without OnStateExit being called on its states.
  if (running_ != runtimeAnimatorController) Initialize();
  return true;
}

// Builds the run data in two passes: parameters, layer weights and hooks first, then the curve
// bindings. No state is entered here; Advance or CrossFadeTo enters a layer's default state when
// it finds none current.
void Animator::Initialize() {
  // Set before the rest because Bind reads the layer masks through running_.
  running_ = runtimeAnimatorController;
  const AnimatorController& c = *running_;
  params_.assign(c.parameters.size(), {});
  for (size_t i = 0; i < c.parameters.size(); ++i) {
    params_[i].f = c.parameters[i].defaultFloat;
    params_[i].i = c.parameters[i].defaultInt;
    params_[i].b = c.parameters[i].defaultBool;
  }
  // Clearing before the resize makes each layer start from a fresh LayerRun, with no clock,
  // transition or hook left from the previous controller.
  layers_.clear();
  layers_.resize(c.layers.size());
  for (size_t l = 0; l < c.layers.size(); ++l) {
    LayerRun& run = layers_[l];
    // The base layer starts at full weight whatever its defaultWeight says.
    run.weight = l == 0 ? 1.0f : c.layers[l].defaultWeight;
    run.hooks.resize(c.layers[l].states.size());
    for (size_t s = 0; s < c.layers[l].states.size(); ++s)
      for (const auto& spec : c.layers[l].states[s].behaviours) {
        std::string error;
        // Each animator gets its own hook objects, kept under the state's index. If creation
        // fails, the error is logged and the state's other hooks still load.
        if (auto b = StateMachineBehaviour::Create(*spec.type, spec.fields, error)) run.hooks[s].push_back(std::move(b));
        else Log::Error("Animator on \"" + gameObject()->name + "\": " + error + "; the hook is left out");
      }
  }
  // Curves find their transforms here, once, rather than by path every frame.
  paths_.clear();
  for (size_t l = 0; l < c.layers.size(); ++l) {
    LayerRun& run = layers_[l];
    run.bound.resize(c.layers[l].states.size());
    for (size_t s = 0; s < c.layers[l].states.size(); ++s) {
      const AnimatorState& state = c.layers[l].states[s];
      BoundState& bound = run.bound[s];
      // The clip pointer decides what is bound: a state with neither clip nor blend tree keeps an
      // empty binding and only contributes its length, speed and root motion.
      if (state.clip) Bind(static_cast<int>(l), state.clip.get(), bound.clip);
      if (state.blendTree) {
        bound.children.resize(state.blendTree->children.size());
        for (size_t k = 0; k < bound.children.size(); ++k)
          Bind(static_cast<int>(l), state.blendTree->children[k].clip.get(), bound.children[k]);
      }
    }
  }
  // An empty final_ no longer matches the channel count, so ResolvePaths sizes the pose arrays for
  // the new paths at the next pose.
  final_.clear();
}

// Sends every layer back to having no state, so the next Advance enters the default states again.
// Float, int and bool parameters and the layer weights keep their values; only triggers are
// cleared.
void Animator::Rebind() {
  if (!running_) return;
  for (size_t l = 0; l < layers_.size(); ++l) {
    // The incoming state exits before the current one, the same order Play uses when it cuts a
    // transition short.
    if (layers_[l].inTransition) ExitState(static_cast<int>(l), layers_[l].next);
    if (layers_[l].current.state >= 0) ExitState(static_cast<int>(l), layers_[l].current);
    layers_[l].current = {};
    layers_[l].next = {};
    layers_[l].inTransition = false;
  }
  for (auto& p : params_) p.trigger = false;
}

// ---- parameters ----

void Animator::Warn(const std::string& what) const {
  // insert reports whether the text is new, so each distinct message is logged once per animator,
  // however many frames repeat it.
  if (warned_.insert(what).second)
    Log::Warning("Animator on \"" + (gameObject() ? gameObject()->name : std::string("?")) + "\": " + what);
}

// One lookup for every accessor: by name or by hash, checked for its kind.
template <class Key>
int Animator::Lookup(const Key& key, PT type) const {
  // Having no controller is not worth a warning: reads then give defaults and writes do nothing.
  if (!runtimeAnimatorController) return -1;
  // The getters are const, yet set-up may still be due. Running it here lets a parameter be read
  // or set before the first Advance, starting from the controller's defaults.
  const_cast<Animator*>(this)->Ready();
  int i;
  // An int key is a hash and anything else a name; the choice is made at compile time, so one body
  // serves both kinds of accessor.
  if constexpr (std::is_same_v<Key, int>)
    i = running_->ParameterIndexByHash(key);
  else
    i = running_->ParameterIndex(key);
  if (i < 0) {
    if constexpr (std::is_same_v<Key, int>)
      Warn("parameter hash " + std::to_string(key) + " does not exist");
    else
      Warn("parameter \"" + key + "\" does not exist");
    return -1;
  }
  const AnimatorControllerParameter& p = running_->parameters[static_cast<size_t>(i)];
  // Kinds must match exactly. SetBool on a trigger parameter, for example, warns and changes
  // nothing, although both hold a yes or no.
  if (p.type != type) {
    Warn("parameter \"" + p.name + "\" is a " + KindName(p.type) + ", not a " + KindName(type));
    return -1;
  }
  return i;
}

// Runs write on the parameter's slot only when Lookup succeeds, so a wrong name or kind drops the
// write after its warning. Lookup has run Ready by then, so the index fits params_.
template <class Key, class F>
void Animator::WriteParam(const Key& key, PT type, F&& write) {
  if (int i = Lookup(key, type); i >= 0) write(params_[static_cast<size_t>(i)]);
}

void Animator::SetFloat(const std::string& n, float v) { WriteParam(n, PT::Float, [&](Param& p) { p.f = v; }); }
// Eases towards v over repeated calls. SmoothDamp keeps its rate in the slot's dampVelocity
// between them, so each parameter eases on its own. A dampTime of zero or less sets v at once.
void Animator::SetFloat(const std::string& n, float v, float dampTime, float dt) {
  WriteParam(n, PT::Float, [&](Param& p) { p.f = dampTime > 0.0f ? Mathf::SmoothDamp(p.f, v, p.dampVelocity, dampTime, dt) : v; });
}
void Animator::SetFloat(int h, float v) { WriteParam(h, PT::Float, [&](Param& p) { p.f = v; }); }
void Animator::SetInteger(const std::string& n, int v) { WriteParam(n, PT::Int, [&](Param& p) { p.i = v; }); }
void Animator::SetInteger(int h, int v) { WriteParam(h, PT::Int, [&](Param& p) { p.i = v; }); }
void Animator::SetBool(const std::string& n, bool v) { WriteParam(n, PT::Bool, [&](Param& p) { p.b = v; }); }
void Animator::SetBool(int h, bool v) { WriteParam(h, PT::Bool, [&](Param& p) { p.b = v; }); }
// The trigger stays set until a transition that tests it starts, ResetTrigger clears it, or the
// animator is rebound or set up again.
void Animator::SetTrigger(const std::string& n) { WriteParam(n, PT::Trigger, [](Param& p) { p.trigger = true; }); }
void Animator::SetTrigger(int h) { WriteParam(h, PT::Trigger, [](Param& p) { p.trigger = true; }); }
void Animator::ResetTrigger(const std::string& n) { WriteParam(n, PT::Trigger, [](Param& p) { p.trigger = false; }); }
void Animator::ResetTrigger(int h) { WriteParam(h, PT::Trigger, [](Param& p) { p.trigger = false; }); }

namespace {
// The parameter's slot, or a default-valued one when the lookup failed (and warned).
template <class P>
const P& ParamOr(const std::vector<P>& params, int index) {
  // Static, because a reference to it is returned and must outlive the call.
  static const P none{};
  return index >= 0 ? params[static_cast<size_t>(index)] : none;
}
}  // namespace

// Lookup may refill params_ while the arguments are evaluated. Since the vector is passed by
// reference, the read still sees the refilled slots.
float Animator::GetFloat(const std::string& n) const { return ParamOr(params_, Lookup(n, PT::Float)).f; }
float Animator::GetFloat(int h) const { return ParamOr(params_, Lookup(h, PT::Float)).f; }
int Animator::GetInteger(const std::string& n) const { return ParamOr(params_, Lookup(n, PT::Int)).i; }
int Animator::GetInteger(int h) const { return ParamOr(params_, Lookup(h, PT::Int)).i; }
bool Animator::GetBool(const std::string& n) const { return ParamOr(params_, Lookup(n, PT::Bool)).b; }
bool Animator::GetBool(int h) const { return ParamOr(params_, Lookup(h, PT::Bool)).b; }
bool Animator::GetTrigger(const std::string& n) const { return ParamOr(params_, Lookup(n, PT::Trigger)).trigger; }
// Reads the assigned controller rather than the run data, so the count is right even before
// set-up.
int Animator::parameterCount() const { return runtimeAnimatorController ? static_cast<int>(runtimeAnimatorController->parameters.size()) : 0; }
// An index out of range gives a default-constructed description instead of failing.
AnimatorControllerParameter Animator::GetParameter(int index) const {
  if (index < 0 || index >= parameterCount()) return {};
  return runtimeAnimatorController->parameters[static_cast<size_t>(index)];
}

// ---- states ----

const AnimatorState& Animator::StateOf(int layer, int state) const {
  // There is no range check: running_ must be set, and the layer and state must be valid. Callers
  // holding a clock test for a negative state first.
  return running_->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(state)];
}

// Fills w with one weight per child, in the order of the children. The buffer is passed in so that
// callers can reuse its storage.
void Animator::BlendWeights(const AnimatorState& s, std::vector<float>& w) const {
  const BlendTree& tree = *s.blendTree;
  const size_t n = tree.children.size();
  w.assign(n, 0.0f);
  if (n == 1) {
    w[0] = 1.0f;
    return;
  }
  // A tree without a parameter is evaluated at 0.
  const float x = tree.parameter >= 0 ? params_[static_cast<size_t>(tree.parameter)].f : 0.0f;
  if (tree.parameterY < 0) {
    // One dimension: the two neighbours of the parameter share the weight.
    const std::vector<size_t>& order = tree.byThreshold;
    if (order.size() != n) return;  // not finished: nothing plays
    // Outside the range of thresholds the nearest end child plays alone; nothing is extrapolated.
    if (x <= tree.children[order.front()].threshold) {
      w[order.front()] = 1.0f;
      return;
    }
    if (x >= tree.children[order.back()].threshold) {
      w[order.back()] = 1.0f;
      return;
    }
    for (size_t k = 0; k + 1 < n; ++k) {
      const float a = tree.children[order[k]].threshold, b = tree.children[order[k + 1]].threshold;
      // With thresholds 0, 2 and 6 and x = 3, the pair 2 and 6 matches: t = (3 - 2) / (6 - 2) =
      // 0.25, so the weights are 0, 0.75 and 0.25.
      if (x >= a && x <= b) {
        // Two children may share a threshold; t = 0 then avoids dividing by zero and picks the
        // first of the pair.
        const float t = b > a ? (x - a) / (b - a) : 0.0f;
        w[order[k]] = 1.0f - t;
        w[order[k + 1]] = t;
        return;
      }
    }
    return;
  }
  // Two dimensions: inverse squared distance to each child's position.
  const Vector2 p{x, params_[static_cast<size_t>(tree.parameterY)].f};
  // Squared distances of 1 and 3 give raw weights 1 and 1/3, which sum to 4/3; the division at the
  // end turns them into 0.75 and 0.25.
  float sum = 0.0f;
  for (size_t i = 0; i < n; ++i) {
    const float d = (tree.children[i].position - p).sqrMagnitude();
    // On top of a child the inverse would blow up, so that child takes the whole weight. The fill
    // wipes the raw weights already stored for earlier children.
    if (d < 1e-8f) {
      std::fill(w.begin(), w.end(), 0.0f);
      w[i] = 1.0f;
      return;
    }
    w[i] = 1.0f / d;
    sum += w[i];
  }
  for (auto& v : w) v /= sum;
}

// Seconds for one pass of the state at speed 1. For a blend tree this is the weighted mean of the
// children's lengths, so it changes with the parameter: a 1 s child and a 0.6 s child with
// timeScale 2, at half weight each, give 0.5 + 0.15 = 0.65 s.
float Animator::StateLength(const AnimatorState& s) const {
  if (s.clip) return s.clip->length;
  if (s.blendTree) {
    // blend_ is scratch storage shared with RootOf, and every call for a blend tree overwrites it.
    // Code that still needs its weights after calling this must keep them in another buffer, as
    // Pose does.
    std::vector<float>& w = blend_;
    BlendWeights(s, w);
    float len = 0.0f;
    for (size_t i = 0; i < w.size(); ++i) {
      const BlendChild& c = s.blendTree->children[i];
      const float l = c.clip ? c.clip->length : c.length;
      len += w[i] * (c.timeScale > 0.0f ? l / c.timeScale : l);
    }
    return len;
  }
  return s.length;
}

// An explicit setting on the state wins, then its clip. A blend tree follows the first child that
// has a clip, whatever the weights are.
bool Animator::StateLoops(const AnimatorState& s) const {
  if (s.loopGiven) return s.loop;
  if (s.clip) return s.clip->isLooping();
  if (s.blendTree)
    for (const auto& c : s.blendTree->children)
      if (c.clip) return c.clip->isLooping();
  return s.loop;
}

// Covers the state's own speed and its speed parameter. The animator-wide speed is not in it, as
// Advance already multiplies that into the time step.
float Animator::StateSpeed(const AnimatorState& s) const {
  float v = s.speed;
  if (s.speedParameter >= 0) v *= params_[static_cast<size_t>(s.speedParameter)].f;
  return v;
}

// Not wrapped: 2.25 means a quarter of the way through the third pass. A state without length
// reads as 0.
float Animator::NormalizedTime(int layer, const StateClock& c) const {
  const float len = StateLength(StateOf(layer, c.state));
  return len > 0.0f ? c.time / len : 0.0f;
}

// Takes a snapshot by value, so hooks can keep it while the layer moves on. A clock with no state
// gives a default info.
AnimatorStateInfo Animator::Info(int layer, const StateClock& c) const {
  AnimatorStateInfo info;
  if (!running_ || c.state < 0) return info;
  const AnimatorState& s = StateOf(layer, c.state);
  info.name = s.name;
  info.layerName = running_->layers[static_cast<size_t>(layer)].name;
  info.tag = s.tag;
  info.fullPathHash = s.fullPathHash;
  info.shortNameHash = s.nameHash;
  info.tagHash = s.tagHash;
  info.length = StateLength(s);
  info.normalizedTime = info.length > 0.0f ? c.time / info.length : 0.0f;
  info.speed = s.speed;
  info.speedMultiplier = s.speedParameter >= 0 ? params_[static_cast<size_t>(s.speedParameter)].f : 1.0f;
  info.loop = StateLoops(s);
  return info;
}

// Does not trigger set-up: before the first run the answer is a default info, and after a
// controller swap it still describes the old run until Ready is next called.
AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  if (!running_ || layer < 0 || layer >= static_cast<int>(layers_.size())) return {};
  return Info(layer, layers_[static_cast<size_t>(layer)].current);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
  if (!running_ || layer < 0 || layer >= static_cast<int>(layers_.size()) || !layers_[static_cast<size_t>(layer)].inTransition) return {};
  return Info(layer, layers_[static_cast<size_t>(layer)].next);
}

AnimatorTransitionInfo Animator::GetAnimatorTransitionInfo(int layer) const {
  AnimatorTransitionInfo t;
  if (!running_ || layer < 0 || layer >= static_cast<int>(layers_.size())) return t;
  const LayerRun& run = layers_[static_cast<size_t>(layer)];
  if (!run.inTransition) return t;
  t.duration = run.duration;
  // A transition without duration can still be seen by the OnStateEnter hooks of its destination,
  // as those run before it is finished; it reads as complete.
  t.normalizedTime = run.duration > 0.0f ? run.elapsed / run.duration : 1.0f;
  t.anyState = run.anyState;
  t.destinationHash = StateOf(layer, run.next.state).fullPathHash;
  return t;
}

bool Animator::IsInTransition(int layer) const {
  return running_ && layer >= 0 && layer < static_cast<int>(layers_.size()) && layers_[static_cast<size_t>(layer)].inTransition;
}

// Asks the assigned controller, so it also works before anything has run.
bool Animator::HasState(int layer, int hash) const {
  return runtimeAnimatorController && runtimeAnimatorController->FindStateByHash(layer, hash) >= 0;
}

int Animator::layerCount() const { return runtimeAnimatorController ? static_cast<int>(runtimeAnimatorController->layers.size()) : 0; }
std::string Animator::GetLayerName(int layer) const {
  return layer >= 0 && layer < layerCount() ? runtimeAnimatorController->layers[static_cast<size_t>(layer)].name : std::string();
}
// The first layer with the name wins; -1 means there is none.
int Animator::GetLayerIndex(const std::string& name) const {
  for (int i = 0; i < layerCount(); ++i)
    if (runtimeAnimatorController->layers[static_cast<size_t>(i)].name == name) return i;
  return -1;
}
float Animator::GetLayerWeight(int layer) const {
  if (!running_ || layer < 0 || layer >= static_cast<int>(layers_.size())) return 0.0f;
  return layers_[static_cast<size_t>(layer)].weight;
}
// Runs set-up first, since set-up resets the weights and would otherwise undo this call later.
// Weights are held to 0..1.
void Animator::SetLayerWeight(int layer, float weight) {
  if (!Ready() || layer < 0 || layer >= static_cast<int>(layers_.size())) return;
  layers_[static_cast<size_t>(layer)].weight = Mathf::Clamp01(weight);
}

// ---- hooks ----

template <class F>
void Animator::ForHooks(int layer, const StateClock& clock, F&& f) {
  // A layer that has not entered a state has no hooks to call.
  if (clock.state < 0) return;
  auto& list = layers_[static_cast<size_t>(layer)].hooks[static_cast<size_t>(clock.state)];
  if (list.empty()) return;
  // Taken once, so all hooks in the list are told the same thing even if an earlier one starts a
  // transition.
  const AnimatorStateInfo info = Info(layer, clock);
  Ref<Animator> self(this);
  for (auto& h : list) {
    f(*h, info);
    // The list lives inside the animator, so the loop must not go on once a hook has destroyed it.
    if (!self) return;
  }
}

// The active behaviours on the object that take an animator callback, listed before any runs
// (a callback may add, remove or disable components). The list's storage is reused.
template <class F>
void Animator::ForTakers(uint32_t callback, F&& f) {
  // The list is moved out of the member while in use, so a nested call starts with its own list
  // and cannot disturb this loop.
  std::vector<Ref<Behaviour>> takers = std::move(takers_);
  takers.clear();
  for (const auto& c : gameObject()->components())
    if (c->GetType().callbacks & callback)
      if (auto* b = ComponentCast<Behaviour>(c.get()); b && b->isActiveAndEnabled()) takers.emplace_back(b);
  Ref<Animator> self(this);
  // A taker destroyed by an earlier callback yields null and is passed over.
  for (auto& r : takers)
    if (Behaviour* b = r.Get()) f(*b);
  if (self) takers_ = std::move(takers);
}

// Puts the clock on the state before the hooks run, so they see the state they are entering. The
// fresh mark lasts to the end of the step: it holds back OnStateUpdate, lets an exit time right at
// the start count, and is passed on when clip events are looked up.
void Animator::EnterState(int layer, StateClock& clock, int state, float startTime) {
  clock.state = state;
  clock.time = clock.prevTime = startTime;
  clock.fresh = true;
  ForHooks(layer, clock, [&](StateMachineBehaviour& h, const AnimatorStateInfo& i) { h.OnStateEnter(*this, i, layer); });
}

// Only tells the hooks; the caller has to reset or replace the clock itself.
void Animator::ExitState(int layer, const StateClock& clock) {
  ForHooks(layer, clock, [&](StateMachineBehaviour& h, const AnimatorStateInfo& i) { h.OnStateExit(*this, i, layer); });
}

// Starts blending the layer from its current state to dest. A duration that is not fixed is a
// fraction of the source's length: 0.25 of a 2 s state is 0.5 s. The offset is a fraction of the
// destination's length in both cases. The layer must already have a current state.
void Animator::BeginTransition(int layer, int dest, float duration, bool fixed, float offset, bool anyState) {
  LayerRun& run = layers_[static_cast<size_t>(layer)];
  // A running transition is cut to its end, so its destination becomes the source of the new one.
  // This has to come before the source length is measured.
  if (run.inTransition) FinishTransition(layer);
  const float srcLen = StateLength(StateOf(layer, run.current.state));
  run.duration = fixed ? duration : duration * srcLen;
  run.elapsed = 0.0f;
  run.anyState = anyState;
  // Set before EnterState so that OnStateEnter hooks asking about the transition see it under way.
  run.inTransition = true;
  const float destLen = StateLength(StateOf(layer, dest));
  EnterState(layer, run.next, dest, offset * destLen);
  // With no duration the destination becomes current at once, still marked fresh because its whole
  // clock is copied over.
  if (run.duration <= 0.0f) FinishTransition(layer);
}

void Animator::StartTransition(int layer, const AnimatorTransition& t, bool anyState) {
  // Triggers are spent before any hook runs, so a trigger that OnStateEnter sets again survives
  // for a later transition.
  UseTriggers(t);
  BeginTransition(layer, t.destination, t.duration, t.fixedDuration, t.offset, anyState);
}

// Makes the incoming state current with its clock as it stands, so it carries on without a second
// OnStateEnter.
void Animator::FinishTransition(int layer) {
  LayerRun& run = layers_[static_cast<size_t>(layer)];
  if (!run.inTransition) return;
  // A copy, as the exit hooks run after the swap: they are told about the old state, while queries
  // on the layer already give the new one.
  const StateClock old = run.current;
  run.current = run.next;
  run.next = {};
  run.inTransition = false;
  ExitState(layer, old);
}

// All conditions must hold. A transition without conditions passes, which leaves the decision to
// its exit time.
bool Animator::ConditionsHold(const AnimatorTransition& t) const {
  for (const auto& c : t.conditions) {
    const Param& p = params_[static_cast<size_t>(c.parameter)];
    const PT type = running_->parameters[static_cast<size_t>(c.parameter)].type;
    bool ok = false;
    switch (c.mode) {
      case AnimatorConditionMode::If: ok = type == PT::Trigger ? p.trigger : p.b; break;
      case AnimatorConditionMode::IfNot: ok = type == PT::Trigger ? !p.trigger : !p.b; break;
      case AnimatorConditionMode::Greater: ok = type == PT::Int ? p.i > c.threshold : p.f > c.threshold; break;
      case AnimatorConditionMode::Less: ok = type == PT::Int ? p.i < c.threshold : p.f < c.threshold; break;
      // Whole numbers are compared and the threshold is cut towards zero, so 2.9 tests for 2.
      case AnimatorConditionMode::Equals: ok = p.i == static_cast<int>(c.threshold); break;
      case AnimatorConditionMode::NotEqual: ok = p.i != static_cast<int>(c.threshold); break;
    }
    if (!ok) return false;
  }
  return true;
}

// Tells whether this step's clock movement allows the transition. A state that does not loop
// qualifies from the exit time onwards. A looping one qualifies only in the step that crosses the
// point, so conditions that become true later must wait for the next crossing, if there is one.
bool Animator::ExitTimeReached(int layer, const StateClock& c, const AnimatorTransition& t) const {
  if (!t.hasExitTime) return true;
  const float len = StateLength(StateOf(layer, c.state));
  // A state without length counts as played through, so it can be left by an exit time of up to 1.
  const float now = len > 0.0f ? c.time / len : 1.0f;
  // A fresh state starts a hair before its real start. For an exit time of 0 in a looping state,
  // floor(-0.000001) is -1 and the current floor is 0, so the start counts as crossed.
  const float before = (len > 0.0f ? c.prevTime / len : 0.0f) + (c.fresh ? kFirstFrame : 0.0f);
  const float e = t.exitTime;
  if (!StateLoops(StateOf(layer, c.state))) return now >= e;
  // Points of 1 and above refer to total time since entry and are crossed once. Below 1 the floors
  // compare loops: for 0.75, moving from 1.7 to 1.8 gives floor(1.05) = 1 against floor(0.95) = 0,
  // a crossing, while 1.8 to 1.9 gives 1 against 1, none.
  if (e >= 1.0f) return before < e && now >= e;
  // A looping state passes a point below 1 once every loop.
  return std::floor(now - e) > std::floor(before - e);
}

// Clears the triggers this transition tests; other triggers stay set for other transitions.
void Animator::UseTriggers(const AnimatorTransition& t) {
  for (const auto& c : t.conditions)
    if (running_->parameters[static_cast<size_t>(c.parameter)].type == PT::Trigger) params_[static_cast<size_t>(c.parameter)].trigger = false;
}

// Jumps to the state without a blend. Naming the state that is already playing restarts it, with
// its exit and enter hooks called.
void Animator::Play(const std::string& stateName, int layer, float normalizedTime) {
  if (!Ready()) return;
  int l = layer, s = -1;
  // A negative layer searches all layers from the base up and takes the first that has the state;
  // otherwise only the given layer is tried.
  for (int i = layer < 0 ? 0 : layer; i < static_cast<int>(layers_.size()) && s < 0; ++i) {
    s = running_->FindState(i, stateName);
    l = i;
    if (layer >= 0) break;
  }
  if (s < 0) {
    Warn("state \"" + stateName + "\" could not be found");
    return;
  }
  LayerRun& run = layers_[static_cast<size_t>(l)];
  if (run.inTransition) {
    ExitState(l, run.next);
    run.inTransition = false;
    run.next = {};
  }
  if (run.current.state >= 0) ExitState(l, run.current);
  // The start is a fraction of the state's length, with negative values taken as 0.
  EnterState(l, run.current, s, std::max(0.0f, normalizedTime) * StateLength(StateOf(l, s)));
}

void Animator::PlayInFixedTime(const std::string& stateName, int layer, float fixedTime) {
  if (!Ready()) return;
  // The OnStateEnter hooks run inside Play, before the time in seconds is written to the clock, so
  // they are told a time of 0.
  Play(stateName, layer, 0.0f);
  for (auto& run : layers_)
    if (run.current.fresh) run.current.time = run.current.prevTime = std::max(0.0f, fixedTime);
}

void Animator::CrossFade(const std::string& stateName, float normalizedDuration, int layer, float offset) {
  CrossFadeTo(stateName, normalizedDuration, false, layer, offset);
}

void Animator::CrossFadeInFixedTime(const std::string& stateName, float seconds, int layer, float offset) {
  CrossFadeTo(stateName, seconds, true, layer, offset);
}

// Shared by both cross-fades; fixed tells whether duration is in seconds or a fraction of the
// source's length. A negative layer means the base layer here, not a search through all of them as
// in Play.
void Animator::CrossFadeTo(const std::string& stateName, float duration, bool fixed, int layer, float offset) {
  if (!Ready()) return;
  const int l = layer < 0 ? 0 : layer;
  const int s = running_->FindState(l, stateName);
  if (s < 0) {
    Warn("state \"" + stateName + "\" could not be found");
    return;
  }
  LayerRun& run = layers_[static_cast<size_t>(l)];
  // A blend needs a source, and BeginTransition reads its length, so a layer that has not run yet
  // enters its default state first.
  if (run.current.state < 0) EnterState(l, run.current, running_->layers[static_cast<size_t>(l)].defaultState, 0.0f);
  BeginTransition(l, s, duration, fixed, offset, false);
}

// ---- the step ----

void Animator::Advance(float dt) {
  if (!Ready()) return;
  Ref<Animator> self(this);
  // All animation time uses the scaled step. The plain dt is kept because RootMotion divides by it
  // to get velocities in real time.
  const float adt = dt * speed;
  lastDt_ = dt;
  for (int l = 0; l < static_cast<int>(layers_.size()); ++l) {
    LayerRun& run = layers_[static_cast<size_t>(l)];
    const AnimatorLayer& def = running_->layers[static_cast<size_t>(l)];
    if (run.current.state < 0) {
      EnterState(l, run.current, def.defaultState, 0.0f);
      if (!self) return;
    }
    // Time moves first, so exit times see where the state got to this frame.
    run.current.prevTime = run.current.time;
    run.current.time += adt * StateSpeed(StateOf(l, run.current.state));
    if (run.inTransition) {
      run.next.prevTime = run.next.time;
      run.next.time += adt * StateSpeed(StateOf(l, run.next.state));
      // Transitions follow the animator's speed but not the states' own: at speed 2, a 0.5 s blend
      // is over in 0.25 s.
      run.elapsed += adt;
      if (run.elapsed >= run.duration) FinishTransition(l);
      if (!self) return;
    }
    // While a blend is running no transitions are tested, so triggers set meanwhile wait. One that
    // ended just above lets its destination be tested in this same step. At most one of the listed
    // transitions starts per layer and step.
    if (!run.inTransition) {
      bool taken = false;
      // Transitions from any state come before the state's own, and within each list the first
      // that qualifies wins.
      for (const auto& t : def.anyStateTransitions) {
        if (t.destination == run.current.state && !t.canTransitionToSelf) continue;
        if (ConditionsHold(t) && ExitTimeReached(l, run.current, t)) {
          StartTransition(l, t, true);
          taken = true;
          break;
        }
      }
      if (!taken)
        for (const auto& t : StateOf(l, run.current.state).transitions)
          if (ConditionsHold(t) && ExitTimeReached(l, run.current, t)) {
            StartTransition(l, t, false);
            break;
          }
      if (!self) return;
    }
    // A state entered in this step gets its OnStateEnter only; updates begin with the next step.
    if (!run.current.fresh)
      ForHooks(l, run.current, [&](StateMachineBehaviour& h, const AnimatorStateInfo& i) { h.OnStateUpdate(*this, i, l); });
    if (!self) return;
    if (run.inTransition && !run.next.fresh)
      ForHooks(l, run.next, [&](StateMachineBehaviour& h, const AnimatorStateInfo& i) { h.OnStateUpdate(*this, i, l); });
    if (!self) return;
  }
  // The pose is written before the root motion and IK callbacks, so those see this frame's bones
  // and their changes are not overwritten by it.
  if (running_->hasCurves()) Pose();
  RootMotion(adt);
  if (!self) return;
  // IK passes, for the layers that ask for one.
  for (int l = 0; l < static_cast<int>(layers_.size()); ++l) {
    if (!running_->layers[static_cast<size_t>(l)].ikPass) continue;
    // Goal weights start at zero for each pass, so IK stays on only if a callback asks for it
    // again each time. Positions and rotations are left as they were.
    for (auto& g : ik_) g.positionWeight = g.rotationWeight = 0.0f;
    lookAtWeight_ = 0.0f;
    ForTakers(kCallsAnimatorIK, [l](Behaviour& b) { b.OnAnimatorIK(l); });
    if (!self) return;
    ForHooks(l, layers_[static_cast<size_t>(l)].current, [&](StateMachineBehaviour& h, const AnimatorStateInfo& i) { h.OnStateIK(*this, i, l); });
    if (!self) return;
  }
  if (running_->hasEvents())
    for (int l = 0; l < static_cast<int>(layers_.size()) && self; ++l) {
      LayerRun& run = layers_[static_cast<size_t>(l)];
      const float blend = run.inTransition && run.duration > 0.0f ? run.elapsed / run.duration : 0.0f;
      // Copies, because an event handler may call Play and change the layer before the second half
      // is sent.
      const StateClock cur = run.current, nxt = run.next;
      const bool trans = run.inTransition;
      FireEvents(l, cur, 1.0f - blend);
      if (self && trans) FireEvents(l, nxt, blend);
    }
  if (!self) return;
  // Cleared last, since the exit times, the update hooks and the events above all depend on the
  // mark.
  for (auto& run : layers_) {
    run.current.fresh = false;
    run.next.fresh = false;
  }
}

// ---- root motion ----

void Animator::RootOf(const AnimatorState& s, Vector3& vel, float& turn) const {
  // Gives rates in the object's own space: units and degrees per second of state time. Values set
  // on the state win over its clip's; in a blend tree the same holds for each child before
  // weighting.
  if (s.hasRoot) {
    vel = s.rootVelocity;
    turn = s.rootTurnRate;
    return;
  }
  vel = {};
  turn = 0.0f;
  if (s.clip) {
    vel = s.clip->rootVelocity;
    turn = s.clip->rootTurnRate;
    return;
  }
  if (!s.blendTree) return;
  std::vector<float>& w = blend_;
  BlendWeights(s, w);
  for (size_t i = 0; i < w.size(); ++i) {
    const BlendChild& c = s.blendTree->children[i];
    const Vector3 v = c.hasRoot ? c.rootVelocity : (c.clip ? c.clip->rootVelocity : Vector3());
    const float r = c.hasRoot ? c.rootTurnRate : (c.clip ? c.clip->rootTurnRate : 0.0f);
    vel += v * w[i];
    turn += r * w[i];
  }
}

// Works out how far this step carries the object, from the base layer alone, then leaves the move
// to OnAnimatorMove takers or applies it itself.
void Animator::RootMotion(float adt) {
  // Reset first, so the accessors read zero after a step without root motion.
  deltaPosition_ = {};
  deltaRotation_ = Quaternion::identity();
  velocity_ = angularVelocity_ = {};
  if (layers_.empty()) return;
  const LayerRun& run = layers_[0];
  Vector3 move;
  float turn = 0.0f;
  auto add = [&](const StateClock& c, float weight) {
    if (c.state < 0 || weight <= 0.0f) return;
    const AnimatorState& s = StateOf(0, c.state);
    Vector3 v;
    float r;
    RootOf(s, v, r);
    // Example with blend 0.25, speeds of 1 and a step of 0.1 s: forward rates of 2 and 4 add 0.15
    // and 0.1, a move of 0.25.
    const float scaled = adt * StateSpeed(s) * weight;
    move += v * scaled;
    turn += r * scaled;
  };
  const float blend = run.inTransition && run.duration > 0.0f ? run.elapsed / run.duration : 0.0f;
  add(run.current, 1.0f - blend);
  if (run.inTransition) add(run.next, blend);
  Transform* t = transform();
  const Quaternion rot = t->rotation();
  // The move is in the object's space and is turned into world space with the rotation held before
  // this step's turn.
  deltaPosition_ = rot * move;
  deltaRotation_ = turn != 0.0f ? Quaternion::AngleAxis(turn, Vector3::up()) : Quaternion::identity();
  // Dividing by the unscaled dt makes a faster animator report a higher velocity. In a step of
  // zero time the velocities stay zero.
  if (lastDt_ > 0.0f) {
    velocity_ = deltaPosition_ / lastDt_;
    angularVelocity_ = Vector3(0, turn * Mathf::Deg2Rad / lastDt_, 0);
  }
  // A behaviour that takes OnAnimatorMove moves the object itself.
  // Who takes it is settled before the state hooks run, as they may enable or disable some.
  std::vector<Ref<Behaviour>> takers = std::move(takers_);
  takers.clear();
  for (const auto& c : gameObject()->components())
    if (c->GetType().callbacks & kCallsAnimatorMove)
      if (auto* b = ComponentCast<Behaviour>(c.get()); b && b->isActiveAndEnabled()) takers.emplace_back(b);
  Ref<Animator> self(this);
  for (int l = 0; l < static_cast<int>(layers_.size()) && self; ++l)
    ForHooks(l, layers_[static_cast<size_t>(l)].current, [&](StateMachineBehaviour& h, const AnimatorStateInfo& i) { h.OnStateMove(*this, i, l); });
  const bool taken = !takers.empty();
  if (self && taken)
    for (auto& r : takers)
      if (Behaviour* b = r.Get()) b->OnAnimatorMove();
  if (self) takers_ = std::move(takers);  // kept for the next frame's list
  // Only OnAnimatorMove takers replace the built-in move; OnStateMove hooks run as well but do not
  // stop it.
  if (!self || taken) return;
  if (applyRootMotion) {
    // The turn is multiplied on the left, so it goes about the world's up axis even when the
    // object is tilted. Without turn or move the transform is not written at all.
    if (turn != 0.0f)
      t->SetPositionAndRotation(t->position() + deltaPosition_, (deltaRotation_ * rot).normalized());
    else if (move != Vector3())
      t->SetPosition(t->position() + deltaPosition_);
  }
}

// Where the step's root motion leads, counted from the present position. Inside OnAnimatorMove the
// animator has not applied the delta, so this is the position to move to.
Vector3 Animator::rootPosition() const { return transform()->position() + deltaPosition_; }
Quaternion Animator::rootRotation() const { return (deltaRotation_ * transform()->rotation()).normalized(); }

// ---- pose ----

int Animator::PathSlotOf(const std::string& path) {
  // One slot per distinct path, shared by all clips and layers, so their values for one transform
  // meet in the same channels. Slots are only appended until the next set-up, which keeps stored
  // indices valid.
  for (size_t i = 0; i < paths_.size(); ++i)
    if (paths_[i].path == path) return static_cast<int>(i);
  PathSlot slot;
  slot.path = path;
  paths_.push_back(std::move(slot));
  return static_cast<int>(paths_.size()) - 1;
}

// Maps each curve of the clip to a path slot, with -1 for a curve the layer's mask leaves out. An
// empty mask lets every path through. The clip's address and curve count are kept so that BoundFor
// can spot a change.
void Animator::Bind(int layer, const AnimationClip* clip, BoundClip& out) {
  out.clip = clip;
  out.curveCount = clip ? clip->curves.size() : 0;
  out.path.assign(out.curveCount, -1);
  if (!clip) return;
  const std::vector<std::string>& mask = running_->layers[static_cast<size_t>(layer)].mask;
  for (size_t k = 0; k < clip->curves.size(); ++k) {
    const std::string& path = clip->curves[k].path;
    if (mask.empty() || std::find(mask.begin(), mask.end(), path) != mask.end()) out.path[k] = PathSlotOf(path);
  }
}

const Animator::BoundClip& Animator::BoundFor(int layer, const AnimationClip& clip, BoundClip& slot) {
  // A clip swapped (or edited) on the shared controller after binding is bound again here.
  if (slot.clip != &clip || slot.curveCount != clip.curves.size()) {
    Bind(layer, &clip, slot);
    // Binding may have added paths, and Pose is about to index the channel arrays with them, so
    // they must be found and given room first.
    ResolvePaths();
  }
  return slot;
}

void Animator::ResolvePaths() {
  // A transform is looked for again only when it is gone or was never found. Distinct paths
  // never reach the same transform (a path only walks down by child names).
  for (PathSlot& p : paths_) {
    if (p.target) continue;
    // An empty path stands for the animator's own object.
    Transform* t = p.path.empty() ? transform() : transform()->Find(p.path);
    p.target = t;
    // Kept even when null: Pose reads last and leaves out paths without a transform.
    p.last = t;
  }
  // Paths only ever join at the end (a clip bound mid-pose): what the pose holds so far stays.
  const size_t channels = paths_.size() * kChannels;
  // Nine channels per path: three each for position, Euler angles and scale. Resizing keeps the
  // old entries in place, and since new paths come last, their channels do too.
  if (final_.size() != channels) {
    layerSum_.resize(channels, 0.0f);
    layerWeight_.resize(channels, 0.0f);
    final_.resize(channels, 0.0f);
    finalSet_.resize(channels, 0);
  }
}

namespace {
// Depends on the order of the property values: 0 to 2 are position, 3 to 5 Euler angles, 6 to 8
// scale. Index 7, for instance, reads scale component 7 - 6 = 1, which is y.
float Read(Transform* t, AnimationCurveBinding::Property p) {
  using P = AnimationCurveBinding::Property;
  const int i = static_cast<int>(p);
  if (p <= P::LocalPositionZ) return t->localPosition()[i];
  if (p <= P::LocalEulerZ) return t->localEulerAngles()[i - 3];
  return t->localScale()[i - 6];
}

// Folds running time into the clip. For a 2 s clip at 3.5 s, Loop gives 1.5, PingPong gives 0.5 on
// the way back, and other modes hold at 2.
float ClipTime(const AnimationClip& c, float time) {
  if (c.length <= 0.0f) return 0.0f;
  if (c.wrapMode == WrapMode::Loop) return Mathf::Repeat(time, c.length);
  if (c.wrapMode == WrapMode::PingPong) return Mathf::PingPong(time, c.length);
  return Mathf::Clamp(time, 0.0f, c.length);
}
}  // namespace

// Blends in two stages: the states of a layer are averaged per channel, then each layer is laid
// over the result of those before it. Transforms are written once at the end.
void Animator::Pose() {
  ResolvePaths();
  std::fill(finalSet_.begin(), finalSet_.end(), 0);
  for (int l = 0; l < static_cast<int>(layers_.size()); ++l) {
    LayerRun& run = layers_[static_cast<size_t>(l)];
    const AnimatorLayer& def = running_->layers[static_cast<size_t>(l)];
    if (run.weight <= 0.0f) continue;
    std::fill(layerSum_.begin(), layerSum_.end(), 0.0f);
    std::fill(layerWeight_.begin(), layerWeight_.end(), 0.0f);
    auto sample = [&](const AnimationClip& clip, BoundClip& slot, float time, float weight) {
      const BoundClip& bound = BoundFor(l, clip, slot);
      const float at = ClipTime(clip, time);
      for (size_t k = 0; k < clip.curves.size(); ++k) {
        if (bound.path[k] < 0) continue;
        const PathSlot& path = paths_[static_cast<size_t>(bound.path[k])];
        if (!path.last) continue;
        const AnimationCurveBinding& b = clip.curves[k];
        float v = b.curve.Evaluate(at);
        // An additive layer contributes the change since the clip's first moment, not the value
        // itself.
        if (def.additive) v -= b.curve.Evaluate(0.0f);
        // Slot 2 and property 4 land in channel 2 * 9 + 4 = 22.
        const size_t c = static_cast<size_t>(bound.path[k]) * kChannels + static_cast<size_t>(b.property);
        layerSum_[c] += v * weight;
        layerWeight_[c] += weight;
      }
    };
    auto state = [&](const StateClock& clock, float weight) {
      if (clock.state < 0 || weight <= 0.0f) return;
      const AnimatorState& s = StateOf(l, clock.state);
      // The shared controller may have gained states since set-up; room is made so the index below
      // stays in range.
      if (run.bound.size() < def.states.size()) run.bound.resize(def.states.size());
      BoundState& bound = run.bound[static_cast<size_t>(clock.state)];
      if (s.clip) {
        sample(*s.clip, bound.clip, clock.time, weight);
      } else if (s.blendTree) {
        // Not blend_, because NormalizedTime goes through StateLength, which overwrites that
        // buffer while these weights are still needed.
        std::vector<float>& w = poseBlend_;
        BlendWeights(s, w);
        // Children are kept in step by sharing normalized time: at 1.5, a 2 s child is sampled at
        // 3 s and a 1 s child at 1.5 s.
        const float nt = NormalizedTime(l, clock);
        if (bound.children.size() < w.size()) bound.children.resize(w.size());
        for (size_t i = 0; i < w.size(); ++i) {
          const BlendChild& c = s.blendTree->children[i];
          if (c.clip && w[i] > 0.0f) sample(*c.clip, bound.children[i], nt * c.clip->length, weight * w[i]);
        }
      }
    };
    const float blend = run.inTransition && run.duration > 0.0f ? run.elapsed / run.duration : 0.0f;
    state(run.current, 1.0f - blend);
    if (run.inTransition) state(run.next, blend);
    for (size_t c = 0; c < layerWeight_.size(); ++c) {
      if (layerWeight_[c] <= 0.0f) continue;
      // Dividing by the weight that really arrived gives a curve found in only one of two blended
      // states its full value: v * 0.25 / 0.25 = v, not a quarter of it.
      const float v = layerSum_[c] / layerWeight_[c];
      // The first layer to touch a channel starts from what the transform holds now, so a layer of
      // partial weight blends with that value.
      if (!finalSet_[c]) {
        final_[c] = Read(paths_[c / kChannels].last, static_cast<AnimationCurveBinding::Property>(c % kChannels));
        finalSet_[c] = 1;
      }
      // A normal layer of weight 0.5 takes a channel from 10 towards 20 and gives 15; an additive
      // one with v = 20 gives 10 + 20 * 0.5 = 20.
      final_[c] = def.additive ? final_[c] + v * run.weight : Mathf::LerpUnclamped(final_[c], v, run.weight);
    }
  }
  // Write each transform once.
  for (size_t p = 0; p < paths_.size(); ++p) {
    const size_t base = p * kChannels;
    bool any[3] = {false, false, false};
    // Tracks position, rotation and scale separately, so a group no curve drives is not written.
    for (int i = 0; i < kChannels; ++i) any[i / 3] = any[i / 3] || finalSet_[base + static_cast<size_t>(i)];
    if (!any[0] && !any[1] && !any[2]) continue;
    Transform* t = paths_[p].last;
    // Read back first, so that the components without a curve keep their present value when the
    // whole vector is set.
    Vector3 v[3] = {t->localPosition(), t->localEulerAngles(), t->localScale()};
    for (int i = 0; i < kChannels; ++i)
      if (finalSet_[base + static_cast<size_t>(i)]) v[i / 3][i % 3] = final_[base + static_cast<size_t>(i)];
    if (any[0]) t->SetLocalPosition(v[0]);
    if (any[1]) t->SetLocalEulerAngles(v[1]);
    if (any[2]) t->SetLocalScale(v[2]);
  }
}

// ---- events ----

void Animator::FireEvents(int layer, const StateClock& clock, float weight) {
  // A state with no share in the blend stays silent.
  if (clock.state < 0 || weight <= 0.0f) return;
  const AnimatorState& s = StateOf(layer, clock.state);
  const AnimationClip* clip = s.clip.get();
  float scale = 1.0f;
  if (!clip && s.blendTree) {
    // A blend fires the events of its heaviest child only.
    std::vector<float>& w = eventBlend_;
    BlendWeights(s, w);
    size_t best = 0;
    // The comparison is strict, so on a tie the earlier child is chosen.
    for (size_t i = 1; i < w.size(); ++i)
      if (w[i] > w[best]) best = i;
    clip = s.blendTree->children[best].clip.get();
    const float len = StateLength(s);
    // Turns state time into clip time, in line with how Pose samples children: a 2 s clip in a
    // blend of length 1 s gets scale 2, so state time 0.5 means 1 s into the clip.
    if (clip && len > 0.0f) scale = clip->length / len;
  }
  if (!clip || clip->events.empty()) return;
  FireClipEvents(*clip, clock.prevTime * scale, clock.time * scale, clock.fresh);
}

void Animator::FireClipEvents(const AnimationClip& clip, float prev, float now, bool first) {
  // The due events are gathered in a list of their own, so a handler that changes the state does
  // not alter which ones are sent.
  std::vector<AnimationEvent> due = ClipEvents::Between(clip, prev, now, first);
  Ref<Animator> self(this);
  for (const auto& e : due) {
    // Both gameObject() and the warning callback need a live animator, and the previous handler
    // may have destroyed it.
    if (!self) return;
    ClipEvents::Send(gameObject(), e, [this](const std::string& w) { Warn(w); });
  }
}

// ---- IK and bones ----

void Animator::SetIKPosition(AvatarIKGoal g, const Vector3& p) { ik_[static_cast<size_t>(g)].position = p; }
void Animator::SetIKRotation(AvatarIKGoal g, const Quaternion& q) { ik_[static_cast<size_t>(g)].rotation = q; }
// Goal weights are held to 0..1 and last until the next IK pass clears them, so they belong in a
// callback of that pass.
void Animator::SetIKPositionWeight(AvatarIKGoal g, float w) { ik_[static_cast<size_t>(g)].positionWeight = Mathf::Clamp01(w); }
void Animator::SetIKRotationWeight(AvatarIKGoal g, float w) { ik_[static_cast<size_t>(g)].rotationWeight = Mathf::Clamp01(w); }
void Animator::SetLookAtWeight(float weight, float, float, float, float) { lookAtWeight_ = Mathf::Clamp01(weight); }

// Writes the transform straight away. A later Pose overwrites it if a curve drives the bone's
// rotation; from an IK callback it holds for the frame, as the pose is already written. A bone
// that is not found is ignored.
void Animator::SetBoneLocalRotation(HumanBodyBones bone, const Quaternion& rotation) {
  if (Transform* t = GetBoneTransform(bone)) t->SetLocalRotation(rotation);
}

// Tries the cache, then the bones list, then a search of the hierarchy by name.
Transform* Animator::GetBoneTransform(HumanBodyBones bone) const {
  const int key = static_cast<int>(bone);
  // A cached bone that has since been destroyed fails the second test and is searched for again.
  if (auto it = boneCache_.find(key); it != boneCache_.end() && it->second) return it->second.Get();
  Transform* found = nullptr;
  // There is no early exit, so if a bone is listed twice the last entry decides.
  for (const auto& b : bones)
    if (b.bone == bone) found = transform()->Find(b.path);
  if (!found) {
    const std::string name = HumanBodyBoneName(bone);
    // Also accepts names with a prefix before a colon: "rig:Hips" matches Hips, while "MyHips"
    // does not. The animator's own object is left out of the match.
    const std::string suffix = ":" + name;
    gameObject()->VisitHierarchy(true, [&](GameObject* g) {
      const std::string& n = g->name;
      if (g != gameObject() && (n == name || (n.size() > suffix.size() && n.compare(n.size() - suffix.size(), suffix.size(), suffix) == 0))) {
        found = g->transform();
        return false;
      }
      return true;
    });
  }
  // Misses are not cached, so a bone added later can still be found, at the price of a full search
  // on each call until then.
  if (found) boneCache_[key] = found;
  return found;
}

// A bones list settles it cheaply; without one, finding a Hips bone in the hierarchy is enough.
bool Animator::isHuman() const { return !bones.empty() || GetBoneTransform(HumanBodyBones::Hips) != nullptr; }

}  // namespace engine
