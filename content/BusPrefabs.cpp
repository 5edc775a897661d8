#include "content/BusPrefabs.h"

#include "content/ColorSymbols.h"

#include "content/Tuning.h"
#include "content/meshes/BusMeshes.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Scene.h"
#include "game/buses/BusChain.h"
#include "game/buses/BusController.h"
#include "game/buses/BusDoor.h"
#include "game/buses/BusLock.h"
#include "game/buses/BusMud.h"
#include "game/buses/DoubleLongBus.h"
#include "game/buses/LongBus.h"
#include "game/buses/PadlockAnimator.h"
#include "game/buses/PassangerLine.h"
#include "game/buses/PassengerSitLine.h"
#include "game/buses/PoolableParticle.h"
#include "game/buses/ShortBus.h"
#include "game/buses/SitPoint.h"
#include "game/buses/VeryLongBus.h"
#include "game/core/LookAtCamera.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>

namespace {

using engine::GameObject;

// A bus's local +z is its long axis and its front. Lengths stay a little short of one, two and three
// cells (5.5 wide, 6 deep), so that buses on neighbouring cells never touch.
constexpr float kWidth = 4.6f;
constexpr float kShortLength = 5.2f;
constexpr float kLongLength = 10.8f;
constexpr float kVeryLongLength = 16.2f;
constexpr float kClearance = 0.35f; // body floor above the ground
constexpr float kDeckHeight = 2.1f; // height of one deck's body
constexpr float kRoofHeight = 0.35f;
constexpr float kBadgeRadius = 1.5f; // the colour-blind badge over the roof
// Its centre above the roof's lid: tilted to the camera, the badge dips 0.86 in front of its centre, and
// all of it clears the air conditioning box on the lid, so that a full bus still shows its symbol.
constexpr float kBadgeLift = 1.2f;
constexpr float kSeatHeight = 0.45f; // seat positions above the body's floor
constexpr float kSeatMargin = 1.0f;  // free length at each end of a seat row
constexpr float kDoorInset = 1.3f;   // door centre from each end of the bus
constexpr float kDragRadius = 2.3f;  // a drag sphere stays within one cell

struct Shape {
    ::BusType type;
    int cells; // along the bus
    float length;
    int capacity;
    int seatRows; // single-deck buses; the double-decker seats on its seat line
    bool doubleDeck;
};

engine::Material* PaintMaterial() {
    static engine::Material material = [] {
        engine::Material made("BusPaint");
        made.SetColor("_BaseColor", glm::vec4(1.0f));
        return made;
    }();
    return &material;
}

engine::Material* MudMaterial() {
    static engine::Material material = [] {
        engine::Material made("Mud");
        made.SetColor("_BaseColor", glm::vec4(0.36f, 0.25f, 0.14f, 1.0f));
        made.SetFloat(BusMud::dissolveProperty, 0.0f);
        return made;
    }();
    return &material;
}

engine::Material* PlainMaterial() {
    static engine::Material material = [] {
        engine::Material made("BusPlain");
        made.SetColor("_BaseColor", glm::vec4(1.0f));
        return made;
    }();
    return &material;
}

// Every bus of a kind draws the same meshes: each is made once per name and length.
template <typename Make>
std::shared_ptr<engine::Mesh> Cached(const std::string& name, float length, Make make) {
    static std::map<std::pair<std::string, float>, std::shared_ptr<engine::Mesh>> made;
    auto& mesh = made[{name, length}];
    if (mesh == nullptr) {
        mesh = make();
    }
    return mesh;
}

// The measures the procedural models of a kind are made to.
BusBodySize BodySize(float length) {
    BusBodySize size;
    size.width = kWidth;
    size.length = length;
    size.floor = kClearance;
    size.height = kDeckHeight;
    return size;
}

} // namespace

BusBodySize BusBodyOfCells(int cells) {
    return BodySize(cells <= 1 ? kShortLength : cells == 2 ? kLongLength : kVeryLongLength);
}

