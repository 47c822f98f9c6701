/*
 * Registers the marker's two fields by name for code that uses reflection.
 */
#include "engine/nav/NavigationStatic.h"

#include "engine/reflect/Reflect.h"

namespace engine {

ENGINE_REGISTER(NavigationStatic) {
  t.Field("area", &NavigationStatic::area).Field("includeChildren", &NavigationStatic::includeChildren);
}

}  // namespace engine
