// The pointer on 3D colliders: with a PhysicsRaycaster on the main camera, the object under
// the pointer gets enter/exit (with its parents), down, up and click, as UI elements do;
// UI in front of it takes the pointer first, and layers outside the mask are not seen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestScene.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/ui/PhysicsRaycaster.h"
#include "platform/ui/UiImage.h"

namespace tw {
namespace {

/// Writes what it receives into a shared log, prefixed by its object's name.
class PointerLog : public Behaviour<PointerLog> {
 public:
  std::vector<std::string>* log = nullptr;
  void OnPointerEnter() override { Add("enter"); }
  void OnPointerExit() override { Add("exit"); }
  void OnPointerDown() override { Add("down"); }
  void OnPointerUp() override { Add("up"); }
  void OnPointerClick() override { Add("click"); }

 private:
  // `log` is not checked, so it must be set before the first pointer event. SetUp does so as soon
  // as the component is added.
  void Add(const char* what) { log->push_back(gameObject()->name() + " " + what); }
};

class PhysicsPointer : public ::testing::Test {
 protected:
  void SetUp() override {
    scene.engine.AddSystem<PhysicsWorld>(&scene.engine);
    GameObject* cam = scene.world().CreateObject("Main Camera");
    cam->set_tag("MainCamera");
    cam->transform().set_position({0, 0, -10});
    camera = cam->AddComponent<Camera>();
    raycaster = cam->AddComponent<PhysicsRaycaster>();
    // Node has no collider of its own, so whatever it logs has reached it through its child Ball.
    parent = scene.world().CreateObject("Node");
    parent->AddComponent<PointerLog>()->log = &log;
    ball = scene.world().CreateObject("Ball", &parent->transform());
    // The layer mask test relies on this number.
    ball->set_layer(12);
    ball->AddComponent<SphereCollider>()->set_radius(0.5f);
    ball->AddComponent<PointerLog>()->log = &log;
  }
  // Drops the depth and keeps the pixel position, so tests can aim at world points.
  Vec2 OnScreen(Vec3 p) {
    Vec3 s = camera->WorldToScreenPoint(p);
    return {s.x, s.y};
  }
  // The event is placed one step after the present time, so it is still to come when the script
  // runs.
  void MoveTo(Vec2 p) {
    scene.input.At(scene.now() + 1, {InputEvent::Type::PointerMove, p});
    scene.RunScript(1);
  }

  test::UiTestScene scene;
  Camera* camera = nullptr;
  PhysicsRaycaster* raycaster = nullptr;
  GameObject* parent = nullptr;
  GameObject* ball = nullptr;
  std::vector<std::string> log;
};

TEST_F(PhysicsPointer, TheColliderUnderThePointerGetsEnterPressAndExit) {
  // The ball has radius 0.5 at the origin, so a point 3 units to the side misses it.
  Vec2 over = OnScreen({0, 0, 0}), beside = OnScreen({3, 0, 0});
  MoveTo(beside);
  EXPECT_TRUE(log.empty());
  MoveTo(over);
  // Enter goes from parent to child; the exits further down come in the reverse order.
  EXPECT_EQ(log, (std::vector<std::string>{"Node enter", "Ball enter"}));
  log.clear();
  scene.input.Click(scene.now() + 1, over);
  scene.RunScript();
  EXPECT_EQ(log, (std::vector<std::string>{"Ball down", "Ball up", "Ball click"})) << "down and up go to the hit object only";
  log.clear();
  // The release happens beside the ball, yet "up" still goes to Ball because it took the press. It
  // comes after both exits, and no click follows.
  scene.input.Drag(scene.now() + 1, over, beside, 2);
  scene.RunScript();
  EXPECT_EQ(log, (std::vector<std::string>{"Ball down", "Ball exit", "Node exit", "Ball up"}))
      << "a press that leaves the object ends there without a click";
}

TEST_F(PhysicsPointer, UiInFrontAndTheLayerMaskKeepThePointerFromTheCollider) {
  Vec2 over = OnScreen({0, 0, 0});
  Canvas* canvas = UiFactory::CreateCanvas(scene.world(), "UI");
  // A 200 x 200 image in the middle of the canvas, which covers the ball's place on the screen.
  UiImage* cover = UiFactory::CreateImage(canvas->transform(), "Cover", {0, 0}, {200, 200}, {1, 1, 1, 1});
  MoveTo(over);
  EXPECT_TRUE(log.empty()) << "the image in front takes the pointer";
  cover->gameObject()->SetActive(false);
  // Only bit 9 is set, so the ball on layer 12 is left out, although the cover is now gone.
  raycaster->eventMask = 1u << 9;
  // One pixel to the side is still over the ball, but makes it a real move.
  MoveTo(over + Vec2{1, 0});
  EXPECT_TRUE(log.empty()) << "layer 12 is outside the mask";
  raycaster->eventMask = 1u << 12;
  MoveTo(over);
  // Node and Ball each enter once. The log was never cleared, so this also shows that nothing came
  // earlier.
  EXPECT_EQ(log.size(), 2u);
}

}  // namespace
}  // namespace tw
