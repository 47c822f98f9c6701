#include "game/enemies/AISoldierHead.h"

#include "engine/reflect/Reflect.h"

ENGINE_REGISTER(AISoldierHead) {}  // a marker without fields
