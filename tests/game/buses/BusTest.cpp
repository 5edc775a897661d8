/*
 * Places short buses on a headless grid, takes them through boarding, presses, level end, pooling
 * and the exit drive, and checks how they look and where they stand. Board runs a passenger's
 * whole journey in one call; where the order of sending and arriving matters, the steps are called
 * one by one. Timed effects show only as the runtime is stepped, so states are read between steps
 * chosen around the expected durations. Grid, level pool, event bus, colour manager and
 * colour-blind mode are reached through static calls and so are shared with the code under test.
 * Tests that expect a banner create the HUD first.
 */
#include "game/buses/Bus.h"

#include "engine/platform/Haptics.h"
#include "engine/platform/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/buses/BusDoor.h"
#include "game/buses/BusLock.h"
#include "game/buses/BusMud.h"
#include "game/buses/ColorSymbolMark.h"
#include "game/buses/LongBus.h"
#include "game/buses/PassangerLine.h"
#include "game/buses/ShortBus.h"
#include "game/flow/ExitRoad.h"
#include "game/ui/GameUI.h"
#include "tests/game/buses/BusFixture.h"

#include <glm/gtc/epsilon.hpp>

#include <cmath>

namespace {

using testing_support::FakePassenger;

// The fixture hides the game class of the same name, so helpers that take a bus spell its type
// ::Bus.
class Bus : public BusFixture {
protected:
    // The HUD, with its feedback banner.
    GameUI& Hud() {
        // The rectangle and the text share one banner object. Both are assigned before the HUD is
        // returned, because a press on a static or locked bus writes its message into that text.
        GameUI& hud = runtime.scene().CreateObject("GameUI").AddComponent<GameUI>();
        engine::GameObject& banner = runtime.scene().CreateObject("staticBusFeedbackObject");
        hud.staticBusFeedbackObject = &banner.AddComponent<engine::RectTransform>();
        hud.notificationFeedbackText = &banner.AddComponent<engine::Text>();
        return hud;
    }

    // Rounds each channel to a step of 1/255 so that it can be compared exactly with the tint on a
    // renderer. For example, 0.5 becomes 127.5, rounds to 128 and comes back as about 0.502.
    static glm::vec4 MaterialTint(ColorsEnum color) {
        glm::vec4 tint = ColorManager::Instance()->GetMaterialFromColor(color)->GetColor("_BaseColor");
        for (int i = 0; i < 4; ++i) {
            tint[i] = std::round(tint[i] * 255.0f) / 255.0f;
        }
        return tint;
    }

    // Boards passengers until the bus has `count` of them.
    std::vector<FakePassenger*> Fill(::Bus& bus, int count) {
        // The count is added to whoever is already aboard: Fill(bus, 11) followed by Fill(bus, 1)
        // makes twelve. The passengers are returned so that a test can follow what happens to them
        // after the bus fills.
        std::vector<FakePassenger*> seated;
        for (int i = 0; i < count; ++i) {
            seated.push_back(&Passenger("p" + std::to_string(i)));
            Board(bus, *seated.back());
        }
        return seated;
    }

