/*
 * Pins down the order in which a scene calls component hooks, and what happens when objects are
 * switched, moved, created or destroyed in the middle of it. Most tests attach recorders that
 * write into one shared journal, step the runtime and compare what was written. Waking and
 * disabling take effect at once, Start waits for a frame, and destruction is marked at once but
 * carried out when the frame ends. The later tests change the scene from within OnDisable and
 * OnDestroy, where the bookkeeping is most delicate.
 */
#include "engine/core/Runtime.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include <string>
#include <vector>

using namespace engine;

namespace {

// Writes each hook it receives into a shared journal, prefixed with its own label.
class Recorder : public Component {
public:
    Recorder(std::vector<std::string>& journal, std::string label)
        : journal(journal), label(std::move(label)) {}
    // A reference, so that several recorders share one list and the order between objects can be
    // compared; the list must outlive them.
    std::vector<std::string>& journal;
    std::string label;

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    // A recorder labelled "a" that gets its Start writes "a.Start".
    void Note(const char* hook) { journal.push_back(label + "." + hook); }
};

class SceneLifecycle : public ::testing::Test {
protected:
    std::vector<std::string> journal; // before the runtime: objects left at the end write to it as they go
    Runtime runtime;
    // Bound from the runtime, so it must stay declared after it: members are initialised in the
    // order of declaration.
    Scene& scene = runtime.scene();

    // Empties the journal as it returns it, so a check sees just the hooks since the previous
    // call. Calling it without using the result discards the hooks of the setup.
    std::vector<std::string> Take() { return std::exchange(journal, {}); }
};

TEST_F(SceneLifecycle, RunsTheHooksInFrameOrder) {
    GameObject& object = scene.CreateObject("bus");
    object.AddComponent<Recorder>(journal, "a");
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.Awake", "a.OnEnable"}));

    // 1/60 s frames: the first frame has no fixed step yet, the second has one (0.033 s >= 0.02 s).
    runtime.Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.Start", "a.Update", "a.LateUpdate"}));
    runtime.Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.FixedUpdate", "a.Update", "a.LateUpdate"}));

    scene.Destroy(object);
    EXPECT_TRUE(Take().empty()) << "destroy is deferred to the end of the frame";
    runtime.Step();
    const auto hooks = Take();
    // Guards the subtraction below, which would wrap around on a shorter list.
    ASSERT_GE(hooks.size(), 2u);
    // The frame may still write other hooks before the object goes, so the check looks at the last
    // two entries alone.
    EXPECT_EQ(hooks[hooks.size() - 2], "a.OnDisable");
    EXPECT_EQ(hooks.back(), "a.OnDestroy");
    EXPECT_EQ(scene.Find("bus"), nullptr);
}

TEST_F(SceneLifecycle, InactiveObjectsWakeAtTheirFirstActivation) {
    GameObject& parent = scene.CreateObject("parent");
    GameObject& child = scene.CreateObject("child", &parent.transform());
    parent.SetActive(false);
    // Added while the parent is inactive: the child's own flag is on, but it is the whole chain
    // that counts, so not even Awake runs.
    child.AddComponent<Recorder>(journal, "c");
    EXPECT_TRUE(Take().empty());
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());

    runtime.Step();
    EXPECT_TRUE(Take().empty()) << "no Start or Update while inactive";

    parent.SetActive(true);
    // Activation wakes the component at once, without a step. Start is missing here because it
    // waits for the next frame.
    EXPECT_EQ(Take(), (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
}

TEST_F(SceneLifecycle, ActivationFollowsTheHierarchy) {
    GameObject& root = scene.CreateObject("root");
    GameObject& middle = scene.CreateObject("middle", &root.transform());
    GameObject& leaf = scene.CreateObject("leaf", &middle.transform());
    leaf.AddComponent<Recorder>(journal, "leaf");
    // Drops the Awake and OnEnable of the setup. Awake does not come back below: later activations
    // bring OnEnable alone.
    Take();

    middle.SetActive(false);
    EXPECT_EQ(Take(), (std::vector<std::string>{"leaf.OnDisable"}));
    root.SetActive(false);
    EXPECT_TRUE(Take().empty()) << "already inactive below an inactive parent";
    middle.SetActive(true);
    EXPECT_TRUE(Take().empty()) << "the root is still inactive";
    // Now the whole chain from root to leaf is active again, so the leaf gets one OnEnable for the
    // two switches.
    root.SetActive(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"leaf.OnEnable"}));

