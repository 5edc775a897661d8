/*
 * Turns a configuration document into the settings the game runs with. Awake claims the singleton,
 * Start launches a routine, and two frames later Startx hands a RemoteDocumentLoader the URL, the
 * cache and the bundled file. The loader answers through OnDocument, which reads the text into a
 * RemoteConfigValues, replaces a level catalogue that cannot be played and calls
 * ApplyRemoteConfig. That fills this object's fields and RemoteConfig first and raises the loading
 * flag last.
 */
#include "game/services/RemoteManager.h"

#include "engine/platform/Log.h"
#include "game/services/LoadingFlags.h"
#include "game/services/RemoteConfig.h"
#include "game/services/RemoteConfigValues.h"

namespace {

const char* const kName = "Remote configuration";

// Levels alone are not enough, as an order must also refer to them: ten levels with both orders
// empty are not playable, while either order on its own will do.
bool IsPlayable(const LevelJSON& catalogue) {
    return !catalogue.levelDatas.empty() &&
           !(catalogue.LevelOrder.empty() && catalogue.LoopLevelOrder.empty());
}

} // namespace

RemoteManager::RemoteManager(ServicesSettings settings) : settings(std::move(settings)) {}

RemoteManager::~RemoteManager() = default;

std::string RemoteManager::EnvironmentId(RemoteConfigEnvironment environment) {
    // Production breaks out to the last return, which also catches values outside the enum. With
    // no default label, compilers that check enum switches can warn when a new environment has no
    // case.
    switch (environment) {
    case RemoteConfigEnvironment::Dev:
        return "bc56b163-3cf3-400a-9fab-facf814654c9";
    case RemoteConfigEnvironment::Test:
        return "092f8cfb-14e9-43c2-a3a7-b47c691f485b";
    case RemoteConfigEnvironment::bundle33_v6_1:
        return "c12a198c-8fbc-4152-9b31-0584c53c42a3";
    case RemoteConfigEnvironment::v0_7:
        return "d5bd5c39-f1f8-499a-8289-248f8eca8332";
    case RemoteConfigEnvironment::Production:
        break;
    }
    return "e81fb1f2-eb8b-49dc-b029-b6afe090647d";
}

void RemoteManager::Awake() {
    if (!RegisterInScene()) {
        return;
    }
    environmentID = EnvironmentId(remoteEnvironment);
}

void RemoteManager::Start() {
    if (Instance() != this) {
        return; // a second one, on its way out
    }
    StartRoutine(Run());
}

engine::Routine RemoteManager::Run() {
    // During these frames the fields hold their initial or scene values, so code that copies
    // FreezeTimePrice this early gets 20 unless the scene set another price.
    co_await engine::WaitFrames(2);
    Startx();
}

void RemoteManager::Startx() {
    // chosen again here, so that a scene setting made after creation is the one sent
    environmentID = EnvironmentId(remoteEnvironment);
    if (settings.remoteConfigUrl.empty()) {
        engine::Log::Info("{}: no URL is set, nothing is fetched", kName);
    }
    // The values are matched to the members of RemoteDocumentSources by position. The cache and
    // the bundled file are both paths, so swapping them would still compile. Problems serves as
    // the check, so an answer with an unusable key is applied but not cached.
    loader = std::make_unique<RemoteDocumentLoader>(RemoteDocumentSources{
        kName,
        settings.remoteConfigUrl,
        {{"Environment-Id", environmentID}},
        settings.timeoutSeconds,
        settings.RemoteConfigCache(),
        settings.BundledRemoteConfig(),
        [](std::string_view text) { return RemoteConfigValues::Problems(text); },
    });
    // OnDocument may run inside this call when no URL is set. The loader is a member, so
    // destroying the manager also ends the fetch and the captured this is not used afterwards.
    loader->Load([this](const RemoteDocument& document) { OnDocument(document); });
}

