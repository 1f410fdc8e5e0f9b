// The visual effects: the debris drifting against the ship and flattening into its pool, the
// smoke puff fading into its pool, the stepped particle burst, the shield's damage tint, the
// level tint and theme palette, the thruster flame and the flame wobble, and the random
// profile's picture and lines.

#include <string>
#include <vector>

#include "Game/FrontEnd/GameDataManager.h"
#include "Game/FrontEnd/Menu/HintBubble.h"
#include "Game/Gameplay/Effects/DamageTint.h"
#include "Game/Gameplay/Effects/DriftAndShrink.h"
#include "Game/Gameplay/Effects/FadingPuff.h"
#include "Game/Gameplay/Effects/FlameWobble.h"
#include "Game/Gameplay/Effects/LevelTint.h"
#include "Game/Gameplay/Effects/ParticleBurst.h"
#include "Game/Gameplay/Effects/RandomProfile.h"
#include "Game/Gameplay/Effects/ThemePalette.h"
#include "Game/Gameplay/Effects/ThrusterFlame.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/GamePools.h"
#include "Game/Gameplay/Level/HealthRecord.h"
#include "Game/Gameplay/Level/LevelController.h"
#include "Game/Gameplay/Ship/ShipMover.h"
#include "Game/Tests/FrontEndTestWorld.h"
#include "Game/Tests/LevelStandIns.h"
#include "Game/Tests/PlayPhysicsWorld.h"
#include "Managed/EngineAPI/Components/AudioSource.h"
#include "Managed/EngineAPI/Components/ParticleSystem.h"
#include "Managed/EngineAPI/Components/Renderer.h"
#include "Managed/EngineAPI/Components/Sprite.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/TextAsset.h"
#include "Managed/EngineAPI/Transform.h"
#include "Managed/UIGraphicsLayout/Text/Text.h"
#include "Managed/UIGraphicsLayout/Images/Image.h"
#include "Runtime/MeshesRenderers/Sprite.h"
#include "Runtime/MeshesRenderers/SpriteRenderer.h"
#include "Runtime/Mono/TextAsset.h"
#include "Runtime/ParticleSystems/Simulation/ParticleSystem.h"
#include "Runtime/PhysicsIntegration/Physics2D/Rigidbody2D.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Tests/Support/LogCapture.h"

