/*
 * Registers the patrol point list under the name waypoints.
 */
#include "game/enemies/WaypointsPath.h"

#include "engine/reflect/Reflect.h"

ENGINE_REGISTER_NS(Dravik, WaypointsPath) { t.Field("waypoints", &Dravik::WaypointsPath::waypoints); }
