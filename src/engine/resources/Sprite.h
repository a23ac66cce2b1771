#pragma once
// A sprite: an image (or a rectangle of one) drawn by widgets and icons.
// Authored as a resource path ("icons/Wood.png"), or a named rectangle of a
// sprite sheet ("icons/atlas.png#Wood"); null means no sprite (the field codec
// is with the other codecs, in engine/core/FieldCodec.h).
//
// A sheet's rectangles are beside its image, in a file of the same name ending
// in ".json" ("icons/atlas.json"): {"sprites": {"Wood": [x, y, width, height]}}
// in pixels from the image's top-left corner.

#include "engine/resources/Resources.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>

namespace engine {

struct Sprite {
    std::string path;
    std::shared_ptr<const Image> image;   // shared by every sprite of the same file
    glm::vec4 uvRect{0.0f, 0.0f, 1.0f, 1.0f};  // u0, v0, u1, v1 within the image

    bool IsValid() const { return image != nullptr; }
    explicit operator bool() const { return IsValid(); }
    bool operator==(const Sprite& o) const { return image == o.image && uvRect == o.uvRect; }

    // Loads (cached by path); a missing image or sheet rectangle logs one error and
    // yields an empty sprite.
    static Sprite Load(const std::string& path);
    // The image file of a path ("icons/atlas.png" of "icons/atlas.png#Wood").
    static std::string FileOf(const std::string& path);
    // A sprite over an image made in code (generated art).
    static Sprite FromImage(std::shared_ptr<const Image> image, std::string name);
};

}  // namespace engine