    // Turns an Euler angle into a signed tilt, so a lean of one degree to the other side reads as
    // -1 and not 359. Without this, the checks for a roll near zero would fail on tiny negative
    // angles.
    static float Roll(const ::Bus& bus) {
        float roll = bus.transform().localEulerAngles().z;
        return roll > 180.0f ? roll - 360.0f : roll;
    }
};

TEST_F(Bus, NoColoursGiveABlueBus) {
    ShortBus& bus = Place<ShortBus>(ShortBusPrefab(), 0, 0, BusDirection::Horizontal, {});
    EXPECT_EQ(bus.ColorList, std::vector<ColorsEnum>{ColorsEnum::Blue});
    EXPECT_EQ(bus.CurrentColor(), ColorsEnum::Blue);
    EXPECT_EQ(bus.busBody->BaseColor(), MaterialTint(ColorsEnum::Blue));
}

// The bus is placed with red in its list, yet reports grey and counts as locked. The expected tint
// is exactly 0.5 per channel, so it is written out here and not taken through MaterialTint, which
// would round it.
TEST_F(Bus, StaticBusIsGreyWhateverItsColours) {
    ShortBus& bus = Place<ShortBus>(ShortBusPrefab(), 0, 0, BusDirection::Horizontal, {ColorsEnum::Red},
                                    BusLockType::Static);
    EXPECT_EQ(bus.CurrentColor(), ColorsEnum::Grey);
    EXPECT_TRUE(bus.IsLocked());
    const glm::vec4 grey(0.5f, 0.5f, 0.5f, 1.0f);
    EXPECT_EQ(bus.busBody->BaseColor(), grey);
    EXPECT_EQ(bus.topPart->BaseColor(), grey);
    for (engine::MeshRenderer* door : bus.doorRenderes) {
        EXPECT_EQ(door->BaseColor(), grey);
    }
    EXPECT_TRUE(bus.staticBusItems->activeSelf());
}

TEST_F(Bus, ColouredBusIsTintedWithItsMaterialOnBodyRoofAndDoors) {
    ShortBus& bus = Place<ShortBus>(ShortBusPrefab(), 0, 0, BusDirection::Vertical, {ColorsEnum::Green});
    EXPECT_EQ(bus.busBody->BaseColor(), MaterialTint(ColorsEnum::Green));
    EXPECT_EQ(bus.topPart->BaseColor(), MaterialTint(ColorsEnum::Green));
    EXPECT_EQ(bus.doorRenderes.back()->BaseColor(), MaterialTint(ColorsEnum::Green));
    // The roof is tinted although it is still hidden, so it already has the right colour when a
    // full bus shows it.
    EXPECT_FALSE(bus.topPart->gameObject().activeSelf());
    EXPECT_FALSE(bus.staticBusItems->activeSelf());
    EXPECT_FALSE(bus.busLock->gameObject().activeSelf());
    EXPECT_FALSE(bus.busMud->gameObject().activeSelf());
}

TEST_F(Bus, TheLastSeatedPassengerFiresOnBusFilledOnceAndTheRoofDrops) {
    ShortBus& bus = Place<ShortBus>(ShortBusPrefab(), 0, 0);
    const float restY = bus.topPart->transform().localPosition().y;
    // Subscribes before anyone boards, so an event fired too early would be counted as well.
    EventCounter<GameEvents::OnBusFilled> filled;
    Fill(bus, 11);
    EXPECT_EQ(filled.count, 0);
    EXPECT_FALSE(bus.topPart->gameObject().activeSelf());

    // The twelfth passenger fills the short bus. The event fires and the roof appears 5 units
    // above its rest height within the same call, before any frame is stepped.
    Fill(bus, 1);
    EXPECT_EQ(filled.count, 1);
    EXPECT_TRUE(bus.topPart->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(bus.topPart->transform().localPosition().y, restY + 5.0f);
    // A quarter of a second is about halfway through the drop, and the wide bounds leave the
    // easing free. At 0.55 s in all the roof must rest exactly where it started.
    StepRealSeconds(0.25f);
    const float midway = bus.topPart->transform().localPosition().y;
    EXPECT_GT(midway, restY + 1.0f);
    EXPECT_LT(midway, restY + 4.0f);
    StepRealSeconds(0.3f);
    EXPECT_FLOAT_EQ(bus.topPart->transform().localPosition().y, restY);
    // Waits well past the roof drop and the shake, so a second event sent from a later stage of
    // the filling would show up in the count.
    runtime.StepSeconds(2.0f);
    EXPECT_EQ(filled.count, 1);
}

TEST_F(Bus, SeatsEmptyAndTheShakeStartsInRealTime) {
    ShortBus& bus = Place<ShortBus>(ShortBusPrefab(), 0, 0);
    const float restY = bus.topPart->transform().localPosition().y;
    // At half speed the two clocks drift apart, which reveals which one an effect follows. On a
    // real-time clock the seats empty between 0.3 and 0.4 s, when only 0.15 to 0.2 s of game time
    // have gone by.
    runtime.time().SetTimeScale(0.5f);
    std::vector<FakePassenger*> seated = Fill(bus, 12);

    StepRealSeconds(0.3f);
    EXPECT_EQ(seated.front()->destroyCount, 0);
    StepRealSeconds(0.1f); // 0.4 s of real time, 0.2 s of game time
    for (FakePassenger* passenger : seated) {
        EXPECT_EQ(passenger->destroyCount, 1) << passenger->gameObject().name;
    }
    // The seats are already empty but the bus has not begun to tilt, so the two stages are
    // separate and in this order.
    EXPECT_FLOAT_EQ(Roll(bus), 0.0f);
    StepRealSeconds(0.25f); // 0.65 s of real time: the shake is under way, the roof still falls
    EXPECT_GT(std::abs(Roll(bus)), 0.1f);
    // After 0.65 s of real time only 0.325 s of game time have passed. The roof follows game time,
    // so it is still well above its rest height while the shake is running.
    EXPECT_GT(bus.topPart->transform().localPosition().y, restY + 0.5f);
}

TEST_F(Bus, AfterTheShakeTheBodyBobs) {
    ShortBus& bus = Place<ShortBus>(ShortBusPrefab(), 0, 0, BusDirection::Vertical);
    Fill(bus, 12);
    StepRealSeconds(1.2f); // past the shake, which ends 0.95 s after the fill
    EXPECT_NEAR(Roll(bus), 0.0f, 1e-3f);
    // A vertical bus stands at 180 degrees, and the shake must give that heading back along with a
    // level roll.
    EXPECT_FLOAT_EQ(bus.transform().localEulerAngles().y, 180.0f);
    // Both start far outside the possible range, so the first sampled frame replaces them.
    // Sampling by frame can miss the exact turning points of the bob, hence the tolerance of 0.02
    // on both ends.
    float lowest = 1e9f;
    float highest = -1e9f;
    for (int frame = 0; frame < 30; ++frame) {
        runtime.Step();
        const float y = bus.busBody->transform().localPosition().y;
        lowest = std::min(lowest, y);
        highest = std::max(highest, y);
    }
    EXPECT_NEAR(lowest, bus.bodyStartPos.y, 0.02f);
    EXPECT_NEAR(highest, bus.bodyStartPos.y + bus.busBodyAnimSize, 0.02f);
}

TEST_F(Bus, PassengersAreDealtToTheSeatRowsInTurn) {
    ShortBus& bus = Place<ShortBus>(ShortBusPrefab(), 0, 0);
    ASSERT_EQ(bus.fakePassangersLineList.size(), 2u);
    // With two rows, five passengers go to rows 0, 1, 0, 1, 0. That gives three and two, and
    // leaves the row counter at 1 for the next one.
    Fill(bus, 5);
    EXPECT_EQ(bus.fakePassangersLineList[0]->passangerCount, 3);
    EXPECT_EQ(bus.fakePassangersLineList[1]->passangerCount, 2);
    EXPECT_EQ(bus.passangerLineCount, 1);
}

TEST_F(Bus, OnlyTheLastPassengerSentLetsTheBusMoveAndClosesTheDoors) {
    ShortBus& bus = Place<ShortBus>(ShortBusPrefab(), 0, 0);
    FakePassenger& first = Passenger("first");
    FakePassenger& second = Passenger("second");
    // Both passengers are sent before either arrives, which Board cannot do because it completes
    // one journey at a time. From here on the bus has to wait for two arrivals.
    for (FakePassenger* passenger : {&first, &second}) {
        bus.IncreaseNumberOfPassanger();
        bus.PassangerComing(*passenger);
        bus.BusDoorOpen();
    }
    EXPECT_FALSE(bus.canMove);
    // Clears whatever was counted before, so the two impacts expected at the end come from the
    // arrivals.
    engine::Haptics::ResetCounts();

    bus.ShowNextPassanger(first);
    bus.PassangerArrived(first);
    EXPECT_FALSE(bus.canMove);
    EXPECT_TRUE(bus.isDoorOpen);

    bus.ShowNextPassanger(second);
    bus.PassangerArrived(second);
    EXPECT_TRUE(bus.canMove);
    EXPECT_FALSE(bus.isDoorOpen);
    EXPECT_EQ(engine::Haptics::PlayedCount(engine::HapticPreset::MediumImpact), 2);
}

TEST_F(Bus, DoorsOpenAndCloseOnlyOnceEach) {
    ShortBus& bus = Place<ShortBus>(ShortBusPrefab(), 0, 0);
    BusDoor& door = *bus.doors[0];
    bus.BusDoorClose(); // already closed: nothing moves
    runtime.StepSeconds(0.2f);
    EXPECT_EQ(door.busDoorR->localPosition(), door.originalPosR);

    // The bus ignores a second request to open. The leaves get 0.2 s and then 0.3 s more, and they
    // reach the open position only if the repeated call did not send them back to the start.
    bus.BusDoorOpen();
    runtime.StepSeconds(0.2f);
    const glm::vec3 halfOpen = door.busDoorR->localPosition();
    EXPECT_NE(halfOpen, door.originalPosR);
    bus.BusDoorOpen(); // already open: the leaves go on from where they are
    runtime.StepSeconds(0.3f);
    // Both leaves shift by doorValueX, but in z they part: the right one by -doorValueZ and the
    // left one by +doorValueZ.
    const glm::vec3 open = door.originalPosR + glm::vec3(door.doorValueX, 0.0f, -door.doorValueZ);
    EXPECT_TRUE(glm::all(glm::epsilonEqual(door.busDoorR->localPosition(), open, 1e-4f)));
    EXPECT_TRUE(glm::all(
        glm::epsilonEqual(door.busDoorL->localPosition(),
                          door.originalPosL + glm::vec3(door.doorValueX, 0.0f, door.doorValueZ), 1e-4f)));
    bus.BusDoorClose();
    runtime.StepSeconds(0.5f);
    EXPECT_TRUE(glm::all(glm::epsilonEqual(door.busDoorR->localPosition(), door.originalPosR, 1e-4f)));
}

TEST_F(Bus, OpeningADoorWhileItMovesStartsAgainFromClosed) {
    ShortBus& bus = Place<ShortBus>(ShortBusPrefab(), 0, 0);
    BusDoor& door = *bus.doors[1];
    // Called on the door itself, not through the bus, so nothing filters out the repeat. The
    // leaves jump to their closed positions inside the second call, which is why no frame is
    // stepped before the checks.
    door.BusDoorOpen();
    runtime.StepSeconds(0.2f);
    door.BusDoorOpen();
    EXPECT_EQ(door.busDoorR->localPosition(), door.originalPosR);
    EXPECT_EQ(door.busDoorL->localPosition(), door.originalPosL);
}

TEST_F(Bus, ClosestDoorOnTheGroundDoorZeroOnATie) {
    ShortBus& bus = Place<ShortBus>(ShortBusPrefab(), 1, 1, BusDirection::Vertical);
    // at exact world points: through the bus's turn a tie would hang on the last bit
    for (BusDoor* door : bus.doors) {
        door->transform().SetParent(nullptr);
    }
    // From z = 4 both doors are 2 away in z and 4 in x, a true tie that door 0 wins. Moving the
    // point to z = 4.5 makes it 2.5 against 1.5, so door 1 wins. The doors stand at height 1, but
    // the result comes back at height 0.
    bus.doors[0]->transform().SetPosition({4.0f, 1.0f, 2.0f});
    bus.doors[1]->transform().SetPosition({4.0f, 1.0f, 6.0f});
    EXPECT_EQ(bus.GetClosestDoorToPoint({0.0f, 0.0f, 4.0f}), glm::vec3(4.0f, 0.0f, 2.0f));
    EXPECT_EQ(bus.GetClosestDoorToPoint({0.0f, 0.0f, 4.5f}), glm::vec3(4.0f, 0.0f, 6.0f));
    EXPECT_EQ(bus.GetClosestDoorToPoint({0.0f, 0.0f, 3.5f}), glm::vec3(4.0f, 0.0f, 2.0f));
}

TEST_F(Bus, PressingAStaticBusTwiceWithinItsShakeShowsTheBannerAndShakesOnce) {
    const GameUI& hud = Hud();
    ShortBus& bus = Place<ShortBus>(ShortBusPrefab(), 0, 0, BusDirection::Horizontal, {ColorsEnum::Red},
                                    BusLockType::Static);
    bus.LockedBusFeedback();
    EXPECT_TRUE(hud.isNotificationFeedbackContinue);
    EXPECT_EQ(hud.notificationFeedbackText->GetText(), "Grey buses can not move!");
    runtime.StepSeconds(0.1f);
    // The handle identifies the running shake. If it is unchanged after the second press, the
    // shake was neither restarted nor doubled, and a different handle at the end proves that a new
    // one began.
    const engine::SequenceHandle shake = bus.seqd;
    bus.LockedBusFeedback();
    EXPECT_EQ(bus.seqd, shake);
    EXPECT_TRUE(shake.IsPlaying());
    runtime.StepSeconds(0.4f);
    EXPECT_FALSE(shake.IsActive());
    EXPECT_NEAR(Roll(bus), 0.0f, 1e-3f);
    bus.LockedBusFeedback();
    EXPECT_NE(bus.seqd, shake) << "shakes again once the shake is over";
}

TEST_F(Bus, PressingALockedBusShowsTheBannerAndShakesThePadlockWithoutRestartingTheShake) {
    const GameUI& hud = Hud();
    ShortBus& bus = Place<ShortBus>(ShortBusPrefab(), 0, 0, BusDirection::Horizontal, {ColorsEnum::Red},
                                    BusLockType::Lock);
    EXPECT_TRUE(bus.busLock->gameObject().activeSelf());
    bus.LockedBusFeedback();
    EXPECT_EQ(hud.notificationFeedbackText->GetText(), "Fill the bus to unlock!");
    runtime.StepSeconds(0.1f);
    // For a locked bus the shake belongs to the lock, so its handle is read from busLock and not
    // from the bus's own seqd.
    const engine::SequenceHandle shake = bus.busLock->seq;
    bus.LockedBusFeedback();
    EXPECT_EQ(bus.busLock->seq, shake);
    EXPECT_TRUE(bus.busLock->IsShaking());
}

TEST_F(Bus, PressingAMuddyBusDoesNothingAndAnUnknownLockTypeIsLogged) {
    ShortBus& muddy = Place<ShortBus>(ShortBusPrefab(), 0, 0, BusDirection::Horizontal, {ColorsEnum::Red},
                                      BusLockType::Mud);
    // The capture begins after the muddy bus is placed and stays open for the second bus. No HUD
    // is created, since neither press is expected to show a banner.
    engine::LogCapture capture;
    muddy.LockedBusFeedback();
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 0u);
    // Mud is a lock type, yet it does not count as locked.
    EXPECT_FALSE(muddy.IsLocked());

    // The cast makes a value outside the known lock types, which is the way to reach the branch
    // that logs an error.
    ShortBus& odd = Place<ShortBus>(ShortBusPrefab(), 1, 0, BusDirection::Horizontal, {ColorsEnum::Red},
                                    static_cast<BusLockType>(7));
    odd.LockedBusFeedback();
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "Unknow lock type?"));
}