namespace
{
using OrvexEngine::Color;
using OrvexEngine::Vector3;

// Fixture for effects that need pools, physics or a ship. Tests build what they need, step frames
// by hand and compare the component's fields with what ends up on the transform or the sprite.
class VisualEffectTest : public PlayPhysicsWorldTest
{
protected:
    static Vector3 ScaleOf(OrvexEngine::Transform* transform) { return transform->get_localScale(); }
    // Adds the native renderer and returns its managed counterpart, the type the effect components
    // and the colour checks work with.
    static OrvexEngine::SpriteRenderer* SpriteOn(GameObject& object)
    {
        return ManagedOf<OrvexEngine::SpriteRenderer>(AddNative<SpriteRenderer>(object));
    }
};

TEST_F(VisualEffectTest, DebrisDriftsAgainstTheShipNeverRightwardAFixedStepAFrameThenFlattensIntoTheShotPool)
{
    // The scene has to exist before the shot pool is looked up below, and its mover supplies the
    // velocity that the debris reads on spawning.
    Ship ship = MakeShipScene();
    GameObject& prefab = MakePrefab("Debris");
    // Without this, gravity would add to the vertical movement and the exact step lengths checked
    // below would not hold.
    AddNative<Rigidbody2D>(prefab).SetGravityScale(0.0f);
    auto* settings = Add<Game::DriftAndShrink>(prefab);
    settings->driftSpeed = 0.5f;
    // Longer than the 0.11 seconds of the two measured frames, so the movement can be checked
    // while the height is still whole.
    settings->shrinkDelay = 0.25f;
    // A different value on each axis shows which of them changes. Each pass flattens its debris,
    // so the check after the next spawn proves that the full scale is restored.
    ManagedObject(prefab)->get_transform()->set_localScale(Vector3{2.0f, 3.0f, 1.0f});
    Quillomar::SpawnPool* shots = Game::PoolNamed(Game::Names::kShotPool);
    struct Case
    {
        Vector3 shipVelocity;
        Vector3 drift;
    };
    // A ship moving right turns the drift round on both axes: (5, 2) gives (-5, -2). With a
    // horizontal speed of zero or less the velocity is taken as it is: (-5, 2) stays (-5, 2). In
    // each case x ends up at zero or below.
    for (const Case c : {Case{{5.0f, 2.0f, 0.0f}, {-5.0f, -2.0f, 0.0f}}, Case{{-5.0f, 2.0f, 0.0f}, {-5.0f, 2.0f, 0.0f}},
                         Case{{0.0f, -3.0f, 0.0f}, {0.0f, -3.0f, 0.0f}}})
    {
        // The velocity must be set before the spawn, because the drift is worked out then and
        // checked before any frame has run.
        ship.mover->velocity = c.shipVelocity;
        OrvexEngine::Transform* debris = shots->Spawn(ManagedObject(prefab)->get_transform(), Vector3::get_zero(),
                                                      OrvexEngine::Quaternion::get_identity());
        auto* drifting = debris->GetComponent<Game::DriftAndShrink>();
        EXPECT_TRUE(Vector3::op_Equality(drifting->drift, c.drift));
        EXPECT_LE(drifting->drift.x, 0.0f);
        EXPECT_TRUE(Vector3::op_Equality(ScaleOf(debris), Vector3{2.0f, 3.0f, 1.0f})) << "its first scale at every spawn";
        // One frame's movement is a unit to the left plus the drift's direction times driftSpeed;
        // the drift's length does not count. For a drift of (0, -3) this gives (-1, -0.5), so two
        // frames move the debris by (-2, -1).
        const Vector3 step = Vector3::op_Addition(Vector3{-1.0f, 0.0f, 0.0f}, Vector3::op_Multiply(Vector3::Normalize(c.drift), 0.5f));
        const Vector3 from = debris->get_position();
        Frame(0.01);
        // Ten times as long as the frame before it. Movement scaled by frame time would cover very
        // different distances in the two, so the sum of two equal steps shows that it is not.
        Frame(0.1);
        const Vector3 moved = Vector3::op_Subtraction(debris->get_position(), from);
        EXPECT_NEAR(moved.x, 2.0f * step.x, 1e-4f) << "a step a frame whatever its length";
        EXPECT_NEAR(moved.y, 2.0f * step.y, 1e-4f);
        EXPECT_FLOAT_EQ(ScaleOf(debris).y, 3.0f) << "before the shrink delay";
        // The limit of 60 frames turns debris that never goes back into a failed check below
        // instead of an endless loop.
        for (int frame = 0; frame < 60 && debris->get_gameObject()->get_activeSelf(); ++frame)
            Frame();
        EXPECT_FALSE(debris->get_gameObject()->get_activeSelf()) << "back in the shot pool";
        EXPECT_LT(ScaleOf(debris).y, 0.1f);
        EXPECT_FLOAT_EQ(ScaleOf(debris).x, 2.0f) << "only the height flattens";
        // The drift is cleared on the way back to the pool, so a reused piece does not carry over
        // the direction of its last flight.
        EXPECT_TRUE(Vector3::op_Equality(drifting->drift, Vector3::get_zero()));
    }
}

TEST_F(VisualEffectTest, APuffAlreadyNearlyClearReturnsInItsFirstFrameAndAVisibleOneGrowsTowardTen)
{
    MakeShipScene();
    Quillomar::SpawnPool* smoke = Game::PoolNamed(Game::Names::kSmokePool);
    // The same effect with two starting alphas: at 0.05 the puff counts as clear within its first
    // frame and goes back, while at 1 it has to stay and show the first bit of its change.
    for (auto [startAlpha, returnsAtOnce] : {std::pair{0.05f, true}, std::pair{1.0f, false}})
    {
        // The settings live on the prefab, so each pass gets a prefab of its own and the visible
        // puff cannot inherit the faint one's colour.
        GameObject& prefab = MakePrefab(returnsAtOnce ? "FaintPuff" : "Puff");
        SpriteOn(prefab);
        auto* settings = Add<Game::FadingPuff>(prefab);
        settings->startColor = Color{1.0f, 1.0f, 1.0f, startAlpha};
        settings->endColor = Color{1.0f, 1.0f, 1.0f, 0.0f};
        settings->startScale = Vector3{1.0f, 1.0f, 1.0f};
        // A decoy: spawning replaces this target with (10, 10, 0), as the check further down
        // shows.
        settings->targetScale = Vector3{2.0f, 2.0f, 2.0f};
        OrvexEngine::Transform* puff = smoke->Spawn(ManagedObject(prefab)->get_transform());
        auto* fading = puff->GetComponent<Game::FadingPuff>();
        // The rate is not a fixed number but lies between 3 and 5, so the checks after the frame
        // compare directions and not exact values.
        EXPECT_TRUE(fading->rate >= 3.0f && fading->rate <= 5.0f);
        EXPECT_TRUE(Vector3::op_Equality(fading->targetScale, Vector3{10.0f, 10.0f, 0.0f})) << "the spawn's target";
        Frame();
        EXPECT_EQ(puff->get_gameObject()->get_activeSelf(), !returnsAtOnce) << startAlpha;
        if (!returnsAtOnce)
        {
            EXPECT_GT(ScaleOf(puff).x, 1.0f);
            // The target's z is 0, so the depth shrinks from 1 while x and y grow.
            EXPECT_LT(ScaleOf(puff).z, 1.0f);
            EXPECT_LT(puff->GetComponent<OrvexEngine::SpriteRenderer>()->get_color().a, 1.0f);
        }
    }
}

// A nest makes its puff outside the pool: once clear it is put away without a pool error.
TEST_F(VisualEffectTest, APuffMadeOutsideThePoolIsPutAwayOnceClearWithoutAPoolError)
{
    MakeShipScene();
    // Created after the scene, so that messages from building the scene do not count and an error
    // here belongs to the puff.
    LogCapture log;
    GameObject& made = MakeGameObject("NestPuff");
    OrvexEngine::SpriteRenderer* sprite = SpriteOn(made);
    // This puff is not spawned, so the faint alpha is put straight on the sprite instead of in
    // startColor. At 0.04 it is below the 0.05 that already counts as clear in the test above.
    sprite->set_color(Color{1.0f, 1.0f, 1.0f, 0.04f});
    auto* puff = Add<Game::FadingPuff>(made);
    puff->endColor = Color{1.0f, 1.0f, 1.0f, 0.0f};
    Frame();
    EXPECT_FALSE(made.IsActive());
    EXPECT_EQ(log.ErrorMessages(), std::vector<std::string>{});
}

TEST_F(VisualEffectTest, AParticleBurstStepsItsValuesFiveTimesAQuarterSecondApartWithItsSound)
{
    GameObject& object = MakeGameObject("Burst");
    // Switched off while it is put together, so the burst does not begin on being added. That
    // leaves time to read its defaults and to attach the particle system and the sound first.
    object.SetActive(false);
    AddNative<ParticleSystem>(object);
    // At two seconds the clip outlasts the whole burst, so it cannot have run out when it is
    // checked.
    OrvexEngine::AudioSource* sound = AddAudioSource(object, ToneClip("whoosh", 2.0));
    auto* burst = Add<Game::ParticleBurst>(object);
    EXPECT_FLOAT_EQ(burst->baseLifetime, 0.3f);
    EXPECT_FLOAT_EQ(burst->baseSteps, 5.0f);
    EXPECT_EQ(burst->stepCount, 1);
    object.SetActive(true);
    EXPECT_TRUE(sound->get_isPlaying());
    EXPECT_FLOAT_EQ(burst->startSpeed, -3.0f) << "the first step is taken at once";
    // 90 frames are 1.5 seconds at 60 a second. The first step is taken on activation and the
    // other four follow at 0.25, 0.5, 0.75 and 1 second, so all five are over well before the end.
    for (int frame = 0; frame < 90; ++frame)
        Frame();
    // Five steps of -3 make -15, and the particle limit reaches 15 at 3 a step. The lifetime loses
    // 0.25 a step, from 0.3 to -0.95. stepCount begins at 1, so it ends at 6.
    EXPECT_FLOAT_EQ(burst->startSpeed, -15.0f);
    EXPECT_NEAR(burst->lifetime, 0.3f - 1.25f, 1e-5f);
    EXPECT_EQ(burst->maxParticles, 15);
    EXPECT_EQ(burst->stepCount, 6);
    EXPECT_FLOAT_EQ(burst->stepsLeft, 0.0f);
    auto* particles = ManagedObject(object)->GetComponent<OrvexEngine::ParticleSystem>();
    EXPECT_FLOAT_EQ(particles->get_startSpeed(), -15.0f) << "copied every frame";
    // The negative lifetime is passed on as it stands; neither the burst nor the particle system's
    // property raises it to zero.
    EXPECT_NEAR(particles->get_startLifetime(), -0.95f, 1e-5f);
    burst->ResetValues();
    EXPECT_FLOAT_EQ(burst->startSpeed, 0.0f);
    EXPECT_FLOAT_EQ(burst->stepsLeft, 5.0f);
    // The object is still active here, and yet no stepping begins: ResetValues restores the
    // numbers and leaves starting the steps to activation.
    EXPECT_EQ(CoroutinesOf(burst), 0) << "a reset alone starts nothing";
}

TEST_F(VisualEffectTest, TheDamageTintStepsItsAlphaAPointAtATimeAndASetupWithoutPointsHidesIt)
{
    // The first pair gives four points, the second none. The second matters because a step is one
    // divided by the points, which has no usable value at zero.
    for (auto [health, armour] : {std::pair{3.0f, 1.0f}, std::pair{0.0f, 0.0f}})
    {
        GameObject& shield = MakeGameObject("Shield");
        auto* record = Add<Game::HealthRecord>(shield);
        record->health = health;
        record->armour = armour;
        // The visual is a child of the object with the health record, and no reference is set on
        // the tint, so Setup has to find the record through the hierarchy.
        GameObject& visual = MakeGameObject("Visual", &shield);
        OrvexEngine::SpriteRenderer* sprite = SpriteOn(visual);
        sprite->set_color(Color{0.2f, 0.4f, 0.6f, 1.0f});
        auto* tint = Add<Game::DamageTint>(visual);
        tint->Setup();
        EXPECT_FLOAT_EQ(tint->points, health + armour);
        EXPECT_EQ(visual.IsActive(), health + armour != 0.0f);
        if (health + armour == 0.0f)
        {
            // The sprite was left at full alpha by Setup, so an unchanged 1 shows that the call
            // returned without touching the colour.
            tint->FadeStep();
            EXPECT_FLOAT_EQ(sprite->get_color().a, 1.0f) << "no step without points";
            continue;
        }
        // 3 health and 1 armour make 4 points, and 1 / 4 = 0.25 of alpha for each.
        EXPECT_FLOAT_EQ(tint->step, 0.25f);
        tint->FadeStep();
        tint->FadeStep();
        // Two steps take the alpha from 1 to 0.5. Red, green and blue must keep the sprite's own
        // values, since the effect changes alpha alone.
        EXPECT_TRUE(Color::op_Equality(sprite->get_color(), Color{0.2f, 0.4f, 0.6f, 0.5f}));
        tint->RestoreStep();
        EXPECT_FLOAT_EQ(sprite->get_color().a, 0.75f);
        // baseColor follows the sprite with each step, so the next step starts from the current
        // alpha: 0.5 + 0.25 = 0.75.
        EXPECT_FLOAT_EQ(tint->baseColor.a, 0.75f);
        tint->ResetTint();
        EXPECT_TRUE(Color::op_Equality(sprite->get_color(), Color{0.2f, 0.4f, 0.6f, 1.0f}));
    }
}

TEST_F(VisualEffectTest, TheLevelTintAndTheThemePaletteColourTheScenery)
{
    MakeGameDataAndSound();
    GameObject& controller = MakeGameObject("GameController");
    // LevelTint is given no reference to the controller in this test; the tag is what marks the
    // object to be found. It is therefore set before the tint is added and started.
    ManagedObject(controller)->set_tag(System::String::FromUtf8(Game::Names::kGameControllerTag));
    {
        LogCapture quiet;  // the controller's wake meets far more of a level than is here
        Add<Game::LevelController>(controller)->levelTint = Color{0.1f, 0.2f, 0.3f, 0.4f};
    }
    GameObject& hill = MakeGameObject("Hill");
    OrvexEngine::SpriteRenderer* hillSprite = SpriteOn(hill);
    Add<Game::LevelTint>(hill);
    Frame();
    EXPECT_TRUE(Color::op_Equality(hillSprite->get_color(), Color{0.1f, 0.2f, 0.3f, 0.4f}));

    // Theme 3 takes the first five colours of the palette, and the other two tested values, 0 and
    // 4, take the second five.
    for (auto [theme, dusk] : {std::pair{3, true}, std::pair{0, false}, std::pair{4, false}})
    {
        m_GameData->lastNodeState = theme;
        GameObject& holder = MakeGameObject("Palette");
        // Inactive until the colours, lists and single sprites are in place, because the palette
        // paints them when it starts. Activated too early, it would find them empty.
        holder.SetActive(false);
        auto* palette = Add<Game::ThemePalette>(holder);
        Color* colours = &palette->themeColorA;
        // The red value carries the index: colour i has red i / 10. Reading 0.6 back from a sprite
        // therefore tells that colour 6 was used.
        for (int i = 0; i < 10; ++i)
            colours[i] = Color{float(i) / 10.0f, 0.0f, 0.0f, 1.0f};
        palette->listA = Game::ThemePalette::SpriteList::New();
        palette->listB = Game::ThemePalette::SpriteList::New();
        std::vector<OrvexEngine::SpriteRenderer*> sprites;
        // listA appears twice, so it holds two sprites and the test can see that a list paints all
        // its members alike. listC is used as the component provides it, while the other two lists
        // are assigned above.
        for (Game::ThemePalette::SpriteList* list : {palette->listA, palette->listA, palette->listB, palette->listC})
        {
            sprites.push_back(SpriteOn(MakeGameObject("Piece")));
            list->Add(sprites.back());
        }
        palette->singleA = SpriteOn(MakeGameObject("SingleA"));
        palette->singleB = SpriteOn(MakeGameObject("SingleB"));
        holder.SetActive(true);
        Frame();
        const float first = dusk ? 0.0f : 0.5f;
        // One entry for each sprite in the order they were added: both of listA share the first
        // colour, listB has the next and listC the one after. For theme 0 that is 0.5, 0.5, 0.6
        // and 0.7, and the two single sprites follow with 0.8 and 0.9.
        const float expected[] = {first, first, first + 0.1f, first + 0.2f};
        for (size_t i = 0; i < sprites.size(); ++i)
            EXPECT_FLOAT_EQ(sprites[i]->get_color().r, expected[i]) << theme << " " << i;
        EXPECT_FLOAT_EQ(palette->singleA->get_color().r, first + 0.3f) << theme;
        EXPECT_FLOAT_EQ(palette->singleB->get_color().r, first + 0.4f) << theme;
    }
}

TEST_F(VisualEffectTest, TheThrusterFlameHidesInEveryFrameWithoutAFingerAndGrowsWithTheThrust)
{
    Ship ship = MakeShipScene();
    GameObject& flameObject = MakeGameObject("Flame", ship.object);
    OrvexEngine::SpriteRenderer* flameSprite = SpriteOn(flameObject);
    auto* flame = Add<Game::ThrusterFlame>(flameObject);
    flame->shipObject = ManagedObject(*ship.object);
    flame->flameObject = ManagedObject(flameObject);
    // Takes the wobble out of the height, so the scale can be compared with an exact sum.
    flame->wobbleLength = 0.0f;
    OrvexEngine::Transform* flameTransform = ManagedObject(flameObject)->get_transform();
    // Three different values, so the later checks can tell that x and z are kept while y is
    // replaced.
    flameTransform->set_localScale(Vector3{0.5f, 1.0f, 2.0f});
    // Several frames, because the flame has to stay hidden in each one without a finger and not
    // just in the first.
    for (int frame = 0; frame < 5; ++frame)
    {
        Frame();
        EXPECT_FALSE(flameSprite->get_enabled()) << frame;
        EXPECT_FLOAT_EQ(flame->flameLength, 0.0f);
    }
    HostTouchRef finger = Press(600.0f, 200.0f);
    Frames(10);
    // The checks below mean nothing unless the touch really produced thrust, so the test ends here
    // if it did not.
    ASSERT_TRUE(ship.mover->thrusting);
    EXPECT_TRUE(flameSprite->get_enabled());
    // The length follows the size of the thrust whatever its sign, up to a limit of 0.25: a signed
    // thrust of -0.1 gives 0.1, and one of 3 gives 0.25.
    const float expectedLength = std::min(std::abs(ship.mover->signedThrust), 0.25f);
    EXPECT_FLOAT_EQ(flame->flameLength, expectedLength);
    // The height is that length plus a five-hundredth of the mover's thrust. A thrust of 50, for
    // example, would add 0.1.
    EXPECT_FLOAT_EQ(flameTransform->get_localScale().y, expectedLength + ship.mover->thrust / 500.0f);
    EXPECT_FLOAT_EQ(flameTransform->get_localScale().x, 0.5f);
    EXPECT_FLOAT_EQ(flameTransform->get_localScale().z, 2.0f);
    Lift(finger);
    Frames(2);
    EXPECT_FALSE(flameSprite->get_enabled());
}

TEST_F(VisualEffectTest, AFlameWobbleAddsTheSourcesSecondFloatAndTheScaleShareToTheWobble)
{
    GameObject& holder = MakeGameObject("Wobble");
    auto* stream = Add<GameTest::StreamStandIn>(holder);
    // The two floats differ widely, so reading the wrong one shows at once: the sum below has room
    // for the 0.75 of rate but not for this 9.
    stream->speed = 9.0f;
    stream->rate = 0.75f;
    GameObject& target = MakeGameObject("Target");
    auto* wobble = Add<Game::FlameWobble>(holder);
    wobble->source = stream;
    wobble->target = ManagedObject(target)->get_transform();
    wobble->sourceScale = 100.0f;
    wobble->wobbleSpeed = 1.0f;
    wobble->wobbleLength = 0.2f;
    struct Case
    {
        double frame;
        float wobble;
    };
    // A short first frame lets the component start, so the measured frames below are plain
    // updates.
    Frame(0.01);
    // The bounce of the frame time: up to the length, then back down.
    for (const Case c : {Case{0.1, 0.1f}, Case{0.25, 0.15f}, Case{0.3, 0.1f}})
    {
        Frame(c.frame);
        // The frame time runs up to 0.2 and back: 0.1 stays 0.1, 0.25 comes back to 0.15 and 0.3
        // to 0.1. It is the length of the single frame and not a running total. Added to it are
        // the source's 0.75 and 0.2 for the sourceScale of 100.
        EXPECT_NEAR(ManagedObject(target)->get_transform()->get_localScale().y, c.wobble + 0.75f + 0.2f, 1e-5f) << c.frame;
    }
    wobble->wobbleLength = 0.0f;
    Frame(0.25);
    // What remains is 0.75 + 0.2. The 0.2 is still there with wobbleLength at zero, so it belongs
    // to sourceScale and not to the wobble.
    EXPECT_NEAR(ManagedObject(target)->get_transform()->get_localScale().y, 0.95f, 1e-5f) << "no length, no wobble";
}

// Fixture for a profile that draws from lists of assets. It makes the sprites and texts in memory
// and keeps them in m_Assets until the test ends.
class RandomProfileTest : public FrontEndTest
{
protected:
    void TearDown() override
    {
        // These assets belong to no scene object, so the fixture destroys them itself, and does so
        // before the base class takes the world down.
        for (Object* asset : m_Assets)
            DestroyObjectImmediate(asset, true);
        FrontEndTest::TearDown();
    }

