#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"

#include <box2d/box2d.h>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <cstdint>

// Box2D times the phases of every step for a profile that nothing here reads, and on this platform each
// reading is a clock call: dozens a step, one per moving body. These stand in for its timer (the library
// calls them through the dynamic linker), so that a step reads no clock.
b2Timer::b2Timer() = default;
void b2Timer::Reset() {}
float b2Timer::GetMilliseconds() const {
    return 0.0f;
}

namespace engine {

namespace {

std::unique_ptr<PhysicsWorld> instance;

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
// World units and radians: smaller differences are float noise from the round trip through transforms.
constexpr float kTolerance = 1e-4f;
const glm::vec3 kUp{0.0f, 1.0f, 0.0f};

// Where a body stands on the ground plane: (x, z) and its Box2D angle (minus the yaw).
struct PlanarPose {
    b2Vec2 position{0.0f, 0.0f};
    float angle = 0.0f;
};

PlanarPose PoseOf(const Transform& transform) {
    const glm::vec3 position = transform.position();
    const glm::quat rotation = transform.rotation();
    const glm::vec3 right = rotation * glm::vec3(1.0f, 0.0f, 0.0f);
    float angle;
    if (right.x * right.x + right.z * right.z > 1e-6f) {
        angle = std::atan2(right.z, right.x);
    } else {
        // rolled on its side: the forward axis still lies in the plane
        const glm::vec3 forward = rotation * glm::vec3(0.0f, 0.0f, 1.0f);
        angle = std::atan2(-forward.x, forward.z);
    }
    return {{position.x, position.z}, angle};
}

bool Near(float a, float b) {
    return std::abs(a - b) <= kTolerance;
}

bool SamePose(const PlanarPose& a, const PlanarPose& b) {
    const float turn = std::remainder(a.angle - b.angle, 2.0f * b2_pi);
    return Near(a.position.x, b.position.x) && Near(a.position.y, b.position.y) &&
           std::abs(turn) <= kTolerance;
}

bool SameFootprint(const ColliderFootprint& a, const ColliderFootprint& b) {
    return a.shape == b.shape && Near(a.center.x, b.center.x) && Near(a.center.y, b.center.y) &&
           Near(a.halfSize.x, b.halfSize.x) && Near(a.halfSize.y, b.halfSize.y) && Near(a.angle, b.angle) &&
           Near(a.radius, b.radius);
}

// The body's frame in 3D: on the ground under its position, turned by its yaw.
glm::mat4 FrameMatrix(const PlanarPose& pose) {
    const glm::mat4 at = glm::translate(glm::mat4(1.0f), {pose.position.x, 0.0f, pose.position.y});
    return glm::rotate(at, -pose.angle, kUp);
}

b2BodyType ToBox2D(RigidbodyType type) {
    switch (type) {
    case RigidbodyType::Static:
        return b2_staticBody;
    case RigidbodyType::Kinematic:
        return b2_kinematicBody;
    case RigidbodyType::Dynamic:
        return b2_dynamicBody;
    }
    return b2_staticBody;
}

// A Rigidbody and its Box2D body while it is in the world.
struct BodyEntry {
    Rigidbody* rigidbody = nullptr;
    b2Body* body = nullptr;
    PlanarPose pose;        // last exchanged with the transform
    uint64_t poseStamp = 0; // the transform's world stamp when `pose` was taken from it
    bool poseTaken = false;
    uint64_t changedAtStep = 0; // when it was made, moved by code, retyped or given or lost a fixture
};

// A collider and its fixture while it is in the world: on the body of the Rigidbody that carries it,
// or on a static body of its own.
struct ColliderEntry {
    Collider* collider = nullptr;
    uint64_t serial = 0; // wake order, which orders the trigger reports
    b2Fixture* fixture = nullptr;
    b2Body* ownBody = nullptr;
    PlanarPose ownPose;
    BodyEntry* carrier = nullptr;
    // What the fixture was made from.
    ColliderFootprint footprint;
    bool trigger = false;
    int layer = 0;
    // Wanted at this step.
    bool wanted = false;
    BodyEntry* wantedCarrier = nullptr;
    PlanarPose framePose;
    ColliderFootprint wantedFootprint;
    // What framePose and wantedFootprint were measured from; the same inputs give the same values.
    bool measured = false;
    const Transform* measuredFrame = nullptr;
    uint64_t frameStamp = 0;
    uint64_t colliderStamp = 0;
    std::array<float, 6> shape{};
    // What wantedCarrier was found from: the carriers and the collider's chain of transforms.
    uint64_t carriersVersionSeen = 0;
    uint64_t carrierStamp = 0;
    // Its fixture came, went or moved since the last touch report.
    bool stirred = false;
};

// A trigger touch between two colliders; first woke before second.
struct TouchPair {
    ColliderEntry* first = nullptr;
    ColliderEntry* second = nullptr;

