#pragma once
#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace tw {

class Download;
class GameObject;
class UiText;
class World;

/// The update check: fetches the version file from the address in the settings
/// (data/services.json "versionCheck") and offers a newer version in `UpdateBox`.
/// Offline, a failed or garbled answer means no offer, never an error on screen.
/// The version file is JSON: {"version": "1.2.0", "page": "https://…"}.
class InAppUpdate : public Behaviour<InAppUpdate> {
 public:
  // ----- template -----
  Ref<UiText> inAppStatus;  ///< a status line ("" when there is nothing to say)
  Ref<GameObject> UpdateBox;
  Ref<UiText> UpdateText;

  // ----- run-time state -----
  std::string offeredVersion, offeredPage;

  /// The box on its own canvas, hidden, and the checker beside it.
  static InAppUpdate* Build(World& world);
  /// "Update": asks again and opens the page the fresh answer names (nothing when the
  /// fresh answer has none).
  void UpdateNow();
  void Later();
  /// A version file is being fetched.
  bool checking() const { return download_ != nullptr; }

  /// Whether dotted version `a` is newer than `b` ("1.10" > "1.9"); false for a garbled one.
  static bool IsNewer(const std::string& a, const std::string& b);

  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void VisitRefs(RefVisitor& v) override {
    v(inAppStatus);
    v(UpdateBox);
    v(UpdateText);
  }
  const MethodTable* Methods() const override;

 private:
  void Ask();
  /// Reads the answer; false when it is no usable version file.
  bool Read(std::string& version, std::string& page) const;

  std::shared_ptr<Download> download_;
  std::string answerFile_;
  bool forUpdateNow_ = false;
};

}  // namespace tw
