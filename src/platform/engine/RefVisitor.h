#pragma once
#include <vector>

#include "platform/engine/Object.h"

namespace tw {

/// Walks the Ref fields of a component. The template copier uses it to point
/// references that lead inside a template at the matching object of the copy.
class RefVisitor {
 public:
  virtual ~RefVisitor() = default;
  /// The object a reference to `original` should now point to.
  virtual Object* Map(Object* original) = 0;

  template <class T>
  void operator()(Ref<T>& ref) {
    Object* o = ref.object();
    if (!o) return;
    Object* n = Map(o);
    if (n != o) ref.ResetObject(n);
  }
  template <class T>
  void operator()(std::vector<Ref<T>>& refs) {
    for (auto& r : refs) (*this)(r);
  }
};

}  // namespace tw
