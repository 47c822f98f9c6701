/*
 * Registers the column layout with reflection, adding no fields of its own.
 */
#include "engine/ui/VerticalLayoutGroup.h"

#include "engine/reflect/Reflect.h"

namespace engine {

ENGINE_REGISTER(VerticalLayoutGroup) {}

}  // namespace engine
