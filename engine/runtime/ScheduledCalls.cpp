/*
 * Add fills a slot and pushes a heap entry stamped with the slot's seq; RunDue pops the entries
 * that have come due and calls their functions. An entry counts only while its slot is live with
 * the same seq, so a cancel marks the slot and usually leaves the heap alone. Drop ends a call
 * early, and Release recycles the slot once its function is off the stack.
 */
#include "engine/runtime/ScheduledCalls.h"

#include <algorithm>

namespace engine {

// A name takes precedence over a key, and it never matches a call that was scheduled by key, even
// if that call carries the same name.
bool ScheduledCalls::Matches(const Call& c, const std::string* name, const MemberKey* key) {
  if (name) return !c.hasKey && c.name == *name;
  if (key) return c.hasKey && c.key == *key;
  return true;
}

void ScheduledCalls::Add(Behaviour* owner, const std::string& name, const MemberKey* key,
                         std::function<void(Behaviour*)> call, double due, float repeat) {
  uint32_t slot;
  if (!free_.empty()) {
    slot = free_.back();
    free_.pop_back();
  } else {
    slot = static_cast<uint32_t>(calls_.size());
    calls_.emplace_back();
  }
  Call& c = calls_[slot];
  c.owner = owner;
  // Release needs this raw address to find the owner's list even when the Ref no longer yields the
  // behaviour.
  c.ownerKey = owner;
  c.name = name;
  c.hasKey = key != nullptr;
  c.key = key ? *key : MemberKey{};
  c.call = std::move(call);
  c.due = due;
  c.repeat = repeat;
  c.seq = ++seq_;
  c.live = true;
  ++live_;
  byOwner_[owner].push_back(slot);
  Push(slot);
}

void ScheduledCalls::Push(uint32_t slot) {
  Call& c = calls_[slot];
  c.queued = true;
  queue_.push_back({c.due, c.seq, slot});
  std::push_heap(queue_.begin(), queue_.end(), Later);
}

bool ScheduledCalls::Current(const Entry& e) const {
  const Call& c = calls_[e.slot];
  return c.live && c.seq == e.seq;
}

void ScheduledCalls::Drop(uint32_t slot) {
  Call& c = calls_[slot];
  if (!c.live) return;
  c.live = false;
  --live_;
  if (c.queued) {
    c.queued = false;  // its entry stays in the queue until popped or swept
    ++stale_;
  }
  if (!c.running) Release(slot);
  // With 10 live calls the sweep waits for the 65th stale entry, with 100 for the 101st, so its
  // linear cost is spread over many cancels.
  if (stale_ > 64 && stale_ > live_) SweepQueue();
}

void ScheduledCalls::Release(uint32_t slot) {
  Call& c = calls_[slot];
  auto it = byOwner_.find(c.ownerKey);
  if (it != byOwner_.end()) {
    std::vector<uint32_t>& mine = it->second;
    auto at = std::find(mine.begin(), mine.end(), slot);
    if (at != mine.end()) {
      *at = mine.back();
      mine.pop_back();
    }
    if (mine.empty()) byOwner_.erase(it);
  }
  c.call = nullptr;
  c.owner.Reset();
  c.ownerKey = nullptr;
  c.name.clear();
  free_.push_back(slot);
}

void ScheduledCalls::SweepQueue() {
  queue_.erase(std::remove_if(queue_.begin(), queue_.end(), [&](const Entry& e) { return !Current(e); }), queue_.end());
  std::make_heap(queue_.begin(), queue_.end(), Later);
  stale_ = 0;
}

void ScheduledCalls::Cancel(const Behaviour* owner, const std::string* name, const MemberKey* key) {
  auto it = byOwner_.find(owner);
  if (it == byOwner_.end()) return;
  // Dropping edits the owner's list: collect first.
  std::vector<uint32_t> hit;
  for (uint32_t slot : it->second) {
    const Call& c = calls_[slot];
    // The map is keyed by raw address, so the Ref must also yield this owner.
    if (c.live && c.owner.Get() == owner && Matches(c, name, key)) hit.push_back(slot);
  }
  for (uint32_t slot : hit) Drop(slot);
}

bool ScheduledCalls::Has(const Behaviour* owner, const std::string* name, const MemberKey* key) const {
  auto it = byOwner_.find(owner);
  if (it == byOwner_.end()) return false;
  for (uint32_t slot : it->second) {
    const Call& c = calls_[slot];
    if (c.live && c.owner.Get() == owner && Matches(c, name, key)) return true;
  }
  return false;
}

void ScheduledCalls::Forget(const Behaviour* owner) {
  auto it = byOwner_.find(owner);
  if (it == byOwner_.end()) return;
  // A copy, since Release edits this list and erases it when empty.
  const std::vector<uint32_t> mine = it->second;
  for (uint32_t slot : mine) Drop(slot);
}

void ScheduledCalls::RunDue(double now) {
  // The calls due as the pass starts, in order; those scheduled by them wait for the next pass.
  std::vector<Entry> due = std::move(due_);
  due.clear();
  while (!queue_.empty() && queue_.front().due <= now) {
    std::pop_heap(queue_.begin(), queue_.end(), Later);
    const Entry e = queue_.back();
    queue_.pop_back();
    if (Current(e)) {
      // Its entry is popped, so a cancel during the pass must not count it as stale.
      calls_[e.slot].queued = false;
      due.push_back(e);
    } else if (stale_ > 0) {
      --stale_;
    }
  }
  for (const Entry& e : due) {
    if (!Current(e)) continue;  // cancelled by an earlier call of this pass
    const uint32_t slot = e.slot;
    Behaviour* b = calls_[slot].owner.Get();
    if (!b) {
      Drop(slot);
      continue;
    }
    {
      Call& c = calls_[slot];
      ++c.running;
      // Requeued before the call so the function can cancel its own repeat. Adding to due rather
      // than now avoids drift: due 1.0 with repeat 0.5, run at 1.02, is next due at 1.5.
      if (c.repeat > 0.0f) {
        c.due += c.repeat;
        Push(slot);
      } else {
        c.live = false;  // IsInvoking is false from here, as the call runs
        --live_;
      }
    }
    calls_[slot].call(b);  // slots do not move: the deque only grows at its end
    Call& c = calls_[slot];
    // A call that cancelled itself, or ran its only time, is freed here, after its function has
    // returned.
    if (--c.running == 0 && !c.live) Release(slot);
  }
  due_ = std::move(due);
}

void ScheduledCalls::Clear() {
  calls_.clear();
  free_.clear();
  queue_.clear();
  due_.clear();
  byOwner_.clear();
  live_ = stale_ = 0;
}

}  // namespace engine
