/*
 * Turns the command line into the options a game run starts with. AddGameOptions binds each flag
 * to a field of the caller's AppOptions, so that object must outlive the parsing. StartOptions
 * then lays the filled fields over the settings file, and called before parsing it would see only
 * defaults.
 */
#include "app/AppOptions.h"

#include "engine/purchase/PurchaseService.h"

#include "content/GameStartup.h"

#include <CLI/CLI.hpp>

#include <cstdlib>

std::filesystem::path DefaultDataDir() {
    // An empty variable counts as unset: joined to an empty path, the folder would become a
    // relative "curbside" in the working directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        return std::filesystem::path(xdg) / "curbside";
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::filesystem::path(home) / ".local" / "share" / "curbside";
    }
    return std::filesystem::current_path() / "curbside-data";
}

namespace {

// CLI11 takes an empty return as accepted and other text as the error to show.
const CLI::Validator kHttpUrl(
    [](std::string& url) -> std::string {
        if (url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0) {
            return {};
        }
        return "expected an http:// or https:// URL, got \"" + url.substr(0, 40) + "\"";
    },
    "URL");

} // namespace

void AddGameOptions(CLI::App& app, AppOptions& options) {
    app.add_option("--remote-config-url", options.remoteConfigUrl,
                   "Where the configuration document is fetched (levels, prices, shop); without it the "
                   "cached or bundled one is used")
        ->check(kHttpUrl);
    app.add_option("--experiment-url", options.experimentUrl,
                   "Where the experiment name and cohort are fetched")
        ->check(kHttpUrl);
    app.add_option("--analytics-url", options.analyticsUrl,
                   "Where analytics events are posted in batches; without it they stay in the data folder")
        ->check(kHttpUrl);
    // The check runs only on a path that was given, so a missing default file is not refused here.
    app.add_option("--settings", options.settingsFile,
                   "Settings file with the same addresses (default: settings.json in the data folder)")
        ->check(CLI::ExistingFile);
    app.add_flag("--debug", options.debug,
                 "Debug keys: M adds coins, F drives the buses off, N skips, B goes back");
    app.add_option("--purchases", options.purchases,
                   "The in-app purchase service: sandbox (a test store that takes no money) or none")
        ->check(CLI::IsMember(engine::PurchaseService::BackendNames()))
        ->capture_default_str();
}

GameStartOptions StartOptions(const AppOptions& options) {
    GameStartOptions start;
    start.dataDir = options.dataDir;
    start.debug = options.debug;
    start.purchases = options.purchases;
    ServicesSettings& services = start.services;
    services.LoadFile(options.settingsFile.empty() ? ServicesSettings::DefaultFile(options.dataDir)
                                                   : options.settingsFile);
    // Empty means the flag was not given, since the URL check refuses an empty value; the file's
    // address then stands.
    if (!options.remoteConfigUrl.empty()) {
        services.remoteConfigUrl = options.remoteConfigUrl;
    }
    if (!options.experimentUrl.empty()) {
        services.experimentUrl = options.experimentUrl;
    }
    if (!options.analyticsUrl.empty()) {
        services.analyticsUrl = options.analyticsUrl;
    }
    return start;
}
