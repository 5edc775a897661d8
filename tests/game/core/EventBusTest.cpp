/*
 * Pins down the delivery rules of the event bus, using listeners that write each call to one
 * shared journal, so that a single comparison checks both who was called and in which order.
 * Handlers that take the event and handlers that take nothing are kept in separate lists with
 * different rules: the first are delivered from a snapshot, the second from the live list.
 * Subscribing or unsubscribing during a delivery therefore has a different effect on each kind.
 * Further tests cover nested events, exceptions, duplicates, missing receivers and the warnings
 * written to the log.
 */
#include "game/core/EventBus.h"

#include "engine/platform/Log.h"
#include "game/core/GameEvents.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

using GameEvents::OnItemUnclicked;
using GameEvents::OnLevelEnded;
using GameEvents::OnLevelLoaded;
using GameEvents::OnLevelRetryClicked;

// A component-like receiver that writes "<name>" or "<name>(level)" to a shared journal when called and
// then runs its optional reaction.
struct Listener {
    std::string name;
    std::vector<std::string>* journal;
    // Empty at first; a test fills it in after Make, so that the lambda can refer to the listeners
    // already created.
    std::function<void()> reaction;

    void OnLevelLoaded(const GameEvents::OnLevelLoaded& event) {
        journal->push_back(name + "(" + std::to_string(event.level) + ")");
        React();
    }
    // Writes the same journal entry as the reference version, which shows that a handler may take
    // the event by value. It also serves as a second, distinct method on the same receiver.
    void OnLevelLoadedByValue(GameEvents::OnLevelLoaded event) { OnLevelLoaded(event); }
    void OnEvent() {
        journal->push_back(name);
        React();
    }
    void React() {
        if (reaction) {
            reaction();
        }
    }
};

// The fixture hides the class under test, so the member below is declared as ::EventBus. Journal,
// listeners and log capture are new for each test.
class EventBus : public ::testing::Test {
protected:
    // The reference stays valid while more listeners are made, since adding at the end of a deque
    // does not move its elements.
    Listener& Make(const std::string& name) { return listeners.emplace_back(Listener{name, &journal, {}}); }

    ::EventBus bus;
    std::vector<std::string> journal;
    std::deque<Listener> listeners; // receivers stay in place once subscribed
    engine::LogCapture log;
};

using Journal = std::vector<std::string>;

