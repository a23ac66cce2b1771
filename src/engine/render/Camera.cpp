/*
 * Builds view and projection matrices from a camera's transform and lens fields, and uses them to
 * map world points to pixels and pixels to world rays. Cameras join a shared list while enabled,
 * and Main() picks from that list.
 */
#include "engine/render/Camera.h"

#include "engine/core/Screen.h"
#include "engine/render/RenderList.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine {
namespace {
// One side of zero or less discards both: (800, 0) gives the current screen's size, not a width of
// 800.
glm::vec2 SizeOr(glm::vec2 size) {
    return size.x > 0 && size.y > 0 ? size : glm::vec2(Screen::Width(), Screen::Height());
}
}  // namespace

const std::vector<std::pair<CameraClear, const char*>>& EnumNames<CameraClear>::Get() {
    static const std::vector<std::pair<CameraClear, const char*>> names = {{CameraClear::Color, "color"},
                                                                           {CameraClear::Sky, "sky"}};
    return names;
}

ENGINE_COMPONENT(Camera, "Camera") {
    c.Field("fieldOfView", &Camera::fieldOfView);
    c.Field("nearClip", &Camera::nearClip);
    c.Field("farClip", &Camera::farClip);
    c.Field("clearMode", &Camera::clearMode);
    c.Field("backgroundColor", &Camera::backgroundColor);
    c.Field("main", &Camera::main);
    c.Field("cullingMask", &Camera::cullingMask);
}

// With several cameras marked, the first in list order wins.
Camera* Camera::Main() {
    const auto& all = RenderList<Camera>::All();
    for (Camera* cam : all) {
        if (cam->main) return cam;
    }
    return all.empty() ? nullptr : all.front();
}

void Camera::OnEnable() { RenderList<Camera>::Add(this); }
void Camera::OnDisable() { RenderList<Camera>::Remove(this); }
// The list holds bare pointers, so a camera must leave it before its memory goes, even if
// OnDisable never ran.
Camera::~Camera() { RenderList<Camera>::Remove(this); }

glm::mat4 Camera::ViewMatrix() const {
    const Transform& t = GetTransform();
    // The inverse of the camera's pose without its scale.
    const glm::mat4 pose = glm::translate(glm::mat4(1.0f), t.Position()) * glm::mat4_cast(t.Rotation());
    return glm::inverse(pose);
}

glm::mat4 Camera::ProjectionMatrix(float aspect) const {
    const float nearZ = std::max(nearClip, 1e-4f);
    // Keeps the depth range from being empty, which would divide by zero in the projection: near
    // 0.3 with far 0.1 gives a far plane of 0.3003.
    const float farZ = std::max(farClip, nearZ * 1.001f);
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect > 0 ? aspect : 1.0f, nearZ, farZ);
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world, glm::vec2 screenSize) const {
    const glm::vec2 size = SizeOr(screenSize);
    const glm::vec4 view = ViewMatrix() * glm::vec4(world, 1.0f);
    const glm::vec4 clip = ProjectionMatrix(size.x / size.y) * view;
    // A point level with the camera has w near zero and is put at the screen's centre. Behind the
    // camera w is negative, which mirrors x and y, so callers need the sign of z to tell.
    const glm::vec2 ndc = std::abs(clip.w) > 1e-9f ? glm::vec2(clip) / clip.w : glm::vec2(0.0f);
    return {(ndc.x * 0.5f + 0.5f) * size.x, (ndc.y * 0.5f + 0.5f) * size.y, view.z};
}

ViewRay Camera::ScreenPointToRay(const glm::vec2& pixel, glm::vec2 screenSize) const {
    const glm::vec2 size = SizeOr(screenSize);
    const glm::mat4 inv = glm::inverse(ViewProjection(size.x / size.y));
    // Maps 0..size to -1..1: pixel 600 of 800 gives 0.5.
    const glm::vec2 ndc = pixel / size * 2.0f - 1.0f;
    // Depths -1 and 1 are the near and far planes in the range perspectiveLH_NO uses; another
    // projection range would need other values here.
    glm::vec4 nearPoint = inv * glm::vec4(ndc, -1.0f, 1.0f);
    glm::vec4 farPoint = inv * glm::vec4(ndc, 1.0f, 1.0f);
    nearPoint /= nearPoint.w;
    farPoint /= farPoint.w;
    return {glm::vec3(nearPoint), glm::normalize(glm::vec3(farPoint - nearPoint))};
}

}  // namespace engine
