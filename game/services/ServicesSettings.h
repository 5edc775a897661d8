#pragma once

#include "game/core/AssetsFolder.h"

#include <filesystem>
#include <string>
#include <string_view>

// Where the remote configuration, the experiment and analytics talk to, and where they keep their files.
// Filled by the app from the settings file and the command line (which wins).
struct ServicesSettings {
    std::string remoteConfigUrl;   // the configuration document; empty: the cached or bundled one
    std::string experimentUrl;     // the experiment name and cohort; empty: the cached or bundled ones
    std::string analyticsUrl;      // where event batches are posted; empty: events go to the file only
    std::filesystem::path dataDir; // caches and the event file; empty: nothing is kept between runs
    std::filesystem::path assetsDir = AssetsFolder(); // the bundled defaults are in its remote/ folder
    double timeoutSeconds = 3.0;                      // wall-clock seconds a fetch or an upload may take

    // "<dataDir>/settings.json".
    static std::filesystem::path DefaultFile(const std::filesystem::path& dataDir);
    // Reads a settings file over these values: "remote-config-url", "experiment-url", "analytics-url"
    // (http:// or https:// URLs, "" for none) and "timeout-seconds" (0.1 to 60). A missing file changes
    // nothing; a file or a field that cannot be used is logged as one error naming the file and the field,
    // and leaves its value as it was.
    void LoadFile(const std::filesystem::path& file);
    // The same for the text of a settings file; `source` names it in the error lines.
    void LoadText(std::string_view text, const std::string& source);

    // The files in use; the caches and the event file are empty paths without a data folder.
    std::filesystem::path RemoteConfigCache() const;   // <dataDir>/remote/config.json
    std::filesystem::path ExperimentCache() const;     // <dataDir>/remote/experiment.json
    std::filesystem::path AnalyticsFile() const;       // <dataDir>/analytics/events.jsonl
    std::filesystem::path BundledRemoteConfig() const; // <assetsDir>/remote/default_config.json
    std::filesystem::path BundledExperiment() const;   // <assetsDir>/remote/default_experiment.json
};