    // Moving under an inactive parent deactivates; moving back out activates.
    GameObject& hidden = scene.CreateObject("hidden");
    hidden.SetActive(false);
    leaf.transform().SetParent(&hidden.transform());
    EXPECT_EQ(Take(), (std::vector<std::string>{"leaf.OnDisable"}));
    leaf.transform().SetParent(nullptr);
    EXPECT_EQ(Take(), (std::vector<std::string>{"leaf.OnEnable"}));
}

TEST_F(SceneLifecycle, DisabledComponentsGetNoFrameHooks) {
    GameObject& object = scene.CreateObject("object");
    Recorder& recorder = object.AddComponent<Recorder>(journal, "r");
    Take();
    // Disabled before any frame ran, so its Start is still owed when it is enabled again.
    recorder.SetEnabled(false);
    EXPECT_EQ(Take(), (std::vector<std::string>{"r.OnDisable"}));
    runtime.StepFrames(3);
    EXPECT_TRUE(Take().empty());
    recorder.SetEnabled(true);
    runtime.Step();
    // The fourth frame ends at about 0.067 s, past the fixed step due at 0.06 s, so a FixedUpdate
    // is expected. Start must come before it, not just before Update.
    EXPECT_EQ(Take(), (std::vector<std::string>{"r.OnEnable", "r.Start", "r.FixedUpdate", "r.Update",
                                                "r.LateUpdate"}));
}

// A component left waiting for its Start, however it is woken, starts in the frame after, even when the
// frames before found nothing to start.
TEST_F(SceneLifecycle, AWaitingComponentStartsTheFrameAfterItIsWokenHoweverThatHappens) {
    // One way of putting a component to sleep and of waking it. Both functions get the parent, the
    // object and the component, so that the loop can treat the cases alike.
    struct Wake {
        const char* how;
        std::function<void(GameObject& parent, GameObject& object, Recorder& waiting)> asleep;
        std::function<void(GameObject& parent, GameObject& object, Recorder& waiting)> wake;
    };
    const std::vector<Wake> wakes{
        {"its_parent_activated", [](GameObject& parent, GameObject&, Recorder&) { parent.SetActive(false); },
         [](GameObject& parent, GameObject&, Recorder&) { parent.SetActive(true); }},
        {"it_is_enabled", [](GameObject&, GameObject&, Recorder& waiting) { waiting.SetEnabled(false); },
         [](GameObject&, GameObject&, Recorder& waiting) { waiting.SetEnabled(true); }},
        {"moved_out_of_its_inactive_parent",
         [](GameObject& parent, GameObject&, Recorder&) { parent.SetActive(false); },
         [](GameObject&, GameObject& object, Recorder&) { object.transform().SetParent(nullptr); }},
    };
    for (const Wake& wake : wakes) {
        SCOPED_TRACE(wake.how);
        GameObject& parent = scene.CreateObject("parent");
        GameObject& object = scene.CreateObject("object", &parent.transform());
        Recorder& waiting = object.AddComponent<Recorder>(journal, "w");
        // Comes before the first step, so the component has had Awake and OnEnable but not its
        // Start.
        wake.asleep(parent, object, waiting);
        // Idle frames with nothing ready to start: a scene that remembers there is no work must
        // notice the waking afterwards.
        runtime.StepFrames(3);
        Take();
        wake.wake(parent, object, waiting);
        runtime.Step();
        const std::vector<std::string> hooks = Take();
        EXPECT_NE(std::find(hooks.begin(), hooks.end(), "w.Start"), hooks.end());
        scene.Destroy(parent);
        // Needed for the case that moved the object out of its parent. In the others it is already
        // marked along with the parent, and marking it again does no harm.
        scene.Destroy(object);
        // Carries out the destruction, so the next case does not share the scene with this one's
        // objects.
        runtime.Step();
        Take();
    }
}

