#pragma once
// Small pieces the level and fight templates are built from.
#include <string>

#include "core/types/game_types.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/scene/game_object.h"

namespace engine {
class SpriteRenderer;
}

namespace TemplateParts {

// A child object of `parent` at a local position.
engine::GameObject* Child(engine::GameObject& parent, const std::string& name,
                          engine::Vector3 local = {});
// A sprite on `go`, drawn at `order`, with `go` scaled evenly by `scale`.
engine::SpriteRenderer* Sprite(engine::GameObject& go, const std::string& sprite, float scale,
                               int order, engine::Color color = engine::Color::white());
// The kind's name as template names use it (an unknown kind reads as the first).
const char* KindName(UNIT_TYPE kind);

}  // namespace TemplateParts
