/*
 * Drives the settings panel by taps on a running game: the sound, vibration and colour-blind
 * switches, the retry button and the link to the privacy page. The switches act on static engine
 * and game state as well as on the panel's own flags, so the fixture puts that state back after a
 * test. Tests of saving attach a store in a temporary folder, tap a switch, reset the state by
 * hand and call ApplyStored, as a new start would. The others check what an open panel holds back:
 * the clock, the drags on the buses and the retry.
 */
#include "game/ui/Settings.h"

#include "engine/audio/AudioListener.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/UrlOpener.h"
#include "engine/scene/GameObject.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "game/buses/Bus.h"
#include "game/buses/ColorSymbolMark.h"
#include "game/services/RemoteConfig.h"
#include "game/ui/GameUI.h"
#include "game/ui/LevelFailedUI.h"
#include "game/ui/PrivacyButton.h"
#include "tests/support/HeadlessGame.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testing_support::HeadlessGame;

// One red bus at cell 0,0 on a 3 x 3 grid and six blue passengers. The colours differ so that a
// bus symbol can be told from a passenger symbol.
const char* const kOneBus = R"({"graphWidth": 3, "graphHeight": 3,
    "Items": [{"position": [0, 0], "busType": "Short", "ColorList": ["Red"]}],
    "passangers": [{"color": "Blue", "count": 6}]})";

// Relies on the off mark being the button's first child; another child put before it would be read
// instead.
bool OffMarkShown(const engine::Button* button) {
    return button->transform().GetChild(0)->gameObject().activeSelf();
}

class SettingsPanel : public ::testing::Test {
protected:
    // All of this is static and outlives the game object, so a test that leaves the sound off
    // would otherwise hand silence to the next one.
    ~SettingsPanel() override {
        engine::AudioListener::SetVolume(1.0f);
        engine::Haptics::SetEnabled(true);
        ColorSymbolMark::SetModeOn(false);
        RemoteConfig::Clear();
        engine::UrlOpener::ClearOpened();
    }
    Settings& settings() { return *game.scene().settings; }
    // The name is added to the message, because a failure is reported at this line and not at the
    // caller's.
    void Tap(const std::string& name) { EXPECT_EQ(game.play().TapUi(name), "") << name; }

    HeadlessGame game;
};

TEST_F(SettingsPanel, AFirstStartHasSoundAndVibrationOnWithNoOffMark) {
    // No store is attached by the test, so these are the values that hold without a saved choice.
    EXPECT_TRUE(settings().soundEnabled);
    EXPECT_TRUE(settings().vibrationEnabled);
    EXPECT_FALSE(OffMarkShown(settings().soundButtonsList[0]));
    EXPECT_FALSE(OffMarkShown(settings().vibrationButtonsList[0]));
    EXPECT_EQ(engine::AudioListener::volume(), 1.0f);
}

TEST_F(SettingsPanel, SoundTurnedOffIsSavedSilencesTheGameAndSurvivesAStartOnTheSameSave) {
    // Declared before both stores, so it is destroyed after them and the folder outlasts the files
    // opened in it.
    testing_support::TempFolder folder;
    {
        // The inner block ends this store's life before the same file is opened a second time.
        engine::KeyValueStore store;
        store.Open(folder.Path() / "save.db");
        settings().store = &store;
        Tap("SettingsButton");
        Tap("SoundButton");
        // The default of -1 tells a saved 0 from a value that was not written at all.
        EXPECT_EQ(store.GetInt("SoundsActive", -1), 0);
        EXPECT_EQ(engine::AudioListener::volume(), 0.0f);
        EXPECT_TRUE(OffMarkShown(settings().soundButtonsList[0]));
        // The panel holds a plain pointer, so it is taken away before the store goes out of scope.
        settings().store = nullptr;
    }
    // as a new process starts: the volume of a fresh start, the save file opened again
    engine::AudioListener::SetVolume(1.0f);
    // Put back to the default, so that only the saved value can turn it off again in ApplyStored.
    settings().soundEnabled = true;
    engine::KeyValueStore reopened;
    reopened.Open(folder.Path() / "save.db");
    settings().store = &reopened;
    settings().ApplyStored();
    EXPECT_FALSE(settings().soundEnabled);
    EXPECT_EQ(engine::AudioListener::volume(), 0.0f);
    EXPECT_TRUE(OffMarkShown(settings().soundButtonsList[0]));
    settings().store = nullptr;
}

