/*
 * Exercises parent and child transforms, object handles, lookups by name or tag, cloning, and
 * calls made by method name. Every test except the Euler one, which is pure maths, makes a Runtime
 * before it creates any object, then builds a small hierarchy and compares what the engine reports
 * with values worked out by hand. Linker is the component that the cloning test copies; its
 * registration at the end names the fields and the method the engine can reach. Recorder keeps one
 * log for all its instances, and Take hands it over and empties it, so the message test drains it
 * before measuring.
 */
#include <gtest/gtest.h>

#include "engine/object/GameObject.h"
#include "engine/object/ObjectOps.h"
#include "engine/reflect/CustomEvents.h"
#include "engine/reflect/Reflect.h"
#include "engine/runtime/Runtime.h"
#include "support/Recorder.h"

using namespace engine;
using testsupport::Recorder;

namespace {

// A component with references inside and outside its hierarchy, to check Instantiate's remapping.
class Linker : public Behaviour {
  ENGINE_COMPONENT(Linker, Behaviour)
 public:
  // Set to an object below the template, so the copy must point at its own child instead.
  Ref<GameObject> child;
  // Set to a component outside the template, so the copy must keep the very same target.
  Ref<Recorder> outside;
  std::vector<Ref<Transform>> points;
  CustomEvents onFire;
  // Left out of the registration on purpose: a copy starts at 0, whatever the template has
  // counted.
  int hits = 0;
  void Hit() { ++hits; }
};

// Compares per axis, so a failure names the component that is off. The default tolerance absorbs
// float rounding from the quaternion and matrix work.
void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Transforms, LocalAndWorldPoseThroughAParent) {
  Runtime rt;
  GameObject* parent = GameObject::Create("P");
  GameObject* child = GameObject::Create("C");
  parent->transform()->SetPosition({10, 0, 0});
  parent->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
  parent->transform()->SetLocalScale({2, 2, 2});
  child->transform()->SetParent(parent->transform(), false);
  // World position is the parent's position plus the rotated and scaled local one: (0,0,1) doubled
  // is (0,0,2), yaw 90 makes it (2,0,0), and adding (10,0,0) gives (12,0,0).
  child->transform()->SetLocalPosition({0, 0, 1});
  // Left-handed, y up: yaw 90 turns +z into +x.
  ExpectNear(child->transform()->position(), {12, 0, 0});
  ExpectNear(child->transform()->forward(), {1, 0, 0});
  child->transform()->SetPosition({10, 5, 0});
  // The inverse path: (10,5,0) less the parent's (10,0,0) is (0,5,0), which the yaw leaves alone
  // as it lies on the y axis, and dividing by the scale of 2 gives 2.5.
  ExpectNear(child->transform()->localPosition(), {0, 2.5f, 0});

  // Re-parenting that keeps the world pose changes the local values, and the other way round.
  GameObject* other = GameObject::Create("O");
  other->transform()->SetPosition({0, 1, 0});
  child->transform()->SetParent(other->transform(), true);
  ExpectNear(child->transform()->position(), {10, 5, 0});
  // The new parent is unrotated and unscaled, so only its position is taken off: (10,5,0) -
  // (0,1,0).
  ExpectNear(child->transform()->localPosition(), {10, 4, 0});
  // The child had local scale 1 under a parent scaled by 2. Keeping the world pose moves that 2
  // into its own local scale, which the next re-parenting then carries along unchanged.
  ExpectNear(child->transform()->lossyScale(), {2, 2, 2});
  child->transform()->SetParent(parent->transform(), false);
  ExpectNear(child->transform()->localPosition(), {10, 4, 0});
  ExpectNear(child->transform()->localScale(), {2, 2, 2});
  // A parent cannot become a child of its own descendant.
  parent->transform()->SetParent(child->transform());
  EXPECT_EQ(parent->transform()->parent(), nullptr);
}

