/*
 * Accepts level and click events and discards them: the four event methods have empty bodies, so
 * no argument, not even an empty string, has an effect. Awake replaces Instance without looking at
 * an earlier one.
 */
#include "game/services/IFAnalytics.h"

#include "engine/reflect/Reflect.h"

engine::Ref<IFAnalytics> IFAnalytics::Instance;

ENGINE_REGISTER(IFAnalytics) {
  t.Method("LevelStartEvent", &IFAnalytics::LevelStartEvent)
      .Method("LevelCompleteEvent", &IFAnalytics::LevelCompleteEvent)
      .Method("CPClickedNative", &IFAnalytics::CPClickedNative)
      .Method("CPClickedRectangle", &IFAnalytics::CPClickedRectangle);
}

void IFAnalytics::Awake() { Instance = this; }
void IFAnalytics::LevelStartEvent(std::string) {}
void IFAnalytics::LevelCompleteEvent(std::string) {}
void IFAnalytics::CPClickedNative(std::string) {}
void IFAnalytics::CPClickedRectangle(std::string) {}
