#include "content/BusPrefabs.h"

#include "content/Tuning.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Scene.h"
#include "game/buses/BusController.h"
#include "game/buses/BusDoor.h"
#include "game/buses/BusLock.h"
#include "game/buses/BusMud.h"
#include "game/buses/DoubleLongBus.h"
#include "game/buses/LongBus.h"
#include "game/buses/PassangerLine.h"
#include "game/buses/PassengerSitLine.h"
#include "game/buses/PoolableParticle.h"
#include "game/buses/ShortBus.h"
#include "game/buses/SitPoint.h"
#include "game/buses/VeryLongBus.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <map>
#include <memory>
#include <string>

namespace {

using engine::GameObject;
using engine::MeshBuilder;

// A bus's local +z is its long axis and its front. Lengths stay a little short of one, two and three
// cells (5.5 wide, 6 deep), so that buses on neighbouring cells never touch.
constexpr float kWidth = 4.6f;
constexpr float kShortLength = 5.2f;
constexpr float kLongLength = 10.8f;
constexpr float kVeryLongLength = 16.2f;
constexpr float kClearance = 0.35f; // body floor above the ground
constexpr float kDeckHeight = 2.1f; // height of one deck's body
constexpr float kRoofHeight = 0.35f;
constexpr float kSeatHeight = 0.45f; // seat positions above the body's floor
constexpr float kSeatMargin = 1.0f;  // free length at each end of a seat row
constexpr float kDoorInset = 1.3f;   // door centre from each end of the bus
constexpr float kDragRadius = 2.3f;  // the drag sphere stays within one cell

const glm::vec4 kPaint{1.0f}; // tinted with the bus colour
const glm::vec4 kGlass{0.16f, 0.2f, 0.27f, 1.0f};
const glm::vec4 kRubber{0.07f, 0.07f, 0.08f, 1.0f};
const glm::vec4 kLight{1.0f, 0.95f, 0.7f, 1.0f};

struct Shape {
    ::BusType type;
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

glm::mat4 At(glm::vec3 position) {
    return glm::translate(glm::mat4(1.0f), position);
}

std::shared_ptr<engine::Mesh> Shared(engine::Mesh mesh) {
    mesh.MarkChanged();
    return std::make_shared<engine::Mesh>(std::move(mesh));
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

// One deck's body from `floor` up: painted sides, a window band on both sides and the windscreen.
void AppendDeck(engine::Mesh& mesh, float length, float floor, bool withWindscreen) {
    MeshBuilder::Append(mesh, MeshBuilder::RoundedBox({kWidth, kDeckHeight, length}, 0.35f, 3, kPaint),
                        At({0.0f, floor + kDeckHeight / 2, 0.0f}));
    const float bandY = floor + kDeckHeight * 0.62f;
    for (float side : {-1.0f, 1.0f}) {
        MeshBuilder::Append(mesh, MeshBuilder::Box({0.06f, 0.75f, length - 1.4f}, kGlass),
                            At({side * (kWidth / 2 + 0.01f), bandY, -0.2f}));
    }
    if (withWindscreen) {
        MeshBuilder::Append(mesh, MeshBuilder::Box({kWidth - 0.7f, 0.9f, 0.06f}, kGlass),
                            At({0.0f, bandY, length / 2 + 0.01f}));
    }
}

// The lower body with wheels under it: two axles on a short bus, one more per extra cell.
std::shared_ptr<engine::Mesh> MakeBodyMesh(float length) {
    engine::Mesh mesh("BusBody");
    AppendDeck(mesh, length, kClearance, true);
    for (float side : {-1.0f, 1.0f}) {
        MeshBuilder::Append(mesh, MeshBuilder::Box({0.5f, 0.3f, 0.06f}, kLight),
                            At({side * (kWidth / 2 - 0.6f), kClearance + 0.4f, length / 2 + 0.02f}));
    }
    const int axles = static_cast<int>(std::round(length / kShortLength)) + 1;
    const glm::mat4 wheelTurn = glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), {0.0f, 0.0f, 1.0f});
    for (int axle = 0; axle < axles; ++axle) {
        const float z = -length / 2 + 1.0f + (length - 2.0f) * static_cast<float>(axle) / (axles - 1);
        for (float side : {-1.0f, 1.0f}) {
            MeshBuilder::Append(mesh, MeshBuilder::Cylinder(0.45f, 0.4f, 16, kRubber),
                                At({side * (kWidth / 2 - 0.15f), 0.45f, z}) * wheelTurn);
        }
    }
    return Shared(std::move(mesh));
}

std::shared_ptr<engine::Mesh> BodyMesh(float length) {
    return Cached("BusBody", length, [length] { return MakeBodyMesh(length); });
}

std::shared_ptr<engine::Mesh> UpperDeckMesh(float length) {
    return Cached("BusUpperDeck", length, [length] {
        engine::Mesh mesh("BusUpperDeck");
        AppendDeck(mesh, length, 0.0f, true);
        return Shared(std::move(mesh));
    });
}

std::shared_ptr<engine::Mesh> MakeRoofMesh(float length) {
    engine::Mesh mesh("BusRoof");
    MeshBuilder::Append(
        mesh, MeshBuilder::RoundedBox({kWidth + 0.1f, kRoofHeight, length + 0.1f}, 0.15f, 2, kPaint),
        At({0.0f, kRoofHeight / 2, 0.0f}));
    MeshBuilder::Append(mesh, MeshBuilder::Box({kWidth * 0.5f, 0.08f, length * 0.6f}, glm::vec4(0.85f)),
                        At({0.0f, kRoofHeight + 0.04f, 0.0f}));
    return Shared(std::move(mesh));
}

std::shared_ptr<engine::Mesh> RoofMesh(float length) {
    return Cached("BusRoof", length, [length] { return MakeRoofMesh(length); });
}

std::shared_ptr<engine::Mesh> FloorMesh(float length) {
    return Cached("BusFloor", length, [length] {
        return Shared(MeshBuilder::Box({kWidth - 0.2f, 0.15f, length - 0.3f}, kPaint));
    });
}

std::shared_ptr<engine::Mesh> DoorLeafMesh() {
    static const auto mesh = Shared(MeshBuilder::Box({0.08f, 1.7f, 0.85f}, kPaint));
    return mesh;
}

std::shared_ptr<engine::Mesh> MudMesh(float length, float height) {
    return Cached("BusMud" + std::to_string(height), length, [length, height] {
        return Shared(
            MeshBuilder::RoundedBox({kWidth + 0.2f, height, length + 0.2f}, 0.45f, 3, glm::vec4(1.0f)));
    });
}

std::shared_ptr<engine::Mesh> PadlockMesh() {
    static const auto mesh = [] {
        engine::Mesh padlock("Padlock");
        MeshBuilder::Append(
            padlock, MeshBuilder::RoundedBox({1.3f, 1.1f, 0.5f}, 0.15f, 2, {0.85f, 0.68f, 0.2f, 1.0f}));
        MeshBuilder::Append(padlock, MeshBuilder::Box({0.9f, 0.7f, 0.2f}, {0.55f, 0.56f, 0.6f, 1.0f}),
                            At({0.0f, 0.85f, 0.0f}));
        return Shared(std::move(padlock));
    }();
    return mesh;
}

std::shared_ptr<engine::Mesh> ConeMesh() {
    static const auto mesh = [] {
        engine::Mesh cone("StaticCone");
        MeshBuilder::Append(cone, MeshBuilder::Cylinder(0.35f, 0.9f, 12, {0.95f, 0.45f, 0.1f, 1.0f}),
                            At({0.0f, 0.45f, 0.0f}));
        MeshBuilder::Append(cone, MeshBuilder::Cylinder(0.37f, 0.2f, 12, glm::vec4(1.0f)),
                            At({0.0f, 0.55f, 0.0f}));
        return Shared(std::move(cone));
    }();
    return mesh;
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
        bus.doorRenderes.push_back(&Draw(right, DoorLeafMesh(), PaintMaterial()));
        bus.doorRenderes.push_back(&Draw(left, DoorLeafMesh(), PaintMaterial()));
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
            Draw(Child(items, "Cone", {x * (kWidth / 2 + 0.3f), 0.0f, z * (length / 2 + 0.2f)}), ConeMesh(),
                 PlainMaterial());
        }
    }
    items.SetActive(false);
    bus.staticBusItems = &items;
}

