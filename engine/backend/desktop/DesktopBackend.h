#pragma once
#include <memory>
#include <string>

#include "engine/io/Texture2D.h"
#include "engine/runtime/Runtime.h"

struct SDL_Window;

namespace engine {

class GlRenderer;
class SdlInputMapper;
class UiPainter;
class OpenAlMixer;

struct DesktopOptions {
  int width = 1280;
  int height = 720;
  std::string title = "shooter";
  std::string screenshotFile;  // a PNG of the last frame Run draws
  bool audio = true;
  bool offscreen = false;  // no display: render with SDL's offscreen driver
};

// The window, renderer, UI painter, input and sound of a desktop run. SDL picks the video
// driver: with SDL_VIDEODRIVER=offscreen it renders without a display (tests, screenshots).
class DesktopBackend : public FrameHost {
 public:
  DesktopBackend(Runtime& runtime, DesktopOptions options);
  ~DesktopBackend() override;
  DesktopBackend(const DesktopBackend&) = delete;
  DesktopBackend& operator=(const DesktopBackend&) = delete;

  // Opens the window and the GL context; false with the reason when it cannot.
  bool Start(std::string& error);
  // `frames` fixed frames (automation), or real-time frames until the game or the window quits
  // when negative. With a screenshot file, the last frame is written there.
  bool Run(int frames, std::string& error);

  void PollInput() override;
  void Render() override;

  // The next frame drawn is kept in capture() (RGBA, top row first).
  void RequestCapture() { captureRequested_ = true; }
  const Texture2D& capture() const { return capture_; }
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  void ApplySettings();
  void Capture();

  Runtime& runtime_;
  DesktopOptions options_;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool sdlStarted_ = false;
  bool interactive_ = false;
  int width_ = 0, height_ = 0;
  int resolutionRequests_ = 0;
  int swapInterval_ = -2;
  bool relative_ = false;
  bool paused_ = false;
  bool captureRequested_ = false;
  int renderedFrames_ = 0;
  double renderSeconds_ = 0.0;  // wall time spent drawing, for the end-of-run readout
  Texture2D capture_;
  std::unique_ptr<GlRenderer> renderer_;
  std::unique_ptr<SdlInputMapper> input_;
  std::unique_ptr<UiPainter> ui_;
  std::unique_ptr<OpenAlMixer> audio_;
};

}  // namespace engine