// Every mark of the level: the buses' and the shown passengers', with the symbols they are drawn with.
std::vector<const ColorSymbolMark*> DrawnMarks(HeadlessGame& game) {
    std::vector<const ColorSymbolMark*> drawn;
    // Goes through the objects of the whole scene and leaves out inactive ones and marks that
    // aren't drawn, so an empty result means that no symbol is on view. The pointers belong to the
    // scene and are good only while their objects live.
    for (const auto& object : game.runtime().scene().Objects()) {
        const auto* mark = object->GetComponent<ColorSymbolMark>();
        if (mark != nullptr && object->activeInHierarchy() && mark->IsDrawn()) {
            drawn.push_back(mark);
        }
    }
    return drawn;
}

TEST_F(SettingsPanel, TheColourBlindSwitchIsOffAtFirstThenMarksEveryBusAndPassengerAndIsSaved) {
    // The level is built before the switch is tapped, so marks that already exist must react to
    // it, not just those made later.
    game.BuildLayout(HeadlessGame::Layout(kOneBus));
    EXPECT_FALSE(settings().colorBlindEnabled);
    EXPECT_TRUE(OffMarkShown(settings().colorBlindButtonsList[0]));
    EXPECT_TRUE(DrawnMarks(game).empty());

    testing_support::TempFolder folder;
    engine::KeyValueStore store;
    store.Open(folder.Path() / "save.db");
    settings().store = &store;
    Tap("SettingsButton");
    Tap("ColorBlindButton");
    EXPECT_EQ(store.GetInt("ColorBlindActive", -1), 1);
    EXPECT_FALSE(OffMarkShown(settings().colorBlindButtonsList[0]));
    Bus* bus = HeadlessGame::BusAt(0, 0);
    ASSERT_NE(bus, nullptr);
    ASSERT_NE(bus->symbolMark, nullptr);
    EXPECT_TRUE(bus->symbolMark->IsDrawn());
    EXPECT_EQ(bus->symbolMark->symbol(), ColorTable::SymbolOf(ColorsEnum::Red));
    // The layout has six passengers, but only those with a drawn mark are counted, so the test
    // asks for more than zero and not for an exact number.
    int passengers = 0;
    for (const ColorSymbolMark* mark : DrawnMarks(game)) {
        if (mark != bus->symbolMark) {
            EXPECT_EQ(mark->symbol(), ColorTable::SymbolOf(ColorsEnum::Blue));
            ++passengers;
        }
    }
    EXPECT_GT(passengers, 0) << "the waiting passengers show theirs";

    // as a new process starts on the same save
    ColorSymbolMark::SetModeOn(false);
    // The mode and the panel's flag are both cleared, so ApplyStored has to bring back the two of
    // them from the save.
    settings().colorBlindEnabled = false;
    settings().ApplyStored();
    EXPECT_TRUE(settings().colorBlindEnabled);
    EXPECT_TRUE(bus->symbolMark->IsDrawn());

    // The panel is still open from the first tap, so the switch can be pressed again directly.
    Tap("ColorBlindButton");
    EXPECT_EQ(store.GetInt("ColorBlindActive", -1), 0);
    EXPECT_TRUE(DrawnMarks(game).empty());
    settings().store = nullptr;
}

TEST_F(SettingsPanel, VibrationOffSilencesTheHapticsOfBusPresses) {
    game.BuildLayout(HeadlessGame::Layout(kOneBus));
    Tap("SettingsButton");
    Tap("VibrationButton");
    // The panel has to be closed first, because while open it takes the presses meant for the
    // buses.
    Tap("SettingsCloseButton");
    EXPECT_FALSE(engine::Haptics::enabled());
    // Drops what the taps before may have played, so the count covers the drag alone.
    engine::Haptics::ResetCounts();
    game.DragCell({0, 0}, {1, 1});
    EXPECT_EQ(engine::Haptics::PlayedCount(engine::HapticPreset::MediumImpact), 0);
}

TEST_F(SettingsPanel, TheOpenPanelStopsTheClockAndTakesThePressesClosingItStartsTheClock) {
    game.BuildLayout(HeadlessGame::Layout(kOneBus), 0, 30);
    // The first drag starts the clock and brings the bus to 1,0, where the check under the open
    // panel looks for it.
    game.DragCell({0, 0}, {1, 0});
    GameUI& hud = game.hud();
    ASSERT_TRUE(hud.IsTimerRunning());
    Tap("SettingsButton");
    EXPECT_TRUE(settings().settingsEnabled);
    EXPECT_FALSE(hud.IsTimerRunning());
    const int left = hud.time;
    game.DragCell({1, 0}, {2, 2});
    EXPECT_EQ(HeadlessGame::CellsOf(*HeadlessGame::BusAt(1, 0)), "1,0") << "no move under the panel";
    // Three seconds would take several off a running clock, so an equal reading shows that it
    // stands still.
    game.play().Wait(3.0f);
    EXPECT_EQ(hud.time, left);
    Tap("SettingsCloseButton");
    EXPECT_TRUE(hud.IsTimerRunning());
    // A little over two seconds, so a clock that counts whole seconds must have dropped by at
    // least one.
    game.play().Wait(2.1f);
    EXPECT_LT(hud.time, left);
}

