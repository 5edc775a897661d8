#include "content/PassengerClips.h"

#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "game/passengers/AnimationBakedDataSO.h"

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <string>

namespace {

// The figure, in world units, standing on y = 0 and facing +z: a round head on a neck's gap above a
// wider rounded body, square little arms and legs, about 1.2 tall. From the camera above the head is a
// bright disc inside the darker ring of the shoulders, so head and body read apart in any colour; the
// limbs are darker still, and the eyes stay dark under any tint.
constexpr float kHipHeight = 0.36f;
constexpr float kHipSpread = 0.1f;
constexpr float kThighLength = 0.14f;
constexpr float kShinLength = 0.14f;
constexpr float kLegRadius = 0.075f;
constexpr float kBodyRadius = 0.25f;
constexpr float kBodyHeight = 0.56f;
constexpr float kBodyCentre = 0.6f;
constexpr float kHeadRadius = 0.2f;
constexpr float kHeadCentre = 1.04f;
constexpr float kShoulderHeight = 0.78f;
constexpr float kShoulderSpread = 0.27f;
constexpr float kArmLength = 0.32f;
constexpr float kArmRadius = 0.06f;
constexpr float kEyeSize = 0.06f;
const glm::vec4 kBodyTone(0.66f, 0.66f, 0.66f, 1.0f);
const glm::vec4 kHeadTone(1.0f, 1.0f, 1.0f, 1.0f);
const glm::vec4 kLimbTone(0.55f, 0.55f, 0.55f, 1.0f);
const glm::vec4 kEyeTone(0.1f, 0.1f, 0.12f, 0.0f);

// Joint angles in degrees; swings are positive forward, knee bends positive backward.
struct Pose {
    float lift = 0.0f; // world units the whole figure moves up
    float lean = 0.0f; // forward tilt of the upper body about the hips
    float hipLeft = 0.0f, hipRight = 0.0f;
    float kneeLeft = 0.0f, kneeRight = 0.0f;
    float armLeft = 0.0f, armRight = 0.0f;
    float armSpread = 8.0f; // arms held out sideways
};

// The parts, made once: every frame places the same shapes. A figure is a dozen pixels tall from the
// game's camera and hundreds are on screen at once, so the shapes are coarse (about 200 triangles): six
// sides round the head and body, whose outlines the camera sees, and boxes for the limbs and eyes (the
// eyes stand out of the head a little, a dark speck seen from behind too).
struct Parts {
    engine::Mesh body = engine::MeshBuilder::Capsule(kBodyRadius, kBodyHeight, 6, kBodyTone);
    engine::Mesh head = engine::MeshBuilder::Sphere(kHeadRadius, 4, 6, kHeadTone);
    engine::Mesh eye = engine::MeshBuilder::Box(glm::vec3(kEyeSize), kEyeTone);
    engine::Mesh arm =
        engine::MeshBuilder::Box({2 * kArmRadius, kArmLength + kArmRadius, 2 * kArmRadius}, kLimbTone);
    engine::Mesh thigh =
        engine::MeshBuilder::Box({2 * kLegRadius, kThighLength + kLegRadius, 2 * kLegRadius}, kLimbTone);
    engine::Mesh shin =
        engine::MeshBuilder::Box({2 * kLegRadius, kShinLength + kLegRadius, 2 * kLegRadius}, kLimbTone);
    engine::Mesh foot =
        engine::MeshBuilder::Box({2.2f * kLegRadius, kLegRadius, 3.0f * kLegRadius}, kLimbTone);
};

const Parts& FigureParts() {
    static const Parts parts;
    return parts;
}

glm::mat4 RotateX(const glm::mat4& m, float degrees) {
    return glm::rotate(m, glm::radians(degrees), glm::vec3(1, 0, 0));
}

// A hanging limb from its joint: rotated forward by swing degrees, centred on its length.
glm::mat4 Limb(const glm::mat4& joint, float swing, float length) {
    return glm::translate(RotateX(joint, -swing), glm::vec3(0, -length * 0.5f, 0));
}

void AddLeg(engine::Mesh& mesh, const Parts& parts, float side, float lift, float hip, float knee) {
    const glm::mat4 hipJoint = glm::translate(glm::mat4(1.0f), {side * kHipSpread, kHipHeight + lift, 0});
    engine::MeshBuilder::Append(mesh, parts.thigh, Limb(hipJoint, hip, kThighLength));
    const glm::mat4 kneeJoint = glm::translate(RotateX(hipJoint, -hip), {0, -kThighLength, 0});
    const glm::mat4 shin = Limb(RotateX(kneeJoint, hip), hip - knee, kShinLength);
    engine::MeshBuilder::Append(mesh, parts.shin, shin);
    const glm::mat4 foot = glm::translate(shin, {0, -kShinLength * 0.5f, kLegRadius * 0.4f});
    engine::MeshBuilder::Append(mesh, parts.foot, foot);
}

engine::Mesh BuildFigure(const Pose& pose, const std::string& name) {
    const Parts& parts = FigureParts();
    engine::Mesh mesh(name);
    AddLeg(mesh, parts, -1.0f, pose.lift, pose.hipLeft, pose.kneeLeft);
    AddLeg(mesh, parts, 1.0f, pose.lift, pose.hipRight, pose.kneeRight);

    // the upper body turns about the hips
    const glm::mat4 hips = glm::translate(glm::mat4(1.0f), {0, kHipHeight + pose.lift, 0});
    const glm::mat4 upper = glm::translate(RotateX(hips, pose.lean), {0, -kHipHeight, 0});
    engine::MeshBuilder::Append(mesh, parts.body, glm::translate(upper, {0, kBodyCentre, 0}));
    engine::MeshBuilder::Append(mesh, parts.head, glm::translate(upper, {0, kHeadCentre, 0}));
    for (float side : {-1.0f, 1.0f}) {
        const glm::vec3 eye(side * 0.075f, kHeadCentre + 0.03f, kHeadRadius - 0.03f);
        engine::MeshBuilder::Append(mesh, parts.eye, glm::translate(upper, eye));
        const glm::mat4 shoulder =
            glm::rotate(glm::translate(upper, {side * kShoulderSpread, kShoulderHeight, 0}),
                        glm::radians(side * pose.armSpread), glm::vec3(0, 0, 1));
        const float swing = side < 0.0f ? pose.armLeft : pose.armRight;
        engine::MeshBuilder::Append(mesh, parts.arm, Limb(shoulder, swing, kArmLength));
    }
    return mesh;
}

using PoseAt = Pose (*)(float phase); // phase in [0, 1) over one loop

Pose IdlePose(float phase) {
    const float breath = std::sin(glm::two_pi<float>() * phase);
    const float sway = std::cos(glm::two_pi<float>() * phase); // a quarter loop behind the breath
    Pose pose;
    pose.lift = 0.015f * breath;
    pose.armLeft = pose.armRight = 3.0f * sway;
    pose.armSpread = 8.0f + 2.0f * breath;
    return pose;
}

Pose RunPose(float phase) {
    const float stride = std::sin(glm::two_pi<float>() * phase);
    Pose pose;
    pose.lift = 0.035f * std::abs(stride);
    pose.lean = 10.0f;
    pose.hipLeft = 35.0f * stride;
    pose.hipRight = -35.0f * stride;
    // the leg behind bends more, as it pushes off
    pose.kneeLeft = 15.0f + 30.0f * std::max(0.0f, -stride);
    pose.kneeRight = 15.0f + 30.0f * std::max(0.0f, stride);
    pose.armLeft = -40.0f * stride;
    pose.armRight = 40.0f * stride;
    pose.armSpread = 12.0f;
    return pose;
}

Pose SitPose(float phase) {
    Pose pose;
    pose.lift = -0.1f + 0.008f * std::sin(glm::two_pi<float>() * phase);
    pose.lean = -5.0f;
    pose.hipLeft = pose.hipRight = 90.0f;
    pose.kneeLeft = pose.kneeRight = 90.0f;
    pose.armLeft = pose.armRight = 45.0f;
    pose.armSpread = 6.0f;
    return pose;
}

AnimationBakedDataSO::Animation Bake(const PassengerClipSpec& spec, PoseAt poseAt) {
    AnimationBakedDataSO::Animation clip;
    clip.Name = spec.name;
    clip.FPS = spec.fps;
    for (int i = 0; i < spec.frames; ++i) {
        const float phase = static_cast<float>(i) / static_cast<float>(spec.frames);
        clip.Meshes.push_back(std::make_shared<engine::Mesh>(
            BuildFigure(poseAt(phase), "Passenger " + clip.Name + " " + std::to_string(i))));
    }
    return clip;
}

} // namespace

