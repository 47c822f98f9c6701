#include "game/enemies/ZombieDogAIController.h"

#include "engine/reflect/Reflect.h"

ENGINE_REGISTER(ZombieDogAIController) {}  // no fields yet
