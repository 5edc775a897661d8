/*
 * Connects the three answer buttons to the sandbox store and shows the panel while a purchase
 * waits. The waiting purchase is never copied here: Refresh asks the store for it on every update,
 * and once more right after a click.
 */
#include "content/SandboxPurchaseDialog.h"

#include "engine/purchase/sandbox/SandboxStore.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

void SandboxPurchaseDialog::Awake() {
    const auto bind = [this](engine::Button* button, engine::SandboxStore::Answer answer) {
        if (button != nullptr) {
            // The callback captures `this`, so the button and listener id are kept for OnDestroy
            // to unhook it. A button left null gets no listener.
            listeners.emplace_back(button, button->onClick.AddListener([this, answer] {
                if (sandbox != nullptr) {
                    sandbox->Respond(answer);
                }
                Refresh();
            }));
        }
    };
    bind(confirmButton, engine::SandboxStore::Answer::Complete);
    bind(failButton, engine::SandboxStore::Answer::Fail);
    bind(cancelButton, engine::SandboxStore::Answer::Cancel);
    Refresh();
}

void SandboxPurchaseDialog::OnDestroy() {
    for (auto& [button, id] : listeners) {
        button->onClick.RemoveListener(id);
    }
}

void SandboxPurchaseDialog::Update() {
    Refresh();
}

void SandboxPurchaseDialog::Refresh() {
    const engine::StoreProduct* awaiting = sandbox != nullptr ? sandbox->AwaitingAnswer() : nullptr;
    // SetActive is called only when the state changes, although Refresh runs on each update.
    if (dialog != nullptr && dialog->activeSelf() != (awaiting != nullptr)) {
        dialog->SetActive(awaiting != nullptr);
    }
    if (awaiting != nullptr && productText != nullptr) {
        productText->SetText(awaiting->id + "\n" + awaiting->localizedPrice + " " +
                             awaiting->isoCurrencyCode);
    }
}
