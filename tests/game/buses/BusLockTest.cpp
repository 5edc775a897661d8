// The padlock and chains of a locked bus, on buses from the shipped templates.

#include "game/buses/BusLock.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/buses/BusChain.h"
#include "game/buses/PadlockAnimator.h"
#include "game/buses/ShortBus.h"
#include "tests/game/buses/BusFixture.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace {

using testing_support::FakePassenger;

// Within the anonymous namespace this fixture takes the name of the class under test, so the test
// bodies write ::BusLock to reach the game's lock and its unlockDuration.
class BusLock : public BusFixture {
protected:
    ShortBus& Locked(int x = 0) {
        return Place<ShortBus>(ShortBusPrefab(), x, 0, BusDirection::Horizontal, {ColorsEnum::Red},
                               BusLockType::Lock);
    }
    // Each piece of each chain at full size (1), gone (0), or in between (-1).
    static std::string Pieces(const BusChain& chain) {
        std::string sizes;
        for (int i = 0; i < chain.mainChainHolder->childCount(); ++i) {
            const float scale = chain.mainChainHolder->GetChild(i)->localScale().x;
            sizes += scale == 1.0f ? '1' : scale == 0.0f ? '0' : '-';
        }
        return sizes;
    }
    // A quaternion and its negative stand for the same rotation, so the absolute value of the dot
    // product is compared: both 1 and -1 count as equal.
    static bool SameRotation(const glm::quat& a, const glm::quat& b) {
        return std::abs(glm::dot(a, b)) > 0.99999f;
    }
};

TEST_F(BusLock, ChainsOpenLastPieceFirstAfterThePadlockThenTheLockGoes) {
    ShortBus& bus = Locked();
    ::BusLock& lock = *bus.busLock;
    // With fewer than two chains, front() and back() would be the same chain and the check that
    // they open together would prove nothing. Three pieces leave room for a state where the last
    // is gone and the first is untouched.
    ASSERT_GE(lock.chains.size(), 2u);
    BusChain& chain = *lock.chains.front();
    const int pieces = chain.mainChainHolder->childCount();
    ASSERT_GE(pieces, 3);
    runtime.StepSeconds(0.1f); // the restore of the placement has grown everything
    EXPECT_EQ(Pieces(chain), std::string(pieces, '1'));

    Board(bus, Passenger());
    EXPECT_EQ(lock.lockAnimator->State(), "Unlock");
    // Stops 10 ms short of the 300 ms wait. The next step goes 20 ms past it and adds two piece
    // durations, enough for the last piece to vanish while the first is still whole.
    runtime.StepSeconds(0.29f);
    EXPECT_EQ(Pieces(chain), std::string(pieces, '1')) << "the chains wait 300 ms";
    runtime.StepSeconds(0.03f + ::BusLock::unlockDuration * 2);
    const std::string opening = Pieces(chain);
    EXPECT_EQ(opening.front(), '1') << opening;
    EXPECT_EQ(opening.back(), '0') << "the last piece goes first: " << opening;
    EXPECT_EQ(Pieces(*lock.chains.back()), opening) << "every chain at once";

    // The two extra durations are slack, so that the bottom holder has also shrunk and the lock
    // object has switched itself off.
    runtime.StepSeconds(::BusLock::unlockDuration * (pieces + 2));
    EXPECT_EQ(Pieces(chain), std::string(pieces, '0'));
    EXPECT_EQ(chain.bottomChainHolder->localScale(), glm::vec3(0.0f));
    EXPECT_FALSE(lock.gameObject().activeSelf());
}

TEST_F(BusLock, APlacementWhileTheLockOpensCallsTheOpeningOffAndShowsItShut) {
    ShortBus& bus = Locked();
    ::BusLock& lock = *bus.busLock;
    Board(bus, Passenger());
    runtime.StepSeconds(0.4f); // chains half open

    // The bus is set up again in place, without going through the pool, so SetItem itself has to
    // cancel the running opening.
    bus.SetItem(0, 0, {ColorsEnum::Red}, BusDirection::Horizontal, BusLockType::Lock);
    EXPECT_EQ(lock.lockAnimator->State(), "Locked");
    // Outlasts the whole opening, so a leftover step of the old one would have shrunk a piece or
    // hidden the lock by now.
    runtime.StepSeconds(1.5f);
    EXPECT_TRUE(lock.gameObject().activeSelf()) << "the old opening no longer hides the lock";
    for (const BusChain* chain : lock.chains) {
        EXPECT_EQ(Pieces(*chain), std::string(chain->mainChainHolder->childCount(), '1'));
        EXPECT_FALSE(chain->IsOpening());
    }
    EXPECT_EQ(lock.lockAnimator->padlock->localScale(), glm::vec3(1.0f));
}

TEST_F(BusLock, AnOpeningWhoseChainIsStoppedStillEnds) {
    ShortBus& bus = Locked();
    BusChain& chain = *bus.busLock->chains.front();
    // Starts one chain directly and keeps its task, so the end of the opening can be watched
    // without the padlock and its wait. A task left unfinished here would hold up whoever awaits
    // it.
    engine::Task<> opening = chain.Unlock(::BusLock::unlockDuration);
    runtime.StepSeconds(0.06f);
    EXPECT_FALSE(opening.IsDone());
    chain.Restore(::BusLock::unlockDuration);
    runtime.StepSeconds(0.02f);
    EXPECT_TRUE(opening.IsDone()) << "cut short by the restore, the opening is over";
}

TEST_F(BusLock, AShakeCutShortNeverShiftsTheRestPose) {
    ShortBus& bus = Locked();
    ::BusLock& lock = *bus.busLock;
    BusChain& chain = *lock.chains.front();
    // Both rest poses are read before the first shake; read later, they could already contain a
    // shift.
    const glm::vec3 padlockRest = lock.LockGFX->localPosition();
    const glm::quat chainRest = chain.mainChainHolder->localRotation();

    bus.LockedBusFeedback();
    runtime.StepSeconds(0.1f); // mid-shake
    bus.SetItem(0, 0, {ColorsEnum::Red}, BusDirection::Horizontal, BusLockType::Lock);
    runtime.StepSeconds(0.1f);
    EXPECT_EQ(lock.LockGFX->localPosition(), padlockRest);

    // The second shake starts from the restored pose. Had the interrupted one left an offset
    // behind, this shake would settle on that offset and the last two checks would fail.
    bus.LockedBusFeedback();
    runtime.StepSeconds(0.05f);
    EXPECT_FALSE(SameRotation(chain.mainChainHolder->localRotation(), chainRest)) << "the chains swing";
    runtime.StepSeconds(1.0f);
    EXPECT_TRUE(SameRotation(chain.mainChainHolder->localRotation(), chainRest));
    EXPECT_NEAR(lock.LockGFX->localPosition().y, padlockRest.y, 1e-4f);
}

TEST_F(BusLock, AGameThatEndsWhileALockOpensEndsCleanly) {
    ShortBus& bus = Locked();
    Board(bus, Passenger());
    runtime.StepSeconds(0.35f); // the chains are opening when the runtime goes with the fixture
    // Confirms that the opening really is in progress at the end of the body, so tearing down the
    // fixture has a running task to deal with.
    EXPECT_TRUE(bus.busLock->chains.front()->IsOpening());
}

} // namespace