void RemoteManager::OnDocument(const RemoteDocument& document) {
    // a failed fetch is an error; running without a URL is how the game is meant to start offline
    engine::LogLevel level = document.fetched ? engine::LogLevel::Error : engine::LogLevel::Warning;
    switch (document.origin) {
    case RemoteOrigin::Remote:
        engine::Log::Info("{}: applying the fresh values from {}", kName, document.source);
        break;
    case RemoteOrigin::Cached:
        engine::Log::Write(level,
                           "No settings loaded this session; using cached values from a previous session.");
        engine::Log::Info("{}: applying the cached values of {}", kName, document.source);
        break;
    case RemoteOrigin::Default:
        engine::Log::Write(
            level, "No settings loaded this session and no local cache file exists; using default values.");
        engine::Log::Info("{}: applying the default values of {}", kName, document.source);
        break;
    }
    // the loader only hands over JSON objects, so the values can always be read; only the bundled one
    // may still have keys that cannot be used, each logged
    std::optional<RemoteConfigValues> values =
        RemoteConfigValues::Read(document.text, std::string(kName) + " of " + document.source);
    // A default RemoteConfigValues is not the same as this class's initial values: interCooldown
    // becomes 0 here, not 120.
    if (!values) {
        values.emplace();
    }
    // A default document is the bundled file itself or the empty one, so reading the bundled file
    // again could not bring a better catalogue.
    if (document.origin != RemoteOrigin::Default) {
        KeepPlayableCatalogue(*values);
    }
    // Set before applying, so that AppliedOrigin is already right when IsApplied turns true.
    origin = document.origin;
    ApplyRemoteConfig(*values);
}

void RemoteManager::KeepPlayableCatalogue(RemoteConfigValues& values) const {
    if (IsPlayable(values.LevelData)) {
        return;
    }
    // without a catalogue no level can be built; the one shipped with the game keeps it playable
    std::filesystem::path bundled = settings.BundledRemoteConfig();
    std::optional<std::string> text = RemoteDocumentLoader::ReadDocument(bundled, kName);
    std::optional<RemoteConfigValues> defaults =
        text ? RemoteConfigValues::Read(*text, std::string(kName) + " of " + bundled.string()) : std::nullopt;
    // Only the catalogue is taken over; prices, shop and the other values stay those of the
    // delivered document. If the bundled catalogue is not playable either, the values are left as
    // they are.
    if (defaults && IsPlayable(defaults->LevelData)) {
        engine::Log::Warning("{}: \"level_data\" has no level to play; using the level catalogue of {}",
                             kName, bundled.string());
        values.LevelData = std::move(defaults->LevelData);
    }
}

// Every field listed is overwritten, also for keys the document lacked: without
// "freeze_time_price" the price goes from 20 to 0. NoAdsPopUpFreq and NoAdsPopUpEndLevel have no
// key and keep their values.
void RemoteManager::ApplyRemoteConfig(const RemoteConfigValues& values) {
    interActive = values.interActive;
    interStartLevel = values.interStartLevel;
    interCooldown = values.interCooldown;
    FreezeTimePrice = values.FreezeTimePrice;
    PassangerBoosterPrice = values.PassangerBoosterPrice;
    levelFailedAddExtraTime = values.levelFailedAddExtraTime;
    FreezeTimeBoosterValue = values.FreezeTimeBoosterValue;
    IsComboFeatureActive = values.IsComboFeatureActive;
    MinComboCount = values.MinComboCount;
    shopData = values.shopData;
    levelFailedData = values.levelFailedData;
    RemoteConfig::PrivacyPolicyURL = values.PrivacyPolicyURL;
    RemoteConfig::LevelData = values.LevelData;
    RemoteConfig::FeaturesData = values.FeaturesData;
    RemoteConfig::TimeBoosterSeconds = values.TimeBoosterSeconds;
    applied = true;
    // Must stay last, so that code reacting to the flag finds the fields and RemoteConfig already
    // filled.
    LoadingFlags::SetRemoteLoaded();
}