std::shared_ptr<const AnimationBakedDataSO> PassengerClips() {
    static const std::shared_ptr<const AnimationBakedDataSO> clips = [] {
        auto data = std::make_shared<AnimationBakedDataSO>();
        data->description = "Passenger clips baked from the procedural figure";
        data->AnimationFPS = kPassengerRunClip.fps;
        data->Animations = {Bake(kPassengerIdleClip, IdlePose), Bake(kPassengerRunClip, RunPose),
                            Bake(kPassengerSitClip, SitPose)};
        return data;
    }();
    return clips;
}

std::shared_ptr<const engine::Animator::StateSet> PassengerOldStates() {
    static const std::shared_ptr<const engine::Animator::StateSet> states = [] {
        const AnimationBakedDataSO& clips = *PassengerClips();
        const auto& idle = clips.Find(kPassengerIdleClip.name)->Meshes;
        const auto& run = clips.Find(kPassengerRunClip.name)->Meshes;
        const auto& sit = clips.Find(kPassengerSitClip.name)->Meshes;
        // the run frames played slower make the walk through the area
        return std::make_shared<const engine::Animator::StateSet>(engine::Animator::StateSet{
            {"OldIdle", idle, static_cast<float>(kPassengerIdleClip.fps)},
            {"OldWalk", run, 16.0f},
            {"OldSit", sit, static_cast<float>(kPassengerSitClip.fps)},
            {"OldBusSit", sit, static_cast<float>(kPassengerSitClip.fps)},
        });
    }();
    return states;
}
