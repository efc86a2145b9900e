#pragma once
// A picture repeated across its rectangle by its material's "_Tiling" (x copies across, y copies
// up), so a wider screen can show more copies instead of one stretched picture.
#include <memory>

#include "engine/render/material.h"
#include "engine/ui/ui_image.h"

class TiledImage : public engine::ui::Image {
 public:
  // The image's own material, made on first use.
  engine::Material& material();

  void Draw(engine::ui::UiDrawContext& ctx) const override;

 private:
  std::shared_ptr<engine::Material> material_;
};
