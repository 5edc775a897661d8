/*
 * Opens the privacy page on a click, choosing the address at that moment from the remote
 * configuration, so a value that arrives after Awake is still used.
 */
#include "game/ui/PrivacyButton.h"

#include "engine/platform/Log.h"
#include "engine/platform/UrlOpener.h"
#include "engine/ui/Button.h"
#include "game/services/RemoteConfig.h"

void PrivacyButton::Awake() {
    if (button != nullptr) {
        listener = button->onClick.AddListener([this] { OnPrivacyButtonClicked(); });
    }
}

void PrivacyButton::OnDestroy() {
    if (button != nullptr) {
        button->onClick.RemoveListener(listener);
    }
}

std::string PrivacyButton::AddressFor(const std::string& configured) {
    const std::string scheme = engine::UrlOpener::SchemeOf(configured);
    // Something must follow the scheme and its "://": for https that is 5 + 3 = 8 characters, so
    // an address of exactly 8 is refused and the bundled one is opened.
    if ((scheme == "http" || scheme == "https") && configured.size() > scheme.size() + 3) {
        return configured;
    }
    engine::Log::Warning("privacy_policy_button_link \"{}\": expected an http or https address; opening {}",
                         configured, kBundledAddress);
    return kBundledAddress;
}

void PrivacyButton::OnPrivacyButtonClicked() {
    engine::UrlOpener::Open(AddressFor(RemoteConfig::PrivacyPolicyURL));
}
