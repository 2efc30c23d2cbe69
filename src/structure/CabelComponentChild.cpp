/*
 * Simulates a hanging cable as a chain of points and draws it with up to two line renderers. Start
 * fixes the length and segment count and builds the chain; FixedUpdate then simulates it, colours
 * it by load and copies its points to the lines.
 */
#include "structure/CabelComponentChild.h"

#include <algorithm>
#include <cmath>

#include "construction/BridgeBeam.h"
#include "construction/BridgeSetup.h"
#include "platform/engine/World.h"
#include "platform/engine/Engine.h"
#include "structure/ForceCable.h"

namespace tw {

void CabelComponentChild::Start() {
  Setup.Reset(gameObject()->world().FindObjectOfType<BridgeSetup>());
  if (cekcek) {
    suwo.Reset(cekcek->GetComponent<BridgeBeam>());
    force.Reset(cekcek->GetComponent<ForceCable>());
  }
  // The cable spans half the beam's Length, so 6 gives 3. This must come before the segment count
  // and Build, which both use it.
  if (suwo) cableLength = 0.5f * suwo->Length;
  segments = RopeChain::SegmentsFor(totalSegments, cableLength, segmentsPerUnit);
  Paint({1, 1, 1, 1});
  // The chain lives in world space from the cable's start point (the line is drawn there too).
  Vec3 origin = startPoint ? startPoint->transform().position() : transform().position();
  points.Build(startPoint ? &startPoint->transform() : nullptr, endPoint ? &endPoint->transform() : nullptr, origin,
               cableLength, segments);
  for (auto* l : {line.get(), line2.get()}) {
    if (!l) continue;
    l->SetWidth(cableWidth, cableWidth);
    l->textureMode = LineRenderer::TextureMode::Tile;
    l->useWorldSpace = true;
  }
}

// Lays the chain straight between its ends; without both ends it stays as it is.
void CabelComponentChild::Relay() {
  if (startPoint && endPoint) points.LayStraight(startPoint->transform().position(), endPoint->transform().position());
}

void CabelComponentChild::Paint(Color c) {
  for (auto* l : {line.get(), line2.get()})
    if (l) l->material().color = c;
}

void CabelComponentChild::FixedUpdate() {
  // A disabled first line pauses the simulation too, while a missing one does not.
  if (!points.built() || (line && !line->enabled())) return;
  if (hint) {
    // Blends alpha from endPos at Speed 0 to startPos at 1: with 0.2 and 1, a Speed of 0.5 gives
    // 0.6. The sine below is mapped from -1…1 to 0…1 for the next step.
    Speed2 = endPos + (startPos - endPos) * std::clamp(Speed, 0.0f, 1.0f);
    Speed = (std::sin(static_cast<float>(engine().clock().time()) * Adjust) + 1) * 0.5f;
    Paint({1, 1, 1, Speed2});
  }
  points.Simulate(engine(), cableLength, verletIterations, solverIterations);
  bool color = Setup && Setup->Color;
  if (Setup && Setup->OnOff2 && Is3D) {
    originalColor.a = 1;
    // Paints the load stored by the previous step, since the new one is read further down.
    Paint(RopeChain::LoadColor(ForceCableFloat));
  }
  if (!color) ForceCableFloat = 0;
  position = transform().position().y;
  if (line) {
    points.WriteTo(*line);
    if (line2) line2->SetPositions(line->positions());
  }
  if (color && force) ForceCableFloat = force->StartForce + force->EndForce;
  // The next step follows a changed beam length, but the segment count stays as Start set it.
  if (suwo) cableLength = 0.5f * suwo->Length;
}

}  // namespace tw