    static TouchPair Of(ColliderEntry* a, ColliderEntry* b) {
        return a->serial < b->serial ? TouchPair{a, b} : TouchPair{b, a};
    }
    bool operator<(const TouchPair& other) const {
        return first->serial != other.first->serial ? first->serial < other.first->serial
                                                    : second->serial < other.second->serial;
    }
    bool operator==(const TouchPair& other) const { return first == other.first && second == other.second; }
};

ColliderEntry& EntryOf(b2Fixture* fixture) {
    return *reinterpret_cast<ColliderEntry*>(fixture->GetUserData().pointer);
}

class FixtureQuery : public b2QueryCallback {
public:
    std::vector<b2Fixture*> found;
    bool ReportFixture(b2Fixture* fixture) override {
        found.push_back(fixture);
        return true;
    }
};

} // namespace

struct PhysicsWorld::Impl : public b2ContactFilter {
    Impl() {
        world.SetContactFilter(this);
        // Bodies are moved by code every step; a sleeping body would miss a kinematic one jumping into it.
        // Only idle kinematic bodies are put to sleep, by RestIdleBodies.
        world.SetAllowSleeping(false);
        world.SetAutoClearForces(false); // nothing applies forces: they stay zero
        layerMasks.fill(~0u);
        // room for the touches of a busy lot from the start, so that a step does not grow them in play
        constexpr size_t kTouchRoom = 512;
        for (std::vector<TouchPair>* pairs : {&touching, &found, &ended, &began, &fresh, &still}) {
            pairs->reserve(kTouchRoom);
        }
        query.found.reserve(kTouchRoom);
    }

    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        return LayersCollide(EntryOf(a).layer, EntryOf(b).layer);
    }

