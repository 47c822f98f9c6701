/*
 * Builds clips from JSON or from code. LoadAsset reads a file and hands the document to Parse,
 * which fills a new clip field by field and gives up at the first bad one with null and a labelled
 * error, so a caller never gets a half-filled clip. Events go through AddEvent, which keeps them
 * in time order, and curve property names through the table that also serves PropertyName. A clip
 * without a name gets one from its path in LoadAsset, not in Parse.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/io/JsonRead.h"

namespace engine {

namespace {
// Searched both ways, by ParseProperty and PropertyName, so one entry makes a property both
// readable and printable.
const std::pair<const char*, AnimationCurveBinding::Property> kProps[] = {
    {"localPosition.x", AnimationCurveBinding::Property::LocalPositionX},
    {"localPosition.y", AnimationCurveBinding::Property::LocalPositionY},
    {"localPosition.z", AnimationCurveBinding::Property::LocalPositionZ},
    {"localEulerAngles.x", AnimationCurveBinding::Property::LocalEulerX},
    {"localEulerAngles.y", AnimationCurveBinding::Property::LocalEulerY},
    {"localEulerAngles.z", AnimationCurveBinding::Property::LocalEulerZ},
    {"localScale.x", AnimationCurveBinding::Property::LocalScaleX},
    {"localScale.y", AnimationCurveBinding::Property::LocalScaleY},
    {"localScale.z", AnimationCurveBinding::Property::LocalScaleZ},
};

// v is written only once all three numbers are read, so a failed read leaves it as it was.
bool ReadVec3(const nlohmann::json& j, Vector3& v) {
  float f[3];
  std::string why;
  if (!JsonRead::Floats(j, f, 3, why)) return false;
  v = {f[0], f[1], f[2]};
  return true;
}
}  // namespace

bool AnimationCurveBinding::ParseProperty(const std::string& text, Property& out) {
  for (const auto& [name, p] : kProps)
    if (text == name) {
      out = p;
      return true;
    }
  return false;
}

const char* AnimationCurveBinding::PropertyName(Property p) {
  for (const auto& [name, q] : kProps)
    if (q == p) return name;
  return "?";
}

void AnimationClip::AddEvent(const AnimationEvent& e) {
  // upper_bound lands after events with the same time: a second 0.5 added to 0.2, 0.5, 0.9 goes in
  // third place, so equal times keep the order they were added in.
  auto it = std::upper_bound(events.begin(), events.end(), e.time, [](float t, const AnimationEvent& x) { return t < x.time; });
  events.insert(it, e);
}

std::shared_ptr<AnimationClip> AnimationClip::Create(const std::string& name, float length, bool loop) {
  auto c = std::make_shared<AnimationClip>();
  c->name = name;
  // A negative length becomes 0, and Sample then neither wraps nor clamps the time.
  c->length = length > 0.0f ? length : 0.0f;
  c->wrapMode = loop ? WrapMode::Loop : WrapMode::Once;
  return c;
}

std::shared_ptr<AnimationClip> AnimationClip::Parse(const nlohmann::json& doc, const std::string& label, std::string& error) {
  // Sets error and returns a null that converts to the result type, so each check can fail in one
  // statement.
  auto fail = [&](const std::string& why) {
    error = label + ": " + why;
    return nullptr;
  };
  if (!doc.is_object()) return fail("expected a JSON object");
  auto c = std::make_shared<AnimationClip>();
  // nlohmann::json keeps object keys sorted, so fields come by name and not in file order: curves,
  // then events, then frameRate and so on.
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    const std::string& k = it.key();
    const auto& v = it.value();
    if (k == "name") {
      if (!v.is_string()) return fail("name: expected a string");
      c->name = v.get<std::string>();
    } else if (k == "length") {
      float length = 0.0f;
      std::string why;
      if (!JsonRead::Get(v, length, why) || length < 0) return fail("length: expected a number of seconds, 0 or more");
      c->length = length;
    } else if (k == "frameRate") {
      float rate = 0.0f;
      std::string why;
      if (!JsonRead::Get(v, rate, why) || rate <= 0) return fail("frameRate: expected a positive number");
      c->frameRate = rate;
    } else if (k == "loop") {
      if (!v.is_boolean()) return fail("loop: expected true or false");
      c->wrapMode = v.get<bool>() ? WrapMode::Loop : WrapMode::Once;
    } else if (k == "wrapMode") {
      // wrapMode sorts after loop, so it wins when both are given: loop true with wrapMode Once
      // makes a clip that plays once.
      bool found = false;
      if (v.is_string())
        for (const auto& [name, value] : EnumNames<WrapMode>::Get())
          if (v.get<std::string>() == name) {
            c->wrapMode = static_cast<WrapMode>(value);
            found = true;
          }
      if (!found) return fail("wrapMode: expected Once, Loop, PingPong or ClampForever");
    } else if (k == "rootMotion") {
      if (!v.is_object()) return fail("rootMotion: expected {\"velocity\": [x, y, z], \"turnRate\": degrees}");
      if (v.contains("velocity") && !ReadVec3(v["velocity"], c->rootVelocity)) return fail("rootMotion.velocity: expected [x, y, z]");
      if (v.contains("turnRate")) {
        std::string why;
        if (!JsonRead::Get(v["turnRate"], c->rootTurnRate, why)) return fail("rootMotion.turnRate: expected degrees per second");
      }
    } else if (k == "events") {
      if (!v.is_array()) return fail("events: expected a list");
      for (size_t i = 0; i < v.size(); ++i) {
        const auto& e = v[i];
        const std::string where = "events[" + std::to_string(i) + "]";
        // The order of the tests counts: [] on a const json needs the key to be there, so contains
        // comes before each use.
        if (!e.is_object() || !e.contains("time") || !e["time"].is_number() || !e.contains("function") ||
            !e["function"].is_string() || e["function"].get<std::string>().empty())
          return fail(where + ": expected {\"time\": seconds, \"function\": \"Name\"}");
        AnimationEvent ev;
        std::string why;
        if (!JsonRead::Get(e["time"], ev.time, why)) return fail(where + ".time: " + why);
        ev.functionName = e["function"].get<std::string>();
        if (e.contains("string")) {
          if (!e["string"].is_string()) return fail(where + ".string: expected a string");
          ev.stringParameter = e["string"].get<std::string>();
        }
        if (e.contains("float")) {
          if (!JsonRead::Get(e["float"], ev.floatParameter, why)) return fail(where + ".float: " + why);
        }
        if (e.contains("int")) {
          if (!JsonRead::Get(e["int"], ev.intParameter, why)) return fail(where + ".int: " + why);
        }
        c->AddEvent(ev);
      }
    } else if (k == "curves") {
      if (!v.is_array()) return fail("curves: expected a list");
      for (size_t i = 0; i < v.size(); ++i) {
        const auto& e = v[i];
        const std::string where = "curves[" + std::to_string(i) + "]";
        AnimationCurveBinding b;
        if (!e.is_object() || !e.contains("property") || !e["property"].is_string() ||
            !AnimationCurveBinding::ParseProperty(e["property"].get<std::string>(), b.property))
          return fail(where + ".property: expected localPosition.x/y/z, localEulerAngles.x/y/z or localScale.x/y/z");
        if (e.contains("path")) {
          if (!e["path"].is_string()) return fail(where + ".path: expected a child path");
          b.path = e["path"].get<std::string>();
        }
        std::string why;
        // why is still empty when keys is absent, as Read was not called; the message then says
        // missing.
        if (!e.contains("keys") || !FieldTraits<AnimationCurve>::Read(b.curve, e["keys"], why))
          return fail(where + ".keys: " + (why.empty() ? "missing" : why));
        c->curves.push_back(std::move(b));
      }
    } else {
      // A misspelt field such as "lenght" fails the whole clip instead of being ignored.
      return fail("unknown field \"" + k + "\"");
    }
  }
  return c;
}

std::shared_ptr<AnimationClip> AnimationClip::LoadAsset(const std::string& fullPath, const std::string& assetPath, std::string& error) {
  nlohmann::json doc;
  if (!ReadJsonAsset(fullPath, assetPath, doc, error)) return nullptr;
  auto clip = Parse(doc, assetPath, error);
  // Animation names its states after their clips and skips repeats, so two unnamed clips in one
  // list would end up as a single state.
  if (clip && clip->name.empty()) {
    clip->name = AssetStem(assetPath);
  }
  return clip;
}

}  // namespace engine
