/*
 * Gives the shared tile timer a new random delay at each change, through the hook Update calls
 * after zeroing the counter.
 */
#include "game/crosspromo/RandomActivationNative.h"

#include "engine/reflect/Reflect.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"

ENGINE_REGISTER(RandomActivationNative) { t.Field("masControllerNative", &RandomActivationNative::masControllerNative); }

// The upper bound is left out, so 15 is not drawn.
void RandomActivationNative::OnChange() { waitTime = static_cast<float>(engine::Random::RangeInt(5, 15)); }
