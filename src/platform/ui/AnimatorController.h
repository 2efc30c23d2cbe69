#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/AnimationClip.h"

namespace tw {

/// The data of an animation state machine, shared by every Animator that uses it:
/// parameters, named states each playing a clip, and transitions between them.
///
/// A transition is taken when all its conditions hold and, with `hasExitTime`, once the
/// state's normalized time reached `exitTime`; triggers it reads are used up. Transitions
/// from "" start from any state (checked first). A transition of `duration` > 0 seconds
/// blends the two states' track values and reports IsInTransition meanwhile.
struct AnimatorController {
  enum class ParamType { Float, Int, Bool, Trigger };
  struct Parameter {
    std::string name;
    ParamType type = ParamType::Trigger;
    float defaultValue = 0;
  };
  struct Condition {
    enum class Mode { If, IfNot, Greater, Less, Equals, NotEqual };
    std::string parameter;
    Mode mode = Mode::If;
    float threshold = 0;
  };
  struct State {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;  ///< may be empty: the state only holds time
    float speed = 1;
  };
  struct Transition {
    std::string from;  ///< "" = any state
    std::string to;
    std::vector<Condition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;   ///< normalized
    float duration = 0;   ///< seconds
  };

  std::vector<Parameter> parameters;
  std::vector<State> states;
  std::vector<Transition> transitions;
  std::string defaultState;  ///< "" = the first state

  // ----- building -----
  AnimatorController& Param(std::string name, ParamType type, float defaultValue = 0) {
    parameters.push_back({std::move(name), type, defaultValue});
    return *this;
  }
  AnimatorController& AddState(std::string name, std::shared_ptr<const AnimationClip> clip, float speed = 1) {
    states.push_back({std::move(name), std::move(clip), speed});
    return *this;
  }
  AnimatorController& AddTransition(Transition t) {
    transitions.push_back(std::move(t));
    return *this;
  }
  int StateIndex(const std::string& name) const {
    for (size_t i = 0; i < states.size(); ++i)
      if (states[i].name == name) return static_cast<int>(i);
    return -1;
  }
  int ParamIndex(const std::string& name) const {
    for (size_t i = 0; i < parameters.size(); ++i)
      if (parameters[i].name == name) return static_cast<int>(i);
    return -1;
  }
};

}  // namespace tw
