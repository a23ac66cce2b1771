/*
 * Keeps a list of the switched-on canvases and works out scale, placement and pointer hits for the
 * root ones. OnEnable and OnDisable maintain the list, and RootsInDrawingOrder filters and sorts
 * it. Placement and size both rest on ScaleFactor, so they agree on how many pixels a unit covers.
 * Raycast goes up to the outermost canvas, lays it out if the layout is stale, then tests its
 * graphics.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/ClassRegistry.h"
#include "engine/core/Screen.h"
#include "engine/ui/CanvasTree.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

ENGINE_COMPONENT(Canvas, "Canvas") {
    c.Field("scaleMode", &Canvas::scaleMode);
    c.Field("referenceResolution", &Canvas::referenceResolution);
    c.Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
    c.Field("scaleFactor", &Canvas::scaleFactor);
    c.Field("sortOrder", &Canvas::sortOrder);
}

namespace {
// The canvases that are switched on, so finding them never searches the whole scene.
std::vector<Ref<Canvas>>& Live() {
    static std::vector<Ref<Canvas>> live;
    return live;
}
long long lastSerial = 0;
}  // namespace

void Canvas::OnCreate() {
    RectTransform::Require(GetSceneObject());
    // Starts at 1 and only grows, so two created canvases never tie in the sort.
    serial_ = ++lastSerial;
}

void Canvas::OnEnable() {
    // The search keeps a canvas from being listed, and so returned as a root, twice.
    if (std::find(Live().begin(), Live().end(), this) == Live().end()) Live().emplace_back(this);
    UiSystem::Instance().AttachTo(Engine::Get());
}

void Canvas::OnDisable() {
    std::erase_if(Live(), [this](const Ref<Canvas>& c) { return !c || c == this; });
}

std::vector<Canvas*> Canvas::RootsInDrawingOrder() {
    // Emptied references must go first, because the loop below dereferences each entry unchecked.
    std::erase_if(Live(), [](const Ref<Canvas>& c) { return !c; });
    std::vector<Canvas*> out;
    for (const Ref<Canvas>& c : Live()) {
        if (c->IsActiveAndEnabled() && !c->IsDestroyRequested() && c->IsRoot()) out.push_back(c.Get());
    }
    std::sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortOrder != b->sortOrder ? a->sortOrder < b->sortOrder : a->serial_ < b->serial_;
    });
    return out;
}

float Canvas::ScaleFactor() const {
    // The lower bound keeps SizeInUnits from dividing by zero.
    if (scaleMode == CanvasScaleMode::ConstantPixelSize) return std::max(scaleFactor, 1e-4f);
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f) return 1.0f;
    // Blending in log space keeps 2× wider and 2× taller symmetric.
    const float logW = std::log2(static_cast<float>(Screen::Width()) / referenceResolution.x);
    const float logH = std::log2(static_cast<float>(Screen::Height()) / referenceResolution.y);
    const float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // With a 1280x720 reference, a 2560x720 screen gives logW 1 and logH 0; at m = 0.5 the scale
    // is 2^0.5, about 1.41.
    return std::max(std::exp2(logW + (logH - logW) * m), 1e-4f);
}

glm::vec2 Canvas::SizeInUnits() const {
    return glm::vec2(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())) / ScaleFactor();
}

bool Canvas::IsRoot() const {
    for (Transform* t = GetTransform().Parent(); t != nullptr; t = t->Parent()) {
        if (t->GetSceneObject().GetComponent<Canvas>() != nullptr) return false;
    }
    return true;
}

void Canvas::PlaceOnScreen() {
    if (!IsRoot()) return;
    Transform& t = GetTransform();
    t.SetPosition(glm::vec3(Screen::Width() * 0.5f, Screen::Height() * 0.5f, 0.0f));
    t.SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    const float s = ScaleFactor();
    const glm::vec3 ps = t.Parent() != nullptr ? t.Parent()->LossyScale() : glm::vec3(1.0f);
    // Dividing by the parent's scale cancels it: under a parent scaled by 2, s = 1.5 is stored as
    // 0.75. The tiny minimum avoids division by zero.
    t.localScale = glm::vec3(s, s, 1.0f) / glm::max(glm::abs(ps), glm::vec3(1e-6f));
}

std::vector<RaycastResult> Canvas::Raycast(glm::vec2 screenPosition) {
    Canvas* root = this;
    for (Transform* t = GetTransform().Parent(); t != nullptr; t = t->Parent()) {
        // No break here: the last canvas found is the outermost one.
        if (Canvas* c = t->GetSceneObject().GetComponent<Canvas>()) root = c;
    }
    std::vector<RaycastResult> hits;
    if (!root->IsActiveAndEnabled()) return hits;
    if (!UiSystem::Instance().LayoutIsFresh()) LayOutCanvas(*root);  // code may have moved widgets since the last pass
    const std::vector<PlacedGraphic> graphics = CollectGraphics(*root);
    // The list is in drawing order, so walking it backwards yields the topmost hit first.
    for (int i = static_cast<int>(graphics.size()) - 1; i >= 0; --i) {
        const PlacedGraphic& p = graphics[i];
        if (!p.graphic->raycastTarget || !p.blocksRaycasts) continue;
        // A zero clip width means no mask applies; points exactly on the clip's edges still count
        // as inside.
        if (p.clip.z > 0 && (screenPosition.x < p.clip.x || screenPosition.y < p.clip.y ||
                             screenPosition.x > p.clip.x + p.clip.z || screenPosition.y > p.clip.y + p.clip.w)) {
            continue;
        }
        if (!p.rect.Contains(RectTransform::ScreenToLocalOf(screenPosition, p.toWorld))) continue;
        RaycastResult r;
        r.object.Reset(&p.graphic->GetSceneObject());
        r.graphic.Reset(p.graphic);
        r.canvas.Reset(root);
        r.screenPosition = screenPosition;
        r.sortOrder = root->sortOrder;
        // Index in drawing order, so within one canvas a larger depth lies nearer the top.
        r.depth = i;
        hits.push_back(std::move(r));
    }
    return hits;
}

}  // namespace engine::ui
