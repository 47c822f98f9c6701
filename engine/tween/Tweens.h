#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenSystem.h"

namespace engine {

class Transform;
class RectTransform;
class Graphic;
class Image;
class Slider;
class CanvasGroup;
class Camera;
class AudioSource;
class Material;

// Which world axis a LookAt turns about only (Y: turn to face the point, stay upright).
enum class AxisConstraint { None = 0, X = 2, Y = 4, Z = 8 };

// Making and controlling tweens. Each maker returns a running tween over `duration` seconds;
// tweens of a component have it as their target (Kill(target) finds them, and they end quietly
// when it is destroyed).
struct Tweens {
  // Any value through a getter and a setter (float, Vector2, Vector3, Color, Quaternion).
  template <class T>
  static Tween To(std::function<T()> getter, std::function<void(const T&)> setter, T endValue, float duration,
                  Object* target = nullptr) {
    auto core = std::make_shared<ValueTween<T>>();
    core->getter = std::move(getter);
    core->setter = std::move(setter);
    core->given = endValue;
    Register(core, duration, target);
    return Tween(core);
  }
  static Sequence CreateSequence();

  static Tween Move(Transform* t, const Vector3& end, float duration);
  static Tween LocalMove(Transform* t, const Vector3& end, float duration);
  static Tween Rotate(Transform* t, const Vector3& endEuler, float duration);
  static Tween RotateQuaternion(Transform* t, const Quaternion& end, float duration);
  static Tween LocalRotate(Transform* t, const Vector3& endEuler, float duration);
  static Tween LocalRotateQuaternion(Transform* t, const Quaternion& end, float duration);
  static Tween LookAt(Transform* t, const Vector3& towards, float duration, AxisConstraint axis = AxisConstraint::None,
                      const Vector3& up = Vector3::up());
  static Tween Scale(Transform* t, const Vector3& end, float duration);
  static Tween Scale(Transform* t, float end, float duration);
  static Tween AnchorPos(RectTransform* r, const Vector2& end, float duration);
  static Tween SizeDelta(RectTransform* r, const Vector2& end, float duration);
  static Tween Fade(Graphic* g, float endAlpha, float duration);  // images, texts, raw images
  static Tween ColorTo(Graphic* g, const engine::Color& end, float duration);
  static Tween Fade(CanvasGroup* g, float endAlpha, float duration);
  static Tween Fade(AudioSource* s, float endVolume, float duration);
  static Tween Pitch(AudioSource* s, float end, float duration);
  static Tween Fade(const std::shared_ptr<Material>& m, float endAlpha, float duration);
  static Tween ColorTo(const std::shared_ptr<Material>& m, const engine::Color& end, float duration);
  static Tween FillAmount(Image* i, float end, float duration);
  static Tween Value(Slider* s, float end, float duration);
  static Tween FieldOfView(Camera* c, float end, float duration);
  static Tween OrthoSize(Camera* c, float end, float duration);

  // Control of the running tweens (sequences' children are controlled through the sequence).
  static int Kill(const std::string& id, bool complete = false);
  static int Kill(const Object* target, bool complete = false);
  static int KillAll(bool complete = false);
  static int Complete(const std::string& id);
  static int Pause(const std::string& id);
  static int Play(const std::string& id);
  static int PauseAll();
  static int PlayAll();
  static bool IsTweening(const std::string& id);  // an active tween with that id is playing
  static bool IsTweening(const Object* target);
  static int TotalPlayingTweens();
  static int TotalActiveTweens();

  static void SetDefaultEase(Ease ease);
  static void SetDefaultAutoKill(bool autoKill);
  static void SetTimeScale(float scale);
  static float timeScale();
  static void SetCapacity(int tweens, int sequences);

 private:
  static void Register(const std::shared_ptr<TweenCore>& core, float duration, Object* target);
};

}  // namespace engine