    bool LayersCollide(int a, int b) const {
        if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) {
            return true;
        }
        return (layerMasks[a] >> b) & 1u;
    }

    void Step(float seconds);
    // Lists in `attaching` the entries that need a fixture or whose own body moved.
    void SyncColliders();
    // The collider's frame pose and footprint for this step, measured again only when something moved;
    // true when they were.
    bool Measure(ColliderEntry& entry, uint64_t colliderStamp);
    void SyncBodies();
    void AttachColliders();
    // Lets a kinematic body that stands still with nothing near it sleep, so the solver skips it.
    void RestIdleBodies();
    void WriteBack();
    // Fills `found` with the touching pairs of this step, sorted: by testing every collider that moves
    // with a body, or (when few fixtures stirred) by keeping the last step's pairs among the still ones
    // and testing again only those that stirred. Both give the same pairs.
    void FindTouches();
    void FindAllTouches();
    void FindTouchesOfStirred();
    // Appends the pairs of `entry` and the fixtures its box meets to `found`, tested as FindAllTouches
    // tests them: from the side of each collider that moves with a body.
    void FindTouchesOf(ColliderEntry& entry);
    // Calls `visit(fixture, other)` for each fixture whose box meets the entry's that could touch it: on
    // another body, a trigger on one side at least, and on layers that collide.
    template <typename Visit> void ForEachCandidate(ColliderEntry& entry, Visit&& visit);
    void ReportTouches();
    // The entry's fixture came, went or moved: its touches are looked for again at the next report.
    void Stir(ColliderEntry& entry);
    // Every fixture on the body moved with it.
    void StirFixturesOf(b2Body& body);

    BodyEntry* FindCarrier(const GameObject& object) const;
    void DetachFixture(ColliderEntry& entry);
    void DestroyOwnBody(ColliderEntry& entry);
    void Notify(const ColliderEntry& own, Collider& other, bool enter) const;

    b2World world{b2Vec2(0.0f, 0.0f)};
    std::vector<std::unique_ptr<BodyEntry>> bodies;                 // wake order
    std::vector<std::unique_ptr<ColliderEntry>> entries;            // wake order
    std::vector<std::pair<const GameObject*, BodyEntry*>> carriers; // enabled bodies by object, this step
    std::vector<std::pair<const GameObject*, BodyEntry*>> enabledBodies; // as `carriers`, in wake order
    std::vector<std::pair<const GameObject*, BodyEntry*>> enabledBefore; // at the last step
    uint64_t carriersVersion = 1;                                        // grows when `carriers` changes
    std::vector<TouchPair> touching;                                     // sorted
    // Buffers of one step's touch report, kept for their capacity.
    std::vector<TouchPair> found;
    std::vector<TouchPair> ended;
    std::vector<TouchPair> began;
    std::vector<ColliderEntry*> attaching; // by SyncColliders for AttachColliders, in wake order
    std::vector<TouchPair> fresh;          // pairs of the stirred fixtures
    std::vector<TouchPair> still;          // pairs of two fixtures that did not stir
    mutable std::vector<Component*> listeners;
    std::array<uint32_t, kLayerCount> layerMasks{};
    uint64_t nextSerial = 0;
    FixtureQuery query;
    std::vector<ColliderEntry*> stirred; // since the last touch report, in the order they stirred
    bool searchAll = true;               // the layers changed: every pair is tested again
    bool shortcuts = true;
    uint64_t step = 1; // steps taken, counting the one under way
};

PhysicsWorld::PhysicsWorld() : impl(std::make_unique<Impl>()) {}

PhysicsWorld::~PhysicsWorld() {
    // Components outliving the world (a scene kept past its runtime) must not call back into it.
    for (auto& entry : impl->entries) {
        entry->collider->world = nullptr;
    }
    for (auto& entry : impl->bodies) {
        entry->rigidbody->world = nullptr;
    }
}

PhysicsWorld& PhysicsWorld::Current() {
    if (!instance) {
        assert(Runtime::HasCurrent() && "physics runs in a runtime's frame loop");
        Runtime& runtime = Runtime::Current();
        instance = std::make_unique<PhysicsWorld>();
        runtime.AddSystem(*instance);
        runtime.AtShutdown([] { instance.reset(); });
    }
    return *instance;
}

void PhysicsWorld::FixedStep(float fixedDeltaTime) {
    impl->Step(fixedDeltaTime);
    impl->ReportTouches();
}

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    assert(layerA >= 0 && layerA < kLayerCount && layerB >= 0 && layerB < kLayerCount && "layers are 0..31");
    if (layerA < 0 || layerA >= kLayerCount || layerB < 0 || layerB >= kLayerCount) {
        return;
    }
    auto set = [&](int row, int column) {
        impl->layerMasks[row] =
            ignore ? impl->layerMasks[row] & ~(1u << column) : impl->layerMasks[row] | (1u << column);
    };
    set(layerA, layerB);
    set(layerB, layerA);
    impl->searchAll = true;
    for (b2Body* body = impl->world.GetBodyList(); body; body = body->GetNext()) {
        for (b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
            fixture->Refilter();
        }
    }
}

