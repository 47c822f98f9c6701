/*
 * Runs the registered GoogleTest tests after setting the engine log's memory limit.
 */
#include <gtest/gtest.h>

#include "engine/runtime/Log.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  engine::Log::SetMemoryLimit(100000);
  return RUN_ALL_TESTS();
}
