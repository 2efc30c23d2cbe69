#pragma once
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/math/Vec3.h"

namespace tw {

class ResetPhysics;

/// A train of wagons that can be started, put back on their recorded poses and shown or
/// hidden; its operations are for controls of a stage.
class TrainController : public Behaviour<TrainController> {
 public:
  Vec3 trainDirection{10, 0, 0};
  std::vector<Ref<ResetPhysics>> trainWagon;  ///< the pose snapshots under the train
  Ref<GameObject> trainHead;                   ///< the object tagged "TrainHead"
  bool trainWorking = false;

  bool IsTrainStarted() const { return trainWorking; }
  void StartTrain() { trainWorking = true; }
  void ResetTrain();
  void SetVisible(bool visible);

  void Start() override;
  void VisitRefs(RefVisitor& v) override {
    for (auto& w : trainWagon) v(w);
    v(trainHead);
  }
  const MethodTable* Methods() const override;
};

}  // namespace tw
