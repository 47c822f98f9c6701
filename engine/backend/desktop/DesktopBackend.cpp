/*
 * Runs the game in an SDL window with an OpenGL 3.3 core context. Start builds the parts in the
 * order they depend on each other and, once they stand, registers the object as the runtime's
 * frame host. Run then calls Tick in a loop, at a fixed or a measured frame time, and the runtime
 * reaches PollInput and Render through the FrameHost interface. Render applies changed settings,
 * draws the world and the UI, copies the picture if a capture was requested, and swaps. Run writes
 * the last captured picture to disk after its loop.
 */
#include "engine/backend/desktop/DesktopBackend.h"

#include <SDL2/SDL.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/backend/desktop/DriverLeakChecks.h"
#include "engine/backend/desktop/GlRenderer.h"
#include "engine/backend/desktop/OpenAlMixer.h"
#include "engine/backend/desktop/SdlInputMapper.h"
#include "engine/backend/desktop/UiPainter.h"
#include "engine/input/InputSystem.h"
#include "engine/render/DisplaySettings.h"
#include "engine/render/RenderWorld.h"
#include "engine/runtime/Log.h"
#include "engine/services/AdOverlay.h"

namespace engine {

namespace {
// Asks SDL which driver is really in use, so a driver chosen through the environment counts as
// well as the option. Before video has started the name is null and the answer is false.
bool Offscreen() {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver && std::strcmp(driver, "offscreen") == 0;
}
}  // namespace

DesktopBackend::DesktopBackend(Runtime& runtime, DesktopOptions options)
    : runtime_(runtime), options_(std::move(options)) {}

// Start can fail halfway, so each step checks that its part exists. The UI painter and the
// renderer hold GL objects and must go while the context still lives; the context goes before its
// window, and the video subsystem last.
DesktopBackend::~DesktopBackend() {
  if (runtime_.frameHost() == this) runtime_.SetFrameHost(nullptr);
  if (window_) AdOverlay::SetInteractive(false);  // nobody is left to press the panels
  audio_.reset();  // detaches from the audio system while the runtime still lives
  ui_.reset();
  renderer_.reset();
  if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  if (window_) SDL_DestroyWindow(window_);
  if (sdlStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool DesktopBackend::Start(std::string& error) {
  // Touches are handled as touches; SDL must not turn them into a second mouse, nor the
  // mouse into touches (the input system does that when its setting asks).
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // A phone's Back key comes to the game as a key (it pauses) instead of closing the app.
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  // SDL picks its video driver inside SDL_InitSubSystem, so this hint has no effect if it is set
  // later.
  if (options_.offscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  KeepGlDriversLoaded();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("SDL video does not start: ") + SDL_GetError();
    return false;
  }
  // From here on the destructor owes SDL a matching quit, even if a later step of Start fails.
  sdlStarted_ = true;
  // A touch screen turns the game's on-screen controls on.
  if (SDL_GetNumTouchDevices() > 0) InputSystem::Get().touchSupported = true;
  // SDL reads these attributes when it creates the window and the context, so they have to be set
  // before both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options_.width,
                             options_.height, flags);
  if (!window_) {
    error = std::string("the window does not open: ") + SDL_GetError();
    return false;
  }
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    error = std::string("no OpenGL 3.3 context: ") + SDL_GetError();
    return false;
  }
  SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
  renderer_ = std::make_unique<GlRenderer>();
  if (!renderer_->Init(error)) return false;
  ui_ = std::make_unique<UiPainter>();
  if (!ui_->Init(window_, context_, error)) return false;
  input_ = std::make_unique<SdlInputMapper>();

  DisplaySettings& display = DisplaySettings::Get();
  display.fullScreen = false;
  // The requests made so far count as already handled; otherwise the first ApplySettings would
  // resize the window that was just opened.
  resolutionRequests_ = display.resolutionRequests;
  // With high-DPI allowed the drawable can have more pixels than the window's nominal size, so
  // rendering goes by this size and not by the one in the options.
  SDL_GL_GetDrawableSize(window_, &width_, &height_);
  display.SetScreenSize(width_, height_);
  SDL_DisplayMode mode;
  // SDL reports a refresh rate of 0 when it does not know it; 60 then stands in.
  if (SDL_GetDesktopDisplayMode(0, &mode) == 0)
    display.currentResolution = {mode.w, mode.h, mode.refresh_rate > 0 ? mode.refresh_rate : 60};
  AdOverlay::SetInteractive(true);

  if (options_.audio && Offscreen()) {
    Log::Info("desktop: offscreen run; no sound");
  } else if (options_.audio) {
    audio_ = std::make_unique<OpenAlMixer>();
    std::string audioError;
    if (!audio_->Start(audioError)) {
      Log::Warning("desktop: no sound: " + audioError + "; the game plays silent");
      audio_.reset();
    }
  }
  // Registered last, so the runtime cannot call Render before the renderer, the UI painter and the
  // input mapper exist.
  runtime_.SetFrameHost(this);
  Log::Info(std::string("desktop: ") + std::to_string(width_) + " x " + std::to_string(height_) + " window on " +
            SDL_GetCurrentVideoDriver() + ", " + reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
  return true;
}

void DesktopBackend::ApplySettings() {
  DisplaySettings& display = DisplaySettings::Get();
  if (display.resolutionRequests != resolutionRequests_) {
    resolutionRequests_ = display.resolutionRequests;
    SDL_SetWindowSize(window_, display.width, display.height);
  }
  // A vSyncCount above 1 still swaps at interval 1, and the sleep in Run makes up the rest.
  // Fixed-frame and offscreen runs never wait for a display. swapInterval_ starts at -2, which no
  // result here equals, so the first frame does set the interval.
  const int interval = Offscreen() || !interactive_ ? 0 : (display.vSyncCount > 0 ? 1 : 0);
  if (interval != swapInterval_) {
    swapInterval_ = interval;
    SDL_GL_SetSwapInterval(interval);
  }
  // Read again each frame, so a window resized by the user reaches the game's screen size and the
  // viewport without a separate event.
  SDL_GL_GetDrawableSize(window_, &width_, &height_);
  display.SetScreenSize(width_, height_);

  InputSystem& in = InputSystem::Get();
  const bool relative = in.lockState == CursorLockMode::Locked;
  if (relative != relative_) {
    relative_ = relative;
    SDL_SetRelativeMouseMode(relative ? SDL_TRUE : SDL_FALSE);
    input_->SetRelative(relative);
  }
  SDL_SetWindowGrab(window_, in.lockState == CursorLockMode::Confined ? SDL_TRUE : SDL_FALSE);
  SDL_ShowCursor(in.cursorVisible && !relative ? SDL_ENABLE : SDL_DISABLE);
}

// paused_ makes a repeated focus event harmless: the game hears one loss and one return. The two
// messages come in mirrored order, focus then pause on the way out, pause then focus on the way
// back.
void DesktopBackend::PollInput() {
  InputSystem& in = InputSystem::Get();
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (ui_ && ui_->Handle(e)) continue;  // clicks on ad panels belong to the overlay
    switch (input_->Handle(e, in, width_, height_)) {
      case SdlInputMapper::Lifecycle::Quit:
        runtime_.RequestQuit();
        break;
      case SdlInputMapper::Lifecycle::FocusLost:
        if (!paused_) {
          paused_ = true;
          runtime_.SendApplicationFocus(false);
          runtime_.SendApplicationPause(true);  // the preferences save here
        }
        break;
      case SdlInputMapper::Lifecycle::FocusGained:
        if (paused_) {
          paused_ = false;
          runtime_.SendApplicationPause(false);
          runtime_.SendApplicationFocus(true);
        }
        break;
      case SdlInputMapper::Lifecycle::None:
        break;
    }
  }
}

void DesktopBackend::Render() {
  const Uint64 start = SDL_GetPerformanceCounter();
  ApplySettings();
  renderer_->Draw(RenderWorld::Get(), width_, height_);
  ui_->Draw(width_, height_);
  // The copy is taken after the UI, so the UI is in the picture, and before the swap, because the
  // back buffer's contents are undefined afterwards.
  if (captureRequested_) {
    captureRequested_ = false;
    Capture();
  }
  SDL_GL_SwapWindow(window_);
  if (!interactive_) glFinish();  // an automation run times the whole frame, not its queueing
  renderSeconds_ += static_cast<double>(SDL_GetPerformanceCounter() - start) / SDL_GetPerformanceFrequency();
  ++renderedFrames_;
}

void DesktopBackend::Capture() {
  capture_.width = width_;
  capture_.height = height_;
  capture_.pixels.assign(static_cast<size_t>(width_) * height_ * 4, 0);
  std::vector<uint8_t> rows(capture_.pixels.size());
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
  const size_t stride = static_cast<size_t>(width_) * 4;
  // In a picture 720 rows high, row 0 of the result comes from GL row 719 and row 719 from GL row
  // 0.
  for (int y = 0; y < height_; ++y)  // GL counts rows from the bottom
    std::memcpy(capture_.pixels.data() + static_cast<size_t>(y) * stride,
                rows.data() + static_cast<size_t>(height_ - 1 - y) * stride, stride);
  // Blending leaves varying alpha in the back buffer, which would make parts of the PNG
  // see-through. Bytes 3, 7, 11 and so on are the alpha values.
  for (size_t i = 3; i < capture_.pixels.size(); i += 4) capture_.pixels[i] = 255;
}

// With zero frames the loop never runs, so a requested screenshot ends in the error below and a
// run without one succeeds.
bool DesktopBackend::Run(int frames, std::string& error) {
  interactive_ = frames < 0;
  const bool shoot = !options_.screenshotFile.empty();
  Uint64 last = SDL_GetPerformanceCounter();
  const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
  for (int i = 0; (frames < 0 || i < frames) && !runtime_.quitRequested(); ++i) {
    // A real-time run cannot know which frame is its last, so it captures each one and the newest
    // stays. A fixed run captures only its final frame; if the game quits earlier, there is no
    // picture and Run returns false.
    if (shoot && (frames < 0 || i == frames - 1)) RequestCapture();
    if (!interactive_) {
      runtime_.Tick();  // fixed frame time: automation runs are repeatable
      continue;
    }
    Uint64 now = SDL_GetPerformanceCounter();
    float dt = static_cast<float>((now - last) / ticksPerSecond);
    last = now;
    // After a stall of two seconds the game advances by only 0.25, so nothing leaps; the lower
    // bound keeps the frame time above zero.
    runtime_.Tick(std::clamp(dt, 1e-4f, 0.25f));
    // With vertical sync the swap waits for the display; where it cannot (a virtual display)
    // the same rate is kept by sleeping, so the loop never spins.
    const DisplaySettings& display = DisplaySettings::Get();
    const int refresh = display.currentResolution.refreshRate > 0 ? display.currentResolution.refreshRate : 60;
    // On a 60 Hz display a vSyncCount of 2 aims at 30 frames a second. Without vertical sync the
    // game's own target applies, and a target of zero or less means no sleeping at all.
    const int target = display.vSyncCount > 0 ? refresh / display.vSyncCount : display.targetFrameRate;
    if (target > 0) {
      const double spent = (SDL_GetPerformanceCounter() - now) / ticksPerSecond;
      const double wait = 1.0 / target - spent;
      // Rounded down to whole milliseconds, so the sleep requested is never longer than needed: at
      // 60 frames a second with 4 ms spent, 12.67 ms remain and 12 are slept.
      if (wait > 0) SDL_Delay(static_cast<Uint32>(wait * 1000.0));
    }
  }
  if (!interactive_ && renderedFrames_ > 0) {
    char line[128];
    std::snprintf(line, sizeof line, "desktop: %d frames drawn at %d x %d, %.2f ms a frame to draw", renderedFrames_,
                  width_, height_, 1000.0 * renderSeconds_ / renderedFrames_);
    Log::Info(line);
  }
  if (!shoot) return true;
  if (capture_.empty()) {
    error = "no frame was drawn for the screenshot " + options_.screenshotFile;
    return false;
  }
  if (!stbi_write_png(options_.screenshotFile.c_str(), capture_.width, capture_.height, 4, capture_.pixels.data(),
                      capture_.width * 4)) {
    error = "cannot write the screenshot " + options_.screenshotFile;
    return false;
  }
  Log::Info("desktop: screenshot written to " + options_.screenshotFile);
  return true;
}

}  // namespace engine
