/*
 * Registers LevelsParent by name so that scene data can fill it.
 */
#include "game/mission/GameEnviromentScript.h"

#include "engine/reflect/Reflect.h"

ENGINE_REGISTER(GameEnviromentScript) { t.Field("LevelsParent", &GameEnviromentScript::LevelsParent); }
