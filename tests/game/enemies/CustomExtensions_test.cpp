/*
 * Checks the angle, rotation and colour helpers on fixed values. The angle cases need no engine,
 * while the rotation case creates a runtime first because it works on a real transform.
 */
#include <gtest/gtest.h>

#include "engine/object/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "game/enemies/CustomExtensions.h"

namespace {

using Brannoc::CustomExtensions;

// The results match a remainder by 360 that keeps the sign, followed by taking off 360 when above
// 180: 725 gives 5, and 270 gives -90. Negative angles are not folded, so -270 stays as it is
// while -450 becomes -90.
TEST(CustomExtensions, WrapAngleKeepsTheSignAndFoldsAbove180) {
  const std::pair<float, float> cases[] = {{0, 0},       {90, 90},     {180, 180},   {181, -179}, {270, -90},
                                           {360, 0},     {540, 180},   {725, 5},     {-90, -90},  {-270, -270},
                                           {-360, -0.0f}, {-450, -90}};
  for (const auto& [in, out] : cases) EXPECT_FLOAT_EQ(CustomExtensions::WrapAngle(in), out) << "angle " << in;
}

TEST(CustomExtensions, UprightKeepsOnlyTheTurnAndSetAlphaOnlyTheAlpha) {
  engine::Runtime rt;
  engine::Transform* t = engine::GameObject::Create("Bar")->transform();
  t->SetEulerAngles({30, 120, 45});
  CustomExtensions::AnulateRotationExceptY(t);
  const engine::Vector3 e = t->eulerAngles();
  EXPECT_NEAR(e.x, 0.0f, 1e-3f);
  EXPECT_NEAR(e.y, 120.0f, 1e-3f);
  EXPECT_NEAR(e.z, 0.0f, 1e-3f);
  const engine::Color c = CustomExtensions::SetAlpha({0.2f, 0.4f, 0.6f, 1.0f}, 0.5f);
  EXPECT_EQ(c, engine::Color(0.2f, 0.4f, 0.6f, 0.5f));
}

}  // namespace
