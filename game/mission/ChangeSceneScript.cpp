/*
 * Hands the index from a UI event straight to the scene manager, with no range check of its own.
 */
#include "game/mission/ChangeSceneScript.h"

#include "engine/reflect/Reflect.h"
#include "engine/scene/SceneManager.h"

ENGINE_REGISTER(ChangeSceneScript) { t.Method("ChangeScene", &ChangeSceneScript::ChangeScene); }

void ChangeSceneScript::ChangeScene(int index) { engine::SceneManager::LoadScene(index); }
