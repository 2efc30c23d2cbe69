#pragma once

namespace tw {

/// Scene objects, tags and child positions through which the test run finds its
/// collaborators: the contract between the test-run components and the gameplay scene.
namespace TestRunNames {
constexpr const char* kRealButtons = "2N_RealButton2";    ///< child 3 the Run toggle, child 5 the block button
constexpr const char* kCanvasButton2 = "1N_CanvasButton2"; ///< group opacity of the run-time buttons
constexpr const char* kRunIndicator = "Run";               ///< child 0 is shown while Run is on
constexpr const char* kStartChild = "SC_StartChild";       ///< carries the Run toggle
constexpr const char* kCameraManager = "CameraManager";    ///< child 0 the camera (pan, finish move)
constexpr const char* kAudioSemi = "AudioSemi";            ///< the engine loop
constexpr const char* kLaunchPlatform = "LandasanMobil";   ///< what the vehicle stands on before it starts
constexpr const char* kStopTarget = "Directional Light";   ///< the vehicle brakes within 5 m of it
constexpr const char* kBridgeSetupObject = "BridgeSetup";  ///< carries the hydraulic starter
constexpr const char* kShipTag = "ShipDestroy";            ///< the ship of a ship stage
constexpr const char* kShipNote = "ShipNote";              ///< a ship stage's note while building
constexpr const char* kWheelTag = "Wheel";                 ///< the vehicles' wheels
constexpr const char* kVehicleInput = "VehicleInput";      ///< parent of the player's vehicles
constexpr const char* kTrailer = "Trailer";
/// The two texts of the ship's warning ("PanelShipCollide"): why the ship cannot pass.
constexpr const char* kShipHitWarning = "The ship hit the bridge! Open the span higher.";
constexpr const char* kRamBrokeWarning = "A ram broke! The span cannot move.";
/// The failed panel's line ("FailedText"), by the cause of the failure.
constexpr const char* kFellText = "The vehicle fell! Try another bridge.";
constexpr const char* kShipFailText = "The ship cannot pass! Try another bridge.";
/// The failed panel's line when the run guard stopped the run: a body flew off or turned to
/// NaN, or the run fell far behind real time.
constexpr const char* kBlewUpText = "The bridge flew apart! Try another bridge.";
constexpr const char* kTooSlowText = "The run got too slow and was stopped! Try a simpler bridge.";
}  // namespace TestRunNames

}  // namespace tw