void AddLockAndMud(Bus& bus, GameObject& body, const Shape& shape, float height) {
    GameObject& lockObject = Child(body, "Lock");
    BusLock& lock = lockObject.AddComponent<BusLock>();
    GameObject& padlock = Child(lockObject, "Padlock", {0.0f, height + 1.0f, 0.0f});
    Draw(padlock, PadlockMesh(), PlainMaterial());
    lock.LockGFX = &padlock.transform();
    lockObject.SetActive(false);
    bus.busLock = &lock;

    GameObject& mudObject = Child(body, "Mud", {0.0f, height / 2, 0.0f});
    BusMud& mud = mudObject.AddComponent<BusMud>();
    mud.m_Renderer = &Draw(mudObject, MudMesh(shape.length, height + 0.2f), MudMaterial());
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
    engine::SphereCollider& sphere =
        root.AddComponent<engine::SphereCollider>(glm::vec3(0.0f, height / 2, 0.0f), kDragRadius);
    sphere.SetEnabled(false);

    BusController& controller = root.AddComponent<BusController>();
    controller.bus = &bus;
    controller.rb = &body;
    controller.boxCollider = &box;
    controller.sphereCollider = &sphere;
    controller.speed = tuning.dragSpeed;
    bus.busController = &controller;
}

template <typename Kind> Kind& BuildBus(GameObject& root, const Shape& shape) {
    Kind& bus = root.AddComponent<Kind>();
    bus.BusType = shape.type;
    bus.MaxPassengerCount = shape.capacity;

    GameObject& body = Child(root, "Body");
    bus.busBody = &Draw(body, BodyMesh(shape.length), PaintMaterial());
    const float height = kClearance + kDeckHeight * (shape.doubleDeck ? 2.0f : 1.0f);
    GameObject& roof = Child(body, "Roof", {0.0f, height, 0.0f});
    bus.topPart = &Draw(roof, RoofMesh(shape.length), PaintMaterial());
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
    AddPhysics(bus, root, shape, height);
    return bus;
}

