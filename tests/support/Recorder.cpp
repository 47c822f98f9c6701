/*
 * Keeps one log, shared by every recorder, of "object.callback" strings in the order they were
 * noted.
 */
#include "support/Recorder.h"

#include "engine/object/GameObject.h"
#include "engine/reflect/Reflect.h"

namespace testsupport {

std::vector<std::string>& Recorder::Events() {
  static std::vector<std::string> e;
  return e;
}

// Empties the log after copying it, so a later call returns newer events alone.
std::vector<std::string> Recorder::Take() {
  auto out = Events();
  Events().clear();
  return out;
}

// Lists the objects that noted this callback and leaves the log intact: for "Update", "A.Update"
// gives "A", while "A.LateUpdate" fails the dot check.
std::vector<std::string> Recorder::Only(const std::string& callback) {
  std::vector<std::string> out;
  for (auto& e : Events())
    if (e.size() > callback.size() && e.compare(e.size() - callback.size(), callback.size(), callback) == 0 &&
        e[e.size() - callback.size() - 1] == '.')
      out.push_back(e.substr(0, e.size() - callback.size() - 1));
  return out;
}

void Recorder::Note(const std::string& what) { Events().push_back(gameObject()->name + "." + what); }

// Notes before the hook runs, so whatever the hook records follows this "Update".
void Recorder::Update() {
  Note("Update");
  if (onUpdate) onUpdate(*this);
}

}  // namespace testsupport

using testsupport::Recorder;
ENGINE_REGISTER(Recorder) {
  t.Field("value", &Recorder::value).Method("Ping", &Recorder::Ping).Method("Count", &Recorder::Count);
}
