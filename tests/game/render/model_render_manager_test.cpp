// Model render units: placement, each camera drawing its own model into its own texture, render once,
// unregistration, refused keys and duplicates, incomplete unit templates.
#include <gtest/gtest.h>

#include <stdexcept>

#include <snoot/log.h>
#include <snoot/timers.h>

#include "game/render/camera_target.h"
#include "render_fixture.h"

namespace RenderTest {
namespace {

using Render::RenderUnit;

// Models are registered with the manager under a key and come back as units, whose texture, camera
// and place in the scene are then checked. Frames are run by hand: live units draw, render-once
// units switch off and unregistered units disappear as frames pass, so the number of frames
// between two steps is part of what is tested. What must hold at once, such as a key being gone
// after unregistering, is checked before the next frame.
TEST_F(RenderScene, UnitsAreStackedOneSpacingApartAndNamedByTheirKeys) {
    const char* keys[] = {"first", "second", "third"};
    for (int i = 0; i < 3; ++i) {
        snoot::Ref<RenderUnit> unit = Register(keys[i]);
        ASSERT_TRUE(unit);
        EXPECT_EQ(unit->GetGameObject().Name(), keys[i]);
        EXPECT_EQ(unit->GetTransform().Parent(), &units->GetTransform());
        snoot::Vec3 p = unit->GetTransform().LocalPosition();
        EXPECT_FLOAT_EQ(p.x, 0);
        EXPECT_FLOAT_EQ(p.y, kSpacing * i);
        EXPECT_FLOAT_EQ(p.z, 0);
        EXPECT_EQ(manager->GetModel(keys[i]), unit);
    }
    EXPECT_EQ(manager->RegisteredKeys(), (std::vector<std::string>{"first", "second", "third"}));
}

// The height is the number of registered units times the spacing. With a, b and c at 0, 1 and 2
// spacings, removing b leaves two units, so d goes to 2 spacings, where c already is. The place b
// left at 1 is not reused, and b drops out of the count before a frame has run.
TEST_F(RenderScene, PlacementCountsUnitsNotFreePlaces) {
    Register("a");
    snoot::Ref<RenderUnit> b = Register("b");
    snoot::Ref<RenderUnit> c = Register("c");
    manager->UnRegisterModel(b.Get());
    snoot::Ref<RenderUnit> d = Register("d");
    EXPECT_FLOAT_EQ(d->GetTransform().LocalPosition().y, 2 * kSpacing);
    EXPECT_FLOAT_EQ(d->GetTransform().LocalPosition().y, c->GetTransform().LocalPosition().y)
        << "lands on the height of c";
}

TEST_F(RenderScene, TheModelIsPlacedInsideTheUnit) {
    snoot::CodeTemplate model = Dog("red");
    snoot::Quat turn = snoot::Quat::Euler(0, 0, 30);
    // Position, scale and size differ from axis to axis, so values exchanged on the way to the
    // model or the texture would be noticed.
    snoot::Ref<RenderUnit> unit =
        manager->RegisterModel("placed", model, {0.5f, -1, 2}, turn, {2, 3, 1}, {16, 8}, false);
    ASSERT_TRUE(unit);
    snoot::GameObject* instance = unit->RenderModel();
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->GetTransform().Parent(), &unit->GetTransform());
    snoot::Vec3 p = instance->GetTransform().LocalPosition();
    EXPECT_FLOAT_EQ(p.x, 0.5f);
    EXPECT_FLOAT_EQ(p.y, -1);
    EXPECT_FLOAT_EQ(p.z, 2);
    EXPECT_NEAR(instance->GetTransform().EulerAngles().z, 30, 1e-3);
    EXPECT_FLOAT_EQ(instance->GetTransform().LocalScale().y, 3);

