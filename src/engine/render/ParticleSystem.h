#pragma once
// Camera-facing billboard particles, simulated on the CPU in world space.
// Particles leave the emitter along its forward axis (within `spread` degrees),
// from a point or from anywhere in a box of `boxSize`, and fade out over their life.
// Play() starts emission, Stop() ends it (live particles finish their life),
// and `emission` switches the emitter off without stopping the system.
// With `stretch` a particle is drawn as a streak along its motion (rain),
// and `wind` carries every new particle along with the air.
// Only a system some camera draws is simulated: the renderer marks what it could
// show each frame, and one left unseen (a headless run, a camera whose mask
// leaves it out) does no work until it is seen again, when it first catches up
// on the time it missed, at most one particle lifetime.

#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"
#include "engine/resources/Sprite.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <random>
#include <vector>

namespace engine {

struct Particle {
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    float age = 0.0f;
    float lifetime = 1.0f;
    float size = 1.0f;
};

class ParticleSystem : public Component {
public:
    bool playOnAwake = true;
    bool emission = true;       // the emitter makes new particles while playing
    float rate = 10.0f;         // particles per second
    float lifetime = 2.0f;      // seconds
    float speed = 1.0f;         // metres per second
    float size = 0.5f;          // metres across
    glm::vec4 color{1.0f};
    glm::vec4 endColor{1.0f, 1.0f, 1.0f, 0.0f};  // colour at the end of a particle's life
    float gravity = 0.0f;       // multiples of 9.81 m/s² downwards
    float spread = 25.0f;       // half-angle of the emission cone, degrees
    glm::vec3 boxSize{0.0f};    // emission volume around the emitter (local axes)
    int maxParticles = 1000;
    bool additive = false;      // adds light (fire, sparks) instead of blending (smoke, rain)
    float stretch = 0.0f;       // seconds of travel a streak spans; 0 draws round billboards
    glm::vec3 wind{0.0f};       // world velocity added to each new particle, m/s
    float nearFade = 0.0f;      // metres: nearer the eye a particle fades out, so none smears the view
    Sprite texture;             // none: a soft round dot

    void Play();
    void Stop();
    void Clear();
    // Makes `count` particles at once (also while stopped).
    void Emit(int count);
    bool IsPlaying() const { return playing_; }
    // Playing or still showing particles.
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    int ParticleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& Particles() const { return particles_; }
    // Colour of a particle at this point of its life.
    glm::vec4 ColorAt(const Particle& p) const;
    // The same, faded by nearness to the eye.
    glm::vec4 ColorSeenFrom(const Particle& p, const glm::vec3& eye) const;
    // The four corners of a particle's quad as seen from `eye` (the camera's
    // right and up axes for round ones), in the order (-1,-1) (1,-1) (1,1) (-1,1)
    // of (across, along). A streak runs back from the particle along its motion.
    void Quad(const Particle& p, const glm::vec3& eye, const glm::vec3& right, const glm::vec3& up,
              glm::vec3 (&corners)[4]) const;
    // Advances the simulation; the engine calls this each frame with the scaled frame time.
    void Simulate(float dt);
    // Called by the renderer each frame a camera could show the system.
    void MarkSeen();
    // Seconds of simulation missed while nobody looked.
    float Unseen() const { return unseen_; }

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;
    ~ParticleSystem() override;

private:
    void Spawn(const glm::vec3& position, const glm::quat& rotation);

    std::vector<Particle> particles_;
    bool playing_ = false;
    float pending_ = 0.0f;  // fractional particles owed by the rate
    long long seenFrame_ = -2;
    float unseen_ = 0.0f;
    std::minstd_rand random_{12345u};
};

}  // namespace engine
