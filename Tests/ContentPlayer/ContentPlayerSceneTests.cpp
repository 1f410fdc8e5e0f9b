// The player in process on the content: the build list by name and index, the project settings'
// tags, layers and input axis, placed prefabs and the prefab a field holds, the resource table, and
// stored listeners with arguments called by a click.

#include <memory>

#include <gtest/gtest.h>

#include "Managed/EngineAPI/Components/Resources.h"
#include "Managed/EngineAPI/Components/Sprite.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Host/Touch.h"
#include "Platform/Host/View.h"
#include "Runtime/SceneGraph/InputKeyNames.h"
#include "Runtime/SceneGraph/InputManager.h"
#include "Runtime/ShellInterface/TouchInput.h"
#include "Tests/ContentPlayer/ContentPlayerWorld.h"
#include "Tests/ContentScripts/ContentReferenceScripts.h"
#include "Tests/UIDrawing/ScreenTouchPlacement.h"

using namespace ContentPlayerWorld;

namespace
{
// In the level scene only Floor's y comes from the scene's height parameter, so this number tells
// which copy of the level is loaded.
float LocalY(OrvexEngine::GameObject* gameObject)
{
    return gameObject->get_transform()->get_localPosition().y;
}

// A finger down and up again at the middle of the screen, over the full-screen button.
void ClickTheMiddleOfTheScreen()
{
    constexpr float kViewSize = 100.0f;
    // The touch holds a plain pointer to this view, so the view is static and outlives each touch.
    static HostView view(0, 0, kViewSize, kViewSize);
    auto touch = std::make_shared<HostTouch>();
    touch->view = &view;
    PlaceScreenTouch(*touch, 0, kViewSize / 2, kViewSize / 2, int(kViewSize));
    AppTouchesBegan({touch}, {touch});
    // Frames run between the press and the release, so the two arrive in separate frames and the
    // button can see a full click.
    RunFrames(2);
    PlaceScreenTouch(*touch, 3, kViewSize / 2, kViewSize / 2, int(kViewSize));
    AppTouchesEnded({touch}, {touch});
    RunFrames(2);
}
}  // namespace

TEST(ContentPlayerBuildList, LoadsByNameAndByIndexReachEachSceneAndTheTwoCopiesDifferInTheirParameter)
{
    // Level1 and Level2 are the same scene file listed twice, with height 2 and height 5. Floor
    // stands at "0 $height 0", so Level2 puts it at y 5 and Level1 at y 2.
    LoadScene("Level2");
    EXPECT_EQ(ActiveScenePath(), "Assets/Scenes/Level2.scene");
    ASSERT_NE(Find("Floor"), nullptr);
    EXPECT_FLOAT_EQ(LocalY(Find("Floor")), 5.0f);

    // The build list counts from zero in the order of its scene lines: Menu is 0, Level1 is 1 and
    // Level2 is 2.
    LoadScene("", 1);
    EXPECT_EQ(ActiveScenePath(), "Assets/Scenes/Level1.scene");
    ASSERT_NE(Find("Floor"), nullptr);
    EXPECT_FLOAT_EQ(LocalY(Find("Floor")), 2.0f);

    LoadScene("Menu");
    EXPECT_EQ(ActiveScenePath(), "Assets/Scenes/Menu.scene");
    EXPECT_NE(Find("Target"), nullptr);
    // Floor exists only in the level scene, so its absence shows that the load replaced the old
    // scene and did not add to it.
    EXPECT_EQ(Find("Floor"), nullptr);
}

TEST(ContentPlayerSettings, ObjectsCarryTheProjectsTagsAndLayersAndAKeyPressMovesItsAxis)
{
    LoadScene("Level1");
    OrvexEngine::GameObject* floor = Find("Floor");
    ASSERT_NE(floor, nullptr);
    EXPECT_EQ(Text(floor->get_tag()), "Enemy");
    // The scene gives the layer by name. The project settings name layer 11 "Ships", and the
    // object carries the number.
    EXPECT_EQ(floor->get_layer(), 11);

    InputManager& input = GetInputManager();
    EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), 0.0f);
    // The raw axis is the keys' own; the smoothed one moves toward it at the content's sensitivity.
    input.SetKeyState(KeyNameToCode("d"), true);
    RunFrames(2);
    EXPECT_FLOAT_EQ(input.GetAxisRaw("Horizontal"), 1.0f);
    const float pressed = input.GetAxis("Horizontal");
    // The smoothed value is tested only by direction, not against a fixed number: above zero while
    // d is held, then lower than that once a has taken over.
    EXPECT_GT(pressed, 0.0f);
    input.SetKeyState(KeyNameToCode("d"), false);
    input.SetKeyState(KeyNameToCode("a"), true);
    RunFrames(2);
    EXPECT_FLOAT_EQ(input.GetAxisRaw("Horizontal"), -1.0f);
    EXPECT_LT(input.GetAxis("Horizontal"), pressed);
    // Letting go of the key also keeps it from staying held in later tests, which share this one
    // engine and its input state.
    input.SetKeyState(KeyNameToCode("a"), false);
    RunFrames(2);
    EXPECT_FLOAT_EQ(input.GetAxisRaw("Horizontal"), 0.0f);
}

