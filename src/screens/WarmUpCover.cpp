/*
 * Builds two canvases for the warm-up. The first carries the cover with its title, picture, text
 * lines and progress bar; it starts hidden, its parts are handed to WarmUp_Controll, and a
 * separate WarmUp_Remote object holds the canvas root. The second is built only while a warm-up
 * runs and gives WarmUp_InStage a blocker with status and reopen lines, all hidden at first. The
 * functions here create and wire the objects; the added components drive them at run time.
 */
#include "screens/WarmUpCover.h"

#include <string>
#include <utility>

#include "platform/engine/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiSlider.h"
#include "platform/ui/UiText.h"
#include "progress/StagePictures.h"
#include "progress/WarmUp_Controll.h"
#include "progress/WarmUp_InStage.h"
#include "progress/WarmUp_Remote.h"
#include "services/Language/Localization.h"
#include "services/Language/TMP_Lean.h"

namespace tw {
namespace {

constexpr int kCoverOrder = 200;    // over the menu's prompts and the loading screen
constexpr int kBlockerOrder = 210;  // over the cover, which stays until the menu loads
constexpr Color kShade{0.30f, 0.36f, 0.46f, 1};  // darkens the picture behind the texts
constexpr Color kWhite{1, 1, 1, 1};
constexpr const char* kFirstStartPicture = "1A";

/// The full-screen background: the picture darkened, plain dark blue without one.
UiImage* Background(Transform& parent, const char* name) {
  UiImage* image = UiFactory::CreateImage(parent, name, {0, 0}, {1280, 720}, kShade);
  return image;
}

UiText* Label(Transform& parent, const char* name, std::string text, Vec2 at, float size) {
  // The box is 1.6 times the font size high, so size 30 gets 48 units, and nearly the full 1280
  // width.
  UiText* label = UiFactory::CreateText(parent, name, std::move(text), at, {1240, size * 1.6f}, size);
  label->color = kWhite;
  return label;
}

}  // namespace

void BuildWarmUpCover(Engine& engine) {
  World& world = engine.world();
  Canvas* canvas = UiFactory::CreateCanvas(world, "WarmUpCanvas", {1280, 720}, kCoverOrder);
  GameObject* root = canvas->gameObject();
  root->SetActive(false);  // before the controller is added: it wakes when the canvas shows
  auto* control = root->AddComponent<WarmUp_Controll>();
  UiImage* cover = Background(canvas->transform(), "Cover");
  control->Parent.Reset(cover->gameObject());
  control->BackgroundTexture.Reset(cover);
  Label(cover->transform(), "Title", "TRUSSWORK", {0, 270}, 60);
  UiImage* picture = UiFactory::CreateImage(cover->transform(), "Picture", {0, 50}, {544, 306}, kWhite);
  picture->raycastTarget = false;
  if (auto* pictures = engine.GetSystem<StagePictures>()) picture->spriteTextureId = pictures->TextureFor(kFirstStartPicture);
  // Texture id 0 means there is no picture, so the object is hidden instead of showing a plain
  // white box.
  picture->gameObject()->SetActive(picture->spriteTextureId != 0);
  control->TargetTexture.Reset(picture);
  Localized(Label(cover->transform(), "Line", "Getting the bridges ready for your first game…", {0, -160}, 30),
            "Getting the bridges ready for your first game…");
  UiSlider* bar = UiFactory::CreateSlider(cover->transform(), "Bar", {0, -215}, {640, 28}, 0, 1);
  bar->interactable = false;
  // The handle is the slider's third child, so this index relies on the order in which
  // CreateSlider adds them.
  bar->transform().GetChild(2)->gameObject()->SetActive(false);  // a progress bar has no handle
  bar->SetValueWithoutNotify(0);
  control->_slider.Reset(bar);
  Localized(Label(cover->transform(), "Once", "This happens only once.", {0, -262}, 22), "This happens only once.");

  // Kept on an object of its own, because a component on the inactive canvas would not wake to
  // show it.
  auto* remote = world.CreateObject("WarmUpRemote")->AddComponent<WarmUp_Remote>();
  remote->CanvasWarmUp.Reset(root);
}

void BuildWarmUpInStage(Engine& engine) {
  if (!WarmUp_Controll::Warming(engine)) return;
  World& world = engine.world();
  Canvas* canvas = UiFactory::CreateCanvas(world, "WarmUpInStage", {1280, 720}, kBlockerOrder);
  auto* inStage = canvas->gameObject()->AddComponent<WarmUp_InStage>();
  UiImage* blocker = Background(canvas->transform(), "UIBlocking");
  inStage->UIBlocking.Reset(blocker->gameObject());
  Transform& on = blocker->transform();
  UiText* title = Label(on, "Title", "TRUSSWORK", {0, 270}, 60);
  UiImage* band = UiFactory::CreateImage(on, "Band", {0, -20}, {1280, 260}, {0.05f, 0.07f, 0.12f, 0.85f});
  band->raycastTarget = false;
  // Same place and size as the cover's slider, so it reads as that bar when full.
  UiImage* full = UiFactory::CreateImage(on, "FullBar", {0, -215}, {640, 28}, {0.35f, 0.75f, 0.45f, 1});
  // Plain text, not a localized label: the countdown writes other lines into it.
  UiText* status = Label(on, "Status", Tr(engine, "Ready. Opening the menu…"), {0, 20}, 34);
  // Lies 1.4 units to the right of Reopen on the same line, so the same text written to both looks
  // thicker.
  UiText* bold = Label(on, "ReopenBold", "", {1.4f, -70}, 34);
  UiText* reopen = Label(on, "Reopen", "", {0, -70}, 34);
  inStage->_obj1.Reset(title->gameObject());
  inStage->_obj2.Reset(full->gameObject());
  inStage->_obj3txt.Reset(status);
  inStage->_obj4txt.Reset(reopen);
  inStage->_obj4bold.Reset(bold);
  inStage->_obj5.Reset(band->gameObject());
  // The canvas itself stays active so that WarmUp_InStage can run; each child has its own flag, so
  // showing the blocker alone reveals only the background.
  for (GameObject* o : {title->gameObject(), band->gameObject(), full->gameObject(), status->gameObject(),
                        bold->gameObject(), reopen->gameObject(), blocker->gameObject()})
    o->SetActive(false);
}

}  // namespace tw
