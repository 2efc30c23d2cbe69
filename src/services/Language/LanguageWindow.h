#pragma once
#include <string>

#include "platform/engine/Component.h"
#include "platform/math/Vec3.h"
#include "platform/engine/Object.h"

namespace tw {

class AudioManager;
class Engine;
class GameObject;
class Transform;
class World;

/// Chooses the language: the saved choice, applied to every localized label at once.
void ChooseLanguage(Engine& engine, const std::string& code);
/// The saved choice, applied (at start-up of a scene).
void ApplySavedLanguage(Engine& engine);

/// The language window on "LanguageCanvas" (over its shade), one button per language and Close.
/// Opened from a "Language" button on the menu and the stage screens.
class LanguageWindow : public Behaviour<LanguageWindow> {
 public:
  Ref<GameObject> LanguageObject;  ///< the window
  Ref<GameObject> Audio;           ///< "Audio"
  Ref<AudioManager> audioScript;

  /// "LanguageCanvas" with its closed window, and a button that opens it under
  /// `buttonParent` (the window's own canvas when null) at `buttonAt` from `buttonAnchor`.
  static LanguageWindow* Build(World& world, Transform* buttonParent, Vec2 buttonAt, Vec2 buttonAnchor);
  /// Language buttons for `parent`, one row: used by the window and the first-run prompt.
  static void AddLanguageButtons(Transform& parent, float y);

  void OpenLanguageWIndow();
  void CloseLanguageWIndow();

  void Start() override;
  void VisitRefs(RefVisitor& v) override {
    v(LanguageObject);
    v(Audio);
    v(audioScript);
  }
  const MethodTable* Methods() const override;
};

}  // namespace tw
