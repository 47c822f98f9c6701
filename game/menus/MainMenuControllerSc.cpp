#include "game/menus/MainMenuControllerSc.h"

#include "engine/reflect/Reflect.h"

int MainMenuControllerSc::GameEnviroment = 0;
int MainMenuControllerSc::SelectedLevel = 0;

ENGINE_REGISTER(MainMenuControllerSc) {}