TEST(Transforms, PoseVersionChangesWithTheWorldPoseAndOnlyThen) {
  // Grand > Parent > Child, plus the child's sibling. Each case starts from a clean hierarchy
  // and says whether the child's world pose may have changed.
  const struct {
    const char* what;
    // Plain function pointers, so the lambdas cannot capture and get all four transforms as
    // arguments, in this order.
    void (*act)(Transform* grand, Transform* parent, Transform* child, Transform* sibling);
    bool changes;
  } cases[] = {
      {"own position", [](Transform*, Transform*, Transform* c, Transform*) { c->SetPosition({1, 2, 3}); }, true},
      {"own rotation", [](Transform*, Transform*, Transform* c, Transform*) { c->SetLocalEulerAngles({0, 30, 0}); }, true},
      {"own scale", [](Transform*, Transform*, Transform* c, Transform*) { c->SetLocalScale({2, 2, 2}); }, true},
      {"parent scale", [](Transform*, Transform* p, Transform*, Transform*) { p->SetLocalScale({1, 3, 1}); }, true},
      {"grandparent moved", [](Transform* g, Transform*, Transform*, Transform*) { g->SetPosition({0, 5, 0}); }, true},
      // The second move finds the parent dirty again but the child never read: still a change.
      {"grandparent moved, parent read, moved again",
       [](Transform* g, Transform* p, Transform*, Transform*) {
         g->SetPosition({0, 5, 0});
         (void)p->position();
         g->SetPosition({0, 6, 0});
       },
       true},
      {"unparented", [](Transform*, Transform*, Transform* c, Transform*) { c->SetParent(nullptr); }, true},
      {"sibling moved", [](Transform*, Transform*, Transform*, Transform* s) { s->SetPosition({9, 9, 9}); }, false},
      {"only reads",
       [](Transform* g, Transform* p, Transform* c, Transform*) {
         (void)c->position();
         (void)c->rotation();
         (void)c->lossyScale();
         (void)p->localToWorldMatrix();
         (void)g->TransformPoint({1, 1, 1});
       },
       false},
  };
  for (const auto& k : cases) {
    Runtime rt;
    Transform* g = GameObject::Create("G")->transform();
    Transform* p = GameObject::Create("P")->transform();
    Transform* c = GameObject::Create("C")->transform();
    Transform* s = GameObject::Create("S")->transform();
    p->SetParent(g);
    c->SetParent(p);
    s->SetParent(p);
    // Offsets that are not zero make a parent's scale matter: with the child at local y = 1, a
    // parent scale of 3 on y moves it from (1,1,0) to (1,3,0).
    p->SetLocalPosition({1, 0, 0});
    c->SetLocalPosition({0, 1, 0});
    (void)c->localToWorldMatrix();
    (void)s->localToWorldMatrix();
    // Taken after both world matrices have been read, so changes made during the setup are not
    // counted as the case's own.
    const uint64_t before = c->poseVersion();
    k.act(g, p, c, s);
    EXPECT_EQ(c->poseVersion() != before, k.changes) << k.what;
    EXPECT_NE(c->poseVersion(), s->poseVersion()) << k.what;  // never shared, so a swapped transform differs
  }
}

TEST(Transforms, EulerAnglesApplyZThenXThenYAndReadBackInRange) {
  struct Case {
    Vector3 in;
  } cases[] = {{{10, 20, 30}}, {{-30, 0, 0}}, {{0, -90, 0}}, {{45, 180, 270}}, {{89, 10, 0}}};
  for (const auto& c : cases) {
    Quaternion q = Quaternion::Euler(c.in);
    // The rightmost factor acts first, so this product turns about z, then x, then y.
    Quaternion expected = Quaternion::AngleAxis(c.in.y, Vector3::up()) * Quaternion::AngleAxis(c.in.x, Vector3::right()) *
                          Quaternion::AngleAxis(c.in.z, Vector3::forward());
    EXPECT_LT(Quaternion::Angle(q, expected), 0.01f);
    Vector3 e = q.eulerAngles();
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(e[i], 0.0f);
      EXPECT_LT(e[i], 360.0f);
    }
    // Compares rotations, not angle triples, since the angles read back can differ from those put
    // in: -30 comes back as 330.
    EXPECT_LT(Quaternion::Angle(Quaternion::Euler(e), q), 0.05f) << c.in.ToString();
  }
  ExpectNear(Quaternion::Euler(0, 0, 0).eulerAngles(), {0, 0, 0});
  ExpectNear(Quaternion::Euler(-30, 0, 0).eulerAngles(), {330, 0, 0}, 1e-3f);
  ExpectNear(Quaternion::LookRotation({1, 0, 0}) * Vector3::forward(), {1, 0, 0});
}