    const auto& texture = unit->RenderTarget();
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->Size(), (Render::PixelSize{16, 8}));
    EXPECT_EQ(texture->Depth(), 24);
    snoot::Camera* camera = unit->RenderCamera();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(Render::CameraTarget::Of(*camera), texture);
    // This is 2^31 - 1: bits 0 to 30 are set and bit 31 is clear, so the camera sees every layer
    // but layer 31.
    EXPECT_EQ(camera->cullingMask, 2147483647);
    EXPECT_TRUE(camera->renderToTexture) << "a unit's camera never becomes the screen's camera";
}

// Both units stand in the same scene, one spacing apart. No blue in the red picture and no red in
// the blue one means that neither camera reaches its neighbour and that the textures are not mixed
// up.
TEST_F(RenderScene, EachCameraDrawsItsOwnModelIntoItsOwnTexture) {
    snoot::Ref<RenderUnit> red = Register("red", "red");
    snoot::Ref<RenderUnit> blue = Register("blue", "blue");
    Frames(1);
    const snoot::Image& redPicture = red->RenderTarget()->Pixels();
    const snoot::Image& bluePicture = blue->RenderTarget()->Pixels();
    EXPECT_GT(CountNear(redPicture, kRed), 20);
    EXPECT_EQ(CountNear(redPicture, kBlue), 0);
    EXPECT_GT(CountNear(bluePicture, kBlue), 20);
    EXPECT_EQ(CountNear(bluePicture, kRed), 0);
    EXPECT_GT(CountNear(redPicture, kBackground), 100) << "the camera's background around the model";
}

TEST_F(RenderScene, ALiveUnitDrawsEveryFrame) {
    snoot::Ref<RenderUnit> unit = Register("live");
    Frames(5);
    EXPECT_TRUE(unit->GetGameObject().ActiveSelf());
    // Exactly one render per frame: registering the unit adds none of its own.
    EXPECT_EQ(unit->RenderTarget()->RenderCount(), 5);
}

TEST_F(RenderScene, ARenderOnceUnitSwitchesOffAfterTwoFramesAndKeepsItsPicture) {
    snoot::Ref<RenderUnit> unit = Register("once", "red", true);
    Frames(1);
    EXPECT_TRUE(unit->GetGameObject().ActiveSelf()) << "still on after one frame";
    Frames(1);
    EXPECT_FALSE(unit->GetGameObject().ActiveSelf());
    EXPECT_EQ(manager->GetModel("once"), unit) << "stays registered";

    // The picture is copied, not referenced, so that it can be compared with the texture after
    // later frames.
    const snoot::Image kept = unit->RenderTarget()->Pixels();
    const long drawn = unit->RenderTarget()->RenderCount();
    // At least one draw is asked for, not two: what counts is that a picture exists and that the
    // number stands still from here on.
    EXPECT_GE(drawn, 1);
    ASSERT_GT(CountNear(kept, kRed), 20);
    // A change of the model no longer reaches the texture.
    unit->RenderModel()->GetComponent<snoot::SkeletonAnimation>()->SetSkin("blue");
    Frames(3);
    EXPECT_EQ(unit->RenderTarget()->RenderCount(), drawn);
    EXPECT_EQ(unit->RenderTarget()->Pixels().pixels, kept.pixels);
}

TEST_F(RenderScene, TheRenderOnceTimerLeavesAnUnregisteredUnitAlone) {
    snoot::Ref<RenderUnit> unit = Register("gone", "red", true);
    // No frame has run since the registration, so the render-once timer is still pending when its
    // unit goes away.
    manager->UnRegisterModel(unit.Get());
    Frames(3);  // the timer fires on a destroyed unit
    EXPECT_FALSE(unit);
    EXPECT_EQ(engine.GetTimers().PendingCount(), 0u);
}

