/*
 * Reads and changes the display settings of the current runtime. The getters look the settings up
 * on every call and fall back to defaults, while the setters change only settings that exist and
 * otherwise do nothing.
 */
#include "engine/render/Screen.h"

#include "engine/runtime/Log.h"

namespace engine {

namespace {
const DisplaySettings& ScreenSettings() { return DisplaySettings::CurrentOrDefaults(); }
}  // namespace

int Screen::width() { return ScreenSettings().width; }
int Screen::height() { return ScreenSettings().height; }
float Screen::dpi() { return ScreenSettings().dpi; }
bool Screen::fullScreen() { return ScreenSettings().fullScreen; }
Resolution Screen::currentResolution() { return ScreenSettings().currentResolution; }
std::vector<Resolution> Screen::resolutions() { return ScreenSettings().resolutions; }
int Screen::sleepTimeout() { return ScreenSettings().sleepTimeout; }
int Screen::targetFrameRate() { return ScreenSettings().targetFrameRate; }

void Screen::SetResolution(int w, int h, bool full) {
  DisplaySettings* d = DisplaySettings::Find();
  // Checked before the size, so without settings a bad size is not logged either.
  if (!d) return;
  if (w <= 0 || h <= 0) {
    Log::Error("Screen.SetResolution: " + std::to_string(w) + " x " + std::to_string(h) +
               " is not a size; the screen keeps " + std::to_string(d->width) + " x " + std::to_string(d->height));
    return;
  }
  d->width = w;
  d->height = h;
  d->fullScreen = full;
  // The size is held twice, and width() and currentResolution() must agree after the call.
  d->currentResolution.width = w;
  d->currentResolution.height = h;
  // Counts every accepted call, even one that repeats the present size.
  ++d->resolutionRequests;
}

void Screen::SetSleepTimeout(int value) {
  if (DisplaySettings* d = DisplaySettings::Find()) d->sleepTimeout = value;
}
void Screen::SetTargetFrameRate(int fps) {
  if (DisplaySettings* d = DisplaySettings::Find()) d->targetFrameRate = fps;
}

}  // namespace engine
