#pragma once
#include <string>

#include "engine/anim/AnimatorController.h"
#include "engine/reflect/FieldTraits.h"

namespace engine {

enum class HumanBodyBones {
  Hips = 0, LeftUpperLeg, RightUpperLeg, LeftLowerLeg, RightLowerLeg, LeftFoot, RightFoot, Spine, Chest, Neck, Head,
  LeftShoulder, RightShoulder, LeftUpperArm, RightUpperArm, LeftLowerArm, RightLowerArm, LeftHand, RightHand,
  LeftToes, RightToes, LeftEye, RightEye, Jaw, UpperChest = 54,
};
const char* HumanBodyBoneName(HumanBodyBones bone);

enum class AvatarIKGoal { LeftFoot = 0, RightFoot = 1, LeftHand = 2, RightHand = 3 };

enum class AnimatorUpdateMode { Normal = 0, AnimatePhysics = 1, UnscaledTime = 2 };

// A bone the animator cannot find by name: which child object it is.
struct BoneBinding {
  HumanBodyBones bone = HumanBodyBones::Hips;
  std::string path;
  static void Reflect(RecordBuilder<BoneBinding>& b) { b.Field("bone", &BoneBinding::bone).Field("path", &BoneBinding::path); }
};

// Where a layer of an animator is: its state, how far through it, how long it is.
struct AnimatorStateInfo {
  std::string name;
  std::string layerName;
  std::string tag;
  int fullPathHash = 0, shortNameHash = 0, tagHash = 0;
  float normalizedTime = 0.0f;  // 1 per pass through the state; keeps counting past 1
  float length = 0.0f;          // seconds at speed 1
  float speed = 1.0f;
  float speedMultiplier = 1.0f;
  bool loop = false;
  bool IsName(const std::string& n) const { return n == name || n == layerName + "." + name; }
  bool IsTag(const std::string& t) const { return t == tag; }
};

struct AnimatorTransitionInfo {
  float normalizedTime = 0.0f;  // 0..1 through the blend
  float duration = 0.0f;        // seconds
  bool anyState = false;
  int destinationHash = 0;
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::HumanBodyBones, {"Hips", 0}, {"LeftUpperLeg", 1}, {"RightUpperLeg", 2}, {"LeftLowerLeg", 3},
                  {"RightLowerLeg", 4}, {"LeftFoot", 5}, {"RightFoot", 6}, {"Spine", 7}, {"Chest", 8}, {"Neck", 9},
                  {"Head", 10}, {"LeftShoulder", 11}, {"RightShoulder", 12}, {"LeftUpperArm", 13}, {"RightUpperArm", 14},
                  {"LeftLowerArm", 15}, {"RightLowerArm", 16}, {"LeftHand", 17}, {"RightHand", 18}, {"LeftToes", 19},
                  {"RightToes", 20}, {"LeftEye", 21}, {"RightEye", 22}, {"Jaw", 23}, {"UpperChest", 54})
ENGINE_ENUM_NAMES(engine::AnimatorUpdateMode, {"Normal", 0}, {"AnimatePhysics", 1}, {"UnscaledTime", 2})
