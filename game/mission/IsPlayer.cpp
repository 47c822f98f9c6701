/*
 * Registers the marker without fields, since its presence alone carries the meaning.
 */
#include "game/mission/IsPlayer.h"

#include "engine/reflect/Reflect.h"

ENGINE_REGISTER(IsPlayer) {}
