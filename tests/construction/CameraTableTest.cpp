/*
 * Checks the camera table and what applying one of its rows does to the scene. The fixture builds
 * a bare camera rig without a stage. The tests look a row up by stage code and hand it to the edit
 * component, which moves the camera and its targets and writes the pan bounds. A code that names
 * no stage gives an empty row, and applying that must change nothing.
 */
#include <gtest/gtest.h>

#include "camera/PerspectivePan.h"
#include "platform/engine/Engine.h"
#include "progress/CameraDataMaster.h"
#include "progress/CameraEditMode.h"

namespace tw {
namespace {

class CameraTable : public ::testing::Test {
 protected:
  void SetUp() override {
    master = engine.world().CreateObject("CameraDataMaster")->AddComponent<CameraDataMaster>();
    GameObject* rig = engine.world().CreateObject("CameraManager");
    cam = engine.world().CreateObject("Main Camera", &rig->transform());
    pan = cam->AddComponent<PerspectivePan>();
    edit = rig->AddComponent<CameraEditMode>();
    edit->CameraTargetMain.Reset(cam);
    edit->CameraTarget1.Reset(engine.world().CreateObject("T1", &rig->transform()));
    edit->CameraTarget2.Reset(engine.world().CreateObject("T2", &rig->transform()));
  }
  Engine engine;
  CameraDataMaster* master = nullptr;
  CameraEditMode* edit = nullptr;
  GameObject* cam = nullptr;
  PerspectivePan* pan = nullptr;
};

TEST_F(CameraTable, HoldsAllMapsAndStages) {
  ASSERT_EQ(master->MapDatabase.size(), 16u);
  for (const auto& map : master->MapDatabase) EXPECT_EQ(map.Stages.size(), 8u) << map.MapName;
  EXPECT_EQ(master->MapDatabase[4].MapName, "MAP 5");
  EXPECT_EQ(master->MapDatabase[0].Stages[7].StageName, "Stage H");
}

TEST_F(CameraTable, FourHAppliesZoomTargetsAndPanBounds) {
  auto row = master->GetCameraData("4H");
  ASSERT_TRUE(row);
  EXPECT_EQ(row->CameraZoom, -30);
  EXPECT_EQ(row->Cam1.y, 9);
  EXPECT_EQ(row->Cam2.y, -0.25f);
  EXPECT_EQ(row->MainCam.y, -0.25f);
  edit->TerapkanKamera(row);
  EXPECT_EQ(cam->transform().localPosition(), Vec3(-3, -0.25f, -30));
  EXPECT_EQ(edit->CameraTarget1->transform().localPosition(), Vec3(-3, 9, -30));
  // The bounds lie around the camera's own position: 3 either side of x = -3 gives -6 to 0, and 1
  // either side of y = -0.25 gives -1.25 to 0.75.
  EXPECT_FLOAT_EQ(pan->PosXOutMin, -6);
  EXPECT_FLOAT_EQ(pan->PosXOutMax, 0);
  EXPECT_FLOAT_EQ(pan->PosYOutMin, -1.25f);
  EXPECT_FLOAT_EQ(pan->PosYOutMax, 0.75f);
  EXPECT_FLOAT_EQ(pan->CurrentZoom, -30);
}

TEST_F(CameraTable, OneGHasTheTallPanArea) {
  edit->TerapkanKamera(master->GetCameraData("1G"));
  EXPECT_FLOAT_EQ(pan->PosYOutMin, 0);
  EXPECT_FLOAT_EQ(pan->PosYOutMax, 6);
}

TEST_F(CameraTable, UnknownCodesYieldNoRowAndKeepTheCamera) {
  for (const char* code : {"17A", "1I", "A1", "", "1", "0A", "x3B"}) EXPECT_FALSE(master->GetCameraData(code)) << code;
  cam->transform().set_localPosition({1, 2, 3});
  edit->TerapkanKamera(master->GetCameraData("17A"));
  EXPECT_EQ(cam->transform().localPosition(), Vec3(1, 2, 3));
}

}  // namespace
}  // namespace tw
