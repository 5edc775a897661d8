/*
 * Checks a Camera's conversions between world and screen, its matrices and the choice of the main
 * camera. Screen points are in pixels with y going up, and their z is the distance along the
 * camera's forward axis. The projection tests run over a table of orthographic and perspective
 * cameras and compare the conversions with each other, while the later tests pin down sizes,
 * angles and edges in numbers. The conversions depend on the static Screen size, so the fixture
 * sets it before a camera is used and restores it afterwards.
 */
#include "engine/render/Camera.h"

#include "engine/core/Runtime.h"
#include "engine/platform/Screen.h"

#include <gtest/gtest.h>

#include <ostream>

#include <glm/gtc/matrix_transform.hpp>

using namespace engine;

namespace {

// Distance from the point to the ray's line.
float DistanceToRay(const Ray& ray, const glm::vec3& point) {
    // Takes away the part of the offset that runs along the ray; what remains is square to it. The
    // direction must have length 1. From the origin along (0, 0, 1), the point (3, 0, 5) leaves
    // (3, 0, 0), a distance of 3.
    const glm::vec3 offset = point - ray.origin;
    return glm::length(offset - ray.direction * glm::dot(offset, ray.direction));
}

struct CameraCase {
    const char* name;
    bool orthographic;
    glm::vec3 position;
    glm::vec3 eulerAngles;
};

void PrintTo(const CameraCase& c, std::ostream* os) {
    *os << c.name;
}

// A portrait screen and a camera on its own object, tagged as the main camera.
class Camera : public ::testing::Test {
protected:
    // The members that save the old size are initialised when the fixture is constructed, before
    // SetUp changes it.
    void SetUp() override { Screen::SetSize(540, 960); }
    void TearDown() override { Screen::SetSize(savedWidth, savedHeight); }

    engine::Camera& MakeCamera(const CameraCase& setup) {
        GameObject& object = runtime.scene().CreateObject("camera");
        // Camera::main() looks for this tag, so each camera made here is a candidate.
        object.tag = "MainCamera";
        object.transform().SetPosition(setup.position);
        object.transform().SetEulerAngles(setup.eulerAngles);
        engine::Camera& camera = object.AddComponent<engine::Camera>();
        camera.orthographic = setup.orthographic;
        // Both projections are set up; the orthographic flag decides which of the two values
        // counts.
        camera.orthographicSize = 12.0f;
        camera.fieldOfView = 40.0f;
        return camera;
    }

    static glm::vec2 ScreenCentre() { return {Screen::width() * 0.5f, Screen::height() * 0.5f}; }

