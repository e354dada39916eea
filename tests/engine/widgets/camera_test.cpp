/*
 * Checks how a camera converts points between world, screen and viewport space, and which camera
 * counts as the main one. Most conversions are tested in both directions, with the z of a screen
 * or viewport point holding the distance in front of the camera. The fixture places the camera off
 * the origin, so a conversion that ignored its position would fail.
 */
#include "engine/widgets/camera.h"
#include "engine/widgets/widget_test.h"

namespace {

using engine::Camera;
using engine::Vector3;

void ExpectPointNear(Vector3 a, Vector3 b, float tolerance = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

class CameraTest : public widget_test::WidgetTest {
protected:
    // Before a :: only namespaces and types are looked up, so the inherited member named engine
    // does not hide the namespace here.
    engine::GameObject& object = Make("camera");
    Camera& camera = object.AddComponent<Camera>();
    void SetUp() override { object.GetTransform().SetPosition({3, 4, -10}); }
};

TEST_F(CameraTest, OrthographicPointsMapBetweenWorldAndScreen) {
    // Half height 5; 1080x1920 gives half width 5 * 0.5625.
    EXPECT_FLOAT_EQ(camera.Aspect(), 0.5625f);
    struct Case {
        Vector3 world;
        Vector3 screen;
    };
    // Depth is measured from the camera at z = -10, so world z 5 reads 15. In the last case y 6.5
    // is 2.5 above the centre, half of the half height, which gives 960 + 480 = 1440.
    const Case cases[] = {
        {{3, 4, 0}, {540, 960, 10}},
        {{3 + 2.8125f, 9, 0}, {1080, 1920, 10}},
        {{3 - 2.8125f, -1, 5}, {0, 0, 15}},
        {{3, 6.5f, 0}, {540, 1440, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.world.x << "," << c.world.y);
        ExpectPointNear(camera.WorldToScreenPoint(c.world), c.screen);
        ExpectPointNear(camera.ScreenToWorldPoint(c.screen), c.world);
    }
    ExpectPointNear(camera.ViewportToWorldPoint({0.5f, 1.0f, 10}), {3, 9, 0});
    ExpectPointNear(camera.WorldToViewportPoint({3, 4, 0}), {0.5f, 0.5f, 10});
}

TEST_F(CameraTest, PixelSizeAndAspectShapeTheView) {
    camera.SetPixelSize(1000, 500);
    EXPECT_FLOAT_EQ(camera.Aspect(), 2.0f);
    // Half height 5 at aspect 2 gives half width 10, so the right edge lies at 3 + 10 = 13.
    ExpectPointNear(camera.ScreenToWorldPoint({1000, 500, 10}), {13, 9, 0});
    camera.SetAspect(1.0f);
    ExpectPointNear(camera.ScreenToWorldPoint({1000, 500, 10}), {8, 9, 0});
    camera.ResetAspect();
    EXPECT_FLOAT_EQ(camera.Aspect(), 2.0f);
    camera.SetOrthographicSize(10);
    // Half height 10 and half width 20 put the lower-left corner at 3 - 20 = -17 and 4 - 10 = -6.
    ExpectPointNear(camera.ViewportToWorldPoint({0, 0, 10}), {-17, -6, 0});

    camera.SetPixelSize(0, 100);
    camera.SetAspect(-1);
    // Bad values are refused with a warning each, and the earlier size and aspect stay.
    EXPECT_EQ(camera.PixelWidth(), 1000);
    EXPECT_FLOAT_EQ(camera.Aspect(), 2.0f);
    EXPECT_EQ(warnings.size(), 2u);
}

TEST_F(CameraTest, RotatedCameraMapsInItsOwnAxes) {
    object.GetTransform().SetPosition({0, 0, 0});
    object.GetTransform().SetEulerAngles({0, 0, 90});
    camera.SetAspect(1.0f);
    // Rotated a quarter turn, the camera's right is the world's up.
    ExpectPointNear(camera.WorldToViewportPoint({0, 5, 10}), {1.0f, 0.5f, 10});
    ExpectPointNear(camera.ViewportToWorldPoint({1.0f, 0.5f, 10}), {0, 5, 10});
}

TEST_F(CameraTest, PerspectiveWidensWithDistance) {
    object.GetTransform().SetPosition({0, 0, 0});
    camera.SetOrthographic(false);
    camera.SetFieldOfView(90);
    camera.SetAspect(1.0f);
    // At 90 degrees the half width equals the distance. A point at x 10 is on the edge at distance
    // 10, but only halfway to it at distance 20, hence 0.75.
    ExpectPointNear(camera.WorldToViewportPoint({10, 0, 10}), {1.0f, 0.5f, 10});
    ExpectPointNear(camera.WorldToViewportPoint({10, 0, 20}), {0.75f, 0.5f, 20});
    ExpectPointNear(camera.ViewportToWorldPoint({0.75f, 0.5f, 20}), {10, 0, 20});
}

TEST_F(CameraTest, MainIsTheFirstActiveEnabledCameraTaggedMain) {
    EXPECT_EQ(Camera::Main(), nullptr);
    auto& hud = Make("hud");
    hud.SetTag(Camera::MAIN_CAMERA_TAG);
    auto& hud_camera = hud.AddComponent<Camera>();
    object.SetTag(Camera::MAIN_CAMERA_TAG);
    // This camera was added first but tagged last, so the order of tagging does not decide.
    EXPECT_EQ(Camera::Main(), &camera);
    camera.SetEnabled(false);
    EXPECT_EQ(Camera::Main(), &hud_camera);
    camera.SetEnabled(true);
    object.SetActive(false);
    EXPECT_EQ(Camera::Main(), &hud_camera);
    engine.Destroy(hud);
    // The other tagged camera sits on an inactive object, so none is left, and this holds without
    // stepping a frame.
    EXPECT_EQ(Camera::Main(), nullptr);
}

} // namespace
