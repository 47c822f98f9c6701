/*
 * Ties the rectangle tile to its own cache and to its scene loader's rows, which go to
 * AddStaticRows.
 */
#include "game/crosspromo/MoreAppsHandlerRectangle.h"

#include "engine/reflect/Reflect.h"
#include "game/crosspromo/ItemLoaderRectangle.h"
#include "game/crosspromo/UtilsRectangle.h"

ENGINE_REGISTER(MoreAppsHandlerRectangle) {}

engine::Ref<MoreAppsHandlerRectangle> MoreAppsHandlerRectangle::Instance;

const PromoCache& MoreAppsHandlerRectangle::Cache() const { return Pellam::MoreAppsPageRectangle::UtilsRectangle::Cache(); }

void MoreAppsHandlerRectangle::LoadStaticItems() {
  // The loader is optional: an object without one adds no static rows.
  if (auto* loader = gameObject()->GetComponent<Pellam::MoreAppsPageRectangle::ItemLoaderRectangle>()) AddStaticRows(loader->AndroidApps, loader);
}
