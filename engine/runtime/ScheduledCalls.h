#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/object/Behaviour.h"

namespace engine {

// The scheduled calls of one runtime (Invoke, InvokeRepeating). Due calls run in the order of
// their due time, then of when they were scheduled; a pass runs the calls due when it starts,
// each at most once (a repeating call that falls behind catches up one repeat per pass).
//
// Calls sit in stable slots, listed per owner and queued by due time, so scheduling, a lookup
// by owner and each due call cost the same however many other calls wait. A cancelled call
// leaves its queue entry behind; the queue is swept when such entries outnumber the live ones.
class ScheduledCalls {
 public:
  using MemberKey = Behaviour::MemberKeyBytes;

  void Add(Behaviour* owner, const std::string& name, const MemberKey* key, std::function<void(Behaviour*)> call,
           double due, float repeat);
  // Neither name nor key: every call of the owner; a name: those scheduled by name; a key: those
  // scheduled by member.
  void Cancel(const Behaviour* owner, const std::string* name, const MemberKey* key);
  bool Has(const Behaviour* owner, const std::string* name, const MemberKey* key) const;
  void Forget(const Behaviour* owner);  // the owner is dying
  void RunDue(double now);
  void Clear();
  size_t liveCount() const { return live_; }

 private:
  struct Call {
    Ref<Behaviour> owner;
    const Behaviour* ownerKey = nullptr;
    std::string name;
    bool hasKey = false;
    MemberKey key{};
    std::function<void(Behaviour*)> call;
    double due = 0.0;
    float repeat = -1.0f;
    uint64_t seq = 0;
    bool live = false;
    bool queued = false;  // has an entry in the queue
    int running = 0;      // its function is on the stack: the slot waits to be freed
  };
  struct Entry {
    double due;
    uint64_t seq;
    uint32_t slot;
  };
  // Min-heap order on (due, seq).
  static bool Later(const Entry& a, const Entry& b) { return a.due != b.due ? a.due > b.due : a.seq > b.seq; }
  static bool Matches(const Call& c, const std::string* name, const MemberKey* key);

  void Push(uint32_t slot);
  bool Current(const Entry& e) const;
  void Drop(uint32_t slot);     // no longer live; freed unless running
  void Release(uint32_t slot);  // back to the free list
  void SweepQueue();

  std::deque<Call> calls_;  // a deque: slots stay put while a call runs and more are scheduled
  std::vector<uint32_t> free_;
  std::vector<Entry> queue_;
  std::vector<Entry> due_;  // scratch for a pass
  std::unordered_map<const Behaviour*, std::vector<uint32_t>> byOwner_;
  uint64_t seq_ = 0;
  size_t live_ = 0;
  size_t stale_ = 0;  // queue entries of calls no longer live
};

}  // namespace engine