TEST_F(SettingsPanel, ClosingThePanelAfterTheTimeIsOverStartsNoClock) {
    game.BuildLayout(HeadlessGame::Layout(kOneBus), 0, 1);
    game.DragCell({0, 0}, {1, 0});
    // The clock was built with one second, so it runs out within this wait and reports the end
    // once.
    game.play().Wait(2.0f);
    ASSERT_EQ(game.play().events().Count("OnTimeOver"), 1);
    game.scene().levelFailed->gameObject().SetActive(false); // the failed screen would cover the HUD
    Tap("SettingsButton");
    Tap("SettingsCloseButton");
    game.play().Wait(2.0f);
    EXPECT_FALSE(game.hud().IsTimerRunning());
    EXPECT_EQ(game.hud().time, 0);
    // Still one: opening and closing the panel must not make the clock run out a second time.
    EXPECT_EQ(game.play().events().Count("OnTimeOver"), 1);
}

TEST_F(SettingsPanel, RetryWorksOnlyWhileTheLevelIsPlayedAndClosesThePanel) {
    game.BuildLayout(HeadlessGame::Layout(kOneBus), 0, 30);
    // The panel opens as usual, but the retry press is ignored and leaves it open, which the
    // second half of the test builds on.
    game.hud().isLevelCompleted = true; // won: the save has moved on
    Tap("SettingsButton");
    Tap("SettingsRetryButton");
    EXPECT_EQ(game.play().events().Count("OnLevelRetryClicked"), 0);
    EXPECT_TRUE(settings().settingsEnabled);

    game.hud().isLevelCompleted = false;
    Tap("SettingsRetryButton");
    EXPECT_EQ(game.play().events().Count("OnLevelRetryClicked"), 1);
    EXPECT_FALSE(settings().settingsEnabled);
    EXPECT_FALSE(settings().settingsPanel->activeSelf());
}

// One address case: what is configured and what must be opened. The name becomes part of the
// test's name, so it may hold only letters and digits and must be unique.
struct PrivacyCase {
    const char* name;
    const char* configured;
    const char* opened;
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of PrivacyCase;
// failures then show the name and not the raw bytes.
void PrintTo(const PrivacyCase& c, std::ostream* os) {
    *os << c.name;
}

class PrivacyButtonAddress : public ::testing::TestWithParam<PrivacyCase> {};

TEST_P(PrivacyButtonAddress, OpensAnHttpOrHttpsAddressAndTheGamesOwnOtherwise) {
    EXPECT_EQ(PrivacyButton::AddressFor(GetParam().configured), GetParam().opened);
}

INSTANTIATE_TEST_SUITE_P(
    Links, PrivacyButtonAddress,
    ::testing::Values(PrivacyCase{"Https", "https://example.org/p", "https://example.org/p"},
                      PrivacyCase{"Http", "HTTP://example.org/p", "HTTP://example.org/p"},
                      PrivacyCase{"OtherScheme", "file:///etc/passwd", PrivacyButton::kBundledAddress},
                      PrivacyCase{"EmptyObject", "{}", PrivacyButton::kBundledAddress},
                      PrivacyCase{"SchemeAlone", "https://", PrivacyButton::kBundledAddress},
                      PrivacyCase{"Nothing", "", PrivacyButton::kBundledAddress}),
    [](const testing::TestParamInfo<PrivacyCase>& info) { return info.param.name; });

TEST_F(SettingsPanel, ThePrivacyButtonOpensTheConfiguredPageThroughTheUrlOpener) {
    // Set while the game is already running, so the button must look the address up when it is
    // pressed.
    RemoteConfig::PrivacyPolicyURL = "https://example.org/privacy";
    engine::UrlOpener::ClearOpened();
    Tap("SettingsButton");
    Tap("PrivacyButton");
    // Comparing the whole list also proves that the page was opened just once.
    EXPECT_EQ(engine::UrlOpener::opened(), (std::vector<std::string>{"https://example.org/privacy"}));
}

} // namespace
