/*
 * Gives the controller parser JSON documents whose values have the wrong type or range, and checks
 * that each is refused with a message that starts with the file name and names the field. The
 * first test runs a table of documents parsed from text. The second puts infinities and NaN into
 * documents built in code, then checks that a large float default and a negative int default still
 * load. No controller file is read: the path handed to Parse serves as the prefix of the messages.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/anim/AnimatorController.h"
#include "engine/runtime/Runtime.h"

using namespace engine;

namespace {

// A controller with one value of the wrong kind is refused whole, naming the file and the field;
// none of these may throw out of the parser.
TEST(AnimatorControllerKinds, WrongKindsAreRefusedNamingFileAndField) {
  // A fragment for rows that need a bool or a float parameter to refer to. It has no outer braces:
  // a row puts the opening brace before it and continues with a comma and its layers.
  const char* flag = R"("parameters": [{"name": "On", "type": "bool"}, {"name": "F", "type": "float"}])";
  // One document to refuse and the text its message must hold. Several numbers sit at or beyond a
  // limit: 16777217 is 2^24 + 1, the first whole number a float cannot hold; -2147483649 is one
  // below the smallest 32-bit int; 1e39 is above the largest float, about 3.4e38.
  struct Case {
    // A std::string rather than a literal, because some rows are joined with the shared fragment
    // at run time.
    std::string json;
    // A part of the message, not all of it. Some rows give the path from layers[0], others just
    // its tail, such as transitions[0].exitTime, so those rows do not check the leading part of
    // the path.
    const char* field;
  } cases[] = {
      {std::string("{") + flag + R"(, "layers": [{"states": [{"name": "S", "transitions": [{"to": "S", "conditions": [{"parameter": "On", "mode": 5}]}]}]}]})",
       "layers[0].states[0] \"S\".transitions[0].conditions[0].mode: expected a string"},
      {R"({"layers": [{"name": 7, "states": [{"name": "S"}]}]})", "layers[0].name: expected a string"},
      {R"({"layers": [{"weight": "heavy", "states": [{"name": "S"}]}]})", "layers[0].weight: expected a number"},
      {R"({"layers": [{"ikPass": 1, "states": [{"name": "S"}]}]})", "layers[0].ikPass: expected true or false"},
      {R"({"parameters": [{"name": "F", "type": "float", "default": "one"}], "layers": [{"states": [{"name": "S"}]}]})",
       "parameters[0].default: expected a number or a bool"},
      {R"({"parameters": [{"name": "F", "type": "float", "default": 1e300}], "layers": [{"states": [{"name": "S"}]}]})",
       "parameters[0].default: expected a number that fits a float"},
      {R"({"layers": [{"states": [{"name": "S", "transitions": [{"to": "S", "exitTime": "late"}]}]}]})",
       "transitions[0].exitTime: expected a number"},
      {R"({"layers": [{"states": [{"name": "S", "transitions": [{"to": "S", "exitTime": 1, "duration": true}]}]}]})",
       "transitions[0].duration: expected a number"},
      {std::string("{") + flag + R"(, "layers": [{"states": [{"name": "S", "transitions": [{"to": "S", "conditions": [{"parameter": "F", "mode": "Greater", "threshold": "x"}]}]}]}]})",
       "conditions[0].threshold: expected a number"},
      {R"({"layers": [{"states": [{"name": "S", "loop": "yes"}]}]})", "states[0] \"S\".loop: expected true or false"},
      {R"({"layers": [{"states": [{"name": "S", "tag": 3}]}]})", "states[0] \"S\".tag: expected a string"},
      {R"({"layers": [{"states": [{"name": "S", "rootMotion": {"turnRate": "left"}}]}]})", "rootMotion.turnRate: expected a number"},
      {std::string("{") + flag + R"(, "layers": [{"states": [{"name": "S", "blendTree": {"parameter": "F", "children": [{"threshold": [1]}]}}]}]})",
       "blendTree.children[0].threshold: expected a number"},
      {std::string("{") + flag + R"(, "layers": [{"states": [{"name": "S", "blendTree": {"parameter": "F", "children": [{"position": ["a", 1]}]}}]}]})",
       "blendTree.children[0].position: expected [x, y]"},
      {std::string("{") + flag + R"(, "layers": [{"states": [{"name": "S", "blendTree": {"parameter": "F", "parameterY": 2, "children": []}}]}]})",
       "blendTree.parameterY: expected the name of a float parameter"},
      {R"({"layers": [{"states": [{"name": 4}]}]})", "layers[0].states[0]: a state needs a \"name\""},
      {R"({"layers": [{"blending": 3, "states": [{"name": "S"}]}]})", "layers[0].blending"},
      {R"({"layers": [{"defaultState": 0, "states": [{"name": "S"}]}]})", "layers[0].defaultState"},
      // Clips written in place.
      {R"({"layers": [{"states": [{"name": "S", "clip": {"length": "long"}}]}]})", "states[0] \"S\".clip: length: expected a number"},
      {R"({"layers": [{"states": [{"name": "S", "clip": {"frameRate": 1e300}}]}]})", "states[0] \"S\".clip: frameRate: expected a positive number"},
      {R"({"layers": [{"states": [{"name": "S", "clip": {"events": [{"time": 0, "function": "F", "int": 2.5}]}}]}]})",
       "clip: events[0].int: expected a whole number"},
      {R"({"layers": [{"states": [{"name": "S", "clip": {"events": [{"time": 0, "function": "F", "int": 9000000000}]}}]}]})",
       "clip: events[0].int: expected a whole number that fits an int"},
      {R"({"layers": [{"states": [{"name": "S", "clip": {"events": [{"time": 1e300, "function": "F"}]}}]}]})",
       "clip: events[0].time: expected a number that fits a float"},
      // An int parameter's default is a whole number; it travels as a float, so within +-2^24.
      {R"({"parameters": [{"name": "I", "type": "int", "default": 3e9}], "layers": [{"states": [{"name": "S"}]}]})",
       "parameters[0].default: expected a whole number from -16777216 to 16777216, got the number 3000000000.0"},
      {R"({"parameters": [{"name": "I", "type": "int", "default": 1e30}], "layers": [{"states": [{"name": "S"}]}]})",
       "parameters[0].default: expected a whole number from -16777216 to 16777216"},
      {R"({"parameters": [{"name": "I", "type": "int", "default": -2147483649}], "layers": [{"states": [{"name": "S"}]}]})",
       "parameters[0].default: expected a whole number from"},
      {R"({"parameters": [{"name": "I", "type": "int", "default": 16777217}], "layers": [{"states": [{"name": "S"}]}]})",
       "parameters[0].default: expected a whole number from"},
      {R"({"parameters": [{"name": "I", "type": "int", "default": 1.5}], "layers": [{"states": [{"name": "S"}]}]})",
       "parameters[0].default: expected a whole number from -16777216 to 16777216, got the number 1.5"},
      {R"({"parameters": [{"name": "I", "type": "int", "default": 1}, {"name": "J", "type": "float", "default": 1e39}], "layers": [{"states": [{"name": "S"}]}]})",
       "parameters[1].default: expected a number that fits a float"},
      // Equals and NotEqual compare as ints: the threshold is a whole number too.
      {R"({"parameters": [{"name": "I", "type": "int"}], "layers": [{"states": [{"name": "S", "transitions": [{"to": "S", "conditions": [{"parameter": "I", "mode": "Equals", "threshold": -1e30}]}]}]}]})",
       "transitions[0].conditions[0].threshold: expected a whole number from -16777216 to 16777216, got the number -1e+30"},
      {R"({"parameters": [{"name": "I", "type": "int"}], "layers": [{"states": [{"name": "S", "transitions": [{"to": "S", "conditions": [{"parameter": "I", "mode": "NotEqual", "threshold": 2.5}]}]}]}]})",
       "transitions[0].conditions[0].threshold: expected a whole number from -16777216 to 16777216, got the number 2.5"},
      {R"({"parameters": [{"name": "I", "type": "int"}], "layers": [{"states": [{"name": "S", "transitions": [{"to": "S", "conditions": [{"parameter": "I", "mode": "Equals", "threshold": "1"}]}]}]}]})",
       "transitions[0].conditions[0].threshold: expected a whole number"},
  };
  Runtime rt;
  for (const auto& c : cases) {
    // Fresh for each row, so a message left by the row before cannot satisfy the checks.
    std::string error;
    std::shared_ptr<AnimatorController> loaded;
    // The rows are well-formed JSON, so the wrong kinds get past the JSON library and reach the
    // controller parser. Both calls are inside the check, so a typing slip in a new row also shows
    // up here as a throw. A throw ends the test, while the checks below let the remaining rows
    // run.
    ASSERT_NO_THROW(loaded = AnimatorController::Parse(nlohmann::json::parse(c.json), "controllers/bad.json", error)) << c.json;
    // Null means that no half-filled controller comes back for the fields that were read before
    // the bad one.
    EXPECT_EQ(loaded, nullptr) << c.json;
    // Searching backwards from position 0 can match only at the very start, so this tests for a
    // prefix; the file name further along would give npos.
    EXPECT_EQ(error.rfind("controllers/bad.json: ", 0), 0u) << error;
    EXPECT_NE(error.find(c.field), std::string::npos) << "wanted \"" << c.field << "\" in: " << error;
  }
}

// The parser is also reached with documents built in code, which can hold what a file cannot.
TEST(AnimatorControllerKinds, InfiniteAndHugeDefaultsNeverReachAnIntCast) {
  // Casting an infinity, a NaN or a double outside int's range to int is undefined in C++, so the
  // range has to be checked before the cast. Three types with three values make nine documents.
  Runtime rt;
  const double inf = std::numeric_limits<double>::infinity();
  for (const char* type : {"int", "float", "bool"})
    for (double v : {inf, -inf, std::numeric_limits<double>::quiet_NaN()}) {
      // The layer part is valid and comes from text, so the default added next is what the parser
      // has to object to.
      nlohmann::json doc = nlohmann::json::parse(R"({"layers": [{"states": [{"name": "S"}]}]})");
      // JSON text has no spelling for an infinity or a NaN, so the value goes in as a double. The
      // nested braces make an array of one object, each inner pair being a member's name and
      // value.
      doc["parameters"] = nlohmann::json::array({{{"name", "P"}, {"type", type}, {"default", v}}});
      std::string error;
      EXPECT_EQ(AnimatorController::Parse(doc, "controllers/bad.json", error), nullptr) << type << " " << v;
      // The comparison stops at "expected" because the wording after it depends on the parameter's
      // type.
      EXPECT_EQ(error.rfind("controllers/bad.json: parameters[0].default: expected", 0), 0u) << error;
    }
  // A float parameter may be large: its int view must not be an undefined cast.
  std::string error;
  // 3e9 is past the largest 32-bit int, 2147483647, yet fits a float with ease, so this document
  // must load although the same default is refused for an int parameter.
  auto c = AnimatorController::Parse(
      nlohmann::json::parse(R"({"parameters": [{"name": "F", "type": "float", "default": 3e9}, {"name": "I", "type": "int", "default": -7}],
                                "layers": [{"states": [{"name": "S"}]}]})"),
      "controllers/big.json", error);
  // Stops here on null, since the next lines read through the pointer; the parser's message tells
  // why it failed.
  ASSERT_NE(c, nullptr) << error;
  EXPECT_FLOAT_EQ(c->parameters[0].defaultFloat, 3e9f);
  // The negative default comes back exact, as whole numbers within 2^24 of zero do when they pass
  // through a float.
  EXPECT_EQ(c->parameters[1].defaultInt, -7);
}

}  // namespace