TEST(Objects, RefsGoNullWhenTheTargetDies) {
  Runtime rt;
  GameObject* go = GameObject::Create("X");
  auto* rec = go->AddComponent<Recorder>();
  Ref<GameObject> r(go);
  Ref<Recorder> rc(rec);
  // A handle to a derived type converts to one for its base, and RefCast below goes back to the
  // same object.
  Ref<Behaviour> rb = rc;
  EXPECT_TRUE(r && rc && rb);
  EXPECT_EQ(RefCast<Recorder>(rb).Get(), rec);
  DestroyImmediate(rec);
  // Destroying only the component clears both handles to it, whatever their static type, while the
  // handle to its GameObject stays valid.
  EXPECT_FALSE(rc);
  EXPECT_FALSE(rb);
  EXPECT_TRUE(r);
  GameObject* again = GameObject::Create("Y");  // may reuse the slot; the old handle stays dead
  DestroyImmediate(go);
  EXPECT_FALSE(r);
  EXPECT_TRUE(Ref<GameObject>(again));
}

TEST(Objects, ActivationFlagsAndLookups) {
  Runtime rt;
  GameObject* root = GameObject::Create("Root");
  GameObject* mid = GameObject::Create("Mid");
  GameObject* leaf = GameObject::Create("Leaf");
  mid->transform()->SetParent(root->transform());
  leaf->transform()->SetParent(mid->transform());
  leaf->tag = "Enemy";
  auto* rec = leaf->AddComponent<Recorder>();
  mid->SetActive(false);
  // Switching off an ancestor leaves the leaf's own flag set and changes only the state derived
  // from the chain above it.
  EXPECT_TRUE(leaf->activeSelf());
  EXPECT_FALSE(leaf->activeInHierarchy());
  EXPECT_FALSE(rec->isActiveAndEnabled());
  // Lookups skip inactive objects unless passed true. FindWithTag is called without such a flag
  // and finds nothing here.
  EXPECT_EQ(root->GetComponentInChildren<Recorder>(), nullptr);
  EXPECT_EQ(root->GetComponentInChildren<Recorder>(true), rec);
  EXPECT_EQ(FindObjectOfType<Recorder>(), nullptr);
  EXPECT_EQ(FindObjectOfType<Recorder>(true), rec);
  EXPECT_EQ(ObjectOps::FindWithTag("Enemy"), nullptr);
  mid->SetActive(true);
  EXPECT_EQ(root->GetComponentInChildren<Recorder>(), rec);
  // The upward search begins at the object itself, so the leaf gets its own Transform and not
  // Mid's.
  EXPECT_EQ(leaf->GetComponentInParent<Transform>(), leaf->transform());
  EXPECT_EQ(rec->GetComponentInParent<Recorder>(), rec);
  EXPECT_EQ(ObjectOps::Find("Leaf"), leaf);
  EXPECT_EQ(ObjectOps::Find("Root/Mid/Leaf"), leaf);
  // A path must name each level, so leaving out Mid finds nothing.
  EXPECT_EQ(ObjectOps::Find("Root/Leaf"), nullptr);
  EXPECT_EQ(ObjectOps::FindWithTag("Enemy"), leaf);
  EXPECT_EQ(ObjectOps::FindGameObjectsWithTag("Enemy").size(), 1u);
  // Here the path is relative to the transform searched, so Root itself is not part of it.
  EXPECT_EQ(root->transform()->Find("Mid/Leaf"), leaf->transform());
  EXPECT_EQ(leaf->transform()->GetPath(), "Root/Mid/Leaf");
  // Lookup by type name covers the object alone, not its children.
  EXPECT_EQ(root->GetComponent("Recorder"), nullptr);
  EXPECT_EQ(leaf->GetComponent("Recorder"), rec);
}

