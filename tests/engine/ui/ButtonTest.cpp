/*
 * Drives a button through simulated pointer input and checks its clicks, press effect, haptics and
 * tap sound. The fixture puts one button on the test canvas, and each test presses and releases at
 * points on or off it, stepping frames to let the effect settle. A click needs both the press and
 * the release over the button, while the press effect ends whichever way the press does.
 */
#include "engine/ui/Button.h"

#include "UiTestScene.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/null/NullAudioBackend.h"
#include "engine/platform/Haptics.h"
#include "engine/ui/ButtonAnim.h"
#include "engine/ui/CanvasGroup.h"

using namespace engine;
using ui_test::Placement;

namespace {

// A 200 × 100 button at (540, 960) with the press effect, counting its clicks.
class Button : public ui_test::UiTestScene {
protected:
    Button() {
        // The haptic counts are shared beyond this fixture, so they are cleared before and after
        // each test.
        Haptics::ResetCounts();
        button.onClick.AddListener([this] { ++clicks; });
        object.AddComponent<ButtonAnim>();
    }
    ~Button() override { Haptics::ResetCounts(); }

    float Scale() const { return object.transform().localScale().x; }
    // Ten frames are enough for the press effect to reach its end in either direction.
    void Settle() { runtime.StepFrames(10); }

    GameObject& object = Element("play", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}});
    Image& background = object.AddComponent<Image>();
    // The qualifier is needed, since plain Button means the fixture itself in here.
    engine::Button& button = object.AddComponent<engine::Button>();
    int clicks = 0;
    // The button spans x 440..640 and y 910..1010, so this point lies on it, off its centre, and
    // the next one lies well outside.
    const glm::vec2 on{560, 980};
    const glm::vec2 off{900, 300};
};

TEST_F(Button, ShrinksWhilePressedAndClicksWhenReleasedOverIt) {
    PressAt(on);
    EXPECT_TRUE(button.isPressed());
    Settle();
    EXPECT_FLOAT_EQ(Scale(), 0.95f);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(Haptics::PlayedCount(HapticPreset::LightImpact), 0);

    ReleaseAt(on);
    EXPECT_FALSE(button.isPressed());
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(Haptics::PlayedCount(HapticPreset::LightImpact), 1) << "a light haptic on release";
    Settle();
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
}

// Tries both halves of the rule: first a press on the button released elsewhere, then a press
// elsewhere released on the button.
TEST_F(Button, ReleasingElsewhereDoesNotClick) {
    PressAt(on);
    input.EnqueueMove(off);
    runtime.Step();
    ReleaseAt(off);
    Settle();
    EXPECT_EQ(clicks, 0);
    EXPECT_FLOAT_EQ(Scale(), 1.0f) << "the press effect ends all the same";

    PressAt(off);
    input.EnqueueMove(on);
    runtime.Step();
    ReleaseAt(on);
    EXPECT_EQ(clicks, 0) << "a press that began elsewhere is no click";
}

TEST_F(Button, PressAndReleaseInOneFrameIsAClick) {
    // Both events go into one frame's input, so the button never sees a frame in which the pointer
    // is merely held.
    input.Enqueue([this](Input& frame) {
        frame.PressPointer(on);
        frame.ReleasePointer(on);
    });
    runtime.Step();
    EXPECT_EQ(clicks, 1);
}

// The button behind fills the whole canvas, so it would take the press if the disabled one let it
// through.
TEST_F(Button, ANotInteractableButtonSwallowsThePress) {
    engine::Button& behind =
        Element("behind", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}).AddComponent<engine::Button>();
    behind.gameObject().AddComponent<Image>();
    object.transform().SetParent(nullptr, false); // back under the canvas as its last child: on top
    object.transform().SetParent(&canvasObject.transform(), false);

    button.interactable = false;
    PressAt(on);
    Settle();
    ReleaseAt(on);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(behind.isPressed()) << "the press does not fall through to the button behind";
    EXPECT_EQ(events.pressedButton(), nullptr);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    // The button is the canvas's last child by now, so the last quad drawn is its own.
    EXPECT_EQ(Draw().quads.back().color, button.disabledTint) << "drawn with the disabled look";

    button.interactable = true;
    object.AddComponent<CanvasGroup>().interactable = false;
    PressAt(on);
    ReleaseAt(on);
    EXPECT_EQ(clicks, 0) << "a canvas group can take interaction away";
}

TEST_F(Button, AChildGraphicPressesItsButton) {
    Image& icon = Picture("icon", {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {40, 40}}, &object);
    (void)icon; // covers the button's bottom-left corner: x 440..480, y 910..950
    PressAt({450, 920});
    ReleaseAt({450, 920});
    EXPECT_EQ(clicks, 1);
}

// The press ends inside SetActive, with no step in between: the scale is back at 1 at once.
// Showing the button again does not revive the press, so the later release counts for nothing.
TEST_F(Button, HidingAPressedButtonEndsThePressWithoutAClick) {
    PressAt(on);
    Settle();
    object.SetActive(false);
    EXPECT_EQ(events.pressedButton(), nullptr);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    object.SetActive(true);
    ReleaseAt(on);
    EXPECT_EQ(clicks, 0);
}

TEST_F(Button, TheTapSoundPlaysWhenThePointerLetsGoOfIt) {
    NullAudioBackend& device = AudioSystem::UseNullBackend();
    // The sound is a static member shared by every ButtonAnim, which is why the test sets it back
    // to null at the end.
    ButtonAnim::releaseSound = std::make_shared<AudioClip>("tap", std::vector<float>(100, 0.1f));
    PressAt(on);
    EXPECT_EQ(device.PlayCount("tap"), 0) << "not on the press";
    ReleaseAt(off);
    EXPECT_EQ(device.PlayCount("tap"), 1) << "let go of, clicked or not";

    PressAt(on);
    object.SetActive(false);
    object.SetActive(true);
    Settle();
    EXPECT_EQ(device.PlayCount("tap"), 1) << "a press cut short makes no tap";
    ButtonAnim::releaseSound = nullptr;
}

TEST_F(Button, ThePressEffectRunsWhileTheGameIsPaused) {
    // The scale still reaches 0.95 with game time standing still, so the effect cannot depend on
    // game time.
    runtime.time().SetTimeScale(0.0f);
    PressAt(on);
    Settle();
    EXPECT_FLOAT_EQ(Scale(), 0.95f);
}

// The answer must hold for the whole frame of the press, even though the button under the pointer
// has hidden itself before the game asks.
TEST_F(Button, APressOnTheUiIsNotAPressInTheGame) {
    // A game component updated after the event system, asking in the frame of the press.
    struct GamePress : Component {
        std::vector<bool> overUi;
        void Update() override {
            if (Runtime::Current().input().PointerDown()) {
                overUi.push_back(EventSystem::current()->IsPointerOverUi());
            }
        }
    };
    auto& game = runtime.scene().CreateObject("InputManager").AddComponent<GamePress>();
    button.onPress.AddListener([this] { object.SetActive(false); }); // the button hides itself on press
    PressAt(on);
    ReleaseAt(on);
    PressAt(off);
    // One entry for each press: the releases add none, because PointerDown is true only for a
    // press.
    EXPECT_EQ(game.overUi, (std::vector<bool>{true, false}));
    EXPECT_FALSE(EventSystem::current()->IsPointerOverUi());
}

} // namespace
