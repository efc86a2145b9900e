/*
 * Checks each frame whether the picture overlaps the page, and draws it once when it first does.
 */
#include "menu/battle_view/world_picture_on_show.h"

#include <cmath>

void WorldPictureOnShow::LateUpdate() {
  if (drawn_) return;
  auto* picture = gameObject()->GetComponent<engine::ui::RectTransform>();
  engine::ui::RectTransform* slider = strip.get();
  if (!picture || !slider) return;
  // After the frame's tweens: where the strip stands as this frame is drawn.
  const float fromCentre = picture->anchoredPosition().x + slider->anchoredPosition().x;
  // Half of each width: with a 700 picture on a 1080 page the limit is 890, so the neighbour at
  // 1080 is drawn once the strip has moved more than 190 towards it.
  if (std::abs(fromCentre) < (pageWidth + size.x) / 2) Draw();
}

void WorldPictureOnShow::Draw() {
  if (drawn_) return;
  drawn_ = true;
  if (auto* renderer = gameObject()->GetComponent<engine::SpriteRenderer>())
    renderer->sprite = DrawWorldPicture(layout, worldIndex, size.x, size.y);
}