TEST_F(EventBus, FiringATypeNobodySubscribedToDoesNothingAndLogsNothing) {
    Listener& a = Make("A");
    // Gives the bus a subscription of another type, so the silence below is not just that of an
    // empty bus.
    bus.Subscribe<OnLevelEnded>(&a, &Listener::OnEvent);

    bus.Fire<OnLevelLoaded>({1, 60, 0});
    bus.Fire<GameEvents::OnTutorialClosed>();
    bus.Fire(GameEvents::OnPurchaseComplete(nullptr));

    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(EventBus, PayloadHandlersRunBeforeNoPayloadHandlersEachInSubscriptionOrder) {
    Listener& a = Make("A");
    Listener& b = Make("B");
    Listener& c = Make("C");
    Listener& d = Make("D");
    // The two kinds are subscribed alternately (A and C without payload, B and D with it), so
    // plain subscription order would give A, B, C, D and fail.
    bus.Subscribe<OnLevelLoaded>(&a, &Listener::OnEvent);
    bus.Subscribe<OnLevelLoaded>(&b, &Listener::OnLevelLoaded);
    bus.Subscribe<OnLevelLoaded>(&c, &Listener::OnEvent);
    bus.Subscribe<OnLevelLoaded>(&d, &Listener::OnLevelLoadedByValue);

    bus.Fire(OnLevelLoaded(7, 90, 2));

    EXPECT_EQ(journal, (Journal{"B(7)", "D(7)", "A", "C"}));
}

TEST_F(EventBus, PayloadHandlerRemovedDuringDeliveryIsStillCalledInThatDelivery) {
    Listener& a = Make("A");
    Listener& b = Make("B");
    // A runs first and removes B while the event is being delivered. The snapshot still holds B,
    // so B(1) is written, and the removal shows from the second Fire on.
    a.reaction = [&] { bus.Unsubscribe<OnLevelLoaded>(&b, &Listener::OnLevelLoaded); };
    bus.Subscribe<OnLevelLoaded>(&a, &Listener::OnLevelLoaded);
    bus.Subscribe<OnLevelLoaded>(&b, &Listener::OnLevelLoaded);

    bus.Fire(OnLevelLoaded(1, 0, 0));
    bus.Fire(OnLevelLoaded(2, 0, 0));

    EXPECT_EQ(journal, (Journal{"A(1)", "B(1)", "A(2)"}));
}

TEST_F(EventBus, PayloadHandlerAddedDuringDeliveryIsFirstCalledInTheNextDelivery) {
    Listener& a = Make("A");
    Listener& b = Make("B");
    a.reaction = [&] {
        bus.Subscribe<OnLevelLoaded>(&b, &Listener::OnLevelLoaded);
        // Without this, each later delivery would subscribe B once more.
        a.reaction = nullptr;
    };
    bus.Subscribe<OnLevelLoaded>(&a, &Listener::OnLevelLoaded);

    bus.Fire(OnLevelLoaded(1, 0, 0));
    bus.Fire(OnLevelLoaded(2, 0, 0));

    EXPECT_EQ(journal, (Journal{"A(1)", "A(2)", "B(2)"}));
}

TEST_F(EventBus, NoPayloadHandlerRemovingItselfMakesTheNextOneBeSkippedOnce) {
    Listener& a = Make("A");
    Listener& b = Make("B");
    // The live list is walked by position: A at 0 removes itself, B moves down to 0, and the walk
    // goes on at 1, past the end. B is therefore missed in the first Fire and reached in the
    // second, where A is gone.
    a.reaction = [&] { bus.Unsubscribe<OnLevelEnded>(&a, &Listener::OnEvent); };
    bus.Subscribe<OnLevelEnded>(&a, &Listener::OnEvent);
    bus.Subscribe<OnLevelEnded>(&b, &Listener::OnEvent);

    bus.Fire<OnLevelEnded>();
    bus.Fire<OnLevelEnded>();

    EXPECT_EQ(journal, (Journal{"A", "B"}));
}

TEST_F(EventBus, NoPayloadHandlerAddedDuringDeliveryIsCalledInThatDelivery) {
    Listener& a = Make("A");
    Listener& b = Make("B");
    a.reaction = [&] {
        // B is appended to the list being walked, so the same Fire still reaches it. A payload
        // handler added this way would wait for the next one.
        bus.Subscribe<OnLevelEnded>(&b, &Listener::OnEvent);
        a.reaction = nullptr;
    };
    bus.Subscribe<OnLevelEnded>(&a, &Listener::OnEvent);

    bus.Fire<OnLevelEnded>();

    EXPECT_EQ(journal, (Journal{"A", "B"}));
}

TEST_F(EventBus, NoPayloadWalkEndsWhenItsListIsRemoved) {
    Listener& a = Make("A");
    Listener& b = Make("B");
    // Removing A and then B empties the list and drops it in the middle of the walk. Delivery must
    // stop there without calling B. Both removals find the type still present, so no warning is
    // logged.
    a.reaction = [&] {
        bus.Unsubscribe<OnLevelEnded>(&a, &Listener::OnEvent);
        bus.Unsubscribe<OnLevelEnded>(&b, &Listener::OnEvent);
    };
    bus.Subscribe<OnLevelEnded>(&a, &Listener::OnEvent);
    bus.Subscribe<OnLevelEnded>(&b, &Listener::OnEvent);

    bus.Fire<OnLevelEnded>();
    bus.Fire<OnLevelEnded>();

    EXPECT_EQ(journal, (Journal{"A"}));
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(EventBus, HandlerSubscribedTwiceRunsTwiceAndOneUnsubscribeLeavesOne) {
    Listener& a = Make("A");
    Listener& b = Make("B");
    bus.Subscribe<OnLevelLoaded>(&a, &Listener::OnLevelLoaded);
    bus.Subscribe<OnLevelLoaded>(&a, &Listener::OnLevelLoaded);
    bus.Subscribe<OnLevelEnded>(&b, &Listener::OnEvent);
    bus.Subscribe<OnLevelEnded>(&b, &Listener::OnEvent);

    bus.Fire(OnLevelLoaded(1, 0, 0));
    bus.Fire<OnLevelEnded>();
    // Takes away one of the two equal entries. The journal thus gets two entries per event type
    // before this point and one per type after it.
    bus.Unsubscribe<OnLevelLoaded>(&a, &Listener::OnLevelLoaded);
    bus.Unsubscribe<OnLevelEnded>(&b, &Listener::OnEvent);
    bus.Fire(OnLevelLoaded(2, 0, 0));
    bus.Fire<OnLevelEnded>();

    EXPECT_EQ(journal, (Journal{"A(1)", "A(1)", "B", "B", "A(2)", "B"}));
}

TEST_F(EventBus, UnsubscribeRemovesOnlyTheSameMethodOnTheSameReceiver) {
    Listener& a = Make("A");
    Listener& b = Make("B");
    bus.Subscribe<OnLevelLoaded>(&a, &Listener::OnLevelLoaded);
    bus.Subscribe<OnLevelLoaded>(&b, &Listener::OnLevelLoaded);

    bus.Unsubscribe<OnLevelLoaded>(&a, &Listener::OnLevelLoadedByValue); // same receiver, other method
    bus.Unsubscribe<OnLevelLoaded>(&b, &Listener::OnLevelLoaded);        // same method, other receiver
    bus.Fire(OnLevelLoaded(3, 0, 0));

    EXPECT_EQ(journal, (Journal{"A(3)"}));
    EXPECT_TRUE(log.Lines().empty()); // removing a handler that is not there is silent
}

TEST_F(EventBus, RemovingTheLastHandlerRemovesTheTypeSoAFurtherUnsubscribeWarns) {
    Listener& a = Make("A");
    bus.Subscribe<OnLevelLoaded>(&a, &Listener::OnLevelLoaded);
    bus.Subscribe<OnLevelLoaded>(&a, &Listener::OnEvent);

    // This empties the list of handlers without payload, which drops the event type from it. The
    // same call repeated below no longer finds the type and warns, unlike removing an unknown
    // handler from a list that still exists.
    bus.Unsubscribe<OnLevelLoaded>(&a, &Listener::OnEvent);
    EXPECT_TRUE(log.Lines().empty());
    bus.Unsubscribe<OnLevelLoaded>(&a, &Listener::OnEvent);

    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Warning);
    EXPECT_EQ(log.Lines()[0].text,
              "EventBus: Unsubscribe failed, no event of type GameEvents::OnLevelLoaded");
    bus.Fire(OnLevelLoaded(4, 0, 0)); // the payload list is a separate one and still there
    EXPECT_EQ(journal, (Journal{"A(4)"}));
}

TEST_F(EventBus, ThrowingHandlerIsLoggedAndTheOthersStillRun) {
    Listener& a = Make("A");
    Listener& b = Make("B");
    Listener& c = Make("C");
    Listener& d = Make("D");
    // One handler throws a standard exception and the other a plain int, so catching
    // std::exception alone would not be enough. A is in the payload list and C in the other one,
    // which covers both delivery loops.
    a.reaction = [] { throw std::runtime_error("seat missing"); };
    c.reaction = [] { throw 42; };
    bus.Subscribe<OnLevelLoaded>(&a, &Listener::OnLevelLoaded);
    bus.Subscribe<OnLevelLoaded>(&b, &Listener::OnLevelLoaded);
    bus.Subscribe<OnLevelLoaded>(&c, &Listener::OnEvent);
    bus.Subscribe<OnLevelLoaded>(&d, &Listener::OnEvent);

    EXPECT_NO_THROW(bus.Fire(OnLevelLoaded(5, 0, 0)));

    // The failing listeners appear too, because they write to the journal before their reaction
    // throws.
    EXPECT_EQ(journal, (Journal{"A(5)", "B(5)", "C", "D"}));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "GameEvents::OnLevelLoaded"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "seat missing"));
}

