/*
 * Moves a list of particles through time and works out how each one looks to a camera. Simulate
 * ages and moves them, drops the dead and then emits new ones through Emit and Spawn; Quad and
 * ColorSeenFrom only read the result. OnFrame and MarkSeen share the frame number of the last
 * sighting: a system seen lately is simulated in OnFrame, any other just saves up time, which
 * MarkSeen plays back when a camera shows it again.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/Time.h"
#include "engine/render/RenderList.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>

namespace engine {

ENGINE_COMPONENT(ParticleSystem, "ParticleSystem") {
    c.Field("playOnAwake", &ParticleSystem::playOnAwake);
    c.Field("emission", &ParticleSystem::emission);
    c.Field("rate", &ParticleSystem::rate);
    c.Field("lifetime", &ParticleSystem::lifetime);
    c.Field("speed", &ParticleSystem::speed);
    c.Field("size", &ParticleSystem::size);
    c.Field("color", &ParticleSystem::color);
    c.Field("endColor", &ParticleSystem::endColor);
    c.Field("gravity", &ParticleSystem::gravity);
    c.Field("spread", &ParticleSystem::spread);
    c.Field("boxSize", &ParticleSystem::boxSize);
    c.Field("maxParticles", &ParticleSystem::maxParticles, engine::Within(0, 100000));
    c.Field("additive", &ParticleSystem::additive);
    c.Field("texture", &ParticleSystem::texture);
    c.Field("stretch", &ParticleSystem::stretch, engine::Within(0.0f, 10.0f));
    c.Field("wind", &ParticleSystem::wind);
    c.Field("nearFade", &ParticleSystem::nearFade, engine::Within(0.0, 100.0));
    c.Method("Play", &ParticleSystem::Play);
    c.Method("Stop", &ParticleSystem::Stop);
    c.Method("Clear", &ParticleSystem::Clear);
}

void ParticleSystem::OnCreate() {
    if (playOnAwake) Play();
}
void ParticleSystem::OnEnable() { RenderList<ParticleSystem>::Add(this); }
void ParticleSystem::OnDisable() { RenderList<ParticleSystem>::Remove(this); }
// Removing an item that is not listed does nothing, so this is harmless after OnDisable and keeps
// a dead pointer out of the list otherwise.
ParticleSystem::~ParticleSystem() { RenderList<ParticleSystem>::Remove(this); }

void ParticleSystem::Play() { playing_ = true; }
void ParticleSystem::Stop() {
    playing_ = false;
    // Drops the fraction still owed, so a later Play starts counting from nothing.
    pending_ = 0.0f;
}
void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Emit(int count) {
    if (count <= 0) return;
    // The emitter's pose once for the batch: each lookup walks up the hierarchy.
    const Transform& t = GetTransform();
    const glm::vec3 position = t.Position();
    const glm::quat rotation = t.Rotation();
    for (int i = 0; i < count; ++i) Spawn(position, rotation);
}

void ParticleSystem::Spawn(const glm::vec3& position, const glm::quat& rotation) {
    // At the cap a new particle is simply lost, not made later when there is room.
    if (static_cast<int>(particles_.size()) >= maxParticles) return;
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    Particle p;
    const glm::vec3 local = (glm::vec3(unit(random_), unit(random_), unit(random_)) - 0.5f) * boxSize;
    p.position = position + rotation * local;
    // A direction within the cone about forward, uniform over the cap.
    const float cosMax = std::cos(glm::radians(std::clamp(spread, 0.0f, 180.0f)));
    // The area of a spherical cap grows evenly with its height, so an even pick of the cosine
    // spreads directions evenly; an even pick of the angle would crowd the middle. With a spread
    // of 25 degrees the cosine falls between about 0.906 and 1; with 0 it is 1, straight ahead.
    const float cosA = 1.0f - unit(random_) * (1.0f - cosMax);
    const float sinA = std::sqrt(std::max(0.0f, 1.0f - cosA * cosA));
    const float turn = unit(random_) * glm::two_pi<float>();
    const glm::vec3 dir(sinA * std::cos(turn), sinA * std::sin(turn), cosA);
    p.velocity = rotation * dir * speed + wind;
    // Kept above zero because ColorAt divides by it.
    p.lifetime = std::max(lifetime, 1e-3f);
    p.size = size;
    particles_.push_back(p);
}

void ParticleSystem::Quad(const Particle& p, const glm::vec3& eye, const glm::vec3& right, const glm::vec3& up,
                          glm::vec3 (&corners)[4]) const {
    const float half = p.size * 0.5f;
    glm::vec3 across = right * half, along = up * half;
    glm::vec3 centre = p.position;
    const glm::vec3 trail = p.velocity * stretch;
    // At right angles to both the motion and the line to the eye, so the streak turns its broad
    // side to the viewer. It shrinks to zero when the two are parallel and could not be normalized
    // then.
    const glm::vec3 side = glm::cross(trail, eye - p.position);
    // Seen end-on a streak is a dot: the round quad is what the eye would see.
    if (stretch > 0.0f && glm::dot(side, side) > 1e-12f) {
        const float length = glm::length(trail);
        across = glm::normalize(side) * half;
        // Half the path plus half a width: a trail of 2 m and a size of 0.5 m give 1.25 m each
        // way. With the centre moved back 1 m, the quad runs from 0.25 m ahead of the particle to
        // 2.25 m behind it.
        along = trail * 0.5f + trail * (half / length);  // soft ends beyond the path
        centre -= trail * 0.5f;
    }
    const glm::vec2 k[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (int i = 0; i < 4; ++i) corners[i] = centre + across * k[i].x + along * k[i].y;
}

glm::vec4 ParticleSystem::ColorAt(const Particle& p) const {
    return glm::mix(color, endColor, std::clamp(p.age / p.lifetime, 0.0f, 1.0f));
}

glm::vec4 ParticleSystem::ColorSeenFrom(const Particle& p, const glm::vec3& eye) const {
    glm::vec4 c = ColorAt(p);
    if (nearFade > 0.0f) c.a *= std::clamp(glm::distance(p.position, eye) / nearFade, 0.0f, 1.0f);
    return c;
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0.0f) return;
    const glm::vec3 fall(0.0f, -9.81f * gravity * dt, 0.0f);
    for (Particle& p : particles_) {
        p.age += dt;
        // Velocity changes before position, so the step already moves with the new speed.
        p.velocity += fall;
        p.position += p.velocity * dt;
    }
    // The dead go before the new are made, which frees their places under maxParticles.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (playing_ && emission && rate > 0.0f) {
        pending_ += rate * dt;
        // Only whole particles are made and the rest is carried over: at a rate of 50 and steps of
        // 0.03 s, the first step owes 1.5 and makes 1, the next owes 2 and makes 2.
        const int n = static_cast<int>(pending_);
        pending_ -= static_cast<float>(n);
        Emit(n);
    }
}

// One long step would put every missed particle at the emitter with age 0. The last step takes
// exactly what is left, so the loop ends at zero.
void ParticleSystem::MarkSeen() {
    seenFrame_ = Time::FrameCount();
    // Back in view: the missed time in short steps, so particles are spread over their lives.
    constexpr float kStep = 1.0f / 30.0f;
    while (unseen_ > 0.0f) {
        const float dt = std::min(unseen_, kStep);
        Simulate(dt);
        unseen_ -= dt;
    }
    unseen_ = 0.0f;
}

// Marked in frame 10, a system is simulated in frame 11; unmarked since, it only saves time from
// frame 12 on. The saved time stops at one lifetime, as anything emitted earlier would be dead by
// now.
void ParticleSystem::OnFrame() {
    // Drawn last frame (the renderer marks after every OnFrame): simulate; else only note the time.
    if (Time::FrameCount() - seenFrame_ <= 1) Simulate(Time::Delta());
    else unseen_ = std::min(unseen_ + Time::Delta(), std::max(lifetime, 0.0f));
}

}  // namespace engine
