/*
 * Registers the row layout group, which adds no fields.
 */
#include "engine/ui/HorizontalLayoutGroup.h"

#include "engine/reflect/Reflect.h"

namespace engine {

ENGINE_REGISTER(HorizontalLayoutGroup) {}

}  // namespace engine
