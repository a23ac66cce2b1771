#include "engine/platform/IconPainter.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

namespace engine {
namespace {

// Looking down 30° from the front right: the top and two sides show, as on a shelf.
constexpr glm::vec3 kViewEuler{30.0f, -40.0f, 0.0f};
// Over the viewer's left shoulder, so top, front and side get three different shades.
constexpr glm::vec3 kSunEuler{50.0f, -75.0f, 0.0f};
constexpr float kFieldOfView = 20.0f;  // narrow: little perspective, like a product shot
constexpr float kFill = 0.86f;         // of the picture the model may take, a margin around it
constexpr float kLongSide = 2.5f;      // a thing this many times longer than wide lies on the diagonal

// World-space box around every drawn mesh of the object, or none.
std::optional<Bounds> DrawnBounds(SceneObject& root) {
    Bounds box{glm::vec3(std::numeric_limits<float>::max()), glm::vec3(std::numeric_limits<float>::lowest())};
    bool any = false;
    for (MeshRenderer* r : root.GetComponentsInChildren<MeshRenderer>()) {
        if (!r->Enabled()) continue;
        const MeshPtr& mesh = r->GetMesh();
        if (!mesh || mesh->TriangleCount() == 0) continue;
        const Bounds& b = mesh->GetBounds();
        const glm::mat4 toWorld = r->GetTransform().LocalToWorld();
        for (int corner = 0; corner < 8; ++corner) {
            const glm::vec3 p((corner & 1) ? b.max.x : b.min.x, (corner & 2) ? b.max.y : b.min.y,
                              (corner & 4) ? b.max.z : b.min.z);
            const glm::vec3 w(toWorld * glm::vec4(p, 1.0f));
            box.min = glm::min(box.min, w);
            box.max = glm::max(box.max, w);
        }
        any = true;
    }
    if (!any) return std::nullopt;
    return box;
}

}  // namespace

std::unique_ptr<IconPainter> IconPainter::Create(Engine& engine, int size, int supersample) {
    SurfaceOptions o;
    o.width = o.height = size * supersample;
    o.offscreen = true;
    auto front = SdlFrontEnd::Create(o);
    if (!front) return nullptr;
    front->SetRenderScale(1.0f);
    return std::unique_ptr<IconPainter>(new IconPainter(engine, std::move(front), size, supersample));
}

IconPainter::IconPainter(Engine& engine, std::unique_ptr<SdlFrontEnd> front, int size, int supersample)
    : engine_(engine), front_(std::move(front)), size_(size), supersample_(supersample) {
    SceneObject* cam = engine_.CreateObject("IconCamera");
    camera_ = cam->AddComponent<Camera>();
    camera_->clearMode = CameraClear::Color;
    camera_->backgroundColor = glm::vec4(0.0f);
    camera_->fieldOfView = kFieldOfView;
    cam->GetTransform().SetEuler(kViewEuler);
    SceneObject* sun = engine_.CreateObject("IconSun");
    sun->GetTransform().SetEuler(kSunEuler);
    auto* light = sun->AddComponent<Light>();
    light->intensity = 0.75f;
    SceneObject* look = engine_.CreateObject("IconSettings");
    auto* settings = look->AddComponent<RenderSettings>();
    settings->ambientColor = glm::vec4(0.62f, 0.62f, 0.64f, 1.0f);
    settings->fog = false;
    own_ = {cam, sun, look};
}

IconPainter::~IconPainter() {
    for (SceneObject* o : own_) engine_.DestroyImmediate(o);
}

std::optional<std::vector<std::uint8_t>> IconPainter::Paint(const Template& tmpl) {
    SceneObject* model = engine_.Instantiate(tmpl);
    if (model == nullptr) return std::nullopt;
    const std::optional<Bounds> box = DrawnBounds(*model);
    if (!box) {
        engine_.DestroyImmediate(model);
        return std::nullopt;
    }
    // A long thin thing (a spear, a rod) seen along the tile's width would be a
    // line a pixel thick: the view is rolled so that its long side runs corner to corner.
    Transform& view = camera_->GetTransform();
    view.SetEuler(kViewEuler);
    {
        const glm::vec3 size = box->max - box->min;
        const glm::vec3 r0 = view.Right(), u0 = view.Up();
        glm::vec2 edges[3];
        for (int axis = 0; axis < 3; ++axis) {
            glm::vec3 e(0.0f);
            e[axis] = size[axis];
            edges[axis] = glm::vec2(glm::dot(e, r0), glm::dot(e, u0));
        }
        std::sort(std::begin(edges), std::end(edges),
                  [](const glm::vec2& a, const glm::vec2& b) { return glm::length(a) > glm::length(b); });
        if (glm::length(edges[0]) > kLongSide * glm::length(edges[1])) {
            const float along = glm::degrees(std::atan2(edges[0].y, edges[0].x));
            // Either way along the line will do: the nearer turn onto the rising diagonal.
            float roll = std::remainder(along - 45.0f, 180.0f);
            view.SetEuler(kViewEuler + glm::vec3(0.0f, 0.0f, roll));
        }
    }
    // Fit the box's eight corners as the camera sees them: across and up on the
    // view plane, with the distance for the larger of the two.
    const glm::vec3 right = view.Right(), up = view.Up(), forward = view.Forward();
    glm::vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    float depth = 0.0f;
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 p((corner & 1) ? box->max.x : box->min.x, (corner & 2) ? box->max.y : box->min.y,
                          (corner & 4) ? box->max.z : box->min.z);
        const glm::vec3 d = p - box->Center();
        const glm::vec2 onView(glm::dot(d, right), glm::dot(d, up));
        lo = glm::min(lo, onView);
        hi = glm::max(hi, onView);
        depth = std::max(depth, std::abs(glm::dot(d, forward)));
    }
    const glm::vec2 mid = (lo + hi) * 0.5f;
    const float half = std::max(std::max(hi.x - lo.x, hi.y - lo.y) * 0.5f, 1e-3f);
    const float distance = half / (std::tan(glm::radians(kFieldOfView) * 0.5f) * kFill) + depth;
    view.SetPosition(box->Center() + right * mid.x + up * mid.y - forward * distance);
    camera_->nearClip = std::max(distance - depth * 1.5f, 1e-3f);
    camera_->farClip = distance + depth * 1.5f + 1.0f;

