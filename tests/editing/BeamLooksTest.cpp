// The 3D looks of decks and girders on a real stage: in the test run each beam shows the look
// for its length band and the stage's style, nothing while building; a girder takes the
// beam's load colour as it changes; a passing ship tints a deck and the deck's colour returns.
#include <gtest/gtest.h>

#include "construction/BridgeBuilderGUI.h"
#include "editing/MaterialRoad.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/store/KeyValueStore.h"
#include "structure/MaterialSteel1.h"
#include "support/StageFixture.h"

namespace tw {
namespace {

// Draws beams on a real stage with keys and drags, switches between building and the test run
// through the builder GUI, and reads which look objects under each beam are active. DeckShown and
// GirderShown list the active looks of both styles, so a look of the wrong style or a second one
// at once fails the comparison. The names come in the order of the lists, not in the order of
// showing. A beam must be fetched with LastBeam right after its drag, before the next one is
// drawn.
class BeamLooks : public test::StageFixture {
 protected:
  BridgeBuilderGUI& gui() { return *Camera::main(engine())->gameObject()->GetComponent<BridgeBuilderGUI>(); }
  BridgeBeam* LastBeam() { return setup().GetAllBeams().back(); }
  /// The names of the looks under the beam body that are shown now.
  static std::vector<std::string> Shown(BridgeBeam* beam, std::initializer_list<GameObject*> looks) {
    std::vector<std::string> names;
    for (GameObject* o : looks)
      if (o && o->activeSelf()) names.push_back(o->name());
    return names;
  }
  static std::vector<std::string> DeckShown(BridgeBeam* b) {
    auto* r = b->BeamObj->GetComponent<MaterialRoad>();
    return Shown(b, {r->Road1.get(), r->Road2.get(), r->Road3.get(), r->Road4.get(), r->Road1Modern.get(),
                     r->Road2Modern.get(), r->Road3Modern.get(), r->Road4Modern.get()});
  }
  static std::vector<std::string> GirderShown(BridgeBeam* b) {
    auto* s = b->BeamObj->GetComponent<MaterialSteel1>();
    return Shown(b, {s->Road1Modern.get(), s->Road2Modern.get(), s->Road3Modern.get(), s->Road4Modern.get(),
                     s->Road5Modern.get(), s->Road1Classic.get(), s->Road2Classic.get(), s->Road3Classic.get(),
                     s->Road4Classic.get(), s->Road5Classic.get()});
  }
  using Names = std::vector<std::string>;
};

TEST_F(BeamLooks, EachBeamShowsTheLookForItsLengthOnlyInTheTestRun) {
  Key(1);
  Drag({-7, 0}, {-5, 0});  // 2 m
  BridgeBeam* deck = LastBeam();
  Drag({-5, 0}, {-4, 1});  // 1.41 m
  BridgeBeam* shortDeck = LastBeam();
  Key(2);
  Drag({-7, -2}, {-4, -1});  // 3.16 m
  BridgeBeam* girder = LastBeam();
  EXPECT_EQ(DeckShown(deck), Names{});
  EXPECT_EQ(GirderShown(girder), Names{});
  gui().Play();
  Frames(2);
  // The number in the name follows the length: 2 m shows look 2, 1.41 m look 1 and 3.16 m look 3.
  EXPECT_EQ(DeckShown(deck), Names{"Road2Modern"});
  EXPECT_EQ(DeckShown(shortDeck), Names{"Road1Modern"});
  EXPECT_EQ(GirderShown(girder), Names{"Girder3Modern"});
  gui().Draw();
  Frames(2);
  EXPECT_EQ(DeckShown(deck), Names{});
  EXPECT_EQ(GirderShown(girder), Names{});
}

TEST_F(BeamLooks, TheClassicStyleShowsClassicLooks) {
  // The style is read as a stage starts, so it is stored before Open; 2 is the classic one.
  engine().GetSystem<KeyValueStore>()->SetInt("Style", 2);
  Open("1A");
  EXPECT_FALSE(setup().Modern);
  Key(1);
  Drag({-7, 0}, {-4, 0});
  BridgeBeam* deck = LastBeam();
  Key(2);
  // From (-7, -2) to (-4, 0) is the root of 9 + 4, about 3.61 m: still the third look, like the 3
  // m deck.
  Drag({-7, -2}, {-4, 0});
  BridgeBeam* girder = LastBeam();
  ASSERT_TRUE(girder->Steel1);
  gui().Play();
  Frames(2);
  EXPECT_EQ(DeckShown(deck), Names{"Road3"});
  EXPECT_EQ(GirderShown(girder), Names{"Girder3Classic"});
}

TEST_F(BeamLooks, TheGirderTakesTheLoadColourLive) {
  Key(1);
  Drag({-7, 0}, {-5, 0});
  Key(2);
  // About 2.83 m long, so the second look is the one on show and _road2 the one to inspect.
  Drag({-7, -2}, {-5, 0});
  BridgeBeam* girder = LastBeam();
  ASSERT_TRUE(girder->Steel1);
  gui().Play();
  Frames(30);
  auto* steel = girder->BeamObj->GetComponent<MaterialSteel1>();
  GameObject* shown = steel->_road2.get();
  ASSERT_NE(shown, nullptr);
  Color flat = steel->rend2d->sharedMaterial->color, look = shown->GetComponent<Renderer>()->sharedMaterial->color;
  EXPECT_EQ(look, flat);
  // No frame runs between this change and the check, so the look has to follow at once and not at
  // the next update.
  steel->rend2d->material().color = {1, 0, 0, 1};
  EXPECT_EQ(shown->GetComponent<Renderer>()->sharedMaterial->color, (Color{1, 0, 0, 1}));
  Renderer* plates = shown->transform().Find("Plates")->gameObject()->GetComponent<Renderer>();
  // The material itself is compared, not its colour: sharing it is what makes the plates follow
  // each change.
  EXPECT_EQ(plates->sharedMaterial, shown->GetComponent<Renderer>()->sharedMaterial) << "end plates share it";
}

TEST_F(BeamLooks, AShipTintsADeckAndItsColourComesBack) {
  Key(1);
  Drag({-7, 0}, {-5, 0});
  auto* road = LastBeam()->BeamObj->GetComponent<MaterialRoad>();
  Renderer* modernDeck = road->Road2Modern->transform().GetChild(0)->gameObject()->GetComponent<Renderer>();
  // A copy of the colour, taken before the tint, to compare with after the reset.
  Color base = modernDeck->sharedMaterial->color;
  road->ShipColor();
  // The tint goes on while building, when the look is still hidden; no test run is needed.
  EXPECT_EQ(modernDeck->sharedMaterial->color, (Color{25 / 255.0f, 0, 80 / 255.0f, 1}));
  road->ResetShipColor();
  EXPECT_EQ(modernDeck->sharedMaterial->color, base) << "the modern deck gets its own colour back";
}

}  // namespace
}  // namespace tw
