#include "engine/render/Screen.h"

#include "engine/runtime/Log.h"

namespace engine {

namespace {
const DisplaySettings& Read() { return DisplaySettings::CurrentOrDefaults(); }
}  // namespace

int Screen::width() { return Read().width; }
int Screen::height() { return Read().height; }
float Screen::dpi() { return Read().dpi; }
bool Screen::fullScreen() { return Read().fullScreen; }
Resolution Screen::currentResolution() { return Read().currentResolution; }
std::vector<Resolution> Screen::resolutions() { return Read().resolutions; }
int Screen::sleepTimeout() { return Read().sleepTimeout; }
int Screen::targetFrameRate() { return Read().targetFrameRate; }

void Screen::SetResolution(int w, int h, bool full) {
  DisplaySettings* d = DisplaySettings::Find();
  if (!d) return;
  if (w <= 0 || h <= 0) {
    Log::Error("Screen.SetResolution: " + std::to_string(w) + " x " + std::to_string(h) +
               " is not a size; the screen keeps " + std::to_string(d->width) + " x " + std::to_string(d->height));
    return;
  }
  d->width = w;
  d->height = h;
  d->fullScreen = full;
  d->currentResolution.width = w;
  d->currentResolution.height = h;
  ++d->resolutionRequests;
}

void Screen::SetSleepTimeout(int value) {
  if (DisplaySettings* d = DisplaySettings::Find()) d->sleepTimeout = value;
}
void Screen::SetTargetFrameRate(int fps) {
  if (DisplaySettings* d = DisplaySettings::Find()) d->targetFrameRate = fps;
}

}  // namespace engine
