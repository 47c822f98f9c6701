/*
 * Registers the outline's colour and offset with reflection under their field names.
 */
#include "engine/ui/Outline.h"

#include "engine/reflect/Reflect.h"

namespace engine {

ENGINE_REGISTER(Outline) { t.Field("effectColor", &Outline::effectColor).Field("effectDistance", &Outline::effectDistance); }

}  // namespace engine
