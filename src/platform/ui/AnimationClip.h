#pragma once
#include <functional>
#include <string>
#include <vector>

namespace tw {

class GameObject;

/// What an animation track drives on its target object.
enum class AnimProperty {
  CanvasGroupAlpha,  ///< CanvasGroup::alpha (fades)
  AnchoredX,         ///< UiRect::anchoredPosition.x (slides)
  AnchoredY,
  ScaleX,            ///< Transform local scale x (pulses, pointer hints)
  ScaleY,
  ImageAlpha,        ///< UiImage colour alpha
  TextAlpha,         ///< UiText colour alpha
  ImageFill,         ///< UiImage::fillAmount
  Active,            ///< object shown while the value is above 0.5
  Custom,            ///< AnimTrack::custom gets the value
};

struct Keyframe {
  float time;   ///< seconds from the start of the clip
  float value;
};

/// One property of one object, keyframed with linear interpolation (held before the first
/// and after the last key). `path` names the object below the animator's own object
/// ("Panel" or "Panel/Arrow"); empty is the animator's object itself.
struct AnimTrack {
  std::string path;
  AnimProperty property = AnimProperty::CanvasGroupAlpha;
  std::vector<Keyframe> keys;
  std::function<void(GameObject&, float)> custom;

  float Evaluate(float t) const {
    if (keys.empty()) return 0;
    if (t <= keys.front().time) return keys.front().value;
    for (size_t i = 1; i < keys.size(); ++i)
      if (t <= keys[i].time) {
        const Keyframe &a = keys[i - 1], &b = keys[i];
        float span = b.time - a.time;
        return span > 0 ? a.value + (b.value - a.value) * (t - a.time) / span : b.value;
      }
    return keys.back().value;
  }
};

/// Something that happens once when playback passes `time`: a method called by name on the
/// animator's object (every component that offers it), and/or a callback.
struct AnimEvent {
  float time = 0;
  std::string method;
  std::function<void(GameObject&)> callback;
};

/// A named piece of animation: tracks and events over `length` seconds.
struct AnimationClip {
  std::string name;
  float length = 1;  ///< seconds
  bool loop = false;
  std::vector<AnimTrack> tracks;
  std::vector<AnimEvent> events;

  AnimationClip& Track(std::string path, AnimProperty property, std::vector<Keyframe> keys) {
    tracks.push_back({std::move(path), property, std::move(keys), {}});
    return *this;
  }
  AnimationClip& Event(float time, std::string method) {
    events.push_back({time, std::move(method), {}});
    return *this;
  }
};

}  // namespace tw