bool PhysicsWorld::LayersCollide(int layerA, int layerB) const {
    return impl->LayersCollide(layerA, layerB);
}

void PhysicsWorld::TakeShortcuts(bool take) {
    impl->shortcuts = take;
}

void PhysicsWorld::Add(Collider& collider) {
    auto entry = std::make_unique<ColliderEntry>();
    entry->collider = &collider;
    entry->serial = impl->nextSerial++;
    impl->entries.push_back(std::move(entry));
    colliders.push_back(&collider);
}

void PhysicsWorld::Remove(Collider& collider) {
    auto found = std::find_if(impl->entries.begin(), impl->entries.end(),
                              [&](const auto& entry) { return entry->collider == &collider; });
    if (found == impl->entries.end()) {
        return;
    }
    ColliderEntry* entry = found->get();
    std::erase_if(impl->touching,
                  [&](const TouchPair& pair) { return pair.first == entry || pair.second == entry; });
    impl->DetachFixture(*entry);
    impl->DestroyOwnBody(*entry);
    std::erase(impl->stirred, entry);
    impl->entries.erase(found);
    std::erase(colliders, &collider);
}

void PhysicsWorld::Add(Rigidbody& rigidbody) {
    auto entry = std::make_unique<BodyEntry>();
    entry->rigidbody = &rigidbody;
    impl->bodies.push_back(std::move(entry));
}

void PhysicsWorld::Remove(Rigidbody& rigidbody) {
    auto found = std::find_if(impl->bodies.begin(), impl->bodies.end(),
                              [&](const auto& entry) { return entry->rigidbody == &rigidbody; });
    if (found == impl->bodies.end()) {
        return;
    }
    BodyEntry* body = found->get();
    for (auto& entry : impl->entries) {
        if (entry->carrier == body) {
            impl->DetachFixture(*entry); // it joins as a static collider at the next step
        }
        if (entry->wantedCarrier == body) {
            entry->wantedCarrier = nullptr;
        }
    }
    std::erase_if(impl->carriers, [&](const auto& carrier) { return carrier.second == body; });
    ++impl->carriersVersion;
    impl->enabledBefore.clear(); // `carriers` is made anew at the next step
    if (body->body) {
        impl->world.DestroyBody(body->body); // its fixtures were detached above
    }
    impl->bodies.erase(found);
}

void PhysicsWorld::Impl::Step(float seconds) {
    enabledBodies.clear();
    for (auto& entry : bodies) {
        if (entry->rigidbody->isActiveAndEnabled()) {
            enabledBodies.emplace_back(&entry->rigidbody->gameObject(), entry.get());
        }
    }
    if (enabledBodies != enabledBefore) {
        enabledBefore.swap(enabledBodies);
        carriers.assign(enabledBefore.begin(), enabledBefore.end());
        std::sort(carriers.begin(), carriers.end());
        ++carriersVersion;
    }
    attaching.clear();
    // Fixtures go before the bodies that carried them, and bodies exist before fixtures join them.
    SyncColliders();
    SyncBodies();
    AttachColliders();
    RestIdleBodies();
    world.Step(seconds, kVelocityIterations, kPositionIterations);
    WriteBack();
    ++step;
}

BodyEntry* PhysicsWorld::Impl::FindCarrier(const GameObject& object) const {
    for (const Transform* at = &object.transform(); at; at = at->parent()) {
        const GameObject* key = &at->gameObject();
        auto found = std::lower_bound(
            carriers.begin(), carriers.end(), key,
            [](const auto& carrier, const GameObject* value) { return carrier.first < value; });
        if (found != carriers.end() && found->first == key) {
            return found->second;
        }
    }
    return nullptr;
}

