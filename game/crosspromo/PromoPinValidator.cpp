/*
 * Reads the pins once, at construction, and builds request options from them until it is disposed;
 * empty pins give none.
 */
#include "game/crosspromo/PromoPinValidator.h"

#include "game/crosspromo/CrossPromoSettings.h"
#include "game/crosspromo/PromoSafety.h"

PromoPinValidator::PromoPinValidator() : pins_(CrossPromoSettings::PinnedKeys()) {}

std::optional<engine::HttpOptions> PromoPinValidator::Options() const {
  if (disposed_ || pins_.empty()) return std::nullopt;
  return PromoSafety::DescriptorOptions(pins_);
}
