#pragma once
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"

namespace tw {

class UiImage;
class UiText;

/// Fetches the content packs of its list and shows their download: two filled images and two
/// percentage texts while a pack arrives, one message when it cannot be used. At creation it
/// asks for every pack of its list (the default list is the game's data/packs.json); the
/// pack system runs one download per pack, so several instances never fetch one twice.
class playGameScript : public Behaviour<playGameScript> {
 public:
  // ----- template -----
  std::vector<std::string> url;         ///< download addresses
  std::vector<std::string> sha256;      ///< the digest authored beside each address
  std::vector<std::string> sceneNames;  ///< the pack name of each address
  Ref<UiText> percent, percent2;
  Ref<UiImage> fg, fg2;
  Ref<GameObject> panel;  ///< holds the bars and texts: shown once there is something to show
  // ----- run-time state -----
  bool loadingStart = false;  ///< a download of this instance is running

  void Start() override;
  /// Fetches pack `i` of the list; an index outside the list is refused with one error line.
  void playGamePressed(int i);

  void VisitRefs(RefVisitor& v) override {
    v(percent);
    v(percent2);
    v(fg);
    v(fg2);
    v(panel);
  }

 private:
  Routine BundleRoutine(int i);
  void Show(float fill, const std::string& text);
};

}  // namespace tw
