/*
 * Carries a zombie across an off-mesh link as a coroutine. Traverse reads the link from the agent,
 * picks an animator bool by the nearer end, looks up its settings and moves the transform frame by
 * frame before completing the link. A link it cannot match to usable settings goes through
 * CompleteAtOnce. The isTraversing flag holds back TurnOrWalk during the crossing, so every way
 * out after it is set must clear it.
 */
#include "game/enemies/ZombieOffMeshBehaviour.h"

#include "engine/anim/Animator.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Time.h"
#include "game/enemies/DravikZombieStateManager.h"
#include "game/enemies/OffMeshLinkIdentifier.h"

namespace Dravik {

void OffmeshLinksAreas::Reflect(engine::RecordBuilder<OffmeshLinksAreas>& b) {
  b.Field("AnimatorBool", &OffmeshLinksAreas::AnimatorBool)
      .Field("offmeshCurve", &OffmeshLinksAreas::offmeshCurve)
      .Field("TransitDuration", &OffmeshLinksAreas::TransitDuration);
}

void ZombieOffMeshBehaviour::Reflect(engine::RecordBuilder<ZombieOffMeshBehaviour>& b) {
  using O = ZombieOffMeshBehaviour;
  b.Field("hasTraversed", &O::hasTraversed)
      .Field("isTraversing", &O::isTraversing)
      .Field("currentAnimatorBool", &O::currentAnimatorBool)
      .Field("currentTransitDuration", &O::currentTransitDuration)
      .Field("currentOffmeshCurve", &O::currentOffmeshCurve)
      .Field("OffMeshAreas", &O::OffMeshAreas)
      .Field("startPos", &O::startPos)
      .Field("endPos", &O::endPos);
}

void ZombieOffMeshBehaviour::Init(DravikZombieStateManager& zombie) { zombie_ = &zombie; }

const OffmeshLinksAreas* ZombieOffMeshBehaviour::AreaFor(const std::string& animatorBool) const {
  if (animatorBool.empty()) return nullptr;
  // The first entry with the name wins, so a duplicate further down the list has no effect.
  for (const OffmeshLinksAreas& area : OffMeshAreas)
    if (area.AnimatorBool == animatorBool) return &area;
  return nullptr;
}

void ZombieOffMeshBehaviour::CompleteAtOnce(const std::string& why) {
  engine::Log::Warning("DravikZombieStateManager " + zombie_->gameObject()->name + ": off-mesh link " + why +
                       "; crossing it at once");
  if (engine::NavMeshAgent* agent = zombie_->Locomotion.DravikAgent.Get()) agent->CompleteOffMeshLink();
  // hasTraversed is left as it was; only a crossing played to its end sets it.
  isTraversing = false;
}

engine::Routine ZombieOffMeshBehaviour::Traverse() {
  engine::NavMeshAgent* agent = zombie_->Locomotion.DravikAgent.Get();
  if (!agent || !agent->isOnOffMeshLink()) co_return;
  isTraversing = true;
  const engine::OffMeshLinkData link = agent->currentOffMeshLinkData();
  startPos = link.startPos;
  endPos = link.endPos;
  const OffMeshLinkIdentifier* identifier =
      link.offMeshLink ? link.offMeshLink->gameObject()->GetComponent<OffMeshLinkIdentifier>() : nullptr;
  if (!identifier) {
    CompleteAtOnce("without an OffMeshLinkIdentifier");
    co_return;
  }

  // Which end the zombie stands at, by the link's own ends when it names them.
  engine::Vector3 linkStart = startPos, linkEnd = endPos;
  // Each end falls back to the agent's link data on its own when the link has no transform for it.
  // These positions only choose the animation; the movement still runs from startPos to endPos.
  if (link.offMeshLink->startTransform) linkStart = link.offMeshLink->startTransform->position();
  if (link.offMeshLink->endTransform) linkEnd = link.offMeshLink->endTransform->position();
  const engine::Vector3 here = zombie_->transform()->position();
  const float toStart = engine::Vector3::Distance(here, linkStart);
  const float toEnd = engine::Vector3::Distance(here, linkEnd);
  std::string chosen;
  // Equal distances match neither test and leave the name empty, for which AreaFor returns null,
  // so the link is completed at once.
  if (toStart < toEnd) chosen = identifier->startBoolName;
  if (toEnd < toStart) chosen = identifier->endBoolName;
  const OffmeshLinksAreas* area = AreaFor(chosen);
  if (!area) {
    CompleteAtOnce("\"" + chosen + "\" has no OffMeshAreas entry");
    co_return;
  }
  // Written as a negated comparison so that NaN is refused along with zero and negative values;
  // the loop below divides by this duration.
  if (!(area->TransitDuration > 0.0f)) {
    CompleteAtOnce("\"" + chosen + "\" has a TransitDuration of " + std::to_string(area->TransitDuration));
    co_return;
  }

  currentAnimatorBool = chosen;
  // The loop reads these members over many frames instead of going through area, which points into
  // the OffMeshAreas vector.
  currentOffmeshCurve = area->offmeshCurve;
  currentTransitDuration = area->TransitDuration;
  engine::Ref<engine::Animator> animator = zombie_->_animator;
  if (animator) animator->SetBool(currentAnimatorBool, true);
  // Kept as a Ref because the coroutine is suspended between frames, and the agent is tested again
  // before the link is completed.
  engine::Ref<engine::NavMeshAgent> agentRef = agent;
  for (float t = 0.0f; t < currentTransitDuration; t += engine::Time::deltaTime()) {
    // With a duration of 2 seconds, t = 0.5 gives n = 0.25: a quarter of the way along the line,
    // raised by the curve's value at 0.25. The first pass has n = 0 and the last stays below 1, so
    // the loop leaves the final step to CompleteOffMeshLink.
    const float n = t / currentTransitDuration;
    zombie_->transform()->SetPosition(engine::Vector3::Lerp(startPos, endPos, n) +
                                      engine::Vector3::up() * currentOffmeshCurve.Evaluate(n));
    co_await engine::NextFrame{};
  }
  if (agentRef) agentRef->CompleteOffMeshLink();
  if (animator) animator->SetBool(currentAnimatorBool, false);
  isTraversing = false;
  hasTraversed = true;
}

}  // namespace Dravik
