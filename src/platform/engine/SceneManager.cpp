/*
 * Keeps scene builders by name and switches scenes by unloading the world's non-persistent objects
 * and running the new builder. LoadScene and LoadSceneAsync only record a request, which
 * EndOfFrame carries out, while LoadSceneImmediate swaps on the spot. When both kinds of request
 * fall due in one frame, the async scene goes in first and the pending one then replaces it.
 */
#include "platform/engine/SceneManager.h"

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"

namespace tw {

void SceneManager::Register(std::string name, Builder builder) { builders_[std::move(name)] = std::move(builder); }

bool SceneManager::LoadScene(std::string_view name) {
  if (!Has(name)) {
    Log::Error("Scene '" + std::string(name) + "' is not registered.");
    return false;
  }
  pending_ = std::string(name);
  return true;
}

bool SceneManager::LoadSceneImmediate(std::string_view name) {
  if (!Has(name)) {
    Log::Error("Scene '" + std::string(name) + "' is not registered.");
    return false;
  }
  Swap(std::string(name));
  return true;
}

std::shared_ptr<SceneLoad> SceneManager::LoadSceneAsync(std::string_view name, int frames) {
  if (!Has(name)) {
    Log::Error("Scene '" + std::string(name) + "' is not registered.");
    return nullptr;
  }
  async_ = std::make_shared<SceneLoad>();
  async_->name_ = std::string(name);
  async_->framesTotal_ = frames < 1 ? 1 : frames;
  async_->framesLeft_ = async_->framesTotal_;
  return async_;
}

void SceneManager::EndOfFrame() {
  if (async_) {
    SceneLoad& load = *async_;
    if (load.framesLeft_ > 0) {
      --load.framesLeft_;
      // With 8 frames in total, the first gives 0.9 * 1 / 8 = 0.1125 and the eighth 0.9.
      load.progress_ = 0.9f * static_cast<float>(load.framesTotal_ - load.framesLeft_) / static_cast<float>(load.framesTotal_);
    }
    if (load.framesLeft_ == 0) {
      load.progress_ = 0.9f;
      if (load.allowSceneActivation) {
        // async_ is cleared before the swap, so a builder that starts another async load does not
        // lose it; `keep` holds this one alive.
        auto keep = async_;
        async_.reset();
        Swap(keep->name_);
        keep->progress_ = 1.0f;
        keep->done_ = true;
      }
    }
  }
  if (!pending_.empty()) {
    std::string name = std::move(pending_);
    pending_.clear();
    Swap(name);
  }
}

void SceneManager::Swap(const std::string& name) {
  engine_->world().UnloadScene();
  active_ = name;
  builders_.at(name)(*engine_);
}

}  // namespace tw
