#pragma once

#include "engine/async/Routine.h"
#include "engine/scene/Component.h"
#include "game/services/RemoteDocumentLoader.h"
#include "game/services/ServicesSettings.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class EventDataManager;

// Gets the experiment document ("experiment_name", "experiment_cohort") two frames after the scene starts,
// reports a named experiment to analytics as the player's cohort and sets isNimbusLoaded on the loading
// managers, once per run. Like the configuration: a fresh answer when one comes in time, else the cached
// copy of the last one, else the bundled default.
class NimbusRemoteManager : public engine::Component {
public:
    explicit NimbusRemoteManager(ServicesSettings settings = {});
    // --- scene settings ---
    EventDataManager* events = nullptr; // where the cohort is reported; unset: nowhere

    ~NimbusRemoteManager() override;

    // The experiment values have been applied.
    bool IsApplied() const { return applied; }
    // Where the applied document came from; meaningful once applied.
    RemoteOrigin AppliedOrigin() const { return origin; }

    // The experiment name and cohort of a document; a key of another kind is logged naming `source` and
    // read as "", and so is every key of text that is not a JSON object.
    struct Experiment {
        std::string name;
        std::string cohort;
    };
    static Experiment Read(std::string_view text, const std::string& source);
    // What keeps a document from being used as it stands, one line per fault; none when it can be.
    static std::vector<std::string> Problems(std::string_view text);

protected:
    void Start() override;

private:
    engine::Routine Run();
    void OnDocument(const RemoteDocument& document);

    ServicesSettings settings;
    std::unique_ptr<RemoteDocumentLoader> loader;
    bool applied = false;
    RemoteOrigin origin = RemoteOrigin::Default;
};
