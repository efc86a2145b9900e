/*
 * Builds template pieces in code: Child makes a placed object, Sprite gives an object its picture,
 * and KindName supplies the kind's part of a name.
 */
#include "battle/level/template_parts.h"

#include <array>

#include "engine/render/sprite_renderer.h"

namespace TemplateParts {

engine::GameObject* Child(engine::GameObject& parent, const std::string& name,
                          engine::Vector3 local) {
  engine::GameObject* go = engine::GameObject::Create(name, parent.transform());
  go->transform()->SetLocalPosition(local);
  return go;
}

engine::SpriteRenderer* Sprite(engine::GameObject& go, const std::string& sprite, float scale,
                               int order, engine::Color color) {
  auto* sr = go.AddComponent<engine::SpriteRenderer>();
  sr->SetSprite(sprite);
  sr->sortingOrder = order;
  sr->color = color;
  // The scale sits on the transform, so children of the object are scaled with it.
  go.transform()->SetLocalScale(engine::Vector3(scale, scale, scale));
  return sr;
}

const char* KindName(UNIT_TYPE kind) {
  static const std::array<const char*, 12> names = {
      "MILITARY", "NINJA",   "FIRE_WIZARD", "ARCHER",     "SPACE_BOY", "NINJA_TURTLE",
      "WOOD_BOY", "VARGOTH", "DEVIL_BOY",   "ICE_WIZARD", "SCIENTIST", "SPEAR_THROWER"};
  // The limit 12 must match the table's length, and the table the enum's order; -1 or 12 gives
  // "MILITARY".
  int i = static_cast<int>(kind);
  return names[static_cast<size_t>(i >= 0 && i < 12 ? i : 0)];
}

}  // namespace TemplateParts