// One component's Start wakes another that was looked at before it in the same frame, or makes a new one:
// that one gets no frame hook before its own Start, which comes at the next pass over the unstarted ones.
TEST_F(SceneLifecycle, AComponentWokenOrMadeByAnotherOnesStartGetsNoUpdateBeforeItsOwnStart) {
    // Runs the given function from its own Start, in the middle of the scene's pass over
    // components waiting to start.
    class Waker : public Component {
    public:
        explicit Waker(std::function<void()> wake) : wake(std::move(wake)) {}
        void Start() override { wake(); }
        std::function<void()> wake;
    };
    struct Wake {
        const char* how;
        std::function<void()> wake;
        std::string label; // of the woken one
    };
    // Created before any waker, so the pass has already gone by it when the waker's Start switches
    // it on.
    GameObject& sleeper = scene.CreateObject("sleeper");
    sleeper.SetActive(false);
    sleeper.AddComponent<Recorder>(journal, "s");
    const std::vector<Wake> wakes{
        {"activated", [&] { sleeper.SetActive(true); }, "s"},
        {"created", [&] { scene.CreateObject("new").AddComponent<Recorder>(journal, "n"); }, "n"},
    };
    for (const Wake& wake : wakes) {
        SCOPED_TRACE(wake.how);
        GameObject& waker = scene.CreateObject("waker");
        waker.AddComponent<Waker>(wake.wake);
        // The first frame runs the waker's Start, and the woken component must have had its own by
        // the end of the second.
        runtime.StepFrames(2); // one of them has a fixed step
        const std::vector<std::string> hooks = Take();
        const auto start = std::find(hooks.begin(), hooks.end(), wake.label + ".Start");
        ASSERT_NE(start, hooks.end());
        for (const char* hook : {".FixedUpdate", ".Update", ".LateUpdate"}) {
            // The search covers the entries before the Start and returns its end, the Start
            // itself, when the hook is not among them.
            EXPECT_EQ(std::find(hooks.begin(), start, wake.label + hook), start) << hook << " before Start";
        }
        scene.Destroy(waker);
    }
}

TEST_F(SceneLifecycle, UpdatesRunInCreationOrderAndNewcomersWaitAFrame) {
    class Spawner : public Component {
    public:
        explicit Spawner(std::vector<std::string>& j) : journal(j) {}
        std::vector<std::string>& journal;
        // Limits the spawning to one object, so that later frames add no more newcomers.
        bool spawned = false;

    protected:
        void Update() override {
            journal.push_back("spawner.Update");
            if (!spawned) {
                spawned = true;
                scene().CreateObject("late").AddComponent<Recorder>(journal, "late");
            }
        }
    };
    scene.CreateObject("first").AddComponent<Recorder>(journal, "first");
    scene.CreateObject("spawner").AddComponent<Spawner>(journal);
    scene.CreateObject("second").AddComponent<Recorder>(journal, "second");
    Take();
    runtime.Step();
    // The newcomer gets Awake and OnEnable inside the spawner's Update, as it is added, but
    // neither Update nor LateUpdate in this frame. The second recorder, created before it, carries
    // on as usual.
    EXPECT_EQ(Take(), (std::vector<std::string>{"first.Start", "second.Start", "first.Update",
                                                "spawner.Update", "late.Awake", "late.OnEnable",
                                                "second.Update", "first.LateUpdate", "second.LateUpdate"}));
    runtime.Step();
    auto next = Take();
    EXPECT_NE(std::find(next.begin(), next.end(), "late.Update"), next.end());
}

