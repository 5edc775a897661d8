#pragma once

#include "engine/platform/Random.h"
#include "engine/scene/Component.h"

#include <glm/glm.hpp>

#include <functional>
#include <vector>

namespace engine {

// A number of particles sent out at once, `time` seconds after the system starts playing.
struct ParticleBurst {
    float time = 0.0f; // seconds of game time into the cycle
    int count = 10;
};

// Small camera-facing quads sent out from this object: a steady rate and bursts, each particle with a
// lifetime, start speed, size and colour, pulled by gravity. Simulated in Update on game time (so
// headless runs simulate exactly as the window does) with the system's own random source.
class ParticleSystem : public Component {
public:
    struct Particle {
        glm::vec3 position; // world
        glm::vec3 velocity; // world units per second
        float age;          // seconds
        float lifetime;     // seconds
        float size;         // world units across
    };

    ParticleSystem();
    ~ParticleSystem() override;

    float duration = 1.0f;      // seconds of game time per cycle
    bool looping = false;       // starts a new cycle after each one; else stops after one
    bool playOnAwake = true;    // starts playing whenever the component is enabled
    float startLifetime = 1.0f; // seconds
    float startSpeed = 2.0f;    // world units per second
    float startSize = 0.2f;     // world units
    float variation = 0.25f;    // each start value is drawn within this fraction above or below it
    glm::vec4 startColor{1.0f};
    glm::vec4 endColor{1.0f, 1.0f, 1.0f, 0.0f}; // colour at the end of a particle's life
    float endSize = 1.0f;                       // size at the end of life as a fraction of the start size
    float gravityModifier = 0.0f;               // times 9.81 world units per second squared, downwards
    float rateOverTime = 10.0f;                 // particles per second while the cycle runs
    std::vector<ParticleBurst> bursts;
    float coneAngle = 25.0f;  // degrees around this object's up in which particles set off
    float shapeRadius = 0.0f; // world units around this object's position where particles start
    int maxParticles = 1000;
    // Called once when the system has stopped and its last particle is gone (pooled effects return).
    std::function<void()> onStopped;

    void Play();
    // Stops sending particles; those alive fade out unless `clear`.
    void Stop(bool clear = false);
    void Clear() { alive.clear(); }
    // Sends out particles now, playing or not.
    void Emit(int count);
    // Playing: the cycle runs (or loops) and sends particles.
    bool isPlaying() const { return playing; }
    // Playing or with particles still alive.
    bool IsAlive() const { return playing || !alive.empty(); }
    const std::vector<Particle>& particles() const { return alive; }
    // Colour and size of a particle as drawn now.
    glm::vec4 ColorOf(const Particle& particle) const;
    float SizeOf(const Particle& particle) const;

    // Advances the system by seconds of game time; Update does this each frame.
    void Simulate(float deltaTime);
    void SetSeed(uint32_t seed) { random.Seed(seed); }

    // The systems to draw: enabled and on an active object.
    static const std::vector<ParticleSystem*>& Active() { return active; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    float Vary(float value);
    void EmitDuringCycle(float from, float to);

    std::vector<Particle> alive;
    Random random;
    bool playing = false;
    bool stoppedReported = true;
    float cycleTime = 0.0f; // seconds into the current cycle
    float rateCarry = 0.0f; // fraction of a particle owed by the steady rate
    static inline std::vector<ParticleSystem*> active;
    static inline uint32_t nextSeed = 1;
};

} // namespace engine
