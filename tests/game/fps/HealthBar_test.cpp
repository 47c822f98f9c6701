#include <gtest/gtest.h>

#include <cmath>

#include "PlayerFixture.h"
#include "engine/ui/CanvasGroup.h"

namespace fpstest {
namespace {

using Korvane::gc_PlayerHealthManager;

struct FractionCase {
  int current;
  int maximum;
  float fraction;
};

TEST(HealthBarFraction, InFloatingPointAndEmptyWithoutAMaximum) {
  const FractionCase cases[] = {{50, 100, 0.5f}, {99, 100, 0.99f}, {1, 3, 1.0f / 3.0f}, {130, 100, 1.3f},
                                {0, 100, 0.0f},  {-10, 100, -0.1f}, {0, 0, 0.0f},         {50, 0, 0.0f}};
  for (const FractionCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.current) + " / " + std::to_string(c.maximum));
    EXPECT_FLOAT_EQ(gc_PlayerHealthManager::Fraction(c.current, c.maximum), c.fraction);
  }
}

// Both fills start empty, wait half a second, then the health fill rises over 3 s and the damage
// fill follows it at the end.
TEST_F(PlayerTest, BarFillsAfterStart) {
  rt.RunSeconds(0.4f);
  EXPECT_EQ(healthFill->fillAmount(), 0.0f);
  EXPECT_EQ(damageFill->fillAmount(), 0.0f);
  rt.RunSeconds(1.0f);
  EXPECT_GT(healthFill->fillAmount(), 0.3f);
  EXPECT_EQ(damageFill->fillAmount(), 0.0f);
  rt.RunSeconds(2.5f);
  EXPECT_NEAR(healthFill->fillAmount(), 1.0f, 1e-3f);
  EXPECT_FLOAT_EQ(damageFill->fillAmount(), healthFill->fillAmount());
}

TEST_F(PlayerTest, ZeroMaximumShowsAnEmptyBar) {
  player->Health.Health = 0;
  player->Health.currentHealth = 0;
  rt.RunSeconds(4.0f);
  bar->LerpSliders(0);
  rt.RunSeconds(0.5f);
  EXPECT_EQ(bar->maximumHealth, 0);
  EXPECT_TRUE(std::isfinite(healthFill->fillAmount()));
  EXPECT_EQ(healthFill->fillAmount(), 0.0f);
  EXPECT_EQ(damageFill->fillAmount(), 0.0f);
}

// The HUD groups fade out and the overlay opens once, however often the death runs.
TEST_F(PlayerTest, DisableUIFadesTheHudAndOpensTheOverlayOnce) {
  auto* hud = engine::GameObject::Create("HUD")->AddComponent<engine::CanvasGroup>();
  auto* crosshair = engine::GameObject::Create("Crosshair")->AddComponent<engine::CanvasGroup>();
  Settle(2);
  bar->DisableUI();
  EXPECT_TRUE(overlay->isGameOver);
  overlay->isGameOver = false;
  bar->DisableUI();
  EXPECT_FALSE(overlay->isGameOver);
  rt.RunSeconds(1.5f);
  EXPECT_LT(hud->alpha(), 0.05f);
  EXPECT_LT(crosshair->alpha(), 0.05f);
}

}  // namespace
}  // namespace fpstest
