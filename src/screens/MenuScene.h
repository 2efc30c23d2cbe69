#pragma once

namespace tw {

class Engine;

/// Builds the menu scene "Menu": the carousel of the 16 map pages with their stage cards and
/// locks, the total of stars, paging buttons, the help sheet and the quit prompt. With
/// `developer` the developer actions get buttons too.
void BuildMenuScene(Engine& engine, bool developer);

}  // namespace tw