TEST_F(Bus, TheFirstArrivalFreesALockedBusAtOnceWhileTheLockOpens) {
    ShortBus& bus = Place<ShortBus>(ShortBusPrefab(), 0, 0, BusDirection::Horizontal, {ColorsEnum::Red},
                                    BusLockType::Lock);
    FakePassenger& passenger = Passenger();
    Board(bus, passenger);
    // The rules change within the arrival call itself: the lock type is cleared and the bus may
    // move. Only the picture lags behind, so the lock object stays visible until its opening has
    // played.
    EXPECT_EQ(bus.busLockType(), BusLockType::None);
    EXPECT_FALSE(bus.IsLocked());
    EXPECT_TRUE(bus.canMove);
    EXPECT_TRUE(bus.busLock->gameObject().activeSelf());
    runtime.StepSeconds(1.0f); // 0.3 s, then the chains piece by piece
    EXPECT_FALSE(bus.busLock->gameObject().activeSelf());
}

TEST_F(Bus, TheFirstArrivalDissolvesTheMud) {
    ShortBus& bus = Place<ShortBus>(ShortBusPrefab(), 0, 0, BusDirection::Horizontal, {ColorsEnum::Red},
                                    BusLockType::Mud);
    EXPECT_TRUE(bus.IsMuddy());
    // The bus keeps its real colour under the mud; only its look is hidden.
    EXPECT_EQ(bus.CurrentColor(), ColorsEnum::Red);
    EXPECT_FLOAT_EQ(bus.busMud->DissolveStrength(), 0.0f);
    Board(bus, Passenger());
    EXPECT_EQ(bus.busLockType(), BusLockType::None);
    // Three seconds must land partway through the dissolve, and 6.2 s in all must complete it. The
    // wide bounds leave the shape of the curve open.
    runtime.StepSeconds(3.0f);
    EXPECT_GT(bus.busMud->DissolveStrength(), 0.2f);
    EXPECT_LT(bus.busMud->DissolveStrength(), 0.99f);
    runtime.StepSeconds(3.2f);
    EXPECT_FLOAT_EQ(bus.busMud->DissolveStrength(), 1.0f);
}