    engine_.Frame(1.0 / 60.0);  // the front end draws in the engine's frame
    const std::vector<std::uint8_t> big = front_->Target().ReadPixels(true);
    engine_.DestroyImmediate(model);

    // Averaged down with the colours weighted by their cover, so edges fade into the clear background.
    const int n = size_ * supersample_;
    std::vector<std::uint8_t> out(static_cast<size_t>(size_) * size_ * 4);
    for (int y = 0; y < size_; ++y) {
        for (int x = 0; x < size_; ++x) {
            unsigned sum[4] = {0, 0, 0, 0};
            for (int sy = 0; sy < supersample_; ++sy) {
                for (int sx = 0; sx < supersample_; ++sx) {
                    const std::uint8_t* p =
                        &big[(static_cast<size_t>(y * supersample_ + sy) * n + x * supersample_ + sx) * 4];
                    for (int c = 0; c < 3; ++c) sum[c] += p[c] * p[3];
                    sum[3] += p[3];
                }
            }
            std::uint8_t* q = &out[(static_cast<size_t>(y) * size_ + x) * 4];
            const unsigned samples = static_cast<unsigned>(supersample_ * supersample_);
            for (int c = 0; c < 3; ++c) q[c] = sum[3] == 0 ? 0 : static_cast<std::uint8_t>((sum[c] + sum[3] / 2) / sum[3]);
            q[3] = static_cast<std::uint8_t>((sum[3] + samples / 2) / samples);
        }
    }
    return out;
}

}  // namespace engine
