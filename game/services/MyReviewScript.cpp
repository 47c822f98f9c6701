/*
 * Enables the InAppReview on the same object when the selected level is odd: 3 passes, 4 returns
 * at once.
 */
#include "game/services/MyReviewScript.h"

#include "engine/object/GameObject.h"
#include "engine/reflect/Reflect.h"
#include "game/menus/MainMenuControllerSc.h"
#include "game/services/InAppReview.h"

ENGINE_REGISTER(MyReviewScript) {}

void MyReviewScript::OnEnable() {
  if (MainMenuControllerSc::SelectedLevel % 2 != 1) return;
  if (auto* review = gameObject()->GetComponent<InAppReview>()) review->SetEnabled(true);
}
