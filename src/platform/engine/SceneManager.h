#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace tw {

class Engine;

/// A background scene load: progress climbs to 0.9 while the load "streams", then the
/// scene is swapped in at the end of a frame once activation is allowed.
class SceneLoad {
 public:
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  bool allowSceneActivation = true;
  const std::string& sceneName() const { return name_; }

 private:
  friend class SceneManager;
  std::string name_;
  float progress_ = 0;
  int framesLeft_ = 0;
  int framesTotal_ = 1;
  bool done_ = false;
};

/// Named scenes built by registered builder functions. Loading destroys every scene
/// object that is not marked persistent and then runs the builder.
class SceneManager {
 public:
  using Builder = std::function<void(Engine&)>;
  explicit SceneManager(Engine* engine) : engine_(engine) {}

  void Register(std::string name, Builder builder);
  bool Has(std::string_view name) const { return builders_.count(std::string(name)) > 0; }
  /// Loads at the end of this frame; false (and an error line) for an unknown scene.
  bool LoadScene(std::string_view name);
  /// Loads now (start-up, tests).
  bool LoadSceneImmediate(std::string_view name);
  /// Loads in the background over `frames` frames; null for an unknown scene.
  std::shared_ptr<SceneLoad> LoadSceneAsync(std::string_view name, int frames = 8);
  const std::string& activeScene() const { return active_; }

  /// Driven by the engine at the end of each frame.
  void EndOfFrame();

 private:
  void Swap(const std::string& name);
  Engine* engine_;
  std::map<std::string, Builder, std::less<>> builders_;
  std::string active_;
  std::string pending_;
  std::shared_ptr<SceneLoad> async_;
};

}  // namespace tw
