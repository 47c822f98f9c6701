/*
 * Turns a call of EnableAudioTarget, made from outside or shortly after Start, into a noise in the
 * scene. The Noise coroutine builds a trigger sphere as a child object, plays the clip at the same
 * spot, shrinks the sphere over kShrinkSeconds, then gives the same object a new name, tag and
 * layer. It does not destroy the object, so each completed call leaves one behind.
 */
#include "game/enemies/AudioTarget.h"

#include "engine/audio/AudioSource.h"
#include "engine/math/Mathf.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/SphereCollider.h"
#include "engine/reflect/Reflect.h"
#include "engine/runtime/Time.h"

ENGINE_REGISTER_NS(Dravik, AudioTarget) {
  using A = Dravik::AudioTarget;
  t.Field("enableAtStart", &A::enableAtStart)
      .Field("clipToPlay", &A::clipToPlay)
      .Field("AudioRange", &A::AudioRange)
      .Method("EnableAudioTarget", &A::EnableAudioTarget);
}

namespace Dravik {

namespace {
constexpr int kAwarenessLayer = 13;
constexpr int kDestinationLayer = 11;
}  // namespace

void AudioTarget::Start() {
  if (enableAtStart) Invoke(&AudioTarget::EnableAudioTarget, kStartDelay);
}

void AudioTarget::EnableAudioTarget() { StartCoroutine(Noise()); }

engine::Routine AudioTarget::Noise() {
  const engine::Vector3 at = transform()->position();
  engine::GameObject* noise = engine::GameObject::Create("AwarenessTrigger", gameObject()->scene());
  noise->transform()->SetParent(transform(), true);
  noise->transform()->SetPosition(at);
  noise->tag = "AwarenessTrigger";
  noise->layer = kAwarenessLayer;
  auto* sphere = noise->AddComponent<engine::SphereCollider>();
  sphere->isTrigger = true;
  sphere->radius = AudioRange;
  // The object can be destroyed while the coroutine waits, so these references are tested after a
  // wait before they are used.
  engine::Ref<engine::GameObject> object = noise;
  engine::Ref<engine::SphereCollider> collider = sphere;
  if (clipToPlay) engine::AudioSource::PlayClipAtPoint(clipToPlay, at);
  for (float t = 0.0f; t < kShrinkSeconds; t += engine::Time::deltaTime()) {
    if (!collider) co_return;
    // The lerp starts from the current radius, not the first one, so the cuts multiply. With
    // frames of 0.1 seconds a radius of 5 stays 5, then becomes 3.33, then 1.11, where the loop
    // ends above zero.
    collider->radius = engine::Mathf::Lerp(collider->radius, 0.0f, t / kShrinkSeconds);
    co_await engine::NextFrame{};
  }
  if (!object) co_return;
  object->name = "Destination";
  object->tag = "Destination";
  object->layer = kDestinationLayer;
}

}  // namespace Dravik