namespace {

// The same with the doors and the seat points as the template has laid them out, in the body's space.
BusBodySize LaidOutSize(const Bus& bus, const GameObject& body, float length) {
    BusBodySize size = BodySize(length);
    for (const BusDoor* door : bus.doors) {
        size.doorCentres.push_back(door->transform().localPosition().z);
    }
    const auto add = [&](const engine::Transform* seat) {
        size.seats.push_back(body.transform().InverseTransformPoint(seat->position()));
    };
    for (const PassangerLine* line : bus.fakePassangersLineList) {
        for (const engine::Transform* seat : line->linePositions) {
            add(seat);
        }
    }
    if (bus.passengerSitLine != nullptr) {
        for (const engine::Transform* seat : bus.passengerSitLine->Points) {
            add(seat);
        }
    }
    return size;
}

GameObject& Child(GameObject& parent, const std::string& name, glm::vec3 localPosition = glm::vec3(0.0f)) {
    GameObject& child = parent.scene().CreateObject(name, &parent.transform());
    child.transform().SetLocalPosition(localPosition);
    return child;
}

engine::MeshRenderer& Draw(GameObject& object, std::shared_ptr<engine::Mesh> mesh,
                           engine::Material* material) {
    return object.AddComponent<engine::MeshRenderer>(std::move(mesh), material);
}

// Seat rows side by side along the bus, each turned round so that its seated passengers, who face
// against the row's forward, look to the front of the bus.
void AddSeatRows(Bus& bus, GameObject& body, const Shape& shape, const engine::Prefab& seatEffect) {
    const int seatsPerRow = (shape.capacity + shape.seatRows - 1) / shape.seatRows;
    const float usable = shape.length - 2.0f * kSeatMargin;
    for (int row = 0; row < shape.seatRows; ++row) {
        const float x = (static_cast<float>(row) - (shape.seatRows - 1) / 2.0f) * (kWidth - 1.6f) /
                        std::max(1, shape.seatRows - 1);
        GameObject& rowObject =
            Child(body, "SeatRow" + std::to_string(row), {x, kClearance + kSeatHeight, 0.0f});
        rowObject.transform().SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
        PassangerLine& line = rowObject.AddComponent<PassangerLine>();
        line.particle = &seatEffect;
        for (int seat = 0; seat < seatsPerRow; ++seat) {
            const float z = -usable / 2 + usable * (static_cast<float>(seat) + 0.5f) / seatsPerRow;
            line.linePositions.push_back(
                &Child(rowObject, "Seat" + std::to_string(seat), {0.0f, 0.0f, z}).transform());
        }
        line.stickmansList.reserve(line.linePositions.size()); // boarding fills it without allocating
        bus.fakePassangersLineList.push_back(&line);
    }
}

// One seat point per passenger: the lower deck's half first, then the upper deck's, two columns each.
void AddSeatLine(Bus& bus, GameObject& body, const Shape& shape, const engine::Prefab& seatEffect) {
    GameObject& lineObject = Child(body, "SeatLine");
    PassengerSitLine& line = lineObject.AddComponent<PassengerSitLine>();
    line.particle = &seatEffect;
    const int perDeck = shape.capacity / 2;
    const int perColumn = (perDeck + 1) / 2;
    const float usable = shape.length - 2.0f * kSeatMargin;
    for (int i = 0; i < shape.capacity; ++i) {
        const int deck = i / perDeck;
        const int column = (i % perDeck) % 2;
        const int place = (i % perDeck) / 2;
        const glm::vec3 position{column == 0 ? -0.9f : 0.9f, kClearance + kSeatHeight + deck * kDeckHeight,
                                 -usable / 2 + usable * (static_cast<float>(place) + 0.5f) / perColumn};
        GameObject& point = Child(lineObject, "SitPoint" + std::to_string(i), position);
        point.transform().SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
        point.AddComponent<SitPoint>();
        line.Points.push_back(&point.transform());
    }
    line.stickmansList.reserve(line.Points.size()); // boarding fills it without allocating
    bus.passengerSitLine = &line;
}

// Two doors on the bus's right side, near the front and near the back; their leaves slide out and apart.
void AddDoors(Bus& bus, GameObject& body, float length) {
    for (int i = 0; i < 2; ++i) {
        const float z = i == 0 ? length / 2 - kDoorInset : -length / 2 + kDoorInset;
        GameObject& doorObject =
            Child(body, "Door" + std::to_string(i), {kWidth / 2 + 0.02f, kClearance + 0.95f, z});
        GameObject& right = Child(doorObject, "LeafR", {0.0f, 0.0f, -0.43f});
        GameObject& left = Child(doorObject, "LeafL", {0.0f, 0.0f, 0.43f});
        for (GameObject* leaf : {&right, &left}) {
            engine::MeshRenderer& drawn = Draw(*leaf, BusDoorLeafMesh(), PaintMaterial());
            // the leaves slide along the body, inside the shadow of its outline; as casters they would
            // have the shadow map drawn again in every frame of boarding, not only when a bus moves
            drawn.castShadows = false;
            bus.doorRenderes.push_back(&drawn);
        }
        BusDoor& door = doorObject.AddComponent<BusDoor>();
        door.busDoorR = &right.transform();
        door.busDoorL = &left.transform();
        door.doorValueX = 0.12f;
        door.doorValueZ = 0.8f;
        bus.doors.push_back(&door);
    }
}

// Exhaust puffs at the back and a trail behind each rear wheel, off until the bus drives.
void AddDrivingEffects(Bus& bus, GameObject& root, float length) {
    GameObject& exhaust = Child(root, "Exhaust", {-kWidth / 2 + 0.7f, 0.4f, -length / 2 - 0.1f});
    exhaust.transform().SetLocalEulerAngles({-90.0f, 0.0f, 0.0f});
    engine::ParticleSystem& puffs = exhaust.AddComponent<engine::ParticleSystem>();
    puffs.looping = true;
    puffs.playOnAwake = false;
    puffs.rateOverTime = 14.0f;
    puffs.startLifetime = 0.6f;
    puffs.startSpeed = 1.5f;
    puffs.startSize = 0.35f;
    puffs.endSize = 2.0f;
    puffs.startColor = {0.75f, 0.75f, 0.78f, 0.8f};
    puffs.endColor = {0.75f, 0.75f, 0.78f, 0.0f};
    bus.carParticle.push_back(&puffs);
    exhaust.SetActive(false);
    for (float side : {-1.0f, 1.0f}) {
        GameObject& trailObject = Child(root, side < 0 ? "TrailL" : "TrailR",
                                        {side * (kWidth / 2 - 0.15f), 0.05f, -length / 2 + 1.0f});
        engine::TrailRenderer& trail = trailObject.AddComponent<engine::TrailRenderer>();
        trail.time = 0.35f;
        trail.width = 0.35f;
        trail.color = {0.12f, 0.12f, 0.14f, 0.6f};
        bus.wheelTrails.push_back(&trail);
        trailObject.SetActive(false);
    }
}

// Traffic cones at the four corners of a static bus.
void AddStaticItems(Bus& bus, GameObject& root, float length) {
    GameObject& items = Child(root, "StaticItems");
    for (float x : {-1.0f, 1.0f}) {
        for (float z : {-1.0f, 1.0f}) {
            Draw(Child(items, "Cone", {x * (kWidth / 2 + 0.3f), 0.0f, z * (length / 2 + 0.2f)}),
                 TrafficConeMesh(), PlainMaterial());
        }
    }
    items.SetActive(false);
    bus.staticBusItems = &items;
}

// The chains across a locked bus, about one per five units of its length, each in pieces that shrink away
// one after the other, hanging from a ring on the roof.
void AddChains(BusLock& lock, GameObject& lockObject, const Shape& shape, float height) {
    static std::map<std::pair<float, float>, std::vector<ChainPiece>> made;
    std::vector<ChainPiece>& pieces = made[{shape.length, height}];
    if (pieces.empty()) {
        pieces = LockChainPieces(BodySize(shape.length), height);
    }
    const int count = std::max(2, static_cast<int>(std::round(shape.length / 5.0f)));
    for (int c = 0; c < count; ++c) {
        const float z = (static_cast<float>(c) + 0.5f) / count * shape.length - shape.length / 2;
        GameObject& chainObject = Child(lockObject, "Chain" + std::to_string(c), {0.0f, 0.0f, z});
        BusChain& chain = chainObject.AddComponent<BusChain>();
        GameObject& links = Child(chainObject, "Links");
        for (const ChainPiece& piece : pieces) {
            Draw(Child(links, "Piece", piece.centre), piece.mesh, PlainMaterial());
        }
        GameObject& ring = Child(chainObject, "Ring", {0.0f, height + 0.1f, 0.0f});
        Draw(ring, LockChainRingMesh(), PlainMaterial());
        chain.mainChainHolder = &links.transform();
        chain.bottomChainHolder = &ring.transform();
        lock.chains.push_back(&chain);
    }
}

void AddLockAndMud(Bus& bus, GameObject& body, const Shape& shape, float height) {
    GameObject& lockObject = Child(body, "Lock");
    BusLock& lock = lockObject.AddComponent<BusLock>();
    // the padlock turns its face to the camera whichever way the bus stands, and moves about that pose
    GameObject& facing = Child(lockObject, "PadlockFacing", {0.0f, height + 1.0f, 0.0f});
    facing.AddComponent<LookAtCamera>();
    GameObject& padlock = Child(facing, "Padlock");
    Draw(padlock, PadlockMesh(), PlainMaterial());
    GameObject& shackle = Child(padlock, "Shackle");
    Draw(shackle, PadlockShackleMesh(), PlainMaterial());
    lock.LockGFX = &padlock.transform();
    PadlockAnimator& animator = lockObject.AddComponent<PadlockAnimator>();
    animator.padlock = &padlock.transform();
    animator.shackle = &shackle.transform();
    lock.lockAnimator = &animator;
    AddChains(lock, lockObject, shape, height);
    lockObject.SetActive(false);
    bus.busLock = &lock;

    GameObject& mudObject = Child(body, "Mud", {0.0f, height / 2, 0.0f});
    BusMud& mud = mudObject.AddComponent<BusMud>();
    mud.m_Renderer = &Draw(mudObject,
                           Cached("BusMud" + std::to_string(height), shape.length,
                                  [&] { return MudCoverMesh(BodySize(shape.length), height + 0.2f); }),
                           MudMaterial());
    mudObject.SetActive(false);
    bus.busMud = &mud;
}

// The parked box and the drag sphere on the bus layer, a kinematic body, and the controller.
void AddPhysics(Bus& bus, GameObject& root, const Shape& shape, float height) {
    const Tuning& tuning = GameTuning();
    root.layer = tuning.busLayer;
    engine::Rigidbody& body = root.AddComponent<engine::Rigidbody>();
    body.bodyType = engine::RigidbodyType::Kinematic;
    engine::BoxCollider& box = root.AddComponent<engine::BoxCollider>(
        glm::vec3(0.0f, height / 2, 0.0f), glm::vec3(kWidth, height, shape.length));
    BusController& controller = root.AddComponent<BusController>();
    // a drag sphere over each cell the bus covers; the narrower cell spacing keeps each in its cell
    // whichever way the bus lies
    const float spacing = std::min(tuning.xOffset, tuning.yOffset);
    for (int cell = 0; cell < shape.cells; ++cell) {
        const float z = (cell - (shape.cells - 1) / 2.0f) * spacing;
        auto& sphere = root.AddComponent<engine::SphereCollider>(glm::vec3(0.0f, height / 2, z), kDragRadius);
        sphere.SetEnabled(false);
        if (controller.sphereCollider == nullptr) {
            controller.sphereCollider = &sphere;
        } else {
            controller.otherSphereColliders.push_back(&sphere);
        }
    }
    controller.bus = &bus;
    controller.rb = &body;
    controller.boxCollider = &box;
    controller.speed = tuning.dragSpeed;
    bus.busController = &controller;
}

template <typename Kind> Kind& BuildBus(GameObject& root, const Shape& shape) {
    Kind& bus = root.AddComponent<Kind>();
    bus.BusType = shape.type;
    bus.MaxPassengerCount = shape.capacity;

    GameObject& body = Child(root, "Body");
    bus.busBody = &Draw(body, nullptr, PaintMaterial()); // its mesh shows the seats laid out below
    const float height = kClearance + kDeckHeight * (shape.doubleDeck ? 2.0f : 1.0f);
    GameObject& roof = Child(body, "Roof", {0.0f, height, 0.0f});
    bus.topPart =
        &Draw(roof, Cached("BusRoof", shape.length, [&] { return BusRoofMesh(BodySize(shape.length)); }),
              PaintMaterial());
    bus.topPart->shadowMesh =
        Cached("BusRoofShadow", shape.length, [&] { return BusRoofShadowMesh(BodySize(shape.length)); });
    bus.topPartParticle = &BusRoofEffectPrefab();
    bus.topPartParticlePoint = &Child(root, "RoofEffectPoint", {0.0f, height + 0.5f, 0.0f}).transform();

    AddDoors(bus, body, shape.length);
    if (shape.doubleDeck) {
        AddSeatLine(bus, body, shape, SeatEffectPrefab());
    } else {
        AddSeatRows(bus, body, shape, SeatEffectPrefab());
    }
    AddDrivingEffects(bus, root, shape.length);
    AddStaticItems(bus, root, shape.length);
    AddLockAndMud(bus, body, shape, height);
    bus.symbolMark =
        &ColorSymbols::Attach(root, {0.0f, height + kRoofHeight + kBadgeLift, 0.0f}, kBadgeRadius);
    AddPhysics(bus, root, shape, height);
    bus.busBody->mesh = Cached(shape.doubleDeck ? "BusBodyDouble" : "BusBody", shape.length, [&] {
        return BusBodyMesh(LaidOutSize(bus, body, shape.length), shape.doubleDeck);
    });
    bus.busBody->shadowMesh =
        Cached(shape.doubleDeck ? "BusBodyDoubleShadow" : "BusBodyShadow", shape.length,
               [&] { return BusBodyShadowMesh(BodySize(shape.length), shape.doubleDeck); });
    return bus;
}

void BuildDoubleDecker(GameObject& root, const Shape& shape) {
    DoubleLongBus& bus = BuildBus<DoubleLongBus>(root, shape);
    GameObject& body = bus.busBody->gameObject();
    GameObject& upper = Child(body, "TopBody", {0.0f, kClearance + kDeckHeight, 0.0f});
    bus.topBody = &Draw(upper,
                        Cached("BusUpperDeck", shape.length,
                               [&] { return BusUpperDeckMesh(LaidOutSize(bus, body, shape.length)); }),
                        PaintMaterial());
    bus.topBody->shadowMesh = Cached("BusUpperDeckShadow", shape.length,
                                     [&] { return BusUpperDeckShadowMesh(BodySize(shape.length)); });
    GameObject& floor = Child(body, "SecondFloor", {0.0f, kClearance + kDeckHeight - 0.05f, 0.0f});
    bus.secondFloorBottom = &Draw(
        floor, Cached("BusDeckFloor", shape.length, [&] { return BusDeckFloorMesh(BodySize(shape.length)); }),
        PaintMaterial());
    floor.SetActive(false);
}

// A short burst of particles.
void BuildBurst(GameObject& root, int count, float speed, float size, glm::vec4 color) {
    engine::ParticleSystem& burst = root.AddComponent<engine::ParticleSystem>();
    burst.looping = false;
    burst.playOnAwake = false;
    burst.duration = 0.3f;
    burst.rateOverTime = 0.0f;
    burst.bursts = {{0.0f, count}};
    burst.startLifetime = 0.45f;
    burst.startSpeed = speed;
    burst.startSize = size;
    burst.coneAngle = 70.0f;
    burst.gravityModifier = 0.4f;
    burst.startColor = color;
    burst.endColor = {color.x, color.y, color.z, 0.0f};
}

} // namespace

