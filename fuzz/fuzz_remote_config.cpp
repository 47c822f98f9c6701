// The published remote configuration document: parse, then read every value in each type the
// game asks for.
#include <map>

#include "FuzzSupport.h"
#include "JsonMutator.h"
#include "engine/services/SimulatedRemoteConfig.h"

FUZZ_JSON_MUTATOR

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzsupport::QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::map<std::string, std::string> values;
  std::string error;
  if (!engine::SimulatedRemoteConfig::ParseDocument(fuzzsupport::Text(data, size), values, error)) {
    if (error.empty()) fuzzsupport::Broken("a refused document has no error text");
    return 0;
  }
  for (const auto& [key, text] : values) {
    engine::ConfigValue v(text, engine::ValueSource::RemoteValue);
    volatile bool b = v.BooleanValue();
    volatile int64_t l = v.LongValue();
    volatile double d = v.DoubleValue();
    (void)b, (void)l, (void)d;
  }
  // The raw text as a value too: a key's text is whatever the server sent.
  engine::ConfigValue raw(fuzzsupport::Text(data, size), engine::ValueSource::RemoteValue);
  volatile int64_t l = raw.LongValue();
  volatile double d = raw.DoubleValue();
  volatile bool b = raw.BooleanValue();
  (void)l, (void)d, (void)b;
  return 0;
}
