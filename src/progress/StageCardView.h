#pragma once
#include <string>

namespace tw {

class Engine;
class ScoreIconManager;
class UiImage;
class UiText;

/// What both kinds of stage card show for a code: the title "MAP " + code, the code on the
/// button, the stored stars and the picture. Returns the stars.
int RefreshStageCard(Engine& engine, const std::string& code, UiText* title, UiText* button, UiImage* preview,
                     int previewTexture, ScoreIconManager* stars);

}  // namespace tw
