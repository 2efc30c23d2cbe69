#pragma once
#include <string>

#include "platform/math/Color.h"
#include "platform/math/Vec3.h"

namespace tw {

class Canvas;
class GameObject;
class Transform;
class UiButton;
class UiImage;
class UiSlider;
class UiText;
class UiToggle;
class World;

/// Builds common widgets with the usual child layout, for scene builders and tests.
/// Positions and sizes are canvas units; `anchor` places the widget's anchor point inside
/// its parent (0,0 bottom left .. 1,1 top right) and the pivot sits at the widget's centre.
class UiFactory {
 public:
  /// A screen canvas scaling from `referenceResolution` (match 0.5), on its own root object.
  static Canvas* CreateCanvas(World& world, std::string name, Vec2 referenceResolution = {1280, 720}, int sortOrder = 0);
  /// An empty UI object with a UiRect.
  static GameObject* CreateObject(Transform& parent, std::string name, Vec2 position, Vec2 size, Vec2 anchor = {0.5f, 0.5f});
  static UiImage* CreateImage(Transform& parent, std::string name, Vec2 position, Vec2 size, Color color,
                              Vec2 anchor = {0.5f, 0.5f});
  static UiText* CreateText(Transform& parent, std::string name, std::string text, Vec2 position, Vec2 size,
                            float fontSize = 24, Vec2 anchor = {0.5f, 0.5f});
  /// Button object: UiImage (the button face, tinted by state) + UiButton; child 0 "Text" the label.
  static UiButton* CreateButton(Transform& parent, std::string name, std::string label, Vec2 position, Vec2 size,
                                Vec2 anchor = {0.5f, 0.5f});
  /// Toggle object: child 0 "Background" (image), its child 0 "Checkmark" (shown while on),
  /// child 1 "Label".
  static UiToggle* CreateToggle(Transform& parent, std::string name, std::string label, Vec2 position, Vec2 size,
                                Vec2 anchor = {0.5f, 0.5f});
  /// Slider object: child 0 "Background", child 1 "Fill Area" with child 0 "Fill",
  /// child 2 "Handle Slide Area" with child 0 "Handle".
  static UiSlider* CreateSlider(Transform& parent, std::string name, Vec2 position, Vec2 size, float minValue = 0,
                                float maxValue = 1, Vec2 anchor = {0.5f, 0.5f});
};

}  // namespace tw
