#pragma once

namespace tw {

class World;

/// The content-pack download strip at the bottom of the menu: a filling bar and its
/// percentage while a pack arrives, one line when it cannot be used. Hidden until then.
void BuildPackDownloadBar(World& world);

}  // namespace tw
