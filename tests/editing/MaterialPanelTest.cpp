// The material panel of the gameplay scene, driven by scripted pointer input and keys on a
// real stage: it offers exactly the stage's materials, a press on a button selects the kind
// the next beam is drawn with, and what a stage does not offer cannot be chosen at all.
#include <gtest/gtest.h>

#include "editing/AllMaterialUI.h"
#include "editing/MaterialKind.h"
#include "editing/StyleManager.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiText.h"
#include "support/StageFixture.h"

namespace tw {
namespace {

using test::StageFixture;

// Opens stages with chosen material flags and drives the panel as a player would, by clicks on its
// buttons and by number keys, then compares the panel with the stage's setup. Buttons and Prices
// are indexed by the number of the MaterialKind, so the enum and those lists must keep the same
// order. ClickButton lays the UI out before it asks for a button's centre, since a position from
// before the layout could miss, and then runs frames so that the click is handled. ShownLabel
// gives the first active label, or null when none shows.
class MaterialPanelTest : public StageFixture {
 protected:
  AllMaterialUI& panel() { return *world().FindObjectOfType<AllMaterialUI>(); }
  GameObject* ButtonOf(MaterialKind kind) { return panel().Buttons[static_cast<size_t>(kind)].get(); }
  bool Locked(MaterialKind kind) {
    Transform* lock = ButtonOf(kind)->transform().Find("Lock");
    return lock && lock->gameObject()->activeSelf();
  }
  /// A player's click on the kind's button, wherever the panel lies on screen.
  void ClickButton(MaterialKind kind) {
    engine().GetSystem<UiSystem>()->UpdateLayout();
    Vec2 at = ButtonOf(kind)->GetComponent<UiRect>()->screenCenter();
    script_.Click(frame() + 1, at);
    Frames(4);
  }
  GameObject* ShownLabel() {
    for (auto* t : {&panel().TextRoad, &panel().TextBeam1, &panel().TextBeam2, &panel().TextCable,
                    &panel().TextHydraulic, &panel().TextHydraulicRev, &panel().TextUnlock})
      if ((*t)->activeSelf()) return t->get();
    return nullptr;
  }
};

// What a stage offers beyond road and the first steel, which each stage in the test has without a
// flag.
struct Offer {
  const char* stage;
  bool beam2, cable, hydraulic;
};

TEST_F(MaterialPanelTest, OffersExactlyTheStagesMaterials) {
  for (Offer o : {Offer{"plain", false, false, false}, Offer{"steel 2", true, false, false},
                  Offer{"cables", false, true, false}, Offer{"everything", true, true, true}}) {
    SCOPED_TRACE(o.stage);
    // The same stage is opened anew for each row with its flags overwritten, so nothing but the
    // flags differs between the rows.
    Open("1A", [&](StageData& s) {
      s.Beam2Map = o.beam2;
      s.CableMap = o.cable;
      s.HydraulicMap = o.hydraulic;
    });
    for (MaterialKind kind : Materials::kAll) {
      SCOPED_TRACE(Materials::DisplayName(kind));
      bool offered = Materials::IsOffered(setup(), kind);
      // The last condition relies on the enum's order: both rams and the hinge tool come from
      // Hydraulic onwards.
      EXPECT_EQ(offered, kind == MaterialKind::Road || kind == MaterialKind::Steel1 ||
                             (kind == MaterialKind::Steel2 && o.beam2) || (kind == MaterialKind::Cable && o.cable) ||
                             (kind >= MaterialKind::Hydraulic && o.hydraulic));
      GameObject* button = ButtonOf(kind);
      // The hinge tool is hidden when it is not offered, while the other kinds stay visible with a
      // lock, so the checks below do not apply to it.
      if (kind == MaterialKind::Unlock) {
        EXPECT_EQ(button->activeSelf(), offered) << "the hinge tool goes with the rams";
        continue;
      }
      EXPECT_EQ(button->GetComponent<UiButton>()->interactable, offered);
      EXPECT_EQ(Locked(kind), !offered);
    }
  }
}

TEST_F(MaterialPanelTest, PricesPerMetreFollowTheMap) {
  Open("1A", [](StageData& s) { s.Beam2Map = true; });
  // The panel is looked up at each call, so the same lambda serves after the second Open.
  auto price = [&](MaterialKind k) { return panel().Prices[static_cast<size_t>(k)]->text; };
  EXPECT_EQ(price(MaterialKind::Road), "100 / m");
  EXPECT_EQ(price(MaterialKind::Steel2), "150 / m");
  EXPECT_EQ(price(MaterialKind::Cable), "400 / m");
  EXPECT_EQ(price(MaterialKind::Hydraulic), "550 / m");
  Open("1A", [](StageData& s) {
    s.Beam2Map = true;
    // The map number alone raises the second steel from 150 to 250 a metre.
    s.NumberMap = 4;
  });
  EXPECT_EQ(price(MaterialKind::Steel2), "250 / m");
}

TEST_F(MaterialPanelTest, APressOnAButtonSelectsTheKindAndTheNextBeamIsOfIt) {
  Open("1A", [](StageData& s) { s.Beam2Map = true; });
  // A stage opens with road selected.
  EXPECT_EQ(ShownLabel(), panel().TextRoad.get());
  ClickButton(MaterialKind::Steel2);
  EXPECT_EQ(Materials::Selected(setup()), MaterialKind::Steel2);
  EXPECT_EQ(ShownLabel(), panel().TextBeam2.get());
  EXPECT_EQ(BeamCount(), 0) << "a press on the panel is not a press on the stage";
  Drag({-7, 0}, {-5, 0});
  ASSERT_EQ(BeamCount(), 1);
  EXPECT_TRUE(setup().GetAllBeams()[0]->Steel2);
  // 2 m at 150 a metre.
  EXPECT_FLOAT_EQ(setup().FinalCost, 300);
  ClickButton(MaterialKind::Road);
  Drag({-5, 0}, {-3, 0});
  ASSERT_EQ(BeamCount(), 2);
  EXPECT_TRUE(setup().GetAllBeams()[1]->Road);
}

TEST_F(MaterialPanelTest, WhatTheStageDoesNotOfferCannotBeChosen) {
  // 1A offers road and steel only: the locked buttons and keys 3 to 7 leave steel selected.
  Key(2);
  for (MaterialKind kind : {MaterialKind::Steel2, MaterialKind::Cable, MaterialKind::Hydraulic, MaterialKind::RevHydraulic}) {
    SCOPED_TRACE(Materials::DisplayName(kind));
    // Steel was chosen by key beforehand. If a locked button took the click, the selection would
    // move away from it.
    ClickButton(kind);
    EXPECT_EQ(Materials::Selected(setup()), MaterialKind::Steel1);
  }
  for (int digit = 3; digit <= 7; ++digit) {
    Key(digit);
    EXPECT_EQ(Materials::Selected(setup()), MaterialKind::Steel1) << "key " << digit;
  }
  EXPECT_EQ(ShownLabel(), panel().TextBeam1.get());
  Drag({-7, 0}, {-5, 0});
  ASSERT_EQ(BeamCount(), 1);
  EXPECT_TRUE(setup().GetAllBeams()[0]->Steel1) << "no ram on a stage without hydraulics";
  // 2 m at 100 a metre, so the beam was also charged as steel.
  EXPECT_FLOAT_EQ(setup().FinalCost, 200);
}

TEST_F(MaterialPanelTest, KeysChooseOfferedKindsThroughThePanel) {
  Open("1A", [](StageData& s) {
    s.CableMap = true;
    s.HydraulicMap = true;
  });
  Key(4);
  EXPECT_EQ(Materials::Selected(setup()), MaterialKind::Cable);
  EXPECT_EQ(ShownLabel(), panel().TextCable.get());
  Key(5);
  EXPECT_EQ(Materials::Selected(setup()), MaterialKind::Hydraulic);
  Key(7);
  EXPECT_EQ(Materials::Selected(setup()), MaterialKind::Unlock);
  EXPECT_EQ(ShownLabel(), panel().TextUnlock.get());
}

TEST_F(MaterialPanelTest, TheStyleIsSavedAndReadWhenTheNextStageStarts) {
  EXPECT_TRUE(setup().Modern) << "no saved style reads as modern";
  EXPECT_TRUE(panel().ModernStyle);
  // The picture's id is kept now, because the panel shows another one once the next stage has
  // started.
  int modernRoad = panel().MaterialUItarget->spriteTextureId;
  // This only stores the choice: the setup stays modern until a stage is loaded again.
  world().FindObjectOfType<StyleManager>()->SetIntStyle(StyleManager::kClassic);
  EXPECT_EQ(engine().GetSystem<KeyValueStore>()->GetInt("Style"), 2);
  EXPECT_TRUE(setup().Modern) << "the running stage keeps its look";
  auto* loader = world().FindObjectOfType<LevelLoad>();
  ASSERT_TRUE(loader->LoadStageIndex(0));
  Frames(2);
  EXPECT_FALSE(BridgeSetup::Instance->Modern);
  EXPECT_FALSE(panel().ModernStyle);
  EXPECT_EQ(panel().MaterialUItarget->spriteTextureId, panel().MaterialUIRoadCls);
  // The two pictures must differ, or the check above would hold without any change of style.
  EXPECT_NE(panel().MaterialUIRoadCls, modernRoad);
}

TEST_F(MaterialPanelTest, ThePanelStepsAsideDuringTheTestRun) {
  auto* group = panel().gameObject()->GetComponent<CanvasGroup>();
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->alpha, 1);
  // The stage is set directly, without the builder's Play, so the clock is started by hand as
  // well.
  setup().SetLevelStage(BridgeSetup::eLevelStage::PlayStage);
  engine().clock().set_timeScale(1);
  Frames(1);
  EXPECT_EQ(group->alpha, 0);
  // Being invisible is not enough: a panel that still blocked raycasts would swallow presses meant
  // for the stage behind it.
  EXPECT_FALSE(group->blocksRaycasts);
}

}  // namespace
}  // namespace tw
