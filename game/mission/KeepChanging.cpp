/*
 * Cycles through a list of objects with a coroutine started in Awake, switching all off before
 * showing the next; it ends if the list is empty.
 */
#include "game/mission/KeepChanging.h"

#include "engine/reflect/Reflect.h"

ENGINE_REGISTER(KeepChanging) {
  t.Field("Images", &KeepChanging::Images).Field("waittime", &KeepChanging::waittime).Field("i", &KeepChanging::i);
}

void KeepChanging::AllOff() {
  for (auto& image : Images)
    if (image) image->SetActive(false);
}

void KeepChanging::Awake() {
  AllOff();
  StartCoroutine(ChangeGuns());
}

engine::Routine KeepChanging::ChangeGuns() {
  while (true) {
    AllOff();
    if (Images.empty()) co_return;
    // The index is a registered field and may start out of range: 7 with three images becomes 0.
    if (i < 0 || i >= static_cast<int>(Images.size())) i = 0;
    if (Images[i]) Images[i]->SetActive(true);
    i += 1;
    if (i >= static_cast<int>(Images.size())) i = 0;
    co_await engine::WaitForSeconds(waittime);
  }
}
