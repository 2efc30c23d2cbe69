#pragma once
#include "platform/render/Mesh.h"

namespace tw {

/// The 3D looks of road decks and steel girders shown in the test run, built in the unit
/// space of the beam's look object (x across the beam in the building plane, up for a
/// deck; y along the beam, −0.5 … 0.5; z across the roadway). A look made for `bays`
/// metres has that many panels, so a beam of about that length shows them about a metre
/// apart; the beam's scale stretches it to its exact length.
namespace BeamMeshes {
/// A deck slab with railings: modern steel rails on posts, or classic timber planks.
MeshPtr Deck(int bays, bool modern);
/// A girder's frame: two chords with a web between (modern, solid with stiffeners) or a
/// lattice of diagonals (classic). `heavy` is grade 2.
MeshPtr GirderFrame(int bays, bool modern, bool heavy);
/// The girder's end plates, drawn with the frame's material.
MeshPtr GirderPlates();
}  // namespace BeamMeshes

}  // namespace tw
