/*
 * Checks keyframe curves: cubic segments between keys, wrapping outside them, the ordering of
 * keys, and the JSON form. Evaluate depends on keys being sorted by time, which AddKey and MoveKey
 * maintain by returning the index where the key ended up.
 */
#include <gtest/gtest.h>

#include "engine/math/Mathf.h"
#include "engine/tween/AnimationCurve.h"

using namespace engine;

namespace {

TEST(Curves, HermiteSegmentsMatchKeysAndSlopes) {
  AnimationCurve linear = AnimationCurve::Linear(0, 0, 2, 4);
  EXPECT_FLOAT_EQ(linear.Evaluate(0.5f), 1.0f) << "slopes equal to the chord give a straight line";
  AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
  EXPECT_FLOAT_EQ(ease.Evaluate(0.5f), 0.5f);
  // Smoothstep is 3t² − 2t³, so at 0.25 it gives 0.1875 − 0.03125 = 0.15625.
  EXPECT_FLOAT_EQ(ease.Evaluate(0.25f), 0.15625f) << "flat tangents give smoothstep";
  // The default head-bob curve: keys are hit exactly.
  AnimationCurve bob{{0, 0}, {0.5f, 1.5f}, {1.5f, -1.5f}, {2, 0}};
  EXPECT_FLOAT_EQ(bob.Evaluate(0.5f), 1.5f);
  EXPECT_FLOAT_EQ(bob.Evaluate(1.5f), -1.5f);
  EXPECT_FLOAT_EQ(bob.Evaluate(1.0f), 0.0f) << "symmetric between the two middle keys";
  EXPECT_FLOAT_EQ(bob[bob.length() - 1].time, 2.0f);
  AnimationCurve step{Keyframe(0, 1, 0, Mathf::Infinity), Keyframe(1, 5)};
  EXPECT_FLOAT_EQ(step.Evaluate(0.9f), 1.0f) << "an infinite tangent holds the value";
}

TEST(Curves, WrapModesOutsideTheKeys) {
  AnimationCurve c = AnimationCurve::Linear(0, 0, 1, 1);
  EXPECT_FLOAT_EQ(c.Evaluate(-3), 0);
  EXPECT_FLOAT_EQ(c.Evaluate(7), 1);
  c.postWrapMode = WrapMode::Loop;
  // Loop takes 2.25 back to 0.25 in the third pass; PingPong runs the second pass backwards, so
  // 1.25 reads 1 − 0.25 = 0.75.
  EXPECT_NEAR(c.Evaluate(2.25f), 0.25f, 1e-5f);
  c.postWrapMode = WrapMode::PingPong;
  EXPECT_NEAR(c.Evaluate(1.25f), 0.75f, 1e-5f);
  EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(3), 0) << "no keys reads 0";
}

TEST(Curves, KeysStayInTimeOrder) {
  AnimationCurve c;
  EXPECT_EQ(c.AddKey(1, 10), 0);
  // The earlier time goes in front, so the new key gets index 0 and the key at time 1 moves to
  // index 1.
  EXPECT_EQ(c.AddKey(0, 0), 0);
  EXPECT_EQ(c.AddKey(2, 0), 2);
  EXPECT_EQ(c.AddKey(1, 3), -1) << "one key a time";
  EXPECT_FLOAT_EQ(c[1].value, 10);
  // Moving the key from time 0 to 3 puts it behind times 1 and 2, so indices held from before no
  // longer fit.
  EXPECT_EQ(c.MoveKey(0, Keyframe(3, 1)), 2);
  EXPECT_FLOAT_EQ(c[0].time, 1);
  c.RemoveKey(0);
  EXPECT_EQ(c.length(), 2);
}

TEST(Curves, FileFormReadsBothShapesAndRefusesBadKeys) {
  struct NoCtx : LoadContext {
    GameObject* ResolveObject(const nlohmann::json&, std::string&) override { return nullptr; }
    GameObject* ResolvePrefab(const std::string&, std::string&) override { return nullptr; }
  } ctx;
  AnimationCurve c;
  std::string error;
  ASSERT_TRUE(FieldTraits<AnimationCurve>::Read(c, nlohmann::json::parse("[[0, 0], [1, 2, 0.5, 0.5]]"), ctx, error)) << error;
  EXPECT_EQ(c.length(), 2);
  EXPECT_FLOAT_EQ(c[1].inTangent, 0.5f);
  ASSERT_TRUE(FieldTraits<AnimationCurve>::Read(
      c, nlohmann::json::parse(R"({"keys": [[0, 1], [2, 3]], "postWrapMode": "Loop"})"), ctx, error))
      << error;
  EXPECT_EQ(c.postWrapMode, WrapMode::Loop);
  struct DumpNothing : DumpContext {
    nlohmann::json NameObject(const Object*) override { return nullptr; }
  } dump;
  AnimationCurve back;
  ASSERT_TRUE(FieldTraits<AnimationCurve>::Read(back, FieldTraits<AnimationCurve>::Write(c, dump), ctx, error));
  // 2.5 lies past the last key at 2, so the two curves agree only if the wrap mode survived the
  // round trip along with the keys.
  EXPECT_FLOAT_EQ(back.Evaluate(2.5f), c.Evaluate(2.5f));
  // In turn: neither array nor object, a key without a value, a value that is text, an unknown
  // field, and an object without keys.
  for (const char* bad : {"3", "[[0]]", R"([[0, "a"]])", R"({"keys": [[0, 1]], "wrap": "Loop"})", R"({"postWrapMode": "Loop"})"}) {
    EXPECT_FALSE(FieldTraits<AnimationCurve>::Read(c, nlohmann::json::parse(bad), ctx, error)) << bad;
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace
