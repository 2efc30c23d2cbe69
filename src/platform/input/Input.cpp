/*
 * Turns a queue of raw events into the state that the getters report for one frame. BeginFrame
 * clears the per-frame flags, polls the sources into the queue and passes events to Apply until
 * one is refused. A refused event stays at the front, so it and those behind it keep their order
 * and go on in the next frame.
 */
#include "platform/input/Input.h"

#include <algorithm>

namespace tw {

void Input::RemoveSource(InputSource* source) {
  sources_.erase(std::remove(sources_.begin(), sources_.end(), source), sources_.end());
}

void Input::BeginFrame(double realTime, int frame) {
  down_.fill(false);
  up_.fill(false);
  changed_.fill(false);
  keyDown_.fill(false);
  keyUp_.fill(false);
  keyChanged_.fill(false);
  scroll_ = 0;
  anyEvent_ = false;
  // Touches that ended last frame are gone; the rest stand still until moved.
  std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
  for (auto& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {};
  }

  // Events already queued, by Push or left from the last frame, go ahead of the newly polled ones.
  std::vector<InputEvent> polled;
  for (InputSource* s : sources_) s->Poll(realTime, frame, polled);
  queue_.insert(queue_.end(), polled.begin(), polled.end());
  while (!queue_.empty()) {
    if (!Apply(queue_.front())) break;  // the rest waits for the next frame, in order
    queue_.pop_front();
    anyEvent_ = true;
  }
}

bool Input::Apply(const InputEvent& e) {
  using T = InputEvent::Type;
  switch (e.type) {
    case T::PointerMove:
      mouse_ = e.position;
      return true;
    case T::PointerDown:
    case T::PointerUp: {
      if (!Valid(e.button)) return true;
      // A press and release in one poll: the press sets changed_, the release is refused here, and
      // the next BeginFrame clears changed_ and lets it through.
      if (changed_[e.button]) return false;
      bool press = e.type == T::PointerDown;
      mouse_ = e.position;
      // A repeated press or release changes no button state, though it has already moved the
      // pointer.
      if (held_[e.button] == press) return true;
      held_[e.button] = press;
      (press ? down_ : up_)[e.button] = true;
      changed_[e.button] = true;
      return true;
    }
    case T::Scroll:
      scroll_ += e.scroll;
      return true;
    case T::KeyDown:
    case T::KeyUp: {
      size_t k = Index(e.key);
      if (k >= kKeys) return true;
      if (keyChanged_[k]) return false;
      bool press = e.type == T::KeyDown;
      // Key repeat sends further downs for a held key; they are consumed without raising keyDown_
      // again.
      if (keyHeld_[k] == press) return true;
      keyHeld_[k] = press;
      (press ? keyDown_ : keyUp_)[k] = true;
      keyChanged_[k] = true;
      return true;
    }
    case T::TouchDown:
    case T::TouchMove:
    case T::TouchUp: {
      auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.fingerId == e.finger; });
      if (e.type == T::TouchDown) {
        // A finger id that ended this frame is still listed, so its new touch waits until
        // BeginFrame drops the old one.
        if (it != touches_.end()) return false;
        touches_.push_back(Touch{e.finger, e.position, {}, TouchPhase::Began});
        return true;
      }
      if (it == touches_.end()) return true;
      // Began and Ended must each stay visible for a whole frame, so later events for this finger
      // wait.
      if (it->phase == TouchPhase::Began || it->phase == TouchPhase::Ended) return false;
      // Moves within a frame add up: from x 10 to 12 to 15 leaves a delta of 5.
      it->deltaPosition = it->deltaPosition + (e.position - it->position);
      it->position = e.position;
      it->phase = e.type == T::TouchUp ? TouchPhase::Ended : TouchPhase::Moved;
      return true;
    }
  }
  return true;
}

}  // namespace tw
