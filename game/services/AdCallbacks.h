#pragma once
#include <string>

#include "engine/object/Object.h"
#include "engine/runtime/MainThreadQueue.h"

// The ad SDKs call back on their own threads. Every callback of an ad component is handed to the
// main thread here, owned by the component: it runs at the next drain only while the component
// still lives, so a callback never touches a destroyed behaviour.
namespace adcallbacks {

template <class T, class F>
void OnMain(const engine::Ref<T>& self, F work) {
  engine::MainThreadQueue::Post(self, [self, work] {
    if (T* target = self.Get()) work(*target);
  });
}

// What a log line shows for an object the SDK may hand over as nothing.
template <class P>
std::string TextOf(const P& object) {
  return object ? object->ToString() : std::string("(null)");
}

}  // namespace adcallbacks
