/*
 * Logs two acceptable analytics events and five bad ones, then checks that the good ones are kept
 * in order and each bad one leaves a log line.
 */
#include "engine/services/SimulatedAnalytics.h"

#include <gtest/gtest.h>

#include "engine/runtime/Log.h"

namespace engine {
namespace {

TEST(SimulatedAnalytics, KeepsValidEventsAndDropsOthersWithALine) {
  Log::Clear();
  SimulatedAnalytics analytics;
  analytics.LogEvent("level_start", {{"level", "1"}});
  analytics.LogEvent("cp_clicked", {{"package", "com.studio.other"}});
  analytics.LogEvent("1bad");
  analytics.LogEvent("bad name");
  analytics.LogEvent(std::string(41, 'a'));
  // A bad parameter drops the whole event, even when its name is fine.
  analytics.LogEvent("ok_name", {{"bad key", "v"}});
  analytics.LogEvent("ok_name", {{"key", std::string(101, 'v')}});
  auto events = analytics.Events();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].name, "level_start");
  EXPECT_EQ(events[0].parameters.at("level"), "1");
  EXPECT_EQ(events[1].parameters.at("package"), "com.studio.other");
  EXPECT_EQ(Log::Count("it is dropped"), 5);
}

}  // namespace
}  // namespace engine