void PhysicsWorld::Impl::SyncColliders() {
    for (auto& owned : entries) {
        ColliderEntry& entry = *owned;
        Collider& collider = *entry.collider;
        entry.wanted = collider.isActiveAndEnabled();
        bool remeasured = false;
        if (entry.wanted) {
            // The same carriers and the same chain of transforms give the same carrier.
            const uint64_t stamp = collider.transform().worldStamp();
            if (entry.carriersVersionSeen != carriersVersion || entry.carrierStamp != stamp) {
                entry.wantedCarrier = FindCarrier(collider.gameObject());
                entry.carriersVersionSeen = carriersVersion;
                entry.carrierStamp = stamp;
            }
            remeasured = Measure(entry, stamp);
        } else {
            entry.wantedCarrier = nullptr;
            entry.carriersVersionSeen = 0;
        }
        const bool unchanged = entry.wanted && entry.wantedCarrier == entry.carrier &&
                               collider.isTrigger == entry.trigger &&
                               collider.gameObject().layer == entry.layer &&
                               SameFootprint(entry.wantedFootprint, entry.footprint);
        if (entry.fixture && !unchanged) {
            DetachFixture(entry);
        }
        if (entry.ownBody && (!entry.wanted || entry.wantedCarrier)) {
            DestroyOwnBody(entry);
        }
        // An own body took the frame pose, or was found at it, at the last step.
        const bool ownBodyStays =
            entry.wantedCarrier ||
            (entry.ownBody && (!remeasured || SamePose(entry.framePose, entry.ownPose)));
        if (entry.wanted && (!entry.fixture || !ownBodyStays)) {
            attaching.push_back(&entry);
        }
    }
}

bool PhysicsWorld::Impl::Measure(ColliderEntry& entry, uint64_t colliderStamp) {
    const Collider& collider = *entry.collider;
    const Transform& frame =
        entry.wantedCarrier ? entry.wantedCarrier->rigidbody->transform() : collider.transform();
    const uint64_t frameStamp = &frame == &collider.transform() ? colliderStamp : frame.worldStamp();
    const std::array<float, 6> shape = collider.LocalShape();
    if (entry.measured && entry.measuredFrame == &frame && entry.frameStamp == frameStamp &&
        entry.colliderStamp == colliderStamp && entry.shape == shape) {
        return false; // nothing moved: a tile stays where it was built
    }
    entry.framePose = PoseOf(frame);
    const glm::mat4 toFrame =
        glm::affineInverse(FrameMatrix(entry.framePose)) * collider.transform().localToWorldMatrix();
    entry.wantedFootprint = collider.Footprint(toFrame);
    entry.measured = true;
    entry.measuredFrame = &frame;
    entry.frameStamp = frameStamp;
    entry.colliderStamp = colliderStamp;
    entry.shape = shape;
    return true;
}

void PhysicsWorld::Impl::SyncBodies() {
    for (auto& owned : bodies) {
        BodyEntry& entry = *owned;
        Rigidbody& rigidbody = *entry.rigidbody;
        if (!rigidbody.isActiveAndEnabled()) {
            if (entry.body) {
                world.DestroyBody(entry.body); // its colliders were moved off it above
                entry.body = nullptr;
            }
            continue;
        }
        const b2BodyType type = ToBox2D(rigidbody.bodyType);
        const uint64_t stamp = rigidbody.transform().worldStamp();
        if (!entry.body) {
            const PlanarPose pose = PoseOf(rigidbody.transform());
            b2BodyDef definition;
            definition.type = type;
            definition.position = pose.position;
            definition.angle = pose.angle;
            entry.body = world.CreateBody(&definition);
            entry.pose = pose;
            entry.changedAtStep = step;
        } else if (!entry.poseTaken || stamp != entry.poseStamp) {
            const PlanarPose pose = PoseOf(rigidbody.transform());
            if (!SamePose(pose, entry.pose)) {
                entry.body->SetTransform(pose.position, pose.angle);
                entry.pose = pose;
                entry.changedAtStep = step;
                StirFixturesOf(*entry.body);
            }
        }
        entry.poseStamp = stamp;
        entry.poseTaken = true;
        if (entry.body->GetType() != type || entry.body->IsFixedRotation() != rigidbody.freezeRotation) {
            entry.body->SetType(type);
            entry.body->SetFixedRotation(rigidbody.freezeRotation);
            entry.changedAtStep = step;
        }
        const glm::vec3 velocity = type == b2_dynamicBody ? rigidbody.velocity() : glm::vec3(0.0f);
        entry.body->SetLinearVelocity({velocity.x, velocity.z});
        if (type != b2_dynamicBody) {
            entry.body->SetAngularVelocity(0.0f);
        }
    }
}

