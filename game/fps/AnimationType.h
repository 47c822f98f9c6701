#pragma once
#include "engine/reflect/FieldTraits.h"

namespace Korvane {
// Whether a weapon motion is computed in code or played from an animation clip.
enum class AnimationType { Procedural = 0, Animation = 1 };
}

ENGINE_ENUM_NAMES(Korvane::AnimationType, {"Procedural", 0}, {"Animation", 1})