// In the colour-blind mode a bus shows its colour's symbol; a static bus has none, and mud hides it as
// it hides the colour, until the first passenger arrives.
TEST_F(Bus, TheColourBlindMarkShowsTheColourUnlessTheBusIsStaticOrMuddy) {
    ColorSymbolMark::SetModeOn(true);
    // One row per lock type: the symbol expected right after placement and the one expected after
    // the first arrival.
    struct Case {
        BusLockType lock;
        ColorSymbol before;
        ColorSymbol afterArrival;
    };
    const ColorSymbol red = ColorTable::SymbolOf(ColorsEnum::Red);
    for (const Case c :
         {Case{BusLockType::None, red, red}, Case{BusLockType::Static, ColorSymbol::None, ColorSymbol::None},
          Case{BusLockType::Mud, ColorSymbol::None, red}, Case{BusLockType::Lock, red, red}}) {
        ShortBus& bus =
            Place<ShortBus>(ShortBusPrefab(), 0, 0, BusDirection::Horizontal, {ColorsEnum::Red}, c.lock);
        ASSERT_NE(bus.symbolMark, nullptr);
        EXPECT_EQ(bus.symbolMark->symbol(), c.before) << EnumName(c.lock);
        EXPECT_EQ(bus.symbolMark->IsDrawn(), c.before != ColorSymbol::None) << EnumName(c.lock);
        // The static bus is not boarded, so its second check only confirms that it still has no
        // symbol.
        if (c.lock != BusLockType::Static) {
            Board(bus, Passenger());
        }
        EXPECT_EQ(bus.symbolMark->symbol(), c.afterArrival) << EnumName(c.lock);
        ColorSymbolMark::SetModeOn(false);
        EXPECT_FALSE(bus.symbolMark->IsDrawn()) << "the mode off hides every mark";
        ColorSymbolMark::SetModeOn(true);
        // Returns the bus to the pool, so the next case can use cell (0, 0) again.
        LevelPool::Despawn(bus.gameObject());
    }
    // The mode is static state that outlives this test, so it is switched off for the tests that
    // follow.
    ColorSymbolMark::SetModeOn(false);
}

