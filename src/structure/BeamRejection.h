#pragma once
#include "platform/engine/GameObject.h"

namespace tw {

class AudioManager;
class World;

/// What the two rejection checks of a new beam share: the sound manager, throwing the beam
/// away with its undo entry, and clearing a check's own 2D parts once it has passed.
namespace BeamRejection {
AudioManager* Sound(World& world);
/// Plays the destroy click and removes the beam with its undo entry; `why` goes to the log.
void RejectBeam(const Ref<GameObject>& beam, const char* why);
/// An accepted beam's checker has done its job: its 2D parts and the check itself go.
void RemoveCheckParts(Component* check);
/// The beam body has no length (a click without a drag): the checks leave it alone.
bool ZeroLength(const Ref<GameObject>& body);
}  // namespace BeamRejection

}  // namespace tw
