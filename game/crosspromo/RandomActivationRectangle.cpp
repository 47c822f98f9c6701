/*
 * Logs each tile change and leaves waitTime alone, so the rectangle tile keeps a fixed interval.
 */
#include "game/crosspromo/RandomActivationRectangle.h"

#include "engine/reflect/Reflect.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"

ENGINE_REGISTER(RandomActivationRectangle) { t.Field("masControllerRectangle", &RandomActivationRectangle::masControllerRectangle); }

void RandomActivationRectangle::OnChange() { engine::Log::Info("Calling"); }