void BuildDoubleDecker(GameObject& root, const Shape& shape) {
    DoubleLongBus& bus = BuildBus<DoubleLongBus>(root, shape);
    GameObject& body = bus.busBody->gameObject();
    GameObject& upper = Child(body, "TopBody", {0.0f, kClearance + kDeckHeight, 0.0f});
    bus.topBody = &Draw(upper, UpperDeckMesh(shape.length), PaintMaterial());
    GameObject& floor = Child(body, "SecondFloor", {0.0f, kClearance + kDeckHeight - 0.05f, 0.0f});
    bus.secondFloorBottom = &Draw(floor, FloorMesh(shape.length), PaintMaterial());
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
            BuildBus<ShortBus>(root, {BusType::Short, kShortLength, GameTuning().shortBusCapacity, 2, false});
        }};
    return prefab;
}

const engine::Prefab& LongBusPrefab() {
    static const engine::Prefab prefab{
        "LongBus", [](GameObject& root) {
            BuildBus<LongBus>(root, {BusType::Long, kLongLength, GameTuning().longBusCapacity, 2, false});
        }};
    return prefab;
}

const engine::Prefab& VeryLongBusPrefab() {
    static const engine::Prefab prefab{"VeryLongBus", [](GameObject& root) {
                                           BuildBus<VeryLongBus>(root, {BusType::VeryLong, kVeryLongLength,
                                                                        GameTuning().veryLongBusCapacity, 3,
                                                                        false});
                                       }};
    return prefab;
}

const engine::Prefab& DoubleLongBusPrefab() {
    static const engine::Prefab prefab{"DoubleLongBus", [](GameObject& root) {
                                           BuildDoubleDecker(root,
                                                             {BusType::DoubleLong, kLongLength,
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
