/*
 * Builds a placement that scales a point first, then rotates it, then moves it.
 */
#include "engine/math/matrix.h"

#include <glm/gtc/quaternion.hpp>

namespace engine {

Matrix4x4 Matrix4x4::TRS(Vector3 t, Quaternion r, Vector3 s) {
  glm::mat4 tm = glm::translate(glm::mat4(1.0f), glm::vec3(t.x, t.y, t.z));
  // glm's constructor takes w first.
  glm::mat4 rm = glm::mat4_cast(glm::quat(r.w, r.x, r.y, r.z));
  glm::mat4 sm = glm::scale(glm::mat4(1.0f), glm::vec3(s.x, s.y, s.z));
  return {tm * rm * sm};
}

}  // namespace engine