void PhysicsWorld::Impl::AttachColliders() {
    for (ColliderEntry* pending : attaching) {
        ColliderEntry& entry = *pending;
        if (!entry.wantedCarrier) {
            if (!entry.ownBody) {
                b2BodyDef definition;
                definition.position = entry.framePose.position;
                definition.angle = entry.framePose.angle;
                entry.ownBody = world.CreateBody(&definition);
                entry.ownPose = entry.framePose;
            } else if (!SamePose(entry.framePose, entry.ownPose)) {
                entry.ownBody->SetTransform(entry.framePose.position, entry.framePose.angle);
                entry.ownPose = entry.framePose;
                Stir(entry);
            }
        }
        if (entry.fixture) {
            continue;
        }
        const ColliderFootprint& footprint = entry.wantedFootprint;
        b2PolygonShape box;
        b2CircleShape circle;
        b2FixtureDef definition;
        if (footprint.shape == ColliderFootprint::Shape::Box) {
            // Box2D needs some area; a flat box still blocks and touches along its line.
            box.SetAsBox(std::max(footprint.halfSize.x, b2_linearSlop),
                         std::max(footprint.halfSize.y, b2_linearSlop),
                         {footprint.center.x, footprint.center.y}, footprint.angle);
            definition.shape = &box;
        } else {
            circle.m_p.Set(footprint.center.x, footprint.center.y);
            circle.m_radius = std::max(footprint.radius, b2_linearSlop);
            definition.shape = &circle;
        }
        definition.density = 1.0f;
        definition.friction = 0.0f; // bodies driven by velocity slide along what they meet
        definition.isSensor = entry.collider->isTrigger;
        definition.userData.pointer = reinterpret_cast<uintptr_t>(&entry);
        b2Body* body = entry.wantedCarrier ? entry.wantedCarrier->body : entry.ownBody;
        entry.fixture = body->CreateFixture(&definition);
        Stir(entry);
        if (entry.wantedCarrier) {
            entry.wantedCarrier->changedAtStep = step;
        }
        entry.carrier = entry.wantedCarrier;
        entry.footprint = footprint;
        entry.trigger = entry.collider->isTrigger;
        entry.layer = entry.collider->gameObject().layer;
    }
}

void PhysicsWorld::Impl::RestIdleBodies() {
    // The solver builds its islands from the awake bodies in list order, and a kinematic body that touches
    // a dynamic one must stay awake to start the island it would start. So one sleeps only when no
    // contact (touching or near) holds it, it has not changed since the last step, and no dynamic body
    // changed this step (that could bring it a contact the step finds before solving). Dynamic bodies
    // never sleep.
    bool dynamicChanged = searchAll; // new layers may make new contacts
    for (const auto& owned : bodies) {
        const BodyEntry& entry = *owned;
        if (entry.body && entry.body->GetType() == b2_dynamicBody && entry.changedAtStep == step) {
            dynamicChanged = true;
        }
    }
    for (const auto& owned : bodies) {
        const BodyEntry& entry = *owned;
        if (!entry.body || entry.body->GetType() != b2_kinematicBody) {
            continue;
        }
        const bool awake = !shortcuts || dynamicChanged || entry.changedAtStep + 1 >= step ||
                           entry.body->GetContactList() != nullptr;
        if (awake != entry.body->IsAwake()) {
            entry.body->SetAwake(awake);
        }
    }
}

