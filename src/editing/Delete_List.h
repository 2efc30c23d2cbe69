#pragma once
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace tw {

/// Tutorial step helper: removes every object of `TutorDelete` but one.
class Delete_List : public Behaviour<Delete_List> {
 public:
  std::vector<Ref<GameObject>> TutorDelete;
  int CurrentInt = 99;

  void DeleteAll(int index);
  void VisitRefs(RefVisitor& v) override { v(TutorDelete); }
};

}  // namespace tw
