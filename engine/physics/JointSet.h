#pragma once
#include <vector>

class btDiscreteDynamicsWorld;

namespace engine {

class Joint;
class PhysicsWorld;
struct BodyEntry;

// The joints of a world and their Bullet constraints: made at a step once both bodies exist,
// dropped when a body goes or its centre of mass moves (and made again), broken past their
// limits.
class JointSet {
 public:
  JointSet(PhysicsWorld& world, btDiscreteDynamicsWorld& dynamics) : world_(world), dynamics_(dynamics) {}
  ~JointSet();  // drops the constraints; the joints forget the world
  JointSet(const JointSet&) = delete;
  JointSet& operator=(const JointSet&) = delete;

  void Add(Joint* j);
  void Remove(Joint* j);
  // Drops the constraints that hold `b`; they are made again at the next step.
  void DropJointsOf(const BodyEntry& b);
  // Before the step: constraints for joints whose bodies now exist.
  void MakeWaiting(float dt);
  // After the step: projections, then broken joints are removed and destroyed.
  void AfterStep();
  void BreakBroken();

 private:
  void DropConstraint(Joint& j);

  PhysicsWorld& world_;
  btDiscreteDynamicsWorld& dynamics_;
  std::vector<Joint*> joints_;
};

}  // namespace engine
