#pragma once

#include "engine/async/Routine.h"
#include "game/core/SceneSingleton.h"
#include "game/services/LevelFailedValues.h"
#include "game/services/RemoteDocumentLoader.h"
#include "game/services/ServicesSettings.h"
#include "game/services/ShopJSON.h"

#include <memory>
#include <string>

struct RemoteConfigValues;

// Which deployment of the configuration endpoint the game asks for.
enum class RemoteConfigEnvironment { Production = 0, Dev = 1, Test = 2, bundle33_v6_1 = 3, v0_7 = 4 };

// Gets the configuration document two frames after the scene starts and applies it, once per run: into
// the fields below and into RemoteConfig, then sets isRemoteLoaded on the loading managers. The document
// is a fresh answer of the URL when one comes in time, else the cached copy of the last fresh answer, else
// the bundled default, so start-up always finishes.
class RemoteManager : public SceneSingleton<RemoteManager> {
public:
    explicit RemoteManager(ServicesSettings settings = {});
    ~RemoteManager() override;

    // Read by the HUD, the store, the failed screen and the combo counter when they initialize. These
    // initial values hold until the configuration is applied; scene data may set others before.
    bool interActive = true;
    int interStartLevel = 5;
    int interCooldown = 120; // seconds
    int NoAdsPopUpFreq = 3;
    int NoAdsPopUpEndLevel = 30;
    int FreezeTimePrice = 20;         // coins
    int PassangerBoosterPrice = 20;   // coins for one passenger booster
    int levelFailedAddExtraTime = 15; // seconds
    int FreezeTimeBoosterValue = 5;   // coins for one freeze-time booster
    ShopJSON shopData;
    LevelFailedValues levelFailedData;
    RemoteConfigEnvironment remoteEnvironment = RemoteConfigEnvironment::Production; // scene setting
    bool IsComboFeatureActive = false;
    int MinComboCount = 0;
    std::string environmentID; // chosen from remoteEnvironment on creation; sent with the fetch

    // The fixed identifier of an environment; a value outside the enum gives the production one.
    static std::string EnvironmentId(RemoteConfigEnvironment environment);

    // Copies the values into the fields above and into RemoteConfig, then sets isRemoteLoaded.
    void ApplyRemoteConfig(const RemoteConfigValues& values);
    // The configuration has been applied.
    bool IsApplied() const { return applied; }
    // Where the applied document came from; meaningful once applied.
    RemoteOrigin AppliedOrigin() const { return origin; }

protected:
    void Awake() override;
    void Start() override;

private:
    engine::Routine Run();
    void Startx();
    void OnDocument(const RemoteDocument& document);
    void KeepPlayableCatalogue(RemoteConfigValues& values) const;

    ServicesSettings settings;
    std::unique_ptr<RemoteDocumentLoader> loader;
    bool applied = false;
    RemoteOrigin origin = RemoteOrigin::Default;
};
