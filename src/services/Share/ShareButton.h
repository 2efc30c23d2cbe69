#pragma once
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace tw {

class Canvas;
class UiText;

/// The finish screen's screenshot: a preview of the result on the finish panel (`Shoot`),
/// and sharing it (`ClickShare`). On a desktop, sharing writes the picture as a new PNG in
/// the game's cache folder, copies its path to the clipboard and says so on screen; "Open
/// folder" then shows it in the desktop's file manager. The screens' canvases are hidden for
/// the frame that is captured, so the picture shows the stage alone.
class ShareButton : public Behaviour<ShareButton> {
 public:
  static constexpr const char* kMessage =
      "Join us in constructing epic bridge structures and engineering challenges. Ready to test your skills? "
      "Download our game now at : ";

  // ----- template -----
  Ref<GameObject> canvas;      ///< the preview image on the finish panel
  Ref<UiText> status;          ///< where the finish panel says what a share did
  Ref<GameObject> openFolderButton;  ///< shown once a picture has been written
  std::string storePage = "https://trusswork.example/download";  ///< the game's page (a setting)

  // ----- run-time state -----
  std::string shareMessage;
  std::string subject;     ///< the stage's own line: "Trusswork, stage 1A: First crossing"
  std::string lastPath;    ///< the last picture written
  int shares = 0;          ///< pictures written so far
  int previewTexture = 0;  ///< texture id of the preview, 0 when none is held

  void ClickShare();
  void Shoot();
  /// Lets go of the preview picture (the finish panel closed).
  void ReleasePreview();
  void OpenFolder();
  void OnDestroy() override { ReleasePreview(); }
  void VisitRefs(RefVisitor& v) override;
  const MethodTable* Methods() const override;

 private:
  Routine ShareSequence();
  Routine PreviewSequence();
  void HideCanvases(bool hidden);
  std::string NewPicturePath() const;
  std::vector<Ref<Canvas>> hiddenCanvases_;  // the canvases hidden for the captured frame
};

}  // namespace tw
