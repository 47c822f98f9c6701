#pragma once
#include <memory>
#include <string>

#include "engine/reflect/FieldTraits.h"
#include "engine/render/Sprite.h"

// What the reward panel shows for one weapon.
struct GunInfo {
  std::string Name;
  std::shared_ptr<engine::Sprite> GunImage;

  static void Reflect(engine::RecordBuilder<GunInfo>& b);
};
