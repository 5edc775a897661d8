#pragma once

#include "engine/scene/Component.h"

#include <string>

namespace engine {
class Button;
}

// The settings' privacy-policy button: opens the address of the remote configuration in the system's
// browser when it is a plain http or https address, and the game's own address otherwise.
class PrivacyButton : public engine::Component {
public:
    static constexpr const char* kBundledAddress = "https://curbside.example/privacy";

    engine::Button* button = nullptr; // scene setting; its click opens the page

    // The address the button opens for a configured value.
    static std::string AddressFor(const std::string& configured);
    void OnPrivacyButtonClicked();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    int listener = 0;
};