TEST_F(EventBus, EventFiredByAHandlerIsDeliveredCompletelyBeforeTheFirstGoesOn) {
    Listener& retry = Make("retry");
    Listener& after = Make("after");
    Listener& ended = Make("ended");
    Listener& loaded = Make("loaded");
    // a retry button press loads the level again inside the same delivery
    retry.reaction = [&] {
        bus.Fire<OnLevelEnded>();
        bus.Fire(OnLevelLoaded(8, 60, 1));
    };
    bus.Subscribe<OnLevelRetryClicked>(&retry, &Listener::OnEvent);
    bus.Subscribe<OnLevelRetryClicked>(&after, &Listener::OnEvent);
    bus.Subscribe<OnLevelEnded>(&ended, &Listener::OnEvent);
    bus.Subscribe<OnLevelLoaded>(&loaded, &Listener::OnLevelLoaded);

    // The retry handler fires two events from inside its own call. Both are delivered in full
    // before "after", the next handler of the outer event, gets its turn.
    bus.Fire<OnLevelRetryClicked>();

    EXPECT_EQ(journal, (Journal{"retry", "ended", "loaded(8)", "after"}));
}

TEST_F(EventBus, SameEventFiredAgainFromItsOwnHandlerCompletesDepthFirst) {
    Listener& a = Make("A");
    Listener& b = Make("B");
    int depth = 0;
    a.reaction = [&] {
        // Limits the recursion to one nested event. Firing 10 calls A, which raises depth to 1 and
        // fires 11; there A raises it to 2 and stops, B gets 11, and only then does the outer
        // delivery hand 10 to B.
        if (++depth < 2) {
            bus.Fire(OnLevelLoaded(depth + 10, 0, 0));
        }
    };
    bus.Subscribe<OnLevelLoaded>(&a, &Listener::OnLevelLoaded);
    bus.Subscribe<OnLevelLoaded>(&b, &Listener::OnLevelLoaded);

    bus.Fire(OnLevelLoaded(10, 0, 0));

    EXPECT_EQ(journal, (Journal{"A(10)", "A(11)", "B(11)", "B(10)"}));
}

