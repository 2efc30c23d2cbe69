#include "platform/physics/Physics2DWorld.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/physics/Collider2D.h"

namespace tw {
namespace {

float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }

/// Half the extent of a box projected on a unit axis.
float Radius(const Physics2DWorld::Box& b, Vec2 axis) {
  Vec2 ax = b.axisX, ay{-b.axisX.y, b.axisX.x};
  return b.half.x * std::fabs(Dot(ax, axis)) + b.half.y * std::fabs(Dot(ay, axis));
}

float ExtentX(const Physics2DWorld::Box& b) { return Radius(b, {1, 0}); }
float ExtentY(const Physics2DWorld::Box& b) { return Radius(b, {0, 1}); }

using Entry = Physics2DWorld::Entry;

/// True when the two boxes' y ranges are apart by far more than the rounding of the exact
/// test, so that test would say "no overlap" too: two rectangles a gap g apart in y are at
/// least g apart, and one of the four axes the exact test tries lies within 45 degrees of the
/// direction that parts them, which leaves a gap over 0.7 g on it. The margin is a thousandth
/// of every magnitude involved, the exact test's rounding a few millionths: touching and
/// nearly touching boxes always go to the exact test (a NaN or an infinity makes the margin
/// NaN or infinite, and they go there too).
bool ClearlyApartInY(const Entry& p, const Entry& q) {
  float gap = std::max(q.minY - p.maxY, p.minY - q.maxY);
  float scale = 1.0f + std::fabs(p.minY) + std::fabs(p.maxY) + std::fabs(q.minY) + std::fabs(q.maxY) +
                (p.maxX - p.minX) + (q.maxX - q.minX);
  return gap > 1e-3f * scale;
}

bool ListensToStay(const GameObject& o) {
  for (const auto& comp : o.components())
    if (comp->hooks() & Component::kHookTriggerStay2D) return true;
  return false;
}

}  // namespace

Physics2DWorld::Box Physics2DWorld::BoxOf(const Collider2D& c) {
  // Every 2D collider's box is worked out at every step: one walk up its chain for all three.
  Vec3 pos, scale;
  Quat rotation;
  c.transform().WorldPose(pos, rotation, scale);
  Vec3 right = rotation * Vec3::Right();
  Vec2 ax{right.x, right.y};
  float len = ax.Length();
  ax = len > 1e-9f ? ax * (1.0f / len) : Vec2{1, 0};
  Vec2 ay{-ax.y, ax.x};
  const Vec2 size = c.boxSize();
  Vec2 off{c.offset().x * scale.x, c.offset().y * scale.y};
  Box b;
  b.centre = Vec2{pos.x, pos.y} + ax * off.x + ay * off.y;
  b.axisX = ax;
  b.half = {std::fabs(size.x * scale.x) * 0.5f, std::fabs(size.y * scale.y) * 0.5f};
  return b;
}

Physics2DWorld::Box Physics2DWorld::KeptBoxOf(Collider2D& c) {
  // Most boxes sit still (snap areas, the deck's parts at rest): their box from the step
  // before is the one BoxOf would make again. A box with a NaN in it is always made afresh.
  const Vec2 size = c.boxSize(), offset = c.offset();
  if (c.boxAt_ != 0 && size == c.boxSize_ && offset == c.boxOffset_ && c.transform().PoseUnchangedSince(c.boxAt_))
    return {c.boxCentre_, c.boxAxis_, c.boxHalf_};
  const std::uint64_t clock = Transform::poseClock();
  Box b = BoxOf(c);
  const bool finite = b.centre == b.centre && b.axisX == b.axisX && b.half == b.half && size == size && offset == offset;
  c.boxAt_ = finite ? clock : 0;
  c.boxCentre_ = b.centre;
  c.boxAxis_ = b.axisX;
  c.boxHalf_ = b.half;
  c.boxSize_ = size;
  c.boxOffset_ = offset;
  return b;
}

bool Physics2DWorld::Overlap(const Box& a, const Box& b) {
  // Separating axes: the two edge directions of each box.
  Vec2 d = b.centre - a.centre;
  Vec2 axes[4] = {a.axisX, {-a.axisX.y, a.axisX.x}, b.axisX, {-b.axisX.y, b.axisX.x}};
  for (Vec2 axis : axes)
    if (std::fabs(Dot(d, axis)) >= Radius(a, axis) + Radius(b, axis)) return false;
  return true;
}

void Physics2DWorld::Register(Collider2D* c) {
  if (c->world_ == this) return;
  c->world_ = this;
  c->id_ = nextId_++;
  colliders_.push_back(c);
  sweepOrder_.clear();
}