TEST(Objects, InstantiateCopiesFieldsAndRemapsReferencesInsideTheCopy) {
  Runtime rt;
  GameObject* outsider = GameObject::Create("Outsider");
  auto* outsideRec = outsider->AddComponent<Recorder>();
  GameObject* templ = GameObject::Create("Gun");
  GameObject* muzzle = GameObject::Create("Muzzle");
  muzzle->transform()->SetParent(templ->transform());
  muzzle->transform()->SetLocalPosition({0, 0, 1});
  auto* link = templ->AddComponent<Linker>();
  link->child = muzzle;
  link->outside = outsideRec;
  link->points = {muzzle->transform(), templ->transform()};
  link->onFire.calls.push_back({templ, "", "Hit", {}});
  link->hits = 3;  // not reflected: the copy starts from defaults
  templ->layer = 9;
  templ->tag = "Weapon";

  GameObject* copy = Instantiate(templ, Vector3{5, 0, 0}, Quaternion::identity());
  auto* cl = copy->GetComponent<Linker>();
  // Stops the test here, as the lines below dereference the pointer.
  ASSERT_NE(cl, nullptr);
  EXPECT_EQ(copy->name, "Gun(Clone)");
  EXPECT_EQ(copy->layer, 9);
  EXPECT_EQ(copy->tag, "Weapon");
  ASSERT_EQ(copy->transform()->childCount(), 1);
  GameObject* copyMuzzle = copy->transform()->GetChild(0)->gameObject();
  EXPECT_EQ(cl->child.Get(), copyMuzzle);
  EXPECT_EQ(cl->outside.Get(), outsideRec);
  ASSERT_EQ(cl->points.size(), 2u);
  EXPECT_EQ(cl->points[0].Get(), copyMuzzle->transform());
  EXPECT_EQ(cl->points[1].Get(), copy->transform());
  EXPECT_EQ(cl->hits, 0);
  // The root is placed at (5,0,0) unrotated, and the muzzle keeps its local (0,0,1).
  ExpectNear(copyMuzzle->transform()->position(), {5, 0, 1});
  // The template's event targeted the template itself. The copy's event must target the copy, so
  // its count goes from 0 to 1 and the template's stays at 3.
  cl->onFire.Invoke();
  EXPECT_EQ(cl->hits, 1);
  EXPECT_EQ(link->hits, 3);
}

TEST(Messages, SendMessageAndEventListsSkipWhatIsGone) {
  Runtime rt;
  GameObject* a = GameObject::Create("A");
  auto* ra = a->AddComponent<Recorder>();
  a->AddComponent<Recorder>();
  GameObject* b = GameObject::Create("B");
  b->AddComponent<Recorder>();
  GameObject* panel = GameObject::Create("Panel");
  panel->SetActive(false);
  rt.Tick();
  // Throws away whatever the objects logged while starting up, so the comparisons below see only
  // the messages sent.
  Recorder::Take();

  a->SendMessage("Ping");
  EXPECT_EQ(Recorder::Take(), (std::vector<std::string>{"A.Ping", "A.Ping"})) << "every component that has it";
  a->SendMessage("Count", 3.0f);  // float converts to the int the method takes
  EXPECT_EQ(Recorder::Take(), (std::vector<std::string>{"A.Count3", "A.Count3"}));
  a->SendMessage("Missing");  // silent
  EXPECT_TRUE(Recorder::Take().empty());

  CustomEvents events;
  events.calls = {{b, "", "Ping", {}}, {a, "Recorder", "Count", 5}, {panel, "", "SetActive", true}, {b, "", "Gone", {}}};
  int listened = 0;
  events.AddListener([&] { ++listened; });
  events.Invoke();
  // A has two Recorders, yet the event call yields one entry where SendMessage gave two. The call
  // to a method nobody has is passed over, and the listener still runs.
  EXPECT_EQ(Recorder::Take(), (std::vector<std::string>{"B.Ping", "A.Count5"}));
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_EQ(listened, 1);
  DestroyImmediate(b);
  // Drops anything logged by the destruction itself before the event is fired again.
  Recorder::Take();
  events.Invoke();
  // The entry aimed at the destroyed object is skipped without stopping the ones after it.
  EXPECT_EQ(Recorder::Take(), (std::vector<std::string>{"A.Count5"}));
  (void)ra;
}

}  // namespace

// Instantiate copies the fields listed here, and events find Hit by its registered name. A new
// reference field must be added here to be copied and remapped.
ENGINE_REGISTER(Linker) {
  t.Field("child", &Linker::child)
      .Field("outside", &Linker::outside)
      .Field("points", &Linker::points)
      .Field("onFire", &Linker::onFire)
      .Method("Hit", &Linker::Hit);
}