TEST(ContentPlayerPrefabs, PlacedCopiesKeepTheirOverridesAndInstantiateCopiesThePrefabAFieldHolds)
{
    LoadScene("Level1");
    auto* left = FindScript<ContentTests::Numbers>("Left");
    auto* right = FindScript<ContentTests::Numbers>("Right");
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    // Both objects place the Enemy prefab, which stores 3. Left adds no field line and keeps it,
    // while Right's own "field whole 9" wins over the prefab.
    EXPECT_EQ(left->whole, 3) << "the prefab's value";
    EXPECT_EQ(right->whole, 9) << "the placing block's override";
    EXPECT_EQ(left->kept, 7);
    // Both root scripts store `kept`: a bare field line sets the first, "<Class>:" the one named.
    EXPECT_EQ(right->kept, 6);
    // "field Lists:kept 8" replaces the constructor's list and does not add to it: Right ends with
    // the single entry 8, while Left, which has no such line, still has two.
    auto* rightLists = FindScript<ContentTests::Lists>("Right");
    ASSERT_NE(rightLists, nullptr);
    ASSERT_NE(rightLists->kept, nullptr);
    ASSERT_EQ(rightLists->kept->get_Count(), 1);
    EXPECT_EQ(rightLists->kept->get_Item(0), 8);
    auto* leftLists = FindScript<ContentTests::Lists>("Left");
    ASSERT_NE(leftLists, nullptr);
    EXPECT_EQ(leftLists->kept->get_Count(), 2) << "the constructor's list";
    EXPECT_EQ(Text(Find("Right")->get_tag()), "Player");
    EXPECT_EQ(Text(Find("Left")->get_tag()), "Respawn");
    // Holder is declared after Right in the scene text, so this also covers a parent named before
    // its own block.
    EXPECT_EQ(Find("Right")->get_transform()->get_parent(), Find("Holder")->get_transform());

    auto* references = FindScript<ContentTests::References>("Refs");
    ASSERT_NE(references, nullptr);
    ASSERT_NE(references->prefab, nullptr);
    EXPECT_EQ(Text(references->prefab->get_name()), "Enemy");
    auto* copy = OrvexEngine::Object::Instantiate(references->prefab);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(Text(copy->get_name()), "Enemy(Clone)");
    auto* copied = copy->GetComponent<ContentTests::Numbers>();
    ASSERT_NE(copied, nullptr);
    // The value 3 shows that the copy was made from the prefab itself and not from the placed
    // Right, whose value is 9.
    EXPECT_EQ(copied->whole, 3);
    OrvexEngine::Transform* root = copy->get_transform();
    // The prefab nests Enemy, Body and Gun, one below the other, so a whole copy has one child at
    // each of the two steps, and the Flags script sits on the innermost.
    ASSERT_EQ(root->get_childCount(), 1);
    OrvexEngine::Transform* body = root->GetChild(0);
    EXPECT_EQ(Text(body->get_gameObject()->get_name()), "Body");
    ASSERT_EQ(body->get_childCount(), 1);
    EXPECT_NE(body->GetChild(0)->get_gameObject()->GetComponent<ContentTests::Flags>(), nullptr);
    // The scene stays loaded after this test, so the copy is removed at once and cannot turn up in
    // a later search.
    OrvexEngine::Object::DestroyImmediate(copy);
}

TEST(ContentPlayerResources, AnAssetAndASpriteLoadByPathAndTypeAndAnUnknownPathGivesNull)
{
    // The test loads no scene of its own. The asset gets its path from the "resource" line in the
    // menu scene's text.
    auto* settings = reinterpret_cast<ContentTests::GameSettings*>(OrvexEngine::Resources::Load(
        System::String::FromUtf8("Conversations/Game"), System::Type::Of<ContentTests::GameSettings>()));
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(Text(settings->title), "Welcome aboard");
    EXPECT_EQ(settings->level, 1) << "the constructor's value";
    ASSERT_NE(settings->lines, nullptr);
    // The field is read from a text file with one entry for each line. The file ends in a newline,
    // and that adds no third, empty entry.
    ASSERT_EQ(settings->lines->get_Count(), 2);
    EXPECT_EQ(Text(settings->lines->get_Item(1)), "Second line");

    // The stored path is "Sprites/Ship", which differs from the one asked for here only in case.
    EXPECT_NE(OrvexEngine::Resources::Load(System::String::FromUtf8("sprites/SHIP"), System::Type::Of<OrvexEngine::Sprite>()), nullptr)
        << "paths are found without case";
    EXPECT_EQ(OrvexEngine::Resources::Load(System::String::FromUtf8("Sprites/Ship"), System::Type::Of<ContentTests::GameSettings>()),
              nullptr)
        << "an entry of another type is no answer";
    EXPECT_EQ(OrvexEngine::Resources::Load(System::String::FromUtf8("Nowhere/Nothing")), nullptr);
}

TEST(ContentPlayerListeners, AClickCallsEachStoredListenerWithItsArgumentAndAnEventFieldCallsItsOwn)
{
    LoadScene("Menu");
    auto* target = FindScript<ContentTests::ListenerTarget>("Target");
    ASSERT_NE(target, nullptr);
    // The count starts from zero so that the totals below are exact.
    target->calls = 0;
    ClickTheMiddleOfTheScreen();
    // The button stores five listeners and one click runs each once: Count(7), Scale(2.5),
    // Say('hello'), Toggle(true) and Hit. The checks that follow find each argument in the field
    // for its kind.
    EXPECT_EQ(target->calls, 5);
    EXPECT_EQ(target->lastInt, 7);
    EXPECT_FLOAT_EQ(target->lastFloat, 2.5f);
    EXPECT_EQ(Text(target->lastText), "hello");
    EXPECT_TRUE(target->lastBool);

    auto* relay = FindScript<ContentTests::Events>("Relay");
    ASSERT_NE(relay, nullptr);
    relay->Fire();
    // The count is not reset between the two parts: 5 from the click plus 2 from Relay's event,
    // Count(11) and Say('relayed'), makes 7.
    EXPECT_EQ(target->calls, 7);
    EXPECT_EQ(target->lastInt, 11);
    EXPECT_EQ(Text(target->lastText), "relayed");
}