void Physics2DWorld::Unregister(Collider2D* c) {
  if (c->world_ != this) return;
  c->world_ = nullptr;
  colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), c), colliders_.end());
  sweepOrder_.clear();
  // Partners hear the exit at once, while this collider still exists.
  std::vector<Pair> ended;
  for (auto it = pairs_.begin(); it != pairs_.end();) {
    if (it->second.a.get() == c || it->second.b.get() == c) {
      ended.push_back(it->second);
      if (sendingStays_) endedWhileSending_.emplace_back(it->first, it->second);
      it = pairs_.erase(it);
    } else {
      ++it;
    }
  }
  if (!ended.empty()) ++pairEndings_;
  for (const Pair& p : ended) {
    Send(Call::kExit, p.a, p.b);
    Send(Call::kExit, p.b, p.a);
  }
}

void Physics2DWorld::SendStay(const Stay& stay, bool fromA, std::uint64_t endingsThen) {
  Collider2D* self = fromA ? stay.a : stay.b;
  Collider2D* other = fromA ? stay.b : stay.a;
  if (pairEndings_ == endingsThen) {
    // No pair ended since the stays were listed, so both colliders still exist (one that
    // goes ends its pairs first). Send would stop here for almost every stay: only a stay
    // that is heard needs the pair's Refs.
    if (self->gameObject()->destroy_pending() || !ListensToStay(*self->gameObject())) return;
    Send(Call::kStay, Ref<Collider2D>(self), Ref<Collider2D>(other));
    return;
  }
  // A handler ended pairs meanwhile, and may have destroyed colliders: the pair's own Refs
  // (still listed, or kept when it ended) tell which are left, as they always did.
  const Pair* pair = nullptr;
  if (auto it = pairs_.find(stay.key); it != pairs_.end()) pair = &it->second;
  for (const auto& [key, ended] : endedWhileSending_)
    if (!pair && key == stay.key) pair = &ended;
  if (!pair) return;
  const Ref<Collider2D> a = pair->a, b = pair->b;  // copies: sending may end more pairs
  Send(Call::kStay, fromA ? a : b, fromA ? b : a);
}

void Physics2DWorld::Send(Call call, const Ref<Collider2D>& self, const Ref<Collider2D>& other) {
  Collider2D* s = self.get();
  if (!s || !other.get() || s->gameObject()->destroy_pending()) return;
  // Most pairs stay for many steps between objects where nothing reads a stay (a beam's
  // boxes on the deck): a stay goes out only when some component overrides the hook.
  if (call == Call::kStay && !ListensToStay(*s->gameObject())) return;
  // A handler may end pairs at once (disabling a collider), which sends again from inside
  // this call: each depth keeps its own list, kept from send to send.
  if (sendDepth_ == listeners_.size()) listeners_.emplace_back();
  std::vector<Ref<Component>>& listeners = listeners_[sendDepth_++];
  listeners.clear();
  for (auto& comp : s->gameObject()->components()) listeners.emplace_back(comp.get());
  for (auto& l : listeners) {
    Component* comp = l.get();
    Collider2D* o = other.get();
    if (!comp || !o) continue;
    switch (call) {
      case Call::kEnter: comp->OnTriggerEnter2D(*o); break;
      case Call::kStay: comp->OnTriggerStay2D(*o); break;
      case Call::kExit: comp->OnTriggerExit2D(*o); break;
    }
  }
  listeners.clear();
  --sendDepth_;
}

