#pragma once
#include <cstddef>
#include <vector>

namespace engine {

struct ColliderEntry;

// Learns the order character controllers move in (a crowd moves in the same order every step)
// and starts loading the records of the next few movers before their turn: in a large crowd
// those records are rarely in cache, and each move's own loads wait on them one after another.
// A hint only: a different order costs the loads, never a result.
class MoveOrder {
 public:
  // `e` is about to move.
  void Moving(ColliderEntry& e);
  // A new round of moves starts (each physics step).
  void Restart() { at_ = 0; }
  // An entry left the world: the learnt order may name it, so it is forgotten.
  void Forget() {
    order_.clear();
    at_ = 0;
  }

 private:
  void LoadAhead() const;

  std::vector<ColliderEntry*> order_;
  size_t at_ = 0;  // index of the next mover in order_
};

}  // namespace engine
