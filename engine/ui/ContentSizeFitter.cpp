/*
 * Registers the two fit modes for reflection under their field names; no sizing happens here.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/reflect/Reflect.h"

namespace engine {

ENGINE_REGISTER(ContentSizeFitter) {
  t.Field("horizontalFit", &ContentSizeFitter::horizontalFit).Field("verticalFit", &ContentSizeFitter::verticalFit);
}

}  // namespace engine
