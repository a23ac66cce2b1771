#pragma once
// Triangle surfaces of the primitive shapes, for colliders that list their geometry.
// Each appends to `verts` and `indices` (three a triangle) in the shape's own frame.

#include <glm/glm.hpp>

#include <vector>

namespace engine::shape_triangles {

void AppendBox(std::vector<glm::vec3>& verts, std::vector<int>& indices, const glm::vec3& halfExtents);
// An upright capsule along `axis` (0 x, 1 y, 2 z); halfLength is the half length
// of the straight part (0 gives a sphere).
void AppendCapsule(std::vector<glm::vec3>& verts, std::vector<int>& indices, float radius, float halfLength,
                   int axis = 1);
// A flat square in the XZ plane, facing +Y.
void AppendPlane(std::vector<glm::vec3>& verts, std::vector<int>& indices, float halfSize);

}  // namespace engine::shape_triangles