// Objects switched on or off by an Update, as a pool does: those created after the switching component
// are reached in the same walk (in creation order), those before it from the next frame; one switched off
// ahead of the walk is passed over.
TEST_F(SceneLifecycle, AnUpdateSwitchingObjectsOnAndOffReachesThoseAheadOfItInTheSameFrame) {
    class Switcher : public Component {
    public:
        std::vector<GameObject*> on;
        std::vector<GameObject*> off;

    protected:
        void Update() override {
            for (GameObject* object : on) {
                object->SetActive(true);
            }
            for (GameObject* object : off) {
                object->SetActive(false);
            }
            // Emptied so that the switches happen in one frame and the next one shows their
            // lasting effect.
            on.clear();
            off.clear();
        }
    };
    GameObject& before = scene.CreateObject("before");
    before.AddComponent<Recorder>(journal, "before");
    Switcher& switcher = scene.CreateObject("switcher").AddComponent<Switcher>();
    GameObject& afterA = scene.CreateObject("afterA");
    afterA.AddComponent<Recorder>(journal, "afterA");
    GameObject& afterB = scene.CreateObject("afterB");
    afterB.AddComponent<Recorder>(journal, "afterB");
    GameObject& leaving = scene.CreateObject("leaving");
    leaving.AddComponent<Recorder>(journal, "leaving");
    // Lets every recorder have its Start now, so that none turns up in the hooks compared below.
    runtime.Step();
    for (GameObject* object : {&before, &afterA, &afterB}) {
        object->SetActive(false);
    }
    runtime.Step();
    Take();

    // Deliberately not in creation order: OnEnable must follow this list, while Update and
    // LateUpdate must follow creation.
    switcher.on = {&afterB, &before, &afterA};
    switcher.off = {&leaving};
    runtime.Step();
    std::vector<std::string> hooks = Take();
    // Fixed steps depend on how much time has built up, not on the switching, so they are left out
    // of the comparison.
    std::erase_if(hooks, [](const std::string& hook) { return hook.ends_with(".FixedUpdate"); });
    // The walk had passed "before" when it was switched on, so it misses Update but still gets
    // LateUpdate, which is a later walk. "leaving" was switched off ahead of the walk and gets
    // neither.
    EXPECT_EQ(hooks,
              (std::vector<std::string>{"afterB.OnEnable", "before.OnEnable", "afterA.OnEnable",
                                        "leaving.OnDisable", "afterA.Update", "afterB.Update",
                                        "before.LateUpdate", "afterA.LateUpdate", "afterB.LateUpdate"}));
    runtime.Step();
    const std::vector<std::string> next = Take();
    EXPECT_NE(std::find(next.begin(), next.end(), "before.Update"), next.end());
    EXPECT_EQ(std::count_if(next.begin(), next.end(),
                            [](const std::string& hook) { return hook.starts_with("leaving."); }),
              0);
}

TEST_F(SceneLifecycle, DestroyTakesTheSubtreeAndFindsStopSeeingIt) {
    GameObject& root = scene.CreateObject("root");
    GameObject& child = scene.CreateObject("child", &root.transform());
    child.AddComponent<Recorder>(journal, "child");
    Take();
    scene.Destroy(root);
    // The mark reaches the children at once, although the objects themselves stay until the step.
    EXPECT_TRUE(child.IsDestroyed());
    EXPECT_NE(scene.FindObjectOfType<Recorder>(), nullptr) << "still there until the frame ends";
    runtime.Step();
    EXPECT_EQ(scene.FindObjectOfType<Recorder>(), nullptr);
    EXPECT_EQ(scene.ObjectCount(), 0u);
}

TEST_F(SceneLifecycle, FindsComponentsByType) {
    class Marker : public Component {};
    GameObject& root = scene.CreateObject("root");
    GameObject& child = scene.CreateObject("child", &root.transform());
    Marker& marker = child.AddComponent<Marker>();
    // Looks at the object itself and not at its children, unlike the next call.
    EXPECT_EQ(root.GetComponent<Marker>(), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<Marker>(), &marker);
    EXPECT_EQ(child.GetComponentInParent<Marker>(), &marker);
    EXPECT_EQ(scene.FindObjectOfType<Marker>(), &marker);
    child.SetActive(false);
    // Inactive objects are passed over unless true is given, both here and in the search over the
    // scene.
    EXPECT_EQ(root.GetComponentInChildren<Marker>(), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<Marker>(true), &marker);
    EXPECT_EQ(scene.FindObjectOfType<Marker>(), nullptr);
    EXPECT_EQ(scene.FindObjectOfType<Marker>(true), &marker);
}

