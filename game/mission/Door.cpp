/*
 * Slides the leaf by tween: OpenDoor runs a value from 0 to -translateValue, EndOpen notes the
 * position reached, and WaitToClose pauses before a second tween runs the leaf back. The tweens
 * get their callbacks as text, so renaming one means changing the string and the registration too.
 */
#include "game/mission/Door.h"

#include "engine/audio/AudioSource.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/reflect/Reflect.h"

ENGINE_REGISTER(Door) {
  t.Field("translateValue", &Door::translateValue)
      .Field("easeTime", &Door::easeTime)
      .Field("ease", &Door::ease)
      .Field("waitTime", &Door::waitTime)
      .Field("StartlocalPos", &Door::StartlocalPos)
      .Field("endlocalPos", &Door::endlocalPos)
      .Method("OpenDoor", &Door::OpenDoor)
      .Method("UpdateOpenDoor", &Door::UpdateOpenDoor)
      .Method("EndOpen", &Door::EndOpen)
      .Method("UpdateCloseDoor", &Door::UpdateCloseDoor);
}

void Door::Awake() { StartlocalPos = transform()->localPosition(); }

void Door::OpenDoor() {
  OTween::ValueTo(gameObject(), ease, 0.0f, -translateValue, easeTime, 0.0f, "StartOpen", "UpdateOpenDoor", "EndOpen");
  PlaySound();
}

void Door::UpdateOpenDoor(float v) {
  transform()->SetLocalPosition(StartlocalPos + transform()->TransformDirection(engine::Vector3(1, 0, 0)) * v);
}

void Door::EndOpen() {
  endlocalPos = transform()->localPosition();
  StartCoroutine(WaitToClose());
}

engine::Routine Door::WaitToClose() {
  co_await engine::WaitForSeconds(waitTime);
  OTween::ValueTo(gameObject(), ease, 0.0f, translateValue, easeTime, 0.0f, "StartClose", "UpdateCloseDoor", "EndClose");
  PlaySound();
}

// The two minus signs cancel, so v is added along the same direction as in UpdateOpenDoor. With
// translateValue 2, opening runs v from 0 to -2 and closing from 0 to 2.
void Door::UpdateCloseDoor(float v) {
  transform()->SetLocalPosition(endlocalPos - transform()->TransformDirection(engine::Vector3(-v, 0, 0)));
}

void Door::PlaySound() {
  if (auto* source = gameObject()->GetComponent<engine::AudioSource>()) source->Play();
}
