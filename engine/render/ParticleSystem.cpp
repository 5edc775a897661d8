/*
 * Sends out particles, ages them and reports when an effect has run out. Each Update passes the
 * frame's game time to Simulate, which moves and removes particles before it sends new ones.
 * Simulate splits the step at cycle ends and hands each stretch to EmitDuringCycle, which turns
 * bursts and the steady rate into a count for Emit. The stoppedReported flag ties this together,
 * so that onStopped is called once per run.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/Runtime.h"
#include "engine/scene/Transform.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float kGravity = 9.81f;
}

// Each system takes the next seed, so systems made in the same order draw the same random numbers
// on every run.
ParticleSystem::ParticleSystem() : random(nextSeed++) {}

ParticleSystem::~ParticleSystem() {
    std::erase(active, this);
}

void ParticleSystem::Play() {
    playing = true;
    stoppedReported = false;
    cycleTime = 0.0f;
    rateCarry = 0.0f;
    // A stretch leaves out its start time, so bursts at 0 need a start below 0; the negative start
    // also keeps the steady rate out of this call.
    EmitDuringCycle(-1.0f, 0.0f); // bursts at time 0 go out at once
}

// onStopped is not called from here but from the next Simulate that finds no particle alive.
void ParticleSystem::Stop(bool clear) {
    playing = false;
    if (clear) {
        alive.clear();
    }
}

void ParticleSystem::Emit(int count) {
    // Particles are stored in world space, so those already out do not follow the object when it
    // moves.
    const glm::vec3 origin = transform().position();
    const glm::quat rotation = transform().rotation();
    // Drawing the cosine of the tilt evenly between 1 and cos(cone) spreads directions evenly over
    // the cone instead of crowding them at its axis. For a cone of 90 degrees, a draw of 0.5 gives
    // acos(0.5), a tilt of 60 degrees.
    const float cone = glm::radians(std::clamp(coneAngle, 0.0f, 180.0f));
    for (int i = 0; i < count && static_cast<int>(alive.size()) < maxParticles; ++i) {
        // a direction in the cone around up, and a start point in a disc of shapeRadius across it
        const float tilt = std::acos(1.0f - random.Value() * (1.0f - std::cos(cone)));
        const float turn = random.Range(0.0f, glm::two_pi<float>());
        const glm::vec3 direction(std::sin(tilt) * std::cos(turn), std::cos(tilt),
                                  std::sin(tilt) * std::sin(turn));
        // The square root spreads start points evenly over the disc: a draw of 0.25 gives half the
        // radius, which encloses a quarter of the area.
        const float reach = shapeRadius * std::sqrt(random.Value());
        const glm::vec3 offset(std::cos(turn) * reach, 0.0f, std::sin(turn) * reach);
        // The lifetime is kept above zero because ColorOf and SizeOf divide by it.
        alive.push_back({origin + rotation * offset, rotation * direction * Vary(startSpeed), 0.0f,
                         std::max(Vary(startLifetime), 1e-3f), Vary(startSize)});
    }
    if (count > 0) {
        stoppedReported = false;
    }
}

glm::vec4 ParticleSystem::ColorOf(const Particle& particle) const {
    return glm::mix(startColor, endColor, std::clamp(particle.age / particle.lifetime, 0.0f, 1.0f));
}

float ParticleSystem::SizeOf(const Particle& particle) const {
    return particle.size * glm::mix(1.0f, endSize, std::clamp(particle.age / particle.lifetime, 0.0f, 1.0f));
}

void ParticleSystem::Simulate(float deltaTime) {
    const glm::vec3 pull(0.0f, -kGravity * gravityModifier * deltaTime, 0.0f);
    for (Particle& particle : alive) {
        particle.age += deltaTime;
        particle.velocity += pull;
        particle.position += particle.velocity * deltaTime;
    }
    // Removing before emitting frees places under maxParticles for this step's new particles,
    // which start at age 0 and are first moved in the next step.
    std::erase_if(alive, [](const Particle& particle) { return particle.age >= particle.lifetime; });

    if (playing && deltaTime > 0.0f) {
        float from = cycleTime;
        float to = cycleTime + deltaTime;
        // One long step may cross several cycle ends. With a looping duration of 1, cycleTime 0.9
        // and a step of 0.3, this sends the stretch 0.9 to 1, then the bursts at time 0, and
        // leaves 0 to 0.2 for the call below.
        while (playing && to >= duration) {
            EmitDuringCycle(from, duration);
            // A looping cycle of zero length would never use up the step, so it stops after one
            // pass.
            if (looping && duration > 0.0f) {
                to -= duration;
                from = 0.0f;
                EmitDuringCycle(-1.0f, 0.0f);
            } else {
                playing = false;
            }
        }
        if (playing) {
            EmitDuringCycle(from, to);
            cycleTime = to;
        }
    }
    if (!playing && alive.empty() && !stoppedReported) {
        // Set before the call so that a Play or Emit made inside onStopped can clear it again and
        // have its own end reported.
        stoppedReported = true;
        if (onStopped) {
            onStopped();
        }
    }
}

void ParticleSystem::EmitDuringCycle(float from, float to) {
    int count = 0;
    for (const ParticleBurst& burst : bursts) {
        // Start excluded and end included, so a burst on the border of two adjoining stretches
        // goes out once.
        if (burst.time > from && burst.time <= to) {
            count += burst.count;
        }
    }
    if (from >= 0.0f) {
        // The fraction is carried over: at 10 per second and steps of 0.25, the first step owes
        // 2.5 and sends 2, the next owes 3 and sends 3.
        rateCarry += rateOverTime * (to - from);
        const int steady = static_cast<int>(rateCarry);
        rateCarry -= static_cast<float>(steady);
        count += steady;
    }
    Emit(count);
}

// With a variation of 0.25, a value of 2 comes out between 1.5 and 2.5.
float ParticleSystem::Vary(float value) {
    return value * (1.0f + random.Range(-variation, variation));
}

void ParticleSystem::OnEnable() {
    active.push_back(this);
    if (playOnAwake) {
        Play();
    }
}

void ParticleSystem::OnDisable() {
    std::erase(active, this);
    Stop(true);
    // Being switched off does not count as running out, so onStopped is not called for it.
    stoppedReported = true;
}

void ParticleSystem::Update() {
    Simulate(Runtime::Current().time().deltaTime());
}

} // namespace engine