void Physics2DWorld::Step() {
  ++stamp_;
  // Boxes barely move from step to step: taken in the last step's sweep order, they are
  // nearly sorted already, and an insertion sort puts them in order in one pass. Ids break
  // ties, so any sort gives the same order. A NaN has no place in that order: then the full
  // sort, from registration order (the colliders' own, ids grow with it), as always.
  if (sweepOrder_.size() != colliders_.size()) sweepOrder_ = colliders_;
  auto sweepsBefore = [](const Entry& a, const Entry& b) { return a.minX < b.minX || (a.minX == b.minX && a.c->id_ < b.c->id_); };
  std::vector<Entry>& entries = entries_;
  entries.clear();
  bool unordered = false;
  for (Collider2D* c : sweepOrder_) {
    Box b = KeptBoxOf(*c);
    float ex = ExtentX(b), ey = ExtentY(b);
    entries.push_back({c, b, b.centre.x - ex, b.centre.x + ex, b.centre.y - ey, b.centre.y + ey});
    unordered = unordered || entries.back().minX != entries.back().minX;
  }
  // Sweep along x: only boxes whose x ranges meet are tested, and of those only the ones
  // whose y ranges are not plainly apart.
  if (unordered) {
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.c->id_ < b.c->id_; });
    std::sort(entries.begin(), entries.end(), sweepsBefore);
  } else {
    for (size_t i = 1; i < entries.size(); ++i)
      for (size_t k = i; k > 0 && sweepsBefore(entries[k], entries[k - 1]); --k) std::swap(entries[k], entries[k - 1]);
  }
  for (size_t i = 0; i < entries.size(); ++i) sweepOrder_[i] = entries[i].c;
  std::vector<std::pair<Ref<Collider2D>, Ref<Collider2D>>> entered;
  for (size_t i = 0; i < entries.size(); ++i) {
    for (size_t k = i + 1; k < entries.size() && entries[k].minX < entries[i].maxX; ++k) {
      Collider2D* a = entries[i].c;
      Collider2D* b = entries[k].c;
      if (!a->isTrigger() && !b->isTrigger()) continue;
      if (ClearlyApartInY(entries[i], entries[k])) continue;
      if (!Overlap(entries[i].box, entries[k].box)) continue;
      if (a->id_ > b->id_) std::swap(a, b);
      auto [it, fresh] = pairs_.try_emplace({a->id_, b->id_});
      it->second.stamp = stamp_;
      if (fresh) {
        it->second.a = Ref<Collider2D>(a);
        it->second.b = Ref<Collider2D>(b);
        it->second.born = stamp_;
        entered.emplace_back(it->second.a, it->second.b);
      }
    }
  }
  // Deterministic order: by pair ids (the map order), enter before stay before exit. The
  // walk over the map hands out stays and exits in that order already.
  std::vector<Pair> exited;
  stays_.clear();
  for (auto it = pairs_.begin(); it != pairs_.end();) {
    if (it->second.stamp != stamp_) {
      exited.push_back(it->second);
      it = pairs_.erase(it);
    } else {
      if (it->second.born != stamp_) stays_.push_back({it->first, it->second.a.get(), it->second.b.get()});
      ++it;
    }
  }
  auto byIds = [](const auto& x, const auto& y) {
    return std::pair(x.first.get()->id_, x.second.get()->id_) < std::pair(y.first.get()->id_, y.second.get()->id_);
  };
  std::sort(entered.begin(), entered.end(), byIds);
  // Pairs that end from here until the stays are out (a handler disabling a collider) are
  // kept for SendStay.
  const std::uint64_t endingsThen = pairEndings_;
  endedWhileSending_.clear();
  sendingStays_ = true;
  for (auto& [a, b] : entered) {
    Send(Call::kEnter, a, b);
    Send(Call::kEnter, b, a);
  }
  for (const Stay& stay : stays_) {
    SendStay(stay, true, endingsThen);
    SendStay(stay, false, endingsThen);
  }
  sendingStays_ = false;
  endedWhileSending_.clear();
  for (const Pair& p : exited) {
    Send(Call::kExit, p.a, p.b);
    Send(Call::kExit, p.b, p.a);
  }
}

std::vector<Collider2D*> Physics2DWorld::OverlapPoint(Vec2 point) const {
  std::vector<Collider2D*> out;
  for (Collider2D* c : colliders_) {
    Box b = BoxOf(*c);
    Vec2 d = point - b.centre;
    Vec2 ay{-b.axisX.y, b.axisX.x};
    if (std::fabs(Dot(d, b.axisX)) <= b.half.x && std::fabs(Dot(d, ay)) <= b.half.y) out.push_back(c);
  }
  return out;
}

std::vector<Collider2D*> Physics2DWorld::OverlapBox(Vec2 centre, Vec2 size, float angleDeg) const {
  float a = angleDeg * 3.14159265358979f / 180.0f;
  Box probe{centre, {std::cos(a), std::sin(a)}, {std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f}};
  std::vector<Collider2D*> out;
  for (Collider2D* c : colliders_)
    if (Overlap(probe, BoxOf(*c))) out.push_back(c);
  return out;
}

std::vector<Collider2D*> Physics2DWorld::OverlapCollider(const Collider2D& collider) const {
  Box probe = BoxOf(collider);
  std::vector<Collider2D*> out;
  for (Collider2D* c : colliders_)
    if (c != &collider && Overlap(probe, BoxOf(*c))) out.push_back(c);
  return out;
}

}  // namespace tw
