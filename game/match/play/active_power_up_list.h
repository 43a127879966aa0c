#pragma once
// ActivePowerUpList: the local player's power-up icons in a scroll list. A queued power-up's icon
// waits full; the active one drains over the power-up's duration, counting only while a round
// runs (the power-up's own time stops between rounds too), and hides itself when it is empty.
#include "game/match/items/crate_item.h"
#include "platform/engine/core.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "toolkit/interface/ui/scroll_lists/scroll_list_menu.h"

namespace zorp {

class ActivePowerUpUI : public orvan::ScrollListElement {
 public:
  engine::Ref<engine::ui::Image> _image, _imageFill;
  engine::Ref<engine::ui::CanvasGroup> group;

  int Id() const { return id_; }
  bool Active() const { return active_; }
  float FillAmount() const { return _imageFill ? _imageFill->fillAmount() : 0.0f; }

  void SetShow(bool value) override;
  void ShowElement() override;
  void HideElement() override;
  void SetCrate(const CrateItemSO& item, int id);
  // Starts draining over the item's duration.
  void ActivatePowerUp();

 protected:
  void Update() override;

 private:
  void SetFill(float amount);

  float duration_ = 0.0f, elapsedTime_ = 0.0f;
  int id_ = -1;
  bool isFilling_ = false, active_ = false;
};

class ActivePowerUpList : public orvan::ScrollListMenu {
 public:
  void ShowNewPowerUp(const CrateItemSO& item, bool isActive, int id);
  void ActivatePowerUp(int id);
  void RemovePowerUpUI();
  ActivePowerUpUI* FindActiveElement(int id) const;

 protected:
  void OnFirstFrame() override;

 private:
  ActivePowerUpUI* FindAvailableElement() const;
};

}  // namespace zorp