// Deliveries to more handlers than fit on the stack, one inside the other: each keeps its own snapshot,
// so the outer one still reaches the handler unsubscribed before the inner one, in its place.
TEST_F(EventBus, NestedDeliveriesToManyHandlersEachKeepTheirOwnSnapshot) {
    constexpr int kHandlers = 20;
    std::vector<Listener*> all;
    for (int i = 0; i < kHandlers; ++i) {
        all.push_back(&Make("L" + std::to_string(i)));
        bus.Subscribe<OnLevelLoaded>(all.back(), &Listener::OnLevelLoaded);
    }
    bool fired = false;
    all.front()->reaction = [&] {
        // The flag is set before the nested Fire, because L0 is called again inside it and would
        // otherwise fire without end.
        if (!std::exchange(fired, true)) {
            bus.Unsubscribe<OnLevelLoaded>(all[1], &Listener::OnLevelLoaded);
            bus.Fire(OnLevelLoaded(2, 0, 0));
        }
    };

    bus.Fire(OnLevelLoaded(1, 0, 0));

    Journal expected{"L0(1)", "L0(2)"};
    // The inner delivery starts after L1 was unsubscribed, so it goes from L0 straight to L2.
    for (int i = 2; i < kHandlers; ++i) {
        expected.push_back("L" + std::to_string(i) + "(2)");
    }
    // The outer delivery then resumes with L1 from its older snapshot. In all there are 2 + 18 +
    // 19 = 39 entries.
    for (int i = 1; i < kHandlers; ++i) {
        expected.push_back("L" + std::to_string(i) + "(1)");
    }
    EXPECT_EQ(journal, expected);
}

TEST_F(EventBus, ItemUnclickedWithoutABusReachesHandlersWithNull) {
    // A plain local struct is enough as a receiver; no common base class is needed.
    struct BusWatcher {
        std::vector<const Bus*> seen;
        void OnItemUnclicked(const GameEvents::OnItemUnclicked& event) { seen.push_back(event.Bus); }
    } watcher;
    bus.Subscribe<OnItemUnclicked>(&watcher, &BusWatcher::OnItemUnclicked);

    // Fire without an argument delivers a default event. The one null in the list proves that the
    // handler was called, which an empty list would not.
    bus.Fire<OnItemUnclicked>();

    EXPECT_EQ(watcher.seen, (std::vector<const Bus*>{nullptr}));
}

TEST_F(EventBus, HandlerWithoutAReceiverIsSkipped) {
    Listener& a = Make("A");
    // The cast gives the null pointer a receiver type, which a bare nullptr does not carry.
    // Delivery has to pass over this entry and still reach A.
    bus.Subscribe<OnLevelEnded>(static_cast<Listener*>(nullptr), &Listener::OnEvent);
    bus.Subscribe<OnLevelEnded>(&a, &Listener::OnEvent);

    bus.Fire<OnLevelEnded>();

    EXPECT_EQ(journal, (Journal{"A"}));
}

TEST_F(EventBus, HandlerOfABaseClassIsRemovedThroughTheDerivedReceiver) {
    struct Hud : Listener {};
    // The inner braces initialise the Listener base of the aggregate.
    Hud hud{{"hud", &journal, {}}};
    bus.Subscribe<OnLevelEnded>(&hud, &Listener::OnEvent);

    // Subscribing used the derived pointer and the base method name, and here it is the other way
    // round. OnEvent is inherited, so &Hud::OnEvent is the same member pointer as
    // &Listener::OnEvent, and the two calls must match.
    bus.Unsubscribe<OnLevelEnded>(static_cast<Listener*>(&hud), &Hud::OnEvent);
    bus.Fire<OnLevelEnded>();

    EXPECT_TRUE(journal.empty());
}

} // namespace
