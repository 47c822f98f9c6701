#pragma once

namespace engine {

// Where each engine module runs among the others that share a hook, lowest first, whatever
// touched the modules first. One order serves every hook (the frame steps, scene activation and
// unloading, application pause and quit). Per step it gives:
//   step 2   Input, then Network (finished HTTP transfers), then the main-thread queue drains
//   step 3   SceneLoading (a finished background load)
//   step 5   Physics
//   step 6   UI (pointer events)
//   step 9   Navigation (agents move), then Animation (animators and legacy animations, which
//            see this frame's agent movement), then Effects (particles and trails follow the
//            animated poses)
//   step 10  Tweens
//   step 12  UI (draw lists), then Audio
//   step 13  SceneLoading (a requested direct load, a slice of a background one), then
//            LoadingScreen (reports the progress of that slice)
// Modules with no frame hook (preferences, display, services, asset caches) come last.
enum class SystemOrder : int {
  Input,
  Network,
  SceneLoading,
  LoadingScreen,
  Physics,
  UI,
  Navigation,
  Animation,
  Effects,
  Tweens,
  Audio,
  Preferences,
  Display,
  Services,
  Assets,
};

// Each module's place. A module without one does not compile (Runtime::System); add it here.
template <class T>
struct SystemPlace {};

class InputSystem;
class HttpClient;
class SceneLoader;
class LoadingScreen;
class PhysicsWorld;
class UISystem;
class NavSystem;
class AnimationSystem;
class RenderWorld;
class TweenSystem;
class AudioSystem;
class PreferencesSystem;
class DisplaySettings;
class Services;
class AssetDatabase;
class TextureCache;
template <class T>
class AssetCache;

#define ENGINE_SYSTEM_PLACE(Type, Place) \
  template <>                           \
  struct SystemPlace<Type> {            \
    static constexpr SystemOrder value = SystemOrder::Place; \
  };
ENGINE_SYSTEM_PLACE(InputSystem, Input)
ENGINE_SYSTEM_PLACE(HttpClient, Network)
ENGINE_SYSTEM_PLACE(SceneLoader, SceneLoading)
ENGINE_SYSTEM_PLACE(LoadingScreen, LoadingScreen)
ENGINE_SYSTEM_PLACE(PhysicsWorld, Physics)
ENGINE_SYSTEM_PLACE(UISystem, UI)
ENGINE_SYSTEM_PLACE(NavSystem, Navigation)
ENGINE_SYSTEM_PLACE(AnimationSystem, Animation)
ENGINE_SYSTEM_PLACE(RenderWorld, Effects)
ENGINE_SYSTEM_PLACE(TweenSystem, Tweens)
ENGINE_SYSTEM_PLACE(AudioSystem, Audio)
ENGINE_SYSTEM_PLACE(PreferencesSystem, Preferences)
ENGINE_SYSTEM_PLACE(DisplaySettings, Display)
ENGINE_SYSTEM_PLACE(Services, Services)
ENGINE_SYSTEM_PLACE(AssetDatabase, Assets)
ENGINE_SYSTEM_PLACE(TextureCache, Assets)
#undef ENGINE_SYSTEM_PLACE

template <class T>
struct SystemPlace<AssetCache<T>> {
  static constexpr SystemOrder value = SystemOrder::Assets;
};

}  // namespace engine