TEST_F(SceneLifecycle, InstantiateWakesAPrefabAtItsFinalPose) {
    // Neither the origin nor the final position, so an Awake that did not run can be told from one
    // that ran too early.
    glm::vec3 seenInAwake{-1.0f};
    class PoseReader : public Component {
    public:
        explicit PoseReader(glm::vec3& seen) : seen(seen) {}
        glm::vec3& seen;

    protected:
        void Awake() override { seen = transform().position(); }
    };
    // The function fills in the root it is given. The component is added in here, yet its Awake
    // must see the pose passed to Instantiate, so waking has to wait until that is set.
    Prefab prefab{"thing", [&](GameObject& root) {
                      root.AddComponent<PoseReader>(seenInAwake);
                      root.scene().CreateObject("wheel", &root.transform());
                  }};
    GameObject& made = scene.Instantiate(prefab, {1, 2, 3}, glm::quat(1, 0, 0, 0));
    EXPECT_EQ(seenInAwake, glm::vec3(1, 2, 3));
    EXPECT_EQ(made.name, "thing");
    EXPECT_NE(made.transform().Find("wheel"), nullptr);
}

TEST_F(SceneLifecycle, DestroyingAnObjectUnderAnInactiveParentDoesNotWakeIt) {
    GameObject& parent = scene.CreateObject("parent");
    GameObject& asleep = scene.CreateObject("asleep", &parent.transform());
    GameObject& awake = scene.CreateObject("awake", &parent.transform());
    // Added while the parent is active, so this one has had its Awake, unlike the recorder added
    // below after the parent is switched off.
    awake.AddComponent<Recorder>(journal, "awake");
    parent.SetActive(false);
    asleep.AddComponent<Recorder>(journal, "asleep");
    Take();

    scene.Destroy(asleep);
    scene.Destroy(awake);
    runtime.Step();
    // The sleeper had no Awake and so gets no OnDestroy either. The other had its OnDisable when
    // the parent was switched off, which leaves OnDestroy alone.
    EXPECT_EQ(Take(), (std::vector<std::string>{"awake.OnDestroy"}))
        << "leaving the inactive parent must not run Awake or OnEnable on an object that is going";
    EXPECT_EQ(scene.ObjectCount(), 1u);
}

TEST_F(SceneLifecycle, AComponentDestroyedTwiceOrFromAnotherOnDestroyGoesOnce) {
    // On its way out, destroys a component of another object that goes in the same flush.
    class TakesAlong : public Component {
    public:
        Component* other = nullptr;

    protected:
        void OnDestroy() override { scene().Destroy(*other); }
    };
    GameObject& root = scene.CreateObject("root");
    GameObject& child = scene.CreateObject("child", &root.transform());
    GameObject& solo = scene.CreateObject("solo");
    Recorder& childRecorder = child.AddComponent<Recorder>(journal, "child");
    // The recorder it destroys is on the root's child, which is already marked with the root, so
    // two requests for it meet in one flush.
    root.AddComponent<TakesAlong>().other = &childRecorder;
    Recorder& soloRecorder = solo.AddComponent<Recorder>(journal, "solo");
    Take();

    scene.Destroy(soloRecorder);
    scene.Destroy(soloRecorder);
    scene.Destroy(root);
    runtime.Step();
    const auto hooks = Take();
    EXPECT_EQ(std::count(hooks.begin(), hooks.end(), "solo.OnDestroy"), 1);
    EXPECT_EQ(std::count(hooks.begin(), hooks.end(), "child.OnDestroy"), 1);
    EXPECT_EQ(scene.ObjectCount(), 1u);
    // The component was destroyed, not its object: the object stays in the scene with an empty
    // list.
    EXPECT_TRUE(solo.Components().empty());
}

