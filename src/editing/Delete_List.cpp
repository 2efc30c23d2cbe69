/*
 * Destroys each live TutorDelete entry except `index`; an index outside the list spares none.
 */
#include "editing/Delete_List.h"

#include "platform/engine/World.h"

namespace tw {

void Delete_List::DeleteAll(int index) {
  for (int i = 0; i < static_cast<int>(TutorDelete.size()); ++i)
    if (i != index)
      if (GameObject* o = TutorDelete[i].get()) gameObject()->world().Destroy(o);
}

}  // namespace tw