void PhysicsWorld::Impl::WriteBack() {
    for (auto& owned : bodies) {
        BodyEntry& entry = *owned;
        if (!entry.body) {
            continue;
        }
        Rigidbody& rigidbody = *entry.rigidbody;
        if (entry.body->GetType() != b2_dynamicBody) {
            rigidbody.SetVelocity(glm::vec3(0.0f));
            continue;
        }
        Transform& transform = rigidbody.transform();
        const b2Vec2 position = entry.body->GetPosition();
        const float angle = entry.body->GetAngle();
        if (position != entry.pose.position || angle != entry.pose.angle) {
            StirFixturesOf(*entry.body);
        }
        transform.SetPosition({position.x, transform.position().y, position.y});
        const float turn = angle - entry.pose.angle;
        if (turn != 0.0f) {
            transform.SetRotation(glm::angleAxis(-turn, kUp) * transform.rotation());
        }
        entry.pose = {position, angle};
        const b2Vec2 velocity = entry.body->GetLinearVelocity();
        rigidbody.SetVelocity({velocity.x, 0.0f, velocity.y});
    }
}

void PhysicsWorld::Impl::DetachFixture(ColliderEntry& entry) {
    if (entry.fixture) {
        entry.fixture->GetBody()->DestroyFixture(entry.fixture);
        entry.fixture = nullptr;
        Stir(entry);
        if (entry.carrier) {
            entry.carrier->changedAtStep = step;
        }
    }
    entry.carrier = nullptr;
}

void PhysicsWorld::Impl::DestroyOwnBody(ColliderEntry& entry) {
    if (entry.ownBody) {
        if (entry.fixture && entry.fixture->GetBody() == entry.ownBody) {
            entry.fixture = nullptr; // goes with the body
        }
        world.DestroyBody(entry.ownBody);
        entry.ownBody = nullptr;
        Stir(entry);
    }
}

void PhysicsWorld::Impl::Stir(ColliderEntry& entry) {
    if (!entry.stirred) {
        entry.stirred = true;
        stirred.push_back(&entry);
    }
}

void PhysicsWorld::Impl::StirFixturesOf(b2Body& body) {
    for (b2Fixture* fixture = body.GetFixtureList(); fixture; fixture = fixture->GetNext()) {
        Stir(EntryOf(fixture));
    }
}

void PhysicsWorld::Impl::FindTouches() {
    // Testing a stirred fixture costs about what testing one moving collider does in the full search.
    constexpr size_t kFewStirred = 4; // of every this many colliders at most one stirred
    if (searchAll || !shortcuts || stirred.size() * kFewStirred > entries.size()) {
        FindAllTouches();
    } else {
        FindTouchesOfStirred();
    }
    for (ColliderEntry* entry : stirred) {
        entry->stirred = false;
    }
    stirred.clear();
    searchAll = false;
}

template <typename Visit> void PhysicsWorld::Impl::ForEachCandidate(ColliderEntry& entry, Visit&& visit) {
    const b2Body* body = entry.fixture->GetBody();
    b2AABB box;
    entry.fixture->GetShape()->ComputeAABB(&box, body->GetTransform(), 0);
    query.found.clear();
    world.QueryAABB(&query, box);
    for (b2Fixture* fixture : query.found) {
        ColliderEntry& other = EntryOf(fixture);
        if (fixture->GetBody() == body || (!entry.trigger && !other.trigger) ||
            !LayersCollide(entry.layer, other.layer)) {
            continue;
        }
        visit(*fixture, other);
    }
}