const engine::Prefab& ShortBusPrefab() {
    static const engine::Prefab prefab{
        "ShortBus", [](GameObject& root) {
            BuildBus<ShortBus>(root,
                               {BusType::Short, 1, kShortLength, GameTuning().shortBusCapacity, 2, false});
        }};
    return prefab;
}

const engine::Prefab& LongBusPrefab() {
    static const engine::Prefab prefab{
        "LongBus", [](GameObject& root) {
            BuildBus<LongBus>(root, {BusType::Long, 2, kLongLength, GameTuning().longBusCapacity, 2, false});
        }};
    return prefab;
}

const engine::Prefab& VeryLongBusPrefab() {
    static const engine::Prefab prefab{"VeryLongBus", [](GameObject& root) {
                                           BuildBus<VeryLongBus>(root, {BusType::VeryLong, 3, kVeryLongLength,
                                                                        GameTuning().veryLongBusCapacity, 3,
                                                                        false});
                                       }};
    return prefab;
}

const engine::Prefab& DoubleLongBusPrefab() {
    static const engine::Prefab prefab{"DoubleLongBus", [](GameObject& root) {
                                           BuildDoubleDecker(root,
                                                             {BusType::DoubleLong, 2, kLongLength,
                                                              GameTuning().doubleLongBusCapacity, 0, true});
                                       }};
    return prefab;
}

const engine::Prefab& BusRoofEffectPrefab() {
    static const engine::Prefab prefab{"BusRoofEffect", [](GameObject& root) {
                                           BuildBurst(root, 24, 5.0f, 0.45f, {1.0f, 0.95f, 0.6f, 1.0f});
                                           root.AddComponent<PoolableParticle>();
                                       }};
    return prefab;
}

const engine::Prefab& SeatEffectPrefab() {
    static const engine::Prefab prefab{"SeatEffect", [](GameObject& root) {
                                           BuildBurst(root, 6, 2.0f, 0.2f, {1.0f, 1.0f, 1.0f, 1.0f});
                                       }};
    return prefab;
}
