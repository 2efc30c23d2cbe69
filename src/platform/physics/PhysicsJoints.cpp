// Joints: building Bullet constraints from the components, reading their loads, breaking.
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/physics/Joint.h"
#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SpringDistanceConstraint.h"

namespace tw {
namespace {

constexpr float kDegToRad = 3.14159265358979f / 180.0f;

/// A rotation whose z axis is `axis` (the hinge axis of Bullet's hinge and 6-dof frames).
btMatrix3x3 BasisAlong(btVector3 axis) {
  if (axis.length2() < 1e-12f) axis = btVector3(0, 0, 1);
  axis.normalize();
  btVector3 x, y;
  btPlaneSpace1(axis, x, y);
  return btMatrix3x3(x.x(), y.x(), axis.x(), x.y(), y.y(), axis.y(), x.z(), y.z(), axis.z());
}

bool IsDynamic(const BodyImpl* b) { return b && b->rb && !b->body->isKinematic(); }

}  // namespace

void PhysicsWorldImpl::RemoveJointFromWorld(JointImpl* j) {
  if (j->inWorld && j->constraint) {
    world->removeConstraint(j->constraint.get());
    solver->Forget(j->constraint.get());
  }
  if (j->inWorld) KeepListed(solvedJoints, j, false);
  j->inWorld = false;
}

void PhysicsWorldImpl::UpdateJointMembership(JointImpl* j) {
  if (!j->constraint) return;
  Joint* jt = j->joint;
  // A joint between two bodies that cannot move does nothing: keep it out of the solver.
  // A joint waiting for a rebuild may still hold Bullet bodies that are gone (a weld group
  // that split): it joins the solver only once rebuilt.
  bool want = j->registered && !j->needsRebuild && !jt->broken() && j->a && Simulated(j->a) && (!j->b || Simulated(j->b)) &&
              (IsDynamic(j->a) || IsDynamic(j->b));
  if (want && !j->inWorld) {
    world->addConstraint(j->constraint.get(), !jt->enableCollision());
    j->inWorld = true;
    ApplyJointGive(j);  // the solver forgot it when the joint left
    KeepListed(solvedJoints, j, true);
    SimBody(j->a)->activate(true);
    if (j->b) SimBody(j->b)->activate(true);
  } else if (!want && j->inWorld) {
    RemoveJointFromWorld(j);
  }
}

void PhysicsWorldImpl::BuildJoint(JointImpl* j) {
  j->needsRebuild = false;
  RemoveJointFromWorld(j);
  j->constraint.reset();
  Joint* jt = j->joint;
  j->a = RegisteredBodyOf(jt->gameObject());
  Rigidbody* connected = jt->connectedBody();
  j->b = connected ? RegisteredBodyOf(connected->gameObject()) : nullptr;
  if (!j->a || !j->a->rb || (connected && (!j->b || !j->b->rb)) || j->a == j->b) return;  // waits for its bodies
  if (j->merged) return;  // the weld group's body does its work
  // Both ends welded into one group by other welds: there is nothing left for it to hold.
  if (j->b && SimBody(j->a) == SimBody(j->b)) return;

  // Frames from the poses the objects have now, so the joint starts at rest.
  Transform& ta = jt->transform();
  btVector3 anchorWorld = ToBt(ta.TransformPoint(jt->anchor()));
  btVector3 axisWorld = ToBt(ta.rotation() * jt->axis());
  btVector3 connectedWorld;
  if (jt->autoConfigureConnectedAnchor()) {
    connectedWorld = anchorWorld;
    jt->connectedAnchor_ = connected ? connected->transform().InverseTransformPoint(FromBt(anchorWorld)) : FromBt(anchorWorld);
  } else {
    connectedWorld = ToBt(connected ? connected->transform().TransformPoint(jt->connectedAnchor()) : jt->connectedAnchor());
  }
  // Frames on the Bullet bodies that move the ends (a weld group's body for members).
  btTransform comA = j->a->group ? SimComFrame(j->a) * j->a->offset.inverse() : ComFrameOf(*j->a);
  btTransform comB = !j->b ? btTransform::getIdentity() : j->b->group ? SimComFrame(j->b) * j->b->offset.inverse() : ComFrameOf(*j->b);
  btMatrix3x3 basis = BasisAlong(axisWorld);
  btTransform frameA = comA.inverse() * btTransform(basis, anchorWorld);
  btTransform frameB = comB.inverse() * btTransform(basis, connectedWorld);
  j->pivotInA = frameA.getOrigin();
  btRigidBody& rbA = *SimBody(j->a);
  btRigidBody& rbB = j->b ? *SimBody(j->b) : btTypedConstraint::getFixedBody();
  j->rbB = &rbB;

  if (dynamic_cast<FixedJoint*>(jt)) {
    j->kind = 0;
    j->constraint = std::make_unique<btFixedConstraint>(rbA, rbB, frameA, frameB);
  } else if (auto* hinge = dynamic_cast<HingeJoint*>(jt)) {
    JointSpring sp = hinge->spring();
    bool spring = hinge->useSpring() && (sp.spring > 0 || sp.damper > 0);
    if (spring) {
      j->kind = 2;
      auto c = std::make_unique<btGeneric6DofSpring2Constraint>(rbA, rbB, frameA, frameB);
      c->setLinearLowerLimit(btVector3(0, 0, 0));
      c->setLinearUpperLimit(btVector3(0, 0, 0));
      j->constraint = std::move(c);
    } else {
      j->kind = 1;
      j->constraint = std::make_unique<btHingeConstraint>(rbA, rbB, frameA, frameB);
    }
  } else if (dynamic_cast<SpringJoint*>(jt)) {
    j->kind = 3;
    j->constraint = std::make_unique<SpringDistanceConstraint>(rbA, rbB, frameA.getOrigin(), frameB.getOrigin());
  } else {
    return;
  }
  j->bodyA = &j->constraint->getRigidBodyA();
  j->constraint->setJointFeedback(&j->feedback);
  j->constraint->enableFeedback(true);
  j->feedback = btJointFeedback();
  ApplyJointSettings(j);
  UpdateJointMembership(j);
}

void PhysicsWorldImpl::ApplyJointGive(JointImpl* j) {
  if (!j->constraint) return;
  // An unbreakable joint stays rigid: it has no load to give by.
  auto perUnit = [this](float limit) { return std::isfinite(limit) && limit > 0 ? jointGive / limit : 0.0f; };
  solver->SetGive(j->constraint.get(), perUnit(j->breakForce), perUnit(j->breakTorque));
}

void PhysicsWorldImpl::ApplyJointSettings(JointImpl* j) {
  j->breakForce = j->joint->breakForce();
  j->breakTorque = j->joint->breakTorque();
  if (!j->constraint) return;
  ApplyJointGive(j);
  Joint* jt = j->joint;
  if (auto* hinge = dynamic_cast<HingeJoint*>(jt)) {
    JointSpring sp = hinge->spring();
    bool spring = hinge->useSpring() && (sp.spring > 0 || sp.damper > 0);
    if (spring != (j->kind == 2)) {
      BuildJoint(j);  // the kind of constraint changes
      return;
    }
    JointLimits lim = hinge->limits();
    if (j->kind == 1) {
      auto* c = static_cast<btHingeConstraint*>(j->constraint.get());
      if (hinge->useLimits())
        c->setLimit(lim.min * kDegToRad, lim.max * kDegToRad);
      else
        c->setLimit(1, -1);  // free
    } else {
      auto* c = static_cast<btGeneric6DofSpring2Constraint*>(j->constraint.get());
      c->setAngularLowerLimit(btVector3(0, 0, hinge->useLimits() ? lim.min * kDegToRad : 1));
      c->setAngularUpperLimit(btVector3(0, 0, hinge->useLimits() ? lim.max * kDegToRad : -1));
      c->enableSpring(5, true);
      c->setStiffness(5, sp.spring);
      c->setDamping(5, sp.damper);
      c->setEquilibriumPoint(5, sp.targetPosition * kDegToRad);
    }
  } else if (auto* spring = dynamic_cast<SpringJoint*>(jt)) {
    static_cast<SpringDistanceConstraint*>(j->constraint.get())
        ->Set(spring->spring(), spring->damper(), spring->minDistance(), spring->maxDistance(), spring->tolerance());
  }
  UpdateJointMembership(j);
  if (j->inWorld) {
    j->constraint->getRigidBodyA().activate(true);
    j->constraint->getRigidBodyB().activate(true);
  }
}

void PhysicsWorldImpl::ReadJointLoads(float dt) {
  (void)dt;
  // Joints that break leave the solved list, so they are taken out after the pass.
  std::vector<std::pair<JointImpl*, float>> broken;
  const size_t n = solvedJoints.size();
  for (size_t i = 0; i < n; ++i) {
    if (i + 4 < n) __builtin_prefetch(solvedJoints[i + 4]);
    JointImpl* j = solvedJoints[i];
    // Feedback holds forces (impulse / step) on body A, torque about A's centre of mass;
    // take the torque about the anchor, which is what the joint itself carries.
    const btJointFeedback& fb = j->feedback;
    btVector3 force = fb.m_appliedForceBodyA;
    const btTransform& xa = j->bodyA->getCenterOfMassTransform();
    btVector3 arm = xa.getBasis() * j->pivotInA;
    btVector3 torque = fb.m_appliedTorqueBodyA - arm.cross(force);
    j->force = FromBt(force);
    j->torque = FromBt(torque);
    float f = force.length(), t = torque.length();
    bool overForce = f > j->breakForce;
    bool overTorque = t > j->breakTorque;
    if (overForce || overTorque) broken.emplace_back(j, overForce ? f : t);
  }
  for (auto [j, load] : broken) {
    Joint* jt = j->joint;
    jt->broken_ = true;
    RemoveJointFromWorld(j);
    PendingEvent e{};
    e.kind = PendingEvent::kJointBreak;
    e.object = Ref<GameObject>(jt->gameObject());
    e.force = load;
    events.push_back(e);
    owner->engine().world().Destroy(jt);
  }
}

}  // namespace tw