TEST_F(RenderScene, UnregisteringReleasesTheTextureAndDestroysTheUnitWithItsModel) {
    snoot::Ref<RenderUnit> keep = Register("keep");
    snoot::Ref<RenderUnit> unit = Register("drop");
    // Holding the texture here keeps the object alive past its unit, so that its released state
    // can still be asked for.
    std::shared_ptr<Render::RenderTexture> texture = unit->RenderTarget();
    snoot::Ref<snoot::GameObject> model(unit->RenderModel());

    manager->UnRegisterModel(unit.Get());
    // The entry and the texture's pixels are gone at once. The unit and its model are checked
    // after a frame has passed, when the references to them have become empty.
    EXPECT_FALSE(manager->GetModel("drop"));
    EXPECT_FALSE(texture->IsCreated());
    EXPECT_TRUE(texture->Pixels().Empty());
    Frames(1);
    EXPECT_FALSE(unit);
    EXPECT_FALSE(model);
    EXPECT_EQ(units->GetTransform().ChildCount(), 1);
    EXPECT_EQ(manager->GetModel("keep"), keep);
    EXPECT_EQ(manager->RegisteredKeys(), (std::vector<std::string>{"keep"}));
    manager->UnRegisterModel(nullptr);  // nothing
}

TEST_F(RenderScene, UnregisteringARenamedUnitRemovesItsOwnEntry) {
    snoot::Ref<RenderUnit> a = Register("a");
    snoot::Ref<RenderUnit> b = Register("b");
    // Two units are now named b. Removing by the object's current name would drop the wrong entry
    // and leave a registered.
    a->GetGameObject().SetName("b");
    manager->UnRegisterModel(a.Get());
    EXPECT_FALSE(manager->GetModel("a"));
    EXPECT_EQ(manager->GetModel("b"), b) << "the other unit's entry stays";
}

TEST_F(RenderScene, GetModelOfAnUnknownKeyIsNone) {
    // An unknown key gives an empty reference, neither an exception nor a new entry.
    EXPECT_FALSE(manager->GetModel("never"));
    EXPECT_EQ(manager->GetModel("never").Get(), nullptr);
}

TEST_F(RenderScene, ADuplicateKeyFailsAndTheUnitBuiltForItIsRemoved) {
    snoot::Ref<RenderUnit> first = Register("twin", "red");
    // The refused registration below asks for render once, so it could leave a timer behind.
    // Comparing with the count taken here shows that it does not.
    const size_t timersBefore = engine.GetTimers().PendingCount();
    EXPECT_THROW(Register("twin", "blue", true), std::invalid_argument);
    EXPECT_EQ(manager->GetModel("twin"), first);
    EXPECT_EQ(manager->RegisteredKeys().size(), 1u);
    EXPECT_EQ(engine.GetTimers().PendingCount(), timersBefore) << "the refused unit's timer is stopped";

    // The frame lets the refused unit's objects be destroyed before the children are counted.
    Frames(1);
    ASSERT_EQ(units->GetTransform().ChildCount(), 1);
    EXPECT_EQ(&units->GetTransform().GetChild(0)->GetGameObject(), &first->GetGameObject());
    // One animation in the whole scene means the second model went together with its unit.
    EXPECT_EQ(engine.GetScene().FindObjectsOfType<snoot::SkeletonAnimation>(true).size(), 1u);
    EXPECT_EQ(CountNear(first->RenderTarget()->Pixels(), kBlue), 0);
}

TEST_F(RenderScene, KeysThatAreNotPlainFileNamesAreRefusedBeforeAnythingIsBuilt) {
    const std::string bad[] = {"",    ".",         "..",          "../escape",
                               "a/b", "/absolute", "back\\slash", std::string("nul\0byte", 8)};
    for (const std::string& key : bad) {
        SCOPED_TRACE("key \"" + key + "\"");
        EXPECT_THROW(Register(key), std::invalid_argument);
    }
    EXPECT_EQ(units->GetTransform().ChildCount(), 0);
    EXPECT_TRUE(manager->RegisteredKeys().empty());
    // Two dots inside a longer name are fine; they are refused when they are the whole key or part
    // of a path.
    EXPECT_TRUE(Register("fine..name"));
}

