#pragma once

#include "engine/scene/Component.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Mesh;
class MeshRenderer;

// Plays looping states of baked frames on a mesh renderer, chosen by name or name hash. Frames advance
// in game time while the animator is enabled; a disabled animator holds its frame.
class Animator : public Component {
public:
    // One looping state: its frames shown in turn at a fixed rate.
    struct State {
        std::string name;
        std::vector<std::shared_ptr<Mesh>> frames;
        float framesPerSecond = 12.0f;
    };
    // The states of one kind of figure, shared by all its animators.
    using StateSet = std::vector<State>;

    std::shared_ptr<const StateSet> states; // what Play chooses from
    MeshRenderer* target = nullptr;         // where frames are shown

    // The hash Play takes for a state name; the same name always gives the same hash.
    static int StringToHash(std::string_view name);

    // Plays the state from its first frame; the state already playing goes on. An unknown state logs a
    // warning and changes nothing.
    void Play(int stateNameHash);
    void Play(std::string_view stateName) { Play(StringToHash(stateName)); }
    bool HasState(int stateNameHash) const;

    // The playing state's name hash and name; 0 and empty before any state plays.
    int currentStateHash() const { return current ? currentHash : 0; }
    std::string_view currentStateName() const;
    // Index of the frame shown.
    int currentFrame() const { return frame; }
    // Seconds of game time the current state has played while enabled.
    float stateTime() const { return static_cast<float>(elapsed); }

protected:
    void Update() override;

private:
    const State* Find(int stateNameHash) const;
    void Show();

    std::shared_ptr<const StateSet> playingSet; // keeps the playing state alive if `states` is replaced
    const State* current = nullptr;
    int currentHash = 0;
    int frame = 0;
    double elapsed = 0.0;
};

} // namespace engine