TEST_F(SceneLifecycle, AComponentAddedToAnObjectFromItsOnDestroyGoesWithIt) {
    class LeavesANote : public Component {
    public:
        explicit LeavesANote(std::vector<std::string>& j) : journal(j) {}
        std::vector<std::string>& journal;

    protected:
        // The object is already being taken down here, so the new component must be picked up by
        // the same flush or it would outlive its owner.
        void OnDestroy() override { gameObject().AddComponent<Recorder>(journal, "note"); }
    };
    GameObject& object = scene.CreateObject("object");
    object.AddComponent<LeavesANote>(journal);
    scene.Destroy(object);
    runtime.Step();
    const auto hooks = Take();
    // Exactly one: the late component is neither forgotten nor torn down twice.
    EXPECT_EQ(std::count(hooks.begin(), hooks.end(), "note.OnDestroy"), 1);
    EXPECT_EQ(scene.ObjectCount(), 0u);
    EXPECT_EQ(scene.FindObjectOfType<Recorder>(true), nullptr);
}

TEST_F(SceneLifecycle, ObjectsMovedInOrOutOfADyingSubtreeByItsOnDestroyLeaveNoLinkToIt) {
    // On its way out, hands its child to another object and gives itself a new child.
    class Rehomes : public Component {
    public:
        Transform* child = nullptr;
        Transform* home = nullptr;

    protected:
        void OnDestroy() override {
            // The child was marked together with this object, so the move does not save it. The
            // new home must not be left holding a link to it.
            child->SetParent(home);
            // Made after the marking, so this object is not part of the doomed subtree and
            // survives without a parent.
            scene().CreateObject("late child", &transform());
        }
    };
    GameObject& home = scene.CreateObject("home");
    GameObject& dying = scene.CreateObject("dying");
    GameObject& child = scene.CreateObject("child", &dying.transform());
    Rehomes& rehomes = dying.AddComponent<Rehomes>();
    rehomes.child = &child.transform();
    rehomes.home = &home.transform();

    scene.Destroy(dying);
    runtime.Step();
    EXPECT_EQ(home.transform().childCount(), 0) << "the child went with the subtree it was marked in";
    GameObject* late = scene.Find("late child");
    ASSERT_NE(late, nullptr);
    EXPECT_EQ(late->transform().parent(), nullptr);
    // The home and the late child.
    EXPECT_EQ(scene.ObjectCount(), 2u);

    // Taking down the survivors as well walks their links once more, where one left over to a gone
    // object would show.
    scene.Destroy(home);
    scene.Destroy(*late);
    runtime.Step();
    EXPECT_EQ(scene.ObjectCount(), 0u);
}

// A component whose OnDestroy looks at a component of another object, which may be going at the same time.
class LooksAtAnother : public Component {
public:
    // Kept outside both components, so that it can still be read after they are gone.
    struct Seen {
        bool otherAlive = true;     // the other's destructor has not run yet
        bool otherWasAlive = false; // as this one's OnDestroy saw it
    };
    class Other : public Component {
    public:
        explicit Other(Seen& seen) : seen(seen) {}
        // Records the destructor rather than OnDestroy, because the question is whether the object
        // still exists when another's OnDestroy looks at it.
        ~Other() override { seen.otherAlive = false; }
        Seen& seen;
    };
    explicit LooksAtAnother(Seen& seen) : seen(seen) {}
    Seen& seen;

protected:
    void OnDestroy() override { seen.otherWasAlive = seen.otherAlive; }
};

TEST_F(SceneLifecycle, EveryOnDestroyOfAFlushRunsBeforeAnyObjectGoes) {
    // Both ways of emptying the scene must keep the same order: OnDestroy for everything first,
    // destructors after.
    for (const bool clear : {false, true}) {
        LooksAtAnother::Seen seen;
        GameObject& first = scene.CreateObject("first"); // goes first: the objects go in creation order
        first.AddComponent<LooksAtAnother::Other>(seen);
        GameObject& second = scene.CreateObject("second");
        second.AddComponent<LooksAtAnother>(seen);
        if (clear) {
            // Takes effect at once, with no step needed before the checks.
            scene.Clear();
        } else {
            scene.Destroy(first);
            scene.Destroy(second);
            runtime.Step();
        }
        EXPECT_TRUE(seen.otherWasAlive) << (clear ? "the scene cleared" : "both destroyed in one frame");
        EXPECT_FALSE(seen.otherAlive);
        EXPECT_EQ(scene.ObjectCount(), 0u);
    }
}