TEST_F(RenderScene, ARenderSizeWithoutPixelsIsRefused) {
    // One side without pixels is enough to refuse the size, whether it is zero or negative.
    for (Render::PixelSize size : {Render::PixelSize{0, 32}, Render::PixelSize{32, -1}}) {
        EXPECT_THROW(Register("empty", "red", false, size), std::invalid_argument);
    }
    EXPECT_EQ(units->GetTransform().ChildCount(), 0);
}

TEST_F(RenderScene, AnIncompleteUnitTemplateGivesAnErrorAndNoUnit) {
    snoot::CodeTemplate noCamera("NoCamera",
                                 [](snoot::GameObject& root) { root.AddComponent<Render::RenderUnit>(); });
    snoot::CodeTemplate noUnit("NoUnit", [](snoot::GameObject& root) {
        root.GetScene().CreateObject("Camera", &root)->AddComponent<snoot::Camera>();
    });
    // An incomplete template is reported differently from a bad key: the result is an empty
    // reference and one logged error naming the template, not an exception.
    for (const snoot::CodeTemplate* tmpl : {&noCamera, &noUnit}) {
        SCOPED_TRACE(tmpl->Name());
        snoot::LogCapture log(engine.GetLog());
        manager->modelRenderUnitTemplate = tmpl;
        EXPECT_FALSE(Register("broken"));
        ASSERT_EQ(log.Errors().size(), 1u);
        EXPECT_NE(log.Errors()[0].find(tmpl->Name()), std::string::npos) << log.Errors()[0];
        EXPECT_FALSE(manager->GetModel("broken"));
        // What was built from the template may last until the next frame, so the children are
        // counted after it.
        Frames(1);
        EXPECT_EQ(units->GetTransform().ChildCount(), 0) << "what was built is removed";
    }
}

TEST_F(RenderScene, AnInactiveCameraInTheTemplateIsStillFound) {
    snoot::CodeTemplate sleepy("Sleepy", [](snoot::GameObject& root) {
        auto* unit = root.AddComponent<Render::RenderUnit>();
        snoot::GameObject* eye = root.GetScene().CreateObject("Camera", &root);
        eye->SetActive(false);
        unit->renderCamera = eye->AddComponent<snoot::Camera>();
    });
    manager->modelRenderUnitTemplate = &sleepy;
    snoot::Ref<RenderUnit> unit = Register("sleepy");
    ASSERT_TRUE(unit);
    // The texture is attached although the camera's object is inactive, so registration succeeds
    // even though nothing is drawn.
    EXPECT_EQ(Render::CameraTarget::Of(*unit->RenderCamera()), unit->RenderTarget());
    Frames(2);
    EXPECT_EQ(unit->RenderTarget()->RenderCount(), 0) << "an inactive camera draws nothing";
}

TEST_F(RenderScene, TheCameraLeavesOutTheLastLayer) {
    snoot::Ref<RenderUnit> unit = Register("layers", "red");
    // A blue dog in front of the red one, on layer 31: the unit's camera does not see it.
    snoot::GameObject* intruder = engine.GetScene().CreateObject("Intruder", &unit->GetGameObject());
    auto* art = intruder->AddComponent<snoot::SkeletonAnimation>();
    art->skeletonData.asset = &dog;
    art->initialSkinName = "blue";
    art->SetSkin("blue");
    // The high order draws the blue dog over the red one, so it could not stay hidden if the
    // camera saw its layer.
    art->sortingOrder = 100;
    intruder->SetLayer(31);
    Frames(1);
    EXPECT_EQ(CountNear(unit->RenderTarget()->Pixels(), kBlue), 0);
    EXPECT_GT(CountNear(unit->RenderTarget()->Pixels(), kRed), 20);

    // Layer 30 is the highest one in the camera's mask. The same object now shows up, which proves
    // that its layer kept it out before, not its place or its skin.
    intruder->SetLayer(30);
    Frames(1);
    EXPECT_GT(CountNear(unit->RenderTarget()->Pixels(), kBlue), 20);
}

}  // namespace
}  // namespace RenderTest
