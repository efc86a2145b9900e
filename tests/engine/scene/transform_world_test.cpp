// World placements are kept between reads; after every kind of change above or at an object,
// its world values must equal the chain of local placements multiplied out afresh.
#include <gtest/gtest.h>

#include <functional>

#include "engine/scene/world.h"

using namespace engine;

namespace {

// Parent on the left, local on the right, recursing up to the root. The order matters because
// ExpectFresh compares elements exactly, not within a tolerance.
Matrix4x4 ChainMatrix(const Transform* t) {
  Matrix4x4 m = Matrix4x4::TRS(t->localPosition(), t->localRotation(), t->localScale());
  return t->parent() ? ChainMatrix(t->parent()) * m : m;
}

// Multiplies rotations alone, so the uneven scales used below never enter the expected value.
Quaternion ChainRotation(const Transform* t) {
  return t->parent() ? ChainRotation(t->parent()) * t->localRotation() : t->localRotation();
}

// These reads also leave values for the next step to make stale, so every step has to run through
// here.
void ExpectFresh(const Transform* t, const std::string& step) {
  const Matrix4x4 kept = t->localToWorldMatrix();
  const Matrix4x4 fresh = ChainMatrix(t);
  for (int c = 0; c < 4; ++c) {
    for (int r = 0; r < 4; ++r)
      EXPECT_EQ(kept.m[c][r], fresh.m[c][r]) << step << " [" << c << r << "]";
  }
  EXPECT_EQ(t->rotation(), ChainRotation(t)) << step;
  EXPECT_EQ(t->position(), fresh.MultiplyPoint({0, 0, 0})) << step;
}

TEST(TransformWorld, KeptValuesFollowEveryChangeAboveOrAt) {
  World world;
  Transform* a = GameObject::Create("a")->transform();
  Transform* b = GameObject::Create("b", a)->transform();
  Transform* c = GameObject::Create("c", b)->transform();
  Transform* other = GameObject::Create("other")->transform();
  a->SetLocalPosition({1, 2, 0});
  b->SetLocalEulerAngles({0, 0, 30});
  c->SetLocalPosition({0, 1, 0});
  other->SetLocalPosition({-4, 0, 0});
  other->SetLocalScale({2, 3, 1});

  // Steps build on each other and can't be reordered: each starts from the placements and parents
  // the previous ones left.
  const std::pair<const char*, std::function<void()>> steps[] = {
      {"first read", [] {}},
      {"root moved",
       [&] {
         a->SetLocalPosition({5, -1, 2});
       }},
      {"middle rotated",
       [&] {
         b->SetLocalEulerAngles({0, 0, -75});
       }},
      {"root scaled",
       [&] {
         a->SetLocalScale({2, 0.5f, 1});
       }},
      {"own move",
       [&] {
         c->SetPosition({3, 3, 0});
       }},
      {"reparented, world kept", [&] { c->SetParent(other, true); }},
      {"new parent moved",
       [&] {
         // The leaf was kept at about (3, 3, 0) while being reparented; its parent going from (-4,
         // 0, 0) to (7, 7, 0) carries it to about (14, 10, 0).
         other->SetLocalPosition({7, 7, 0});
       }},
      {"old parent moved (no effect)",
       [&] {
         // The middle itself lands at (5 + 2*9, -1 + 0.5*9, 2 + 9) = (23, 3.5, 11), while the
         // leaf, now under another parent, stays put.
         b->SetLocalPosition({9, 9, 9});
       }},
      {"reparented, local kept", [&] { c->SetParent(b, false); }},
      {"made a root", [&] { c->SetParent(nullptr, false); }},
      {"middle under the leaf's old sibling", [&] { b->SetParent(other, false); }},
  };
  for (const auto& [name, change] : steps) {
    change();
    // Checks all four, so a change that wrongly disturbs an unrelated object fails too.
    for (const Transform* t : {a, b, c, other}) ExpectFresh(t, name);
  }
}

}  // namespace
