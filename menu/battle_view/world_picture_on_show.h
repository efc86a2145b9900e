#pragma once
// Draws a world's carousel picture the first time the carousel shows it, not when the menu is
// built: drawing every listed world in software made the menu slow and large to reach.
#include "engine/render/sprite_renderer.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/ui/rect_transform.h"
#include "menu/battle_view/world_picture.h"

class WorldPictureOnShow : public engine::Component {
 public:
  WorldPictureLayout layout;
  int worldIndex = 0;
  engine::Vector2 size;  // canvas units at scale 1
  // The strip that slides the pictures past the page, and the page's width: a picture is
  // shown while any of it is within the page.
  engine::Ref<engine::ui::RectTransform> strip;
  float pageWidth = 0;

  void LateUpdate() override;
  // Draws the picture now if it has none yet.
  void Draw();
  bool drawn() const { return drawn_; }

 private:
  bool drawn_ = false;
};
