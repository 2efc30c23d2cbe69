#pragma once
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/math/Vec3.h"
#include "screens/Anim_UI.h"

namespace tw {

class Canvas;
class SnapTutorControl;
class Text_Tutorial_Control;
class UiRect;

/// The lesson's step machine on "Tutorial_Control": the animated pointer, the beam counter
/// the stage controller feeds after every placement, and the table of steps. A step is done
/// when what it asks for has happened, however it came about (the asked road or steel beam
/// lies, the count dropped after Undo, delete mode went on or off, Steel is chosen, Play was
/// pressed, Run is on, the finish was reached); a step whose end is a press of the lesson's
/// own button, the delete watcher or the camera slider waits for its handler. The next step
/// then begins: through its `Anim_UI` handler, or here with its text and the point it opens.
class Anim_Control : public Behaviour<Anim_Control> {
 public:
  /// What a step waits for.
  enum class Until { Road, Steel, Undone, DeleteOn, DeleteOff, SteelChosen, PlayPressed, Running, Finish, Handler };
  /// Where the pointer goes: a building-plane point, the first placed beam's middle, or a
  /// named widget's centre (moved by `at`, canvas units).
  struct Spot {
    Vec2 at{};
    const char* widget = nullptr;
    bool firstBeam = false;
  };
  struct Step {
    Until until;
    Spot from, to;                                  ///< the pointer's stroke (from = to: it taps)
    Anim_UI::Handler begin = Anim_UI::Handler::None;  ///< the handler that begins the step, or
    int text = -1;                                  ///< the instruction it shows itself,
    int open = 0;                                   ///< the joint-point set it opens (1 … 4),
    bool unblock = false;                           ///< and whether every blocker goes
  };

  // ----- template -----
  Ref<UiRect> Anim_;                    ///< the pointer
  Ref<UiRect> target;                   ///< a fainter ring where a stroke ends (none for a tap)
  Ref<SnapTutorControl> SnapControl;    ///< the joint-point locks
  Ref<Text_Tutorial_Control> TextTutor; ///< the instruction texts
  Ref<Anim_UI> animUI;                  ///< the step handlers
  Ref<Canvas> canvas;                   ///< the lesson's canvas (for screen-to-canvas units)
  Ref<UiRect> strip;                    ///< the instructions' strip: over the toolbar while building,
                                        ///< under the read-out in the test run (clear of its slider)
  float strokeSeconds = 1.4f;           ///< one pass of the pointer

  // ----- run-time state -----
  int ChangeAnim = 0;                 ///< the step shown, from 1; 0 before the lesson's steps
  int ChildCount = 0;                 ///< beams placed at the last count
  int Current_TutorialCount = 0;      ///< the same, as the step machine last read it
  bool FirstComplete = false;         ///< the delete lesson is done
  bool MaterialOK = false;            ///< the material lesson is done
  bool Done = false;                  ///< the lesson ran to its end
  int entryCount = 0;                 ///< beams placed when the step began
  int settle = 0;                     ///< frames to wait for a taken-back beam to be gone
  bool runSeen = false;               ///< the test run has been on since the Play step
  std::vector<Ref<GameObject>> accepted;  ///< placed beams kept (each was the one its step asked for)

  /// The intro panels have ended: the first step.
  void changeFirst();
  /// The delete lesson begins: its watcher looks after the first placed beam.
  void changeAnimationDelete();
  /// The stage controller after a beam placement on the lesson stage.
  void mouseRelease();
  void CountBeams();
  /// A handler has run: the lesson is now at the step it begins (never backwards).
  void Reached(Anim_UI::Handler h);
  /// Back to before the first step (a new lesson, or the lesson ended); `Done` stays.
  void Stop();

  void Update() override;
  void VisitRefs(RefVisitor& v) override;
  const MethodTable* Methods() const override;

 private:
  void Enter(int step);
  void Begun(int step);
  bool StepDone(const Step& s) const;
  void MovePointer(const Step& s);
  bool ScreenOf(const Spot& spot, Vec2& out);
  void Finish();
  /// Takes back a newly placed beam the step did not ask for; true when one was.
  bool TakeBackUnasked();
  /// Back to the Play step when building resumes after it; true when it went back.
  bool BackToBuilding();
  void PlaceStrip();
};

}  // namespace tw
