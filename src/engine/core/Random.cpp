/*
 * Draws numbers from one shared Mersenne Twister, which Seed restarts. Seed also records the seed
 * and bumps a counter; a RandomStream compares that counter at its next draw and reseeds itself if
 * it has changed.
 */
#include "engine/core/Random.h"

#include <cmath>

namespace engine {

std::mt19937& Random::Generator() {
    static std::mt19937 gen(5489u);
    return gen;
}

namespace {
std::uint32_t lastSeed = 5489u;
std::uint32_t seedings = 0;
}  // namespace

void Random::Seed(std::uint32_t seed) {
    Generator().seed(seed);
    lastSeed = seed;
    ++seedings;
}

std::uint32_t Random::LastSeed() { return lastSeed; }
std::uint32_t Random::Seeding() { return seedings; }

std::mt19937& RandomStream::Gen() {
    // seeding_ starts at ~0u while the counter starts at 0, so a stream seeds itself on first use
    // even if Seed was never called.
    if (seeding_ != Random::Seeding()) {
        seeding_ = Random::Seeding();
        gen_.seed(Random::LastSeed() ^ (salt_ * 2654435761u));
    }
    return gen_;
}

int Random::Range(int a, int b) { return RangeOn(Generator(), a, b); }

int Random::RangeOn(std::mt19937& gen, int a, int b) {
    if (a == b) return a;
    // Range(5, 2) becomes a=3, b=6 and yields 3 to 5, still excluding the second argument.
    if (b < a) std::swap(a, b), ++a, ++b;  // range (b, a]: mirrors the half-open rule
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a);
    // Rejection keeps every value equally likely (and the sequence the same on every platform).
    const std::uint64_t limit = (std::uint64_t(1) << 32) - ((std::uint64_t(1) << 32) % span);
    // With span 3, limit is 4294967295, so only that one value is redrawn.
    std::uint64_t r;
    do {
        r = gen();
    } while (r >= limit);
    return static_cast<int>(a + static_cast<std::int64_t>(r % span));
}

float Random::Value() { return ValueOn(Generator()); }

float Random::ValueOn(std::mt19937& gen) { return static_cast<float>(gen() / 4294967295.0); }

float Random::Range(float a, float b) { return a + (b - a) * Value(); }

glm::vec2 Random::InsideUnitCircle() {
    while (true) {
        glm::vec2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        // Redrawing corner points, rather than scaling them in, keeps the density even.
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

glm::vec3 Random::InsideUnitSphere() {
    while (true) {
        glm::vec3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

glm::vec3 Random::OnUnitSphere() {
    while (true) {
        glm::vec3 p = InsideUnitSphere();
        const float l = glm::length(p);
        // A point too near the centre is redrawn, avoiding division by almost zero.
        if (l > 1e-4f) return p / l;
    }
}

}  // namespace engine