TEST_F(Bus, LevelCompletedShrinksTheStaticDecorations) {
    ShortBus& bus = Place<ShortBus>(ShortBusPrefab(), 0, 0, BusDirection::Horizontal, {ColorsEnum::Red},
                                    BusLockType::Static);
    engine::Transform& cone = *bus.staticBusItems->transform().GetChild(0);
    EXPECT_EQ(cone.localScale(), glm::vec3(1.0f));
    // The event goes through the shared bus, as it would in the game, so this also checks that the
    // placed bus is subscribed to it.
    ServiceLocator::Instance().Resolve<EventBus>().Fire(GameEvents::OnLevelCompleted{});
    runtime.StepSeconds(0.8f);
    EXPECT_EQ(cone.localScale(), glm::vec3(0.0f));
}

TEST_F(Bus, APooledBusComesBackEmpty) {
    ShortBus& bus = Place<ShortBus>(ShortBusPrefab(), 0, 0, BusDirection::Horizontal, {ColorsEnum::Red},
                                    BusLockType::Lock);
    std::vector<FakePassenger*> seated = Fill(bus, 12);
    // Stops while the fill is still being played out: the seats empty only after 0.3 s and the
    // lock is still opening. Despawning now has to call off all of that, and hide the seated
    // passengers too.
    runtime.StepSeconds(0.2f);
    LevelPool::Despawn(bus.gameObject());
    for (FakePassenger* passenger : seated) {
        EXPECT_FALSE(passenger->gameObject().activeSelf());
    }

    ShortBus& again = Place<ShortBus>(ShortBusPrefab(), 2, 2, BusDirection::Vertical, {ColorsEnum::Yellow});
    // The pool must hand out the same object; with a new one, the checks below would say nothing
    // about leftover state.
    ASSERT_EQ(&again, &bus);
    // Gives any timer from the first use time to strike. A surviving one could show the roof, tilt
    // the bus or touch the lock after the new placement.
    runtime.StepSeconds(1.0f);
    EXPECT_EQ(again.numberOfPassanger, 0);
    EXPECT_FALSE(again.IsItemFull());
    EXPECT_EQ(again.fakePassangersLineList[0]->passangerCount, 0);
    EXPECT_FALSE(again.topPart->gameObject().activeSelf());
    EXPECT_FALSE(again.busLock->gameObject().activeSelf());
    EXPECT_EQ(again.CurrentColor(), ColorsEnum::Yellow);
    EXPECT_FLOAT_EQ(again.transform().localEulerAngles().y, 180.0f);
    EXPECT_FLOAT_EQ(again.transform().localEulerAngles().z, 0.0f);
    EXPECT_EQ(GridManager::GetNode(2, 2)->currentBus, &again);
}

