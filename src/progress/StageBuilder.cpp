/*
 * Assembles a stage's landscape as one object tree under a template root. BuildLandscape creates
 * the root and the snap grid, copies the anchors, then passes the same root to the helpers for
 * terrain, trigger volumes and controller, and last to the vehicle and ship builders. Positions
 * are local to the root, so the parts move with it. The beam, node and anchor templates come from
 * the constructor and are shared by every landscape this builder makes.
 */
#include "progress/StageBuilder.h"

#include "construction/BridgeSetup.h"
#include "structure/Force_Monitor.h"
#include "structure/MaxBeamPowerEdit.h"
#include "construction/InstantiateSnap.h"
#include "construction/Looks.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/engine/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collider2D.h"
#include "progress/TerrainGenerator.h"
#include "progress/TerrainMesh.h"
#include "shared/Layers.h"
#include "shared/Tags.h"
#include "testrun/TestRunHooks.h"

namespace tw {

GameObject* StageBuilder::BuildLandscape(const StageData& stage) {
  GameObject* root = world_.CreateTemplate("Landscape_" + stage.code);
  GameObject* snapPoints = world_.CreateObject(Names::kSnapPoints, &root->transform());
  auto* grid = snapPoints->AddComponent<InstantiateSnap>();
  // These fields are filled after AddComponent returns, so the grid component cannot use them
  // while it is being constructed.
  grid->SnapointPrefabs.Reset(node_);
  grid->width = stage.gridWidth;
  grid->height = stage.gridHeight;
  grid->extraNodes = stage.nodes;
  for (const auto& a : stage.anchors) {
    GameObject* anchor = world_.Instantiate(*anchor_, &root->transform(), true);
    anchor->set_name(a.name);
    // Anchors are placed in the plane z = 0, like the snap areas and the finish and fall volumes.
    anchor->transform().set_localPosition({a.position.x, a.position.y, 0});
  }
  AddTerrain(root, stage);
  AddVolumes(root, stage);
  AddController(root, stage);
  BuildStageVehicles(world_, root, stage);
  BuildStageShip(world_, root, stage);
  return root;
}

void StageBuilder::AddController(GameObject* root, const StageData& s) {
  auto* c = root->AddComponent<BridgeSetup>();
  GameObject* hills = world_.CreateObject("TerrainGenerator", &root->transform());
  hills->AddComponent<TerrainGenerator>();
  // The controller reaches the generator through this reference, so the child object has to be
  // created first.
  c->terrainGenerator.Reset(hills);
  root->AddComponent<Force_Monitor>();     // the designer's read-outs of a run
  root->AddComponent<MaxBeamPowerEdit>();
  // The tuning is copied field by field: a value added to StageData reaches the controller only
  // with a line of its own here.
  c->AutoScore = s.AutoScore;
  c->InputScore = s.InputScore;
  c->MaxScore = s.MaxScore;
  c->Star1 = s.Star1;
  c->Star2 = s.Star2;
  c->MaxPowerRoad = s.MaxPowerRoad;
  c->MaxPowerBeam1 = s.MaxPowerBeam1;
  c->MaxPowerBeam2 = s.MaxPowerBeam2;
  c->MaxPowerCable = s.MaxPowerCable;
  c->MaxPowerHydro = s.MaxPowerHydro;
  c->RevMaxPowerHydro = s.RevMaxPowerHydro;
  c->EDIT_MultiplierBeam = s.EDIT_MultiplierBeam;
  c->MassPoint_OnJointBeams = s.MassPoint_OnJointBeams;
  c->Mass_SnapPoints = s.Mass_SnapPoints;
  c->MassVehicle = s.MassVehicle;
  c->ColorMultiSteel1 = s.ColorMultiSteel1;
  c->ColorMultiSteel2 = s.ColorMultiSteel2;
  c->ColorMultiCable = s.ColorMultiCable;
  c->NumberMap = s.NumberMap;
  c->Beam2Map = s.Beam2Map;
  c->CableMap = s.CableMap;
  c->HydraulicMap = s.HydraulicMap;
  c->COM_ForRoadMap1 = s.COM_ForRoadMap1;
  c->isMap1 = s.isMap1;
  c->Hint = s.Hint;
  c->Color = s.Color;
  c->AllowSnap = s.AllowSnap;
  // The prefab numbers follow the order of the kinds in Solution::KeyFor, from 1 for road to 6 for
  // revhydraulic; the hinge has no prefab here. Keep the two orders in step.
  c->BridgeBeamPrefab1.Reset(beams_.road);
  c->BridgeBeamPrefab2.Reset(beams_.steel1);
  c->BridgeBeamPrefab3.Reset(beams_.steel2);
  c->BridgeBeamPrefab4.Reset(beams_.cable);
  c->BridgeBeamPrefab5.Reset(beams_.hydraulic);
  c->BridgeBeamPrefab6.Reset(beams_.revHydraulic);
}

void StageBuilder::AddTerrain(GameObject* root, const StageData& s) {
  // The water between the banks: a slab from the river bed up to the water level.
  constexpr float kBed = -12;
  GameObject* water = world_.CreateObject("Water", &root->transform());
  // The box is placed by its centre, halfway between bed and surface. With a water level of -2 the
  // centre is at -7 and the height is 10, so the slab reaches from -12 to -2. A level at or below
  // the bed would leave no height.
  water->transform().set_localPosition({0, (s.waterLevel + kBed) * 0.5f, 0});
  water->AddComponent<MeshRenderer>(MeshBuilder::Box({80, s.waterLevel - kBed, 5.8f}),
                                    std::make_shared<Material>(Looks::kWater))->castShadows = false;
  for (size_t i = 0; i < s.banks.size(); ++i) {
    GameObject* bank = world_.CreateObject("Terrain (" + std::to_string(i) + ")", &root->transform());
    bank->set_layer(Layers::kTerrain);
    // The collision mesh and the visible mesh are made separately from the same outline. Change
    // the depth of 6 in both calls, or vehicles would meet ground that differs from the picture.
    TerrainMesh mesh = TerrainMesh::Extrude(s.banks[i], 6.0f);
    bank->AddComponent<MeshCollider>()->SetMesh(mesh.vertices, mesh.triangles);
    // Each bank gets its own copy of the material, so changing one bank's look leaves the others
    // alone.
    bank->AddComponent<MeshRenderer>(TerrainMesh::Look(s.banks[i], 6.0f), std::make_shared<Material>(Looks::kTerrain));
  }
}

void StageBuilder::AddVolumes(GameObject* root, const StageData& s) {
  for (size_t i = 0; i < s.snapAreas.size(); ++i) {
    GameObject* area = world_.CreateObject("AreaSnap (" + std::to_string(i) + ")", &root->transform());
    area->set_tag(Tags::kAreaSnap);
    Vec2 c = s.snapAreas[i].center();
    area->transform().set_localPosition({c.x, c.y, 0});
    // Snap areas are flat 2D triggers, whereas the finish and fall volumes below are 3D boxes. A
    // query against one kind of collider does not find the other.
    auto* box = area->AddComponent<BoxCollider2D>();
    box->set_size(s.snapAreas[i].size());
    box->set_isTrigger(true);
  }
  // The name doubles as the tag, so callers must pass a tag constant; another text would give the
  // volume a tag that lookups by those constants miss.
  auto volume = [&](const char* name, const PlaneBox& b) {
    GameObject* o = world_.CreateObject(name, &root->transform());
    o->set_tag(name);
    o->set_layer(Layers::kVolume);
    Vec2 c = b.center();
    o->transform().set_localPosition({c.x, c.y, 0});
    auto* box = o->AddComponent<BoxCollider>();
    // The stage data gives only width and height. The fixed depth of 10 reaches 5 to either side
    // of the plane, more than the 6 deep banks need.
    box->set_size({b.size().x, b.size().y, 10});
    // As a trigger the box reports what enters it without blocking the way.
    box->set_isTrigger(true);
  };
  volume(Tags::kFinish, s.finish);
  volume(Tags::kFall, s.fall);
}

}  // namespace tw
