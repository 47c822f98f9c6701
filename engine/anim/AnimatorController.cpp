/*
 * Builds animator controllers and the lookups that go with them, either step by step through the
 * Add calls or in one go from a JSON document. Names in the document are turned into parameter and
 * state indices as it is read, so parameters come first, then a layer's state names, then the
 * state bodies and transitions that refer to both. The first problem stops the reading: its text
 * goes out through the error string and the caller gets null, not a half-filled controller. Name
 * maps, hashes, the curve and event flags and the blend order are all derived data, rebuilt by
 * Finish whenever names, clips or blend children change.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/anim/StateMachineBehaviour.h"
#include "engine/io/JsonRead.h"

namespace engine {

// 32-bit FNV-1a over the bytes of the name: xor first, then multiply. The arithmetic stays
// unsigned because it is meant to wrap, and the bytes are read as unsigned char so that those from
// 0x80 up are not sign-extended, which would give different hashes where char is signed. The
// result is often negative, so a negative hash is not an error value.
int AnimatorHash(const std::string& name) {
  uint32_t h = 2166136261u;
  for (unsigned char c : name) {
    h ^= c;
    h *= 16777619u;
  }
  return static_cast<int>(h);
}

int AnimatorController::ParameterIndex(const std::string& name) const {
  auto it = parameterIndex_.find(name);
  return it == parameterIndex_.end() ? -1 : it->second;
}

// Only the hash is compared, so if two names ever hashed alike, the parameter listed later would
// answer for both, as Finish writes it over the earlier one.
int AnimatorController::ParameterIndexByHash(int hash) const {
  auto it = parameterByHash_.find(hash);
  return it == parameterByHash_.end() ? -1 : it->second;
}

// Takes a bare state name or one prefixed with the layer's name: in layer "Base Layer", both "Run"
// and "Base Layer.Run" find the state "Run". The bare lookup goes first, so a state whose own name
// contains the dotted prefix is still found as written.
int AnimatorController::FindState(int layer, const std::string& name) const {
  if (layer < 0 || layer >= static_cast<int>(layers.size())) return -1;
  const AnimatorLayer& l = layers[static_cast<size_t>(layer)];
  if (auto it = l.stateIndex.find(name); it != l.stateIndex.end()) return it->second;
  const std::string prefix = l.name + ".";
  if (name.rfind(prefix, 0) == 0)
    if (auto it = l.stateIndex.find(name.substr(prefix.size())); it != l.stateIndex.end()) return it->second;
  return -1;
}

// Accepts the hash of either form that FindState takes. It scans the states in order and the first
// match wins; the hashes compared are those of the last Finish.
int AnimatorController::FindStateByHash(int layer, int hash) const {
  if (layer < 0 || layer >= static_cast<int>(layers.size())) return -1;
  const auto& states = layers[static_cast<size_t>(layer)].states;
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].nameHash == hash || states[i].fullPathHash == hash) return static_cast<int>(i);
  return -1;
}

// Finish runs on each call, so the new parameter can be found by name as soon as this returns; the
// JSON reader relies on that to spot duplicates. A repeated name is not refused here: lookups by
// name then give the later entry, while both keep their index.
int AnimatorController::AddParameter(const std::string& name, AnimatorControllerParameterType type, float value) {
  AnimatorControllerParameter p;
  p.name = name;
  p.type = type;
  p.defaultFloat = value;
  // Every kind keeps an int view of the default; past int's range (or NaN) the cast is undefined.
  p.defaultInt = std::isfinite(value) && std::fabs(value) < 2147483520.0f ? static_cast<int>(value) : 0;
  p.defaultBool = value != 0.0f;
  parameters.push_back(p);
  Finish();
  return static_cast<int>(parameters.size()) - 1;
}

int AnimatorController::AddLayer(const std::string& name) {
  AnimatorLayer l;
  l.name = name;
  // The first layer starts at full weight and later ones at zero. Layers read from JSON do not
  // keep this rule, as the reader sets its own default afterwards.
  l.defaultWeight = layers.empty() ? 1.0f : 0.0f;
  layers.push_back(std::move(l));
  return static_cast<int>(layers.size()) - 1;
}

// With no layers yet, one is created and `layer` has to be 0; otherwise the index must already
// exist, as it is not checked. Finish runs before the caller fills in the returned state, so a
// tag, clip or blend tree set through the reference reaches the hashes, flags and blend order only
// at the next Finish. Use the reference before adding another state, since growing the list may
// move its elements.
AnimatorState& AnimatorController::AddState(int layer, const std::string& name) {
  if (layers.empty()) AddLayer("Base Layer");
  AnimatorLayer& l = layers[static_cast<size_t>(layer)];
  AnimatorState s;
  s.name = name;
  l.states.push_back(std::move(s));
  Finish();
  return l.states.back();
}

// `from` and `to` are state indices within the same layer and are not checked. No Finish is needed
// afterwards, because nothing it derives depends on transitions. The reference is for adding
// conditions right away; another transition from the same state may move it.
AnimatorTransition& AnimatorController::AddTransition(int layer, int from, int to) {
  AnimatorTransition t;
  t.destination = to;
  auto& list = layers[static_cast<size_t>(layer)].states[static_cast<size_t>(from)].transitions;
  list.push_back(t);
  return list.back();
}

AnimatorTransition& AnimatorController::AddAnyStateTransition(int layer, int to) {
  AnimatorTransition t;
  t.destination = to;
  auto& list = layers[static_cast<size_t>(layer)].anyStateTransitions;
  list.push_back(t);
  return list.back();
}

// `parameter` is an index into the controller's parameter list, not a name hash.
void AnimatorController::AddCondition(AnimatorTransition& t, AnimatorConditionMode mode, int parameter, float threshold) {
  t.conditions.push_back({mode, parameter, threshold});
}

// Rebuilds all derived data from scratch, so it can be run again at any time with the same
// outcome. Indices are positions in the lists, which is why the maps are cleared first: an entry
// left from a renamed item would still resolve.
void AnimatorController::Finish() {
  parameterIndex_.clear();
  parameterByHash_.clear();
  for (size_t i = 0; i < parameters.size(); ++i) {
    parameters[i].nameHash = AnimatorHash(parameters[i].name);
    parameterIndex_[parameters[i].name] = static_cast<int>(i);
    parameterByHash_[parameters[i].nameHash] = static_cast<int>(i);
  }
  // Cleared before the scan because the lambda below only ever turns them on; without this a
  // removed clip would leave them set.
  hasCurves_ = hasEvents_ = false;
  for (auto& l : layers) {
    l.stateIndex.clear();
    for (size_t i = 0; i < l.states.size(); ++i) {
      AnimatorState& s = l.states[i];
      s.nameHash = AnimatorHash(s.name);
      // The layer's name is part of this hash, so renaming a layer calls for another Finish just
      // as renaming a state does.
      s.fullPathHash = AnimatorHash(l.name + "." + s.name);
      s.tagHash = AnimatorHash(s.tag);
      l.stateIndex[s.name] = static_cast<int>(i);
      // A state or blend child may have no clip, hence the null test. One clip with curves or
      // events anywhere is enough to set the flag for the whole controller.
      auto note = [&](const std::shared_ptr<AnimationClip>& c) {
        if (!c) return;
        hasCurves_ = hasCurves_ || !c->curves.empty();
        hasEvents_ = hasEvents_ || !c->events.empty();
      };
      note(s.clip);
      if (s.blendTree) {
        BlendTree& b = *s.blendTree;
        for (auto& ch : b.children) note(ch.clip);
        // A list of child indices in ascending threshold order; the children themselves stay where
        // they were listed. Thresholds 1, 0, 0.5 give the order 1, 2, 0. The sort is stable, so
        // children with equal thresholds keep their listed order.
        b.byThreshold.resize(b.children.size());
        for (size_t k = 0; k < b.children.size(); ++k) b.byThreshold[k] = k;
        std::stable_sort(b.byThreshold.begin(), b.byThreshold.end(),
                         [&](size_t x, size_t y) { return b.children[x].threshold < b.children[y].threshold; });
      }
    }
  }
}

// ---- file ----

namespace {
// An int parameter's default and an Equals threshold travel as floats: keep them where floats are
// exact (and far inside int, whose conversion from a float beyond it is undefined).
constexpr int kIntDefaultMax = 1 << 24, kIntDefaultMin = -(1 << 24);

// Walks the document and fills the controller it refers to, which must outlive it. Methods return
// false to stop, with the message left in `error`; Vec3 is the exception and leaves the message to
// its caller.
struct Reader {
  std::string label;
  std::string error;
  AnimatorController& c;

  // Returns false so that a caller can report and leave in one statement. The message reads label,
  // place, reason, for example "x.json: layers[0].mask: expected a list of paths".
  bool Fail(const std::string& where, const std::string& why) {
    error = label + ": " + where + ": " + why;
    return false;
  }
  // Writes `v` only once all three numbers have been read.
  bool Vec3(const nlohmann::json& j, Vector3& v) {
    float f[3];
    std::string why;
    if (!JsonRead::Floats(j, f, 3, why)) return false;
    v = {f[0], f[1], f[2]};
    return true;
  }
  // For fields that may be left out: callers put the default in `out` first and call this without
  // testing for the key.
  template <class T>
  bool Member(const nlohmann::json& obj, const char* key, T& out, const std::string& where) {
    std::string why;
    return JsonRead::Optional(obj, key, out, why) || Fail(where + "." + key, why);
  }
  bool Number(const nlohmann::json& obj, const char* key, float& out, const std::string& where) {
    return Member(obj, key, out, where);
  }
  bool Flag(const nlohmann::json& obj, const char* key, bool& out, const std::string& where) {
    return Member(obj, key, out, where);
  }
  // The clip is either an object written in place or a string path looked up through the asset
  // cache. On success `out` is not null.
  bool Clip(const nlohmann::json& v, std::shared_ptr<AnimationClip>& out, const std::string& where) {
    if (v.is_object()) {  // a clip written in place
      std::string why;
      // The place in the document serves as the clip's label, so a parse error needs only the
      // controller's own label in front of it.
      out = AnimationClip::Parse(v, where, why);
      if (!out) error = label + ": " + why;
      return out != nullptr;
    }
    if (!v.is_string()) return Fail(where, "expected a clip path or a clip object");
    std::string why;
    out = AssetCache<AnimationClip>::Find(v.get<std::string>(), why);
    if (!out) return Fail(where, why);
    return true;
  }
  // An absent block is a success and leaves `has` alone. Its presence alone sets `has`, so an
  // empty object counts as root motion with the velocity and turn rate the caller already held.
  bool Root(const nlohmann::json& obj, bool& has, Vector3& vel, float& turn, const std::string& where) {
    if (!obj.contains("rootMotion")) return true;
    const auto& r = obj["rootMotion"];
    if (!r.is_object()) return Fail(where + ".rootMotion", "expected {\"velocity\": [x, y, z], \"turnRate\": degrees}");
    has = true;
    if (r.contains("velocity") && !Vec3(r["velocity"], vel)) return Fail(where + ".rootMotion.velocity", "expected [x, y, z]");
    return Number(r, "turnRate", turn, where + ".rootMotion");
  }
  bool Parameters(const nlohmann::json& list) {
    if (!list.is_array()) return Fail("parameters", "expected a list");
    for (size_t i = 0; i < list.size(); ++i) {
      const auto& p = list[i];
      const std::string where = "parameters[" + std::to_string(i) + "]";
      if (!p.is_object() || !p.contains("name") || !p["name"].is_string() || !p.contains("type") || !p["type"].is_string())
        return Fail(where, "expected {\"name\": \"...\", \"type\": \"float|int|bool|trigger\"}");
      const std::string name = p["name"].get<std::string>(), type = p["type"].get<std::string>();
      AnimatorControllerParameterType t;
      if (type == "float") t = AnimatorControllerParameterType::Float;
      else if (type == "int") t = AnimatorControllerParameterType::Int;
      else if (type == "bool") t = AnimatorControllerParameterType::Bool;
      else if (type == "trigger") t = AnimatorControllerParameterType::Trigger;
      else return Fail(where + ".type", "expected float, int, bool or trigger");
      // Works within one list because AddParameter re-indexes after each entry.
      if (c.ParameterIndex(name) >= 0) return Fail(where, "parameter \"" + name + "\" is listed twice");
      float def = 0.0f;
      if (p.contains("default")) {
        // A bool default is accepted for any kind of parameter and travels as 1 or 0. In the other
        // direction, a number given for a bool or trigger is true unless it is zero, which
        // AddParameter decides.
        bool flag = false;
        if (p["default"].is_boolean() && Flag(p, "default", flag, where)) def = flag ? 1.0f : 0.0f;
        else if (p["default"].is_number() && t == AnimatorControllerParameterType::Int) {
          // Read as a whole number: the float it travels in would be cast to int unchecked.
          int n = 0;
          std::string why;
          // The bounds are plus and minus 16777216. The next whole number, 16777217, has no float
          // of its own and would come back as 16777216.
          if (!JsonRead::Get(p["default"], n, kIntDefaultMin, kIntDefaultMax, why)) return Fail(where + ".default", why);
          def = static_cast<float>(n);
        } else if (p["default"].is_number()) {
          if (!Number(p, "default", def, where)) return false;
        } else return Fail(where + ".default", "expected a number or a bool");
      }
      c.AddParameter(name, t, def);
    }
    return true;
  }
  // Destinations are looked up among this layer's states only, so its name index must be filled
  // before the first call. On failure `out` may be partly written; callers drop it.
  bool Transition(const nlohmann::json& t, const AnimatorLayer& layer, AnimatorTransition& out, const std::string& where) {
    if (!t.is_object() || !t.contains("to") || !t["to"].is_string()) return Fail(where, "expected {\"to\": \"State\", ...}");
    auto d = layer.stateIndex.find(t["to"].get<std::string>());
    if (d == layer.stateIndex.end()) return Fail(where + ".to", "no state \"" + t["to"].get<std::string>() + "\" in layer \"" + layer.name + "\"");
    out.destination = d->second;
    if (t.contains("exitTime")) {
      if (!Number(t, "exitTime", out.exitTime, where)) return false;
      // Taken from the presence of the key, so an exit time of 0 is not mistaken for having none.
      out.hasExitTime = true;
    }
    if (!Number(t, "duration", out.duration, where) || !Number(t, "offset", out.offset, where) ||
        !Flag(t, "fixedDuration", out.fixedDuration, where) || !Flag(t, "canTransitionToSelf", out.canTransitionToSelf, where))
      return false;
    // Refusing unknown keys catches misspellings: "exittime" would otherwise be ignored and the
    // transition would quietly behave as if it had no exit time.
    for (auto it = t.begin(); it != t.end(); ++it) {
      static const char* known[] = {"to", "exitTime", "duration", "offset", "fixedDuration", "canTransitionToSelf", "conditions"};
      bool ok = false;
      for (const char* k : known) ok = ok || it.key() == k;
      if (!ok) return Fail(where, "unknown field \"" + it.key() + "\"");
    }
    if (t.contains("conditions")) {
      if (!t["conditions"].is_array()) return Fail(where + ".conditions", "expected a list");
      for (size_t i = 0; i < t["conditions"].size(); ++i) {
        const auto& k = t["conditions"][i];
        const std::string cw = where + ".conditions[" + std::to_string(i) + "]";
        if (!k.is_object() || !k.contains("parameter") || !k["parameter"].is_string())
          return Fail(cw, "expected {\"parameter\": \"Name\", \"mode\": \"If\", \"threshold\": 0}");
        int p = c.ParameterIndex(k["parameter"].get<std::string>());
        if (p < 0) return Fail(cw, "no parameter \"" + k["parameter"].get<std::string>() + "\"");
        const auto type = c.parameters[static_cast<size_t>(p)].type;
        const bool flag = type == AnimatorControllerParameterType::Bool || type == AnimatorControllerParameterType::Trigger;
        // Bools and triggers may leave the mode out and get "If". For numbers the default is an
        // empty string, which matches no mode below, so they have to name one.
        std::string mode = flag ? "If" : "";
        if (!Member(k, "mode", mode, cw)) return false;
        AnimatorCondition cond;
        cond.parameter = p;
        if (mode == "If") cond.mode = AnimatorConditionMode::If;
        else if (mode == "IfNot") cond.mode = AnimatorConditionMode::IfNot;
        else if (mode == "Greater") cond.mode = AnimatorConditionMode::Greater;
        else if (mode == "Less") cond.mode = AnimatorConditionMode::Less;
        else if (mode == "Equals") cond.mode = AnimatorConditionMode::Equals;
        else if (mode == "NotEqual") cond.mode = AnimatorConditionMode::NotEqual;
        else return Fail(cw + ".mode", "expected If, IfNot, Greater, Less, Equals or NotEqual");
        // If and IfNot go with bools and triggers only, the other modes with numbers only, and
        // Equals and NotEqual with ints only. So Greater on an int passes, while Equals on a
        // float, Greater on a bool and If on an int are refused.
        const bool flagMode = cond.mode == AnimatorConditionMode::If || cond.mode == AnimatorConditionMode::IfNot;
        const bool intMode = cond.mode == AnimatorConditionMode::Equals || cond.mode == AnimatorConditionMode::NotEqual;
        if (flagMode != flag || (intMode && type != AnimatorControllerParameterType::Int))
          return Fail(cw + ".mode", mode + " does not apply to the parameter's kind");
        // Greater and Less keep a fractional threshold even for an int parameter, so "Greater than
        // 2.5" is allowed.
        if (intMode && k.contains("threshold")) {
          // Compared as an int at run time: a whole number, exact in the float it is kept in.
          int n = 0;
          std::string why;
          if (!JsonRead::Get(k["threshold"], n, kIntDefaultMin, kIntDefaultMax, why)) return Fail(cw + ".threshold", why);
          cond.threshold = static_cast<float>(n);
        } else if (!Number(k, "threshold", cond.threshold, cw)) {
          return false;
        }
        out.conditions.push_back(cond);
      }
    }
    // With neither, the transition would have nothing to wait for.
    if (out.conditions.empty() && !out.hasExitTime) return Fail(where, "a transition needs conditions or an exit time");
    return true;
  }
  // Reads a state's body apart from its name and transitions, which Layers handles. Both are still
  // in the list of known keys, or the check below would refuse them.
  bool State(const nlohmann::json& s, AnimatorState& st, const std::string& where) {
    static const char* known[] = {"name", "tag", "clip", "blendTree", "length", "loop", "speed", "speedParameter",
                                  "rootMotion", "behaviours", "transitions"};
    for (auto it = s.begin(); it != s.end(); ++it) {
      bool ok = false;
      for (const char* k : known) ok = ok || it.key() == k;
      if (!ok) return Fail(where, "unknown field \"" + it.key() + "\"");
    }
    if (s.contains("tag")) {
      if (!s["tag"].is_string()) return Fail(where + ".tag", "expected a string");
      st.tag = s["tag"].get<std::string>();
    }
    if (s.contains("clip") && !Clip(s["clip"], st.clip, where + ".clip")) return false;
    if (!Number(s, "length", st.length, where) || !Number(s, "speed", st.speed, where)) return false;
    if (s.contains("loop")) {
      if (!Flag(s, "loop", st.loop, where)) return false;
      // Tells an explicit "loop": false apart from a state that does not mention looping.
      st.loopGiven = true;
    }
    if (s.contains("speedParameter")) {
      // Anything but a string becomes -1 here, so a wrong type and an unknown name share one
      // error. The test for p < 0 must stay first in the next condition, as it guards the index.
      int p = s["speedParameter"].is_string() ? c.ParameterIndex(s["speedParameter"].get<std::string>()) : -1;
      if (p < 0 || c.parameters[static_cast<size_t>(p)].type != AnimatorControllerParameterType::Float)
        return Fail(where + ".speedParameter", "expected the name of a float parameter");
      st.speedParameter = p;
    }
    if (!Root(s, st.hasRoot, st.rootVelocity, st.rootTurnRate, where)) return false;
    if (s.contains("blendTree")) {
      const auto& b = s["blendTree"];
      const std::string bw = where + ".blendTree";
      // Presence and type are tested before any value is used: indexing a const JSON object with a
      // missing key is undefined, and get<std::string>() throws on a value that is not a string.
      if (!b.is_object() || !b.contains("parameter") || !b["parameter"].is_string() || !b.contains("children") || !b["children"].is_array())
        return Fail(bw, "expected {\"parameter\": \"Name\", \"children\": [...]}");
      BlendTree tree;
      // Expects b[key] to be there and to be a string, so each call comes after a check of that.
      // It sets `out` only when the name belongs to a float parameter.
      auto floatParam = [&](const char* key, int& out) {
        int p = c.ParameterIndex(b[key].get<std::string>());
        if (p < 0 || c.parameters[static_cast<size_t>(p)].type != AnimatorControllerParameterType::Float)
          return Fail(bw + "." + key, "expected the name of a float parameter");
        out = p;
        return true;
      };
      if (!floatParam("parameter", tree.parameter)) return false;
      if (b.contains("parameterY") && !b["parameterY"].is_string())
        return Fail(bw + ".parameterY", "expected the name of a float parameter");
      if (b.contains("parameterY") && !floatParam("parameterY", tree.parameterY)) return false;
      for (size_t i = 0; i < b["children"].size(); ++i) {
        const auto& ch = b["children"][i];
        const std::string cw = bw + ".children[" + std::to_string(i) + "]";
        if (!ch.is_object()) return Fail(cw, "expected an object");
        BlendChild child;
        if (ch.contains("clip") && !Clip(ch["clip"], child.clip, cw + ".clip")) return false;
        if (!Number(ch, "threshold", child.threshold, cw) || !Number(ch, "length", child.length, cw) ||
            !Number(ch, "timeScale", child.timeScale, cw) ||
            !Root(ch, child.hasRoot, child.rootVelocity, child.rootTurnRate, cw))
          return false;
        if (ch.contains("position")) {
          const auto& p = ch["position"];
          float xy[2];
          std::string why;
          if (!JsonRead::Floats(p, xy, 2, why)) return Fail(cw + ".position", "expected [x, y]");
          child.position = {xy[0], xy[1]};
        }
        tree.children.push_back(std::move(child));
      }
      if (tree.children.empty()) return Fail(bw + ".children", "a blend needs at least one child");
      // Moved into the state only once all children have been read. The threshold order is not set
      // yet; Finish fills it in at the end of Parse.
      st.blendTree = std::move(tree);
    }
    if (s.contains("behaviours")) {
      if (!s["behaviours"].is_array()) return Fail(where + ".behaviours", "expected a list");
      for (size_t i = 0; i < s["behaviours"].size(); ++i) {
        const auto& b = s["behaviours"][i];
        const std::string bw = where + ".behaviours[" + std::to_string(i) + "]";
        if (!b.is_object() || !b.contains("type") || !b["type"].is_string()) return Fail(bw, "expected {\"type\": \"Name\", ...}");
        const TypeInfo* type = TypeRegistry::Find(b["type"].get<std::string>());
        if (!type) return Fail(bw, "unknown state behaviour type \"" + b["type"].get<std::string>() + "\"");
        std::string why;
        // The instance made here is dropped at once; it serves to report bad fields while loading.
        // The state keeps the type and its JSON settings instead.
        if (!StateMachineBehaviour::Create(*type, b, why)) return Fail(bw, why);  // checked now, made per animator
        st.behaviours.push_back({type, b});
      }
    }
    return true;
  }
  // Goes through each layer's states twice: the first pass records names and indices, the second
  // reads bodies and transitions, which may name a state further down the list.
  bool Layers(const nlohmann::json& list) {
    if (!list.is_array() || list.empty()) return Fail("layers", "expected a list of at least one layer");
    for (size_t li = 0; li < list.size(); ++li) {
      const auto& l = list[li];
      const std::string lw = "layers[" + std::to_string(li) + "]";
      if (!l.is_object() || !l.contains("states") || !l["states"].is_array() || l["states"].empty())
        return Fail(lw, "expected {\"name\": ..., \"states\": [at least one state]}");
      // Unnamed layers get a name from their position: "Base Layer", then "Layer 1", "Layer 2".
      // The name matters beyond display, as it becomes the prefix in full state paths.
      std::string name = li == 0 ? std::string("Base Layer") : "Layer " + std::to_string(li);
      if (!Member(l, "name", name, lw)) return false;
      int index = c.AddLayer(name);
      // Taken after AddLayer, which may move the layers already there. It holds for the rest of
      // this round because no further layer is added until the next.
      AnimatorLayer& layer = c.layers[static_cast<size_t>(index)];
      // Replaces the weight AddLayer chose: a second layer in a file that gives no "weight" starts
      // at 1, not 0.
      layer.defaultWeight = 1.0f;
      if (!Number(l, "weight", layer.defaultWeight, lw) || !Flag(l, "ikPass", layer.ikPass, lw)) return false;
      if (l.contains("blending")) {
        // A value that is not a string turns into an empty one and fails the same test as a wrong
        // word.
        std::string b = l["blending"].is_string() ? l["blending"].get<std::string>() : "";
        if (b != "override" && b != "additive") return Fail(lw + ".blending", "expected \"override\" or \"additive\"");
        layer.additive = b == "additive";
      }
      if (l.contains("mask")) {
        if (!l["mask"].is_array()) return Fail(lw + ".mask", "expected a list of paths");
        for (const auto& m : l["mask"]) {
          if (!m.is_string()) return Fail(lw + ".mask", "expected a list of paths");
          layer.mask.push_back(m.get<std::string>());
        }
      }
      // Names first, so transitions may point forward.
      for (size_t si = 0; si < l["states"].size(); ++si) {
        const auto& s = l["states"][si];
        const std::string sw = lw + ".states[" + std::to_string(si) + "]";
        if (!s.is_object() || !s.contains("name") || !s["name"].is_string() || s["name"].get<std::string>().empty())
          return Fail(sw, "a state needs a \"name\"");
        // Compares with the states recorded so far in this layer. The same name in two different
        // layers is fine, as each has its own index.
        if (layer.stateIndex.count(s["name"].get<std::string>())) return Fail(sw, "state \"" + s["name"].get<std::string>() + "\" is listed twice");
        AnimatorState st;
        st.name = s["name"].get<std::string>();
        layer.states.push_back(std::move(st));
        // Filled by hand because the states are pushed directly, without AddState and its Finish
        // per state. Finish later rebuilds the same entries.
        layer.stateIndex[layer.states.back().name] = static_cast<int>(si);
      }
      for (size_t si = 0; si < l["states"].size(); ++si) {
        const auto& s = l["states"][si];
        // The state's name is added to the place, as in layers[0].states[2] "Run", so an error can
        // be found without counting entries.
        const std::string sw = lw + ".states[" + std::to_string(si) + "] \"" + s["name"].get<std::string>() + "\"";
        // Stays valid through this pass, since the list of states no longer grows.
        AnimatorState& st = layer.states[si];
        if (!State(s, st, sw)) return false;
        if (s.contains("transitions")) {
          if (!s["transitions"].is_array()) return Fail(sw + ".transitions", "expected a list");
          for (size_t ti = 0; ti < s["transitions"].size(); ++ti) {
            AnimatorTransition t;
            if (!Transition(s["transitions"][ti], layer, t, sw + ".transitions[" + std::to_string(ti) + "]")) return false;
            st.transitions.push_back(t);
          }
        }
      }
      if (l.contains("anyState")) {
        if (!l["anyState"].is_array()) return Fail(lw + ".anyState", "expected a list");
        for (size_t ti = 0; ti < l["anyState"].size(); ++ti) {
          AnimatorTransition t;
          if (!Transition(l["anyState"][ti], layer, t, lw + ".anyState[" + std::to_string(ti) + "]")) return false;
          layer.anyStateTransitions.push_back(t);
        }
      }
      if (l.contains("defaultState")) {
        // A value that is not a string is treated like an unknown name, so both end in the one
        // error below.
        auto d = l["defaultState"].is_string() ? layer.stateIndex.find(l["defaultState"].get<std::string>()) : layer.stateIndex.end();
        if (d == layer.stateIndex.end()) return Fail(lw + ".defaultState", "expected the name of one of its states");
        layer.defaultState = d->second;
      }
    }
    return true;
  }
};
}  // namespace

// `label` only prefixes error messages. The controller is handed out after everything has been
// read and finished; on failure the partial one is released.
std::shared_ptr<AnimatorController> AnimatorController::Parse(const nlohmann::json& doc, const std::string& label,
                                                              std::string& error) {
  auto c = std::make_shared<AnimatorController>();
  Reader r{label, "", *c};
  if (!doc.is_object()) {
    error = label + ": expected a JSON object";
    return nullptr;
  }
  for (auto it = doc.begin(); it != doc.end(); ++it)
    if (it.key() != "parameters" && it.key() != "layers") {
      error = label + ": unknown field \"" + it.key() + "\"";
      return nullptr;
    }
  // Parameters must be read before layers, because conditions, speed parameters and blend trees
  // look them up. If they fail, the layers are skipped and the first error stands. Without a
  // "layers" key a null value is passed, which Layers refuses with its usual message.
  if ((doc.contains("parameters") && !r.Parameters(doc["parameters"])) || !r.Layers(doc.contains("layers") ? doc["layers"] : nlohmann::json())) {
    error = r.error;
    return nullptr;
  }
  // Needed even though AddParameter ran it before: the states were added directly since then, so
  // their hashes, the curve and event flags and the blend order are not set until here.
  c->Finish();
  return c;
}

// `fullPath` is where the file is read from, while `assetPath` labels errors and gives the
// controller its name. The name is set here and not in Parse, so a controller parsed from a
// document in memory does not get one from its label.
std::shared_ptr<AnimatorController> AnimatorController::LoadAsset(const std::string& fullPath, const std::string& assetPath,
                                                                  std::string& error) {
  nlohmann::json doc;
  if (!ReadJsonAsset(fullPath, assetPath, doc, error)) return nullptr;
  auto c = Parse(doc, assetPath, error);
  if (c) {
    c->name = AssetStem(assetPath);
  }
  return c;
}

}  // namespace engine
