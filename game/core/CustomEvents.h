#pragma once
// The designer event list every game component fires by field name.
#include "engine/reflect/CustomEvents.h"

using CustomEvents = engine::CustomEvents;
