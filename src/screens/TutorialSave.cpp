/*
 * Stores the lesson's completion in the saved progress; the method table lets a button bind
 * SaveTutor by name.
 */
#include "screens/TutorialSave.h"

#include "progress/SaveKeys.h"
#include "progress/SavedProgress.h"

namespace tw {

const MethodTable* TutorialSave::Methods() const {
  static const MethodTable table = MakeMethods<TutorialSave>({{"SaveTutor", &TutorialSave::SaveTutor}});
  return &table;
}

void TutorialSave::SaveTutor() { SavedProgress::Of(engine()).SetInt(SaveKeys::kTutorial, 1); }

}  // namespace tw