TEST_F(Bus, ExitDriveWithNoPathGoesStraightDownTheLot) {
    ShortBus& bus = Place<ShortBus>(ShortBusPrefab(), 1, 1);
    const glm::vec3 start = bus.transform().position();
    bus.StartRoutine(bus.BusMoveCoroutine({}, 4, 4));
    // One frame is enough for the bus to give up its cell, long before it has left the lot.
    runtime.Step();
    EXPECT_EQ(GridManager::GetNode(1, 1)->tileType, TileType::Empty);
    runtime.StepSeconds(1.35f / 2.0f);
    // The drive covers 35 units in 1.35 s at an even pace, so half the time gives 17.5. The front
    // is +z, so a heading of 180 degrees makes the bus face the way it drives, towards -z.
    EXPECT_NEAR(bus.transform().position().z, start.z - 17.5f, 1.0f);
    EXPECT_FLOAT_EQ(bus.transform().localEulerAngles().y, 180.0f);
    runtime.StepSeconds(1.35f / 2.0f + 0.05f);
    EXPECT_NEAR(bus.transform().position().z, start.z - 35.0f, 1e-3f);
    EXPECT_NEAR(bus.transform().position().x, start.x, 1e-3f);
}

TEST_F(Bus, ExitDriveFollowsItsPathThenLeaves) {
    ShortBus& bus = Place<ShortBus>(ShortBusPrefab(), 1, 1);
    // The path starts with the neighbouring cell, not with the one the bus stands on.
    std::vector<Node*> path{GridManager::GetNode(1, 0), GridManager::GetNode(0, 0)};
    bus.StartRoutine(bus.BusMoveCoroutine(path, 4, 4));
    runtime.Step();
    EXPECT_FALSE(bus.wheelTrails.front()->gameObject().activeSelf());
    runtime.StepSeconds(0.1f);
    EXPECT_TRUE(bus.wheelTrails.front()->gameObject().activeSelf());
    runtime.StepSeconds(0.25f); // two cells of 0.15 s, and the drive away has just begun
    EXPECT_NEAR(bus.transform().position().x, World(0, 0).x, 1e-3f);
    // After 0.35 s the two cells have used 0.3 s. The remaining 0.05 s at 35 / 1.35, about 26
    // units per second, is some 1.3 units, so the bus is past the last cell but less than 3 units
    // away.
    EXPECT_LT(bus.transform().position().z, World(0, 0).z);
    EXPECT_GT(bus.transform().position().z, World(0, 0).z - 3.0f);
    EXPECT_FLOAT_EQ(bus.transform().localEulerAngles().y, 180.0f);
    runtime.StepSeconds(1.4f);
    EXPECT_NEAR(bus.transform().position().z, World(0, 0).z - 35.0f, 1e-3f);
}