TEST_F(SceneLifecycle, AChildMovedOutOfADestroyedObjectByItsOnDisableStillGoes) {
    class LetsGo : public Component {
    public:
        Transform* child = nullptr;
        Transform* home = nullptr;

    protected:
        // Runs while the dying object is being taken down, so the child is no longer below it when
        // the subtree is gathered or walked afterwards.
        void OnDisable() override { child->SetParent(home); }
    };
    GameObject& home = scene.CreateObject("home");
    GameObject& dying = scene.CreateObject("dying");
    GameObject& child = scene.CreateObject("child", &dying.transform());
    child.AddComponent<Recorder>(journal, "child");
    LetsGo& letsGo = dying.AddComponent<LetsGo>();
    letsGo.child = &child.transform();
    letsGo.home = &home.transform();
    Take();

    scene.Destroy(dying);
    runtime.Step();
    const auto hooks = Take();
    EXPECT_EQ(std::count(hooks.begin(), hooks.end(), "child.OnDestroy"), 1);
    EXPECT_EQ(scene.ObjectCount(), 1u) << "only the home is left";
    EXPECT_EQ(home.transform().childCount(), 0);
    // A further frame shows that nothing of the child is left behind to receive hooks.
    runtime.Step();
    EXPECT_TRUE(Take().empty());
}

// The scene keeps one component per key until that component goes, whichever way it goes.
TEST_F(SceneLifecycle, ASingleStaysRegisteredUntilItIsDestroyed) {
    class Marker : public Component {};
    constexpr size_t kKey = 3;
    GameObject& first = scene.CreateObject("first");
    Marker& alone = first.AddComponent<Marker>();
    Marker& second = scene.CreateObject("second").AddComponent<Marker>();
    EXPECT_EQ(scene.Single(kKey), nullptr);

    EXPECT_TRUE(scene.RegisterSingle(kKey, alone));
    EXPECT_TRUE(scene.RegisterSingle(kKey, alone)) << "registering the same one again is no clash";
    // The key is held by a living component, so the second is refused and the first keeps its
    // place.
    EXPECT_FALSE(scene.RegisterSingle(kKey, second));
    EXPECT_EQ(scene.Single(kKey), &alone);
    EXPECT_EQ(scene.Single(kKey + 1), nullptr);

    // Destroys the component alone and leaves its object; the second half of the test goes through
    // the object instead.
    scene.Destroy(alone);
    EXPECT_EQ(scene.Single(kKey), &alone) << "still there until the frame ends";
    runtime.Step();
    EXPECT_EQ(scene.Single(kKey), nullptr);

    EXPECT_TRUE(scene.RegisterSingle(kKey, second));
    scene.Destroy(second.gameObject());
    runtime.Step();
    EXPECT_EQ(scene.Single(kKey), nullptr) << "a component also goes with its object";
}

TEST_F(SceneLifecycle, ASingleMarkedForDestructionYieldsItsKeyToANewcomer) {
    class Marker : public Component {};
    constexpr size_t kKey = 0;
    Marker& dying = scene.CreateObject("dying").AddComponent<Marker>();
    Marker& newcomer = scene.CreateObject("newcomer").AddComponent<Marker>();
    ASSERT_TRUE(scene.RegisterSingle(kKey, dying));
    scene.Destroy(dying.gameObject());

    // The holder still exists but is marked, and that is enough to give way. A holder that is not
    // marked would refuse the newcomer.
    EXPECT_TRUE(scene.RegisterSingle(kKey, newcomer));
    runtime.Step();
    // The flush came after the key changed hands, so a component that goes may clear the key only
    // while it is still the one registered there.
    EXPECT_EQ(scene.Single(kKey), &newcomer) << "the old one going does not take the newcomer's place";
}

} // namespace