    Runtime runtime;
    int savedWidth = Screen::width();
    int savedHeight = Screen::height();
};

// The lot seen as the game sees it (tilted down at 55 degrees), from straight above, and turned.
const CameraCase kCameras[] = {
    {"TiltedOrthographic", true, {8.0f, 40.0f, -20.0f}, {55.0f, 0.0f, 0.0f}},
    {"TiltedPerspective", false, {8.0f, 40.0f, -20.0f}, {55.0f, 0.0f, 0.0f}},
    {"TopDownOrthographic", true, {0.0f, 30.0f, 0.0f}, {90.0f, 0.0f, 0.0f}},
    {"TurnedAndRolledPerspective", false, {-3.0f, 12.0f, 5.0f}, {30.0f, 125.0f, 10.0f}},
};

class CameraProjection : public Camera, public ::testing::WithParamInterface<CameraCase> {};

TEST_P(CameraProjection, TheScreenCentreLooksAtTheLookTarget) {
    engine::Camera& camera = MakeCamera(GetParam());
    // 25 is an arbitrary distance: each point on the forward axis lands in the middle of the
    // screen.
    const glm::vec3 target = camera.transform().position() + camera.transform().forward() * 25.0f;

    const Ray ray = camera.ScreenPointToRay(ScreenCentre());
    EXPECT_LT(DistanceToRay(ray, target), 1e-3f);
    EXPECT_GT(glm::dot(ray.direction, camera.transform().forward()), 0.999f);

    // Half of 540 and half of 960, and z gives back the 25 units from above rather than a depth
    // between 0 and 1.
    const glm::vec3 screen = camera.WorldToScreenPoint(target);
    EXPECT_NEAR(screen.x, 270.0f, 1e-2f);
    EXPECT_NEAR(screen.y, 480.0f, 1e-2f);
    EXPECT_NEAR(screen.z, 25.0f, 1e-3f);
}

TEST_P(CameraProjection, ScreenPointsAndRaysRoundTripOverTheLot) {
    engine::Camera& camera = MakeCamera(GetParam());
    // The grid is centred on a point 30 units ahead: half its span is 5 * 5.5 / 2 = 13.75 in x and
    // 7 * 6 / 2 = 21 in z.
    const glm::vec3 forward = camera.transform().forward();
    // A 6 x 8 grid of cells spaced like the lot, in front of every camera of the table.
    const glm::vec3 origin = camera.transform().position() + forward * 30.0f - glm::vec3(13.75f, 0.0f, 21.0f);
    for (int x = 0; x < 6; ++x) {
        for (int y = 0; y < 8; ++y) {
            const glm::vec3 cell = origin + glm::vec3(x * 5.5f, 0.0f, y * 6.0f);
            const glm::vec3 screen = camera.WorldToScreenPoint(cell);
            // A positive z means in front of the camera. The conversions back are checked only for
            // such points, so the test stops at the first cell that is not.
            ASSERT_GT(screen.z, 0.0f) << "cell " << x << "," << y;

            // The ray uses only x and y, so it can only be asked to pass through the cell.
            const Ray ray = camera.ScreenPointToRay(glm::vec2(screen));
            EXPECT_LT(DistanceToRay(ray, cell), 1e-3f) << "cell " << x << "," << y;
            // With z, the distance ahead, the point on that ray is fixed and the cell itself must
            // come back.
            const glm::vec3 back = camera.ScreenToWorldPoint(screen);
            EXPECT_LT(glm::distance(back, cell), 1e-3f) << "cell " << x << "," << y;
        }
    }
}

TEST_P(CameraProjection, MatricesDrawWhereTheScreenPointsSay) {
    engine::Camera& camera = MakeCamera(GetParam());
    // Vectors are columns, so the matrix on the right, the view, is applied first.
    const glm::mat4 viewProjection = camera.projectionMatrix() * camera.viewMatrix();
    const glm::vec3 point = camera.transform().position() + camera.transform().forward() * 20.0f +
                            camera.transform().right() * 3.0f - camera.transform().up() * 2.0f;

    const glm::vec4 clip = viewProjection * glm::vec4(point, 1.0f);
    // The division by w gives the perspective its foreshortening.
    const glm::vec3 ndc = glm::vec3(clip) / clip.w;
    const glm::vec3 screen = camera.WorldToScreenPoint(point);
    // Maps -1..1 to pixels: 0 becomes (0 + 1) / 2 * 540 = 270. The drawn picture and
    // WorldToScreenPoint must agree, or picking would miss what is seen.
    EXPECT_NEAR((ndc.x + 1.0f) * 0.5f * Screen::width(), screen.x, 1e-2f);
    EXPECT_NEAR((ndc.y + 1.0f) * 0.5f * Screen::height(), screen.y, 1e-2f);
    // OpenGL cuts away what lies outside -1..1 in depth.
    EXPECT_GT(ndc.z, -1.0f);
    EXPECT_LT(ndc.z, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Camera, CameraProjection, ::testing::ValuesIn(kCameras),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Camera, TheTiltedLotKeepsWorldXToTheRightAndFarCellsHigher) {
    // The camera stands at x = 8, so the first point is on its middle line. The second is 5.5
    // farther to the right and the third 6 farther away, and each may move along one screen axis
    // only.
    engine::Camera& camera = MakeCamera(kCameras[0]);
    const glm::vec3 centre = camera.WorldToScreenPoint({8.0f, 0.0f, 8.0f});
    const glm::vec3 right = camera.WorldToScreenPoint({13.5f, 0.0f, 8.0f});
    const glm::vec3 far = camera.WorldToScreenPoint({8.0f, 0.0f, 14.0f});

    EXPECT_GT(right.x, centre.x + 1.0f);
    EXPECT_NEAR(right.y, centre.y, 1e-2f);
    EXPECT_GT(far.y, centre.y + 1.0f);
    EXPECT_NEAR(far.x, centre.x, 1e-2f);
}

TEST_F(Camera, OrthographicSizeIsHalfTheViewHeight) {
    engine::Camera& camera = MakeCamera(kCameras[2]);
    // y = 960 is the top edge of the screen, at half its width.
    const Ray top = camera.ScreenPointToRay({270.0f, 960.0f});
    const Ray centre = camera.ScreenPointToRay(ScreenCentre());
    const Ray corner = camera.ScreenPointToRay({540.0f, 0.0f});

    // An orthographic ray starts at its own place on the view plane, so the distance between two
    // origins measures the view: 12 from the centre to the top.
    EXPECT_NEAR(glm::distance(top.origin, centre.origin), 12.0f, 1e-3f);
    EXPECT_NEAR(glm::dot(top.direction, centre.direction), 1.0f, 1e-6f) << "parallel rays";
    // Half the width is half the height times 540 / 960.
    const glm::vec3 offset = corner.origin - centre.origin;
    // (540, 0) is the bottom right corner: 12 * 540 / 960 = 6.75 to the right and 12 down.
    EXPECT_NEAR(glm::dot(offset, camera.transform().right()), 12.0f * 540.0f / 960.0f, 1e-3f);
    EXPECT_NEAR(glm::dot(offset, camera.transform().up()), -12.0f, 1e-3f);
}

TEST_F(Camera, PerspectiveRaysStartOnTheNearPlaneAndSpreadByTheFieldOfView) {
    engine::Camera& camera = MakeCamera(kCameras[1]);
    const Ray top = camera.ScreenPointToRay({270.0f, 960.0f});
    const glm::vec3 forward = camera.transform().forward();

    // Measured along the forward axis: the origin of a slanted ray is farther from the camera than
    // the near plane is.
    EXPECT_NEAR(glm::dot(top.origin - camera.transform().position(), forward), camera.nearClipPlane, 1e-4f);
    // fieldOfView is the whole vertical angle, so the top edge is 40 / 2 = 20 degrees from the
    // middle.
    EXPECT_NEAR(glm::degrees(std::acos(glm::dot(top.direction, forward))), 20.0f, 1e-3f);
}

TEST_F(Camera, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    EXPECT_EQ(engine::Camera::main(), nullptr);

    // Made before the tagged ones, so it would be chosen if the tag were not looked at.
    GameObject& untagged = runtime.scene().CreateObject("overlay");
    untagged.AddComponent<engine::Camera>();
    engine::Camera& first = MakeCamera(kCameras[0]);
    engine::Camera& second = MakeCamera(kCameras[1]);
    EXPECT_EQ(engine::Camera::main(), &first);

    // A camera drops out when the component is disabled and, below, when its object is inactive;
    // the next tagged one takes over.
    first.SetEnabled(false);
    EXPECT_EQ(engine::Camera::main(), &second);
    second.gameObject().SetActive(false);
    EXPECT_EQ(engine::Camera::main(), nullptr);

    // Enabled again, it is found again, while the second stays out because its object is still
    // inactive.
    first.SetEnabled(true);
    EXPECT_EQ(engine::Camera::main(), &first);
    runtime.scene().Destroy(first.gameObject());
    // The Step gives the destruction time to take effect before the camera is looked for again.
    runtime.Step();
    EXPECT_EQ(engine::Camera::main(), nullptr);
}

// A point at the view's side edge on the framed shape stays at the edge on a taller screen, and a
// wider screen keeps the framed height.
TEST_F(Camera, AnOrthographicViewKeepsItsWidthOnScreensNarrowerThanItsFramedShape) {
    engine::Camera& camera = MakeCamera(kCameras[2]);
    camera.keepWidthBelowAspect = 540.0f / 960.0f;
    const glm::vec3 centre = camera.transform().position() + camera.transform().forward() * 25.0f;
    // Half the view's width on the framed shape: 12 * 0.5625 = 6.75.
    const glm::vec3 edge = centre + camera.transform().right() * (12.0f * 540.0f / 960.0f);
    const glm::vec3 top = centre + camera.transform().up() * 12.0f;

    EXPECT_NEAR(camera.WorldToScreenPoint(edge).x, 540.0f, 1e-2f);
    // 540 / 1170 is about 0.46, below the limit of 0.5625, so the width is held and the view grows
    // in height. Half of it becomes 6.75 * 1170 / 540 = 14.6, and the point at 12 moves down from
    // the top edge.
    Screen::SetSize(540, 1170);
    EXPECT_NEAR(camera.WorldToScreenPoint(edge).x, 540.0f, 1e-2f);
    EXPECT_LT(camera.WorldToScreenPoint(top).y, 1170.0f);
    // 720 / 960 = 0.75 is above the limit: the height stays at 12 each way and only the sides show
    // more.
    Screen::SetSize(720, 960);
    EXPECT_NEAR(camera.WorldToScreenPoint(top).y, 960.0f, 1e-2f);
}

} // namespace
