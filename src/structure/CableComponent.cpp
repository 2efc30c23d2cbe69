/*
 * Simulates and draws one hanging rope. Start looks up the beam, the load source and the setup,
 * then builds the point chain; Update steps that chain each frame and writes it to the line. The
 * length and load it reads come from the beam object and take effect a frame later, as both are
 * refreshed after their use.
 */
#include "structure/CableComponent.h"

#include "construction/BridgeBeam.h"
#include "construction/BridgeSetup.h"
#include "platform/engine/World.h"
#include "platform/engine/Engine.h"
#include "structure/ForceCable.h"

namespace tw {

void CableComponent::Start() {
  _setup.Reset(gameObject()->world().FindObjectOfType<BridgeSetup>());
  if (cekcek) {
    _beam.Reset(cekcek->GetComponent<BridgeBeam>());
    _force.Reset(cekcek->GetComponent<ForceCable>());
  }
  if (!line) return;
  line->material().color = _colorNormal;
  // Counted once from the length at Start: later length changes stretch or shorten the rope
  // without changing its number of segments.
  int segments = RopeChain::SegmentsFor(totalSegments, cableLength, segmentsPerUnit);
  _points.Build(startPoint ? &startPoint->transform() : nullptr, endPoint ? &endPoint->transform() : nullptr,
                transform().position(), cableLength, segments);
  line->SetWidth(cableWidth, cableWidth);
  line->textureMode = LineRenderer::TextureMode::Tile;
  line->useWorldSpace = true;
  line->set_enabled(true);
}

void CableComponent::Update() {
  if (!line || !_points.built()) return;
  Material& look = line->material();
  look.color = hint ? _colorHint : _colorNormal;
  look.transparent = hint;
  _points.Simulate(engine(), cableLength, verletIterations, solverIterations);
  bool color = _setup && _setup->Color;
  // Replaces the colour set above, using the load stored by the previous frame's Update.
  if (_setup && _setup->OnOff2 && Is3D) look.color = RopeChain::LoadColor(ForceCableFloat);
  ForceCableFloat = color && _force ? _force->StartForce + _force->EndForce : 0;
  // A beam 4 m long gives a chain length of 2 m, used from the next Simulate on.
  if (_beam) cableLength = 0.5f * _beam->Length;
  _points.WriteTo(*line);
}

}  // namespace tw