// A road below the lot's first row, its lane at z = -10 on a surface 0.3 high, leaving towards -x.
ExitRoad& RoadBelowTheLot(engine::Scene& scene) {
    // Lane and end are children of the road object but are placed by world position.
    engine::GameObject& road = scene.CreateObject("Road");
    ExitRoad& exit = road.AddComponent<ExitRoad>();
    exit.lane = &scene.CreateObject("Lane", &road.transform()).transform();
    exit.lane->SetPosition({5.0f, 0.3f, -10.0f});
    exit.end = &scene.CreateObject("End", &road.transform()).transform();
    exit.end->SetPosition({-60.0f, 0.3f, -10.0f});
    return exit;
}

TEST_F(Bus, ExitDriveTurnsIntoTheRoadAndFollowsItToItsEnd) {
    ShortBus& bus = Place<ShortBus>(ShortBusPrefab(), 1, 1);
    bus.exitRoad = &RoadBelowTheLot(runtime.scene());
    const glm::vec3 start = bus.transform().position();
    bus.StartRoutine(bus.BusMoveCoroutine({}, 4, 4));
    float lowest = start.z;
    bool turnedBeforeTheLane = false;
    for (int frame = 0; frame < 60 * 6; ++frame) {
        runtime.Step();
        const glm::vec3 at = bus.transform().position();
        lowest = std::min(lowest, at.z);
        // Stays true once set, so a single bad frame fails the test. Bad means more than 0.5 to
        // the left while z is still above -6.5, which is 3.5 short of the lane and so before the
        // turn may begin.
        turnedBeforeTheLane = turnedBeforeTheLane || (at.x < start.x - 0.5f && at.z > -10.0f + 3.5f);
    }
    // it never crosses the road nor leaves the lot sideways before it reaches the lane
    EXPECT_GT(lowest, -10.0f - 0.5f);
    EXPECT_FALSE(turnedBeforeTheLane);
    EXPECT_NEAR(bus.transform().position().x, -60.0f, 1e-3f);
    EXPECT_NEAR(bus.transform().position().z, -10.0f, 1e-3f);
    // The bus started on the lot and must finish at the height of the road surface.
    EXPECT_NEAR(bus.transform().position().y, 0.3f, 1e-3f);
    // its front (+z) points along the road, towards -x
    const glm::vec3 front = bus.transform().rotation() * glm::vec3(0, 0, 1);
    EXPECT_NEAR(front.x, -1.0f, 1e-2f);
}

