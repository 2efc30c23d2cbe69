#pragma once
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/math/Vec3.h"

namespace tw {

class Canvas;
class SnapTutorControl;
class Text_Tutorial_Control;
class UiRect;

/// The lesson's step machine on "Tutorial_Control": one instruction text and one animated
/// pointer per step, the joint points opened step by step, and the beam counter the stage
/// controller feeds after every placement. A step moves on when what it asks for is done
/// (beams placed, Steel chosen, the test run started, Run on, the finish reached); the last
/// one records the lesson as done.
class Anim_Control : public Behaviour<Anim_Control> {
 public:
  /// What a step waits for.
  enum class Until { Beams, Steel, TestRun, Running, Finish };
  /// Where the pointer goes: a building-plane point, or the centre of a named screen widget.
  struct Spot {
    Vec2 at{};
    const char* widget = nullptr;
  };
  struct Step {
    Until until;
    int beams;     ///< for Until::Beams: beams placed to move on
    Spot from, to; ///< the pointer's stroke (from = to: it taps)
  };

  // ----- template -----
  Ref<UiRect> Anim_;                    ///< the pointer
  Ref<SnapTutorControl> SnapControl;    ///< the joint-point locks
  Ref<Text_Tutorial_Control> TextTutor; ///< the instruction texts
  Ref<Canvas> canvas;                   ///< the lesson's canvas (for screen-to-canvas units)
  float strokeSeconds = 1.4f;           ///< one pass of the pointer

  // ----- run-time state -----
  int ChangeAnim = 0;                 ///< the step shown, from 1; 0 before the lesson's steps
  int ChildCount = 0;                 ///< beams under "BridgeBeamsContainer" at the last count
  int Current_TutorialCount = 0;      ///< the same, as the step machine last read it
  bool MaterialOK = false;            ///< Steel has been chosen
  bool Done = false;                  ///< the lesson ran to its end
  int settle = 0;                     ///< frames to wait for a taken-back beam to be gone

  /// The intro panels have ended: the first step.
  void changeFirst();
  /// The stage controller after a beam placement on the lesson stage.
  void mouseRelease();
  void CountBeams();
  /// The number of steps.
  static int StepCount();

  void Update() override;
  void VisitRefs(RefVisitor& v) override;
  const MethodTable* Methods() const override;

 private:
  void Enter(int step);
  bool StepDone(const Step& s) const;
  void MovePointer(const Step& s);
  bool ScreenOf(const Spot& spot, Vec2& out);
  void Finish();
  /// Takes back every beam with an end the lesson has not opened; true when one was.
  bool TakeBackClosedBeams();
};

}  // namespace tw
