/*
 * Checks when particles are emitted, how they age and when an effect reports its end. Each test
 * configures an effect through the fixture's helper, then advances it by stepping the runtime,
 * calling Simulate or emitting by hand. The effects live in the fixture's runtime, so game time
 * and its scale drive them as in play.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/Runtime.h"

#include <gtest/gtest.h>

namespace {

class ParticleSystem : public ::testing::Test {
protected:
    // The object is inactive while the component is added and set up, which holds back its waking.
    // Reactivating it then starts the effect with the test's values rather than the defaults.
    engine::ParticleSystem& Make(void (*setup)(engine::ParticleSystem&)) {
        engine::GameObject& object = runtime.scene().CreateObject("effect");
        object.SetActive(false);
        auto& system = object.AddComponent<engine::ParticleSystem>();
        setup(system);
        object.SetActive(true);
        return system;
    }
    engine::Runtime runtime;
};

TEST_F(ParticleSystem, BurstAtStartGoesOutWhenPlayed) {
    engine::ParticleSystem& system = Make([](engine::ParticleSystem& s) {
        s.rateOverTime = 0.0f;
        s.bursts = {{0.0f, 12}, {0.5f, 3}};
    });
    EXPECT_TRUE(system.isPlaying());
    EXPECT_EQ(system.particles().size(), 12u);
    // Reaches the second burst at 0.5 s: 12 + 3 = 15, so the first burst's particles must still be
    // alive.
    runtime.StepSeconds(0.5f);
    EXPECT_EQ(system.particles().size(), 15u);
}

TEST_F(ParticleSystem, RateOverTimeEmitsThatManyPerSecondOfGameTime) {
    engine::ParticleSystem& system = Make([](engine::ParticleSystem& s) {
        s.looping = true;
        s.rateOverTime = 30.0f;
        // Longer than the two seconds stepped, so no particle dies and the count equals the number
        // emitted: 30 * 2 = 60.
        s.startLifetime = 10.0f;
        s.variation = 0.0f;
    });
    runtime.StepSeconds(2.0f);
    EXPECT_NEAR(static_cast<double>(system.particles().size()), 60.0, 1.0);

    runtime.time().SetTimeScale(0.0f);
    const size_t paused = system.particles().size();
    runtime.StepFrames(30);
    EXPECT_EQ(system.particles().size(), paused);
}

TEST_F(ParticleSystem, ParticlesMoveFallAndDieAfterTheirLifetime) {
    engine::ParticleSystem& system = Make([](engine::ParticleSystem& s) {
        s.rateOverTime = 0.0f;
        s.bursts = {{0.0f, 1}};
        s.coneAngle = 0.0f;
        s.startSpeed = 4.0f;
        s.startLifetime = 1.0f;
        s.variation = 0.0f;
        s.gravityModifier = 1.0f;
        s.startColor = {1, 0, 0, 1};
        s.endColor = {1, 0, 0, 0};
    });
    system.Simulate(0.25f);
    const engine::ParticleSystem::Particle& particle = system.particles().front();
    EXPECT_GT(particle.position.y, 0.0f);
    EXPECT_LT(particle.velocity.y, 4.0f);
    // A quarter of the one second lifetime has passed, so alpha has gone from 1 towards 0 by a
    // quarter, to 0.75.
    EXPECT_NEAR(system.ColorOf(particle).w, 0.75f, 1e-5f);
    // Brings the age to 1.05 s, just past the lifetime of 1 s.
    system.Simulate(0.8f);
    EXPECT_TRUE(system.particles().empty());
}

TEST_F(ParticleSystem, OneShotStopsAfterItsDurationAndReportsWhenTheLastParticleIsGone) {
    int stopped = 0;
    engine::ParticleSystem& system = Make([](engine::ParticleSystem& s) {
        s.duration = 0.5f;
        s.rateOverTime = 20.0f;
        s.startLifetime = 1.0f;
        s.variation = 0.0f;
    });
    system.onStopped = [&] { ++stopped; };
    // Past the 0.5 s of emission but within the lifetime of the particles: playing has ended, yet
    // the effect is alive and the callback must wait.
    runtime.StepSeconds(0.6f);
    EXPECT_FALSE(system.isPlaying());
    EXPECT_TRUE(system.IsAlive());
    EXPECT_EQ(stopped, 0);
    runtime.StepSeconds(1.0f);
    EXPECT_FALSE(system.IsAlive());
    EXPECT_EQ(stopped, 1);
    runtime.StepSeconds(0.5f);
    EXPECT_EQ(stopped, 1);
}

TEST_F(ParticleSystem, DisablingClearsWithoutReportingAStop) {
    int stopped = 0;
    engine::ParticleSystem& system = Make([](engine::ParticleSystem& s) { s.bursts = {{0.0f, 5}}; });
    system.onStopped = [&] { ++stopped; };
    system.gameObject().SetActive(false);
    EXPECT_TRUE(system.particles().empty());
    runtime.StepFrames(2);
    EXPECT_EQ(stopped, 0);
}

TEST_F(ParticleSystem, TheSameSeedGivesTheSameParticles) {
    const auto setup = [](engine::ParticleSystem& s) {
        // Nothing may be emitted before the seeds are set, or the particles compared would not
        // come from them.
        s.playOnAwake = false;
        s.coneAngle = 60.0f;
    };
    engine::ParticleSystem& first = Make(setup);
    engine::ParticleSystem& second = Make(setup);
    first.SetSeed(7);
    second.SetSeed(7);
    first.Emit(20);
    second.Emit(20);
    for (size_t i = 0; i < 20; ++i) {
        EXPECT_EQ(first.particles()[i].velocity, second.particles()[i].velocity);
    }
}

} // namespace