    template <class T>
    T* MakeAsset()
    {
        // Each asset is created by its class id and recorded at once, so TearDown destroys it even
        // when the test stops early at an assertion.
        auto* asset = static_cast<T*>(Object::Produce(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        m_Assets.push_back(asset);
        return asset;
    }

    OrvexEngine::TextAsset* Text(const std::string& lines)
    {
        auto* asset = MakeAsset<TextAsset>();
        asset->SetScript(lines);
        return GameTest::Managed<OrvexEngine::TextAsset>(asset);
    }

    Game::HintBubble* Label(const char* name)
    {
        GameObject& holder = MakeUiObject(name);
        auto* bubble = Add<Game::HintBubble>(holder);
        bubble->messageText = Add<OrvexEngine::UI::Text>(MakeUiObject("Text", &holder));
        // Selects the second line of a text, counting from 0. With "a0\nname" the label shows
        // "name", so a label that ignored the index would show "a0" instead.
        bubble->lineIndex = 1;
        return bubble;
    }

    std::vector<Object*> m_Assets;
};

TEST_F(RandomProfileTest, ThePictureAndTheSpriteShareTheirDrawAndTheLabelsShowTheirTextsLines)
{
    GameObject& card = MakeUiObject("Card");
    // The profile makes its draw when the card comes alive, so the card stays off until the lists
    // and labels are complete.
    card.SetActive(false);
    auto* profile = Add<Game::RandomProfile>(card);
    profile->picture = Add<OrvexEngine::UI::Image>(MakeUiObject("Picture", &card));
    GameObject& portrait = MakeGameObject("Portrait");
    SpriteRenderer& portraitSprite = GameTest::AddNative<SpriteRenderer>(portrait);
    profile->spriteRenderer = GameTest::Managed<OrvexEngine::SpriteRenderer>(&portraitSprite);
    // Keeps the native sprites, because the portrait is checked through its native renderer, which
    // returns a native pointer.
    std::vector<Sprite*> spriteAssets;
    profile->pictures = Game::RandomProfile::SpriteList::New();
    profile->sprites = Game::RandomProfile::SpriteList::New();
    // Three entries in each list, added in step, so that index i in one belongs to index i in the
    // other. Sharing a draw means that both use the same i.
    for (int i = 0; i < 3; ++i)
    {
        profile->pictures->Add(GameTest::Managed<OrvexEngine::Sprite>(MakeAsset<Sprite>()));
        spriteAssets.push_back(MakeAsset<Sprite>());
        profile->sprites->Add(GameTest::Managed<OrvexEngine::Sprite>(spriteAssets.back()));
    }
    profile->textsA = Game::RandomProfile::TextList::New();
    profile->textsB = Game::RandomProfile::TextList::New();
    profile->textsC = Game::RandomProfile::TextList::New();
    // One text in each list leaves a single possible choice, so the label texts are certain
    // although the pictures are drawn at random.
    profile->textsA->Add(Text("a0\nname"));
    profile->textsB->Add(Text("b0\nrank"));
    profile->textsC->Add(Text("c0\nquote"));
    profile->labelA = Label("LabelA");
    profile->labelB = Label("LabelB");
    profile->labelC = Label("LabelC");
    profile->labelD = Label("LabelD");
    card.SetActive(true);
    RunFrame();
    // The index drawn is not known beforehand. It is recovered by looking for the shown picture in
    // its list, and -1 means that none matched.
    int32_t shown = -1;
    for (int32_t i = 0; i < 3; ++i)
        if (profile->picture->get_sprite() == profile->pictures->get_Item(i))
            shown = i;
    // Has to end the test on failure, because the index is used on spriteAssets in the next line.
    ASSERT_GE(shown, 0);
    EXPECT_EQ(portraitSprite.GetSprite(), spriteAssets[size_t(shown)]) << "the same entry of both lists";
    EXPECT_EQ(profile->choiceA, 0);
    EXPECT_EQ(profile->labelA->messageText->get_text()->ToUtf8(), "name");
    EXPECT_EQ(profile->labelB->messageText->get_text()->ToUtf8(), "rank");
    // Three text lists serve four labels: the third label repeats the line from textsA, and textsC
    // goes to the fourth.
    EXPECT_EQ(profile->labelC->messageText->get_text()->ToUtf8(), "name");
    EXPECT_EQ(profile->labelD->messageText->get_text()->ToUtf8(), "quote");
}
}  // namespace