TEST_F(Bus, ExitDriveOnTheRoadKeepsTheSpeedOfTheDriveStraightDown) {
    ShortBus& bus = Place<ShortBus>(ShortBusPrefab(), 1, 1);
    bus.exitRoad = &RoadBelowTheLot(runtime.scene());
    const glm::vec3 start = bus.transform().position();
    bus.StartRoutine(bus.BusMoveCoroutine({}, 4, 4));
    runtime.Step();
    // 35 units in 1.35 s straight down; the way to the road's end is longer and takes longer at that speed
    const float way = (start.z + 10.0f - 3.0f) + 3.0f * std::sqrt(2.0f) + (start.x - 3.0f + 60.0f);
    // The way is the stretch down to 3 units before the lane, the corner as a diagonal, and the
    // run to the end. From x = 0, z = 0 that would be 7 + 4.24 + 57 = 68.24 units, or about 2.63
    // s. At 80% of the time some 13.6 units remain, so a bus already past -55 is too fast.
    runtime.StepSeconds(1.35f * way / 35.0f * 0.8f);
    EXPECT_GT(bus.transform().position().x, -55.0f);
    // Brings the total to 110% of the expected time, so a bus that drives too slowly has not
    // arrived yet and fails.
    runtime.StepSeconds(1.35f * way / 35.0f * 0.3f);
    EXPECT_NEAR(bus.transform().position().x, -60.0f, 1e-3f);
}

TEST_F(Bus, ExitDriveRunsOnceAndNotWhileAPassengerWalksToTheBus) {
    ShortBus& bus = Place<ShortBus>(ShortBusPrefab(), 1, 1);
    bus.StartRoutine(bus.BusMoveCoroutine({}, 4, 4));
    // No frame is stepped between the two starts, so the second drive must be refused as soon as
    // it is started, by a mark that the first one has already set.
    const engine::RoutineHandle second = bus.StartRoutine(bus.BusMoveCoroutine({}, 4, 4));
    EXPECT_FALSE(second.IsRunning());

    ShortBus& waiting = Place<ShortBus>(ShortBusPrefab(), 3, 3);
    const glm::vec3 start = waiting.transform().position();
    // The passenger is announced but never arrives, so the bus has someone on the way for the rest
    // of the test.
    waiting.IncreaseNumberOfPassanger();
    waiting.PassangerComing(Passenger());
    const engine::RoutineHandle refused = waiting.StartRoutine(waiting.BusMoveCoroutine({}, 4, 4));
    EXPECT_FALSE(refused.IsRunning());
    runtime.StepSeconds(2.0f);
    EXPECT_EQ(waiting.transform().position(), start);
    EXPECT_EQ(GridManager::GetNode(3, 3)->currentBus, &waiting);
    // The refused drive must leave no trace: the bus keeps its place and its cell, and the flag
    // stays set so that a later drive can still start.
    EXPECT_TRUE(waiting.canExitMove);
}

} // namespace