void PhysicsWorld::Impl::FindAllTouches() {
    found.clear();
    for (auto& owned : entries) {
        ColliderEntry& entry = *owned;
        // Only colliders that move with a body look for touches; two static colliders never touch.
        if (!entry.fixture || !entry.carrier) {
            continue;
        }
        const b2Shape* shape = entry.fixture->GetShape();
        const b2Transform& transform = entry.fixture->GetBody()->GetTransform();
        ForEachCandidate(entry, [&](const b2Fixture& fixture, ColliderEntry& other) {
            if (b2TestOverlap(shape, 0, fixture.GetShape(), 0, transform,
                              fixture.GetBody()->GetTransform())) {
                found.push_back(TouchPair::Of(&entry, &other));
            }
        });
    }
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
}

void PhysicsWorld::Impl::FindTouchesOfStirred() {
    fresh.clear();
    for (ColliderEntry* entry : stirred) {
        if (entry->fixture) {
            FindTouchesOf(*entry);
        }
    }
    std::sort(fresh.begin(), fresh.end());
    fresh.erase(std::unique(fresh.begin(), fresh.end()), fresh.end());
    // The pairs of two still fixtures hold as they were; a stirred fixture's pairs are all in `fresh`.
    still.clear();
    std::copy_if(touching.begin(), touching.end(), std::back_inserter(still),
                 [](const TouchPair& pair) { return !pair.first->stirred && !pair.second->stirred; });
    found.clear();
    std::merge(still.begin(), still.end(), fresh.begin(), fresh.end(), std::back_inserter(found));
}

void PhysicsWorld::Impl::FindTouchesOf(ColliderEntry& entry) {
    const b2Shape* shape = entry.fixture->GetShape();
    const b2Transform& transform = entry.fixture->GetBody()->GetTransform();
    ForEachCandidate(entry, [&](const b2Fixture& fixture, ColliderEntry& other) {
        const b2Transform& otherTransform = fixture.GetBody()->GetTransform();
        // The full search tests a pair from each side that moves with a body and keeps it if either
        // side finds the overlap; the test is not exactly symmetric in floating point.
        const bool touches =
            (entry.carrier && b2TestOverlap(shape, 0, fixture.GetShape(), 0, transform, otherTransform)) ||
            (other.carrier && b2TestOverlap(fixture.GetShape(), 0, shape, 0, otherTransform, transform));
        if (touches) {
            fresh.push_back(TouchPair::Of(&entry, &other));
        }
    });
}

void PhysicsWorld::Impl::ReportTouches() {
    if (stirred.empty() && !searchAll && shortcuts) {
        return; // nothing moved: the same touches as at the last step
    }
    FindTouches();
    ended.clear();
    began.clear();
    std::set_difference(touching.begin(), touching.end(), found.begin(), found.end(),
                        std::back_inserter(ended));
    std::set_difference(found.begin(), found.end(), touching.begin(), touching.end(),
                        std::back_inserter(began));
    touching.swap(found);
    for (const TouchPair& pair : ended) {
        Notify(*pair.first, *pair.second->collider, false);
        Notify(*pair.second, *pair.first->collider, false);
    }
    for (const TouchPair& pair : began) {
        Notify(*pair.first, *pair.second->collider, true);
        Notify(*pair.second, *pair.first->collider, true);
    }
}

void PhysicsWorld::Impl::Notify(const ColliderEntry& own, Collider& other, bool enter) const {
    auto notifyObject = [&](const GameObject& object) {
        // A callback may add components to the object; those hear from the next touch on.
        listeners.clear();
        for (const auto& component : object.Components()) {
            listeners.push_back(component.get());
        }
        for (Component* listener : listeners) {
            if (!listener->isActiveAndEnabled()) {
                continue;
            }
            if (enter) {
                listener->OnTriggerEnter(other);
            } else {
                listener->OnTriggerExit(other);
            }
        }
    };
    const GameObject& object = own.collider->gameObject();
    notifyObject(object);
    if (own.carrier && &own.carrier->rigidbody->gameObject() != &object) {
        notifyObject(own.carrier->rigidbody->gameObject());
    }
}

} // namespace engine
