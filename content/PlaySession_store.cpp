// The sandbox store as a script answers it: the test purchase that waits for the player, the purchases
// kept pending, what the store panel shows.

#include "content/PlaySession.h"

#include "engine/purchase/sandbox/SandboxStore.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/services/Store.h"
#include "game/ui/UIManager.h"

namespace {

// Null covers two cases, a session without a start and a start whose purchases are no
// SandboxStore, so callers need one check for both.
engine::SandboxStore* SandboxOf(const GameStartup* start) {
    return start != nullptr ? dynamic_cast<engine::SandboxStore*>(start->Purchases()) : nullptr;
}

} // namespace

// Returns an empty string once the sandbox has taken the answer, otherwise a message that repeats
// the answer and says why it had no effect.
std::string PlaySession::AnswerStore(const std::string& answer) {
    engine::SandboxStore* sandbox = SandboxOf(start.get());
    if (sandbox == nullptr) {
        return "store " + answer + ": the game has no sandbox store";
    }
    bool done = false;
    if (answer == "redeliver") {
        done = sandbox->Redeliver();
    } else {
        // "complete" and "fail" are matched exactly; any other word cancels the waiting purchase.
        const auto reply = answer == "complete" ? engine::SandboxStore::Answer::Complete
                           : answer == "fail"   ? engine::SandboxStore::Answer::Fail
                                                : engine::SandboxStore::Answer::Cancel;
        done = sandbox->Respond(reply);
    }
    if (!done) {
        return "store " + answer +
               (answer == "redeliver" ? ": no purchase has been completed yet"
                                      : ": no test purchase waits for an answer");
    }
    // Only an accepted answer advances the session; the refusals above return without a step.
    Step();
    return {};
}

nlohmann::json PlaySession::StoreReport() const {
    const Store* store = scene().store;
    // The whole report is then JSON null, not an object with empty fields.
    if (store == nullptr) {
        return nullptr;
    }
    const engine::SandboxStore* sandbox = SandboxOf(start.get());
    nlohmann::json pending = nlohmann::json::array();
    if (sandbox != nullptr) {
        for (const engine::StoreReceipt& receipt : sandbox->Pending()) {
            pending.push_back(receipt.product.id);
        }
    }
    // Null without a sandbox as well as without a waiting purchase; the report shows JSON null for
    // both.
    const engine::StoreProduct* waiting = sandbox != nullptr ? sandbox->AwaitingAnswer() : nullptr;
    const engine::Text* message = store->messageText;
    // The message counts only while its object is active in the hierarchy, so text left on a
    // hidden label is not reported.
    return {{"open", scene().screens != nullptr && scene().screens->IsStoreOpen()},
            {"waiting", waiting != nullptr ? nlohmann::json(waiting->id) : nlohmann::json()},
            {"pending", pending},
            {"message", message != nullptr && message->gameObject().activeInHierarchy()
                            ? nlohmann::json(message->GetText())
                            : nlohmann::json()}};
}
