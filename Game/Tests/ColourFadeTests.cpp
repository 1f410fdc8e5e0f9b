// The colour and fade effects: the marker lit and dimmed by its red alone, the glow's growth,
// fade and colour cycle, the pooled sprite's fade into its pool, and the material's stepped fade
// that removes its parent.

#include <string>

#include "Game/Gameplay/Effects/FadeOutSprite.h"
#include "Game/Gameplay/Effects/GlowSprite.h"
#include "Game/Gameplay/Effects/MaterialFadeOut.h"
#include "Game/Gameplay/Effects/SpriteTintFader.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Kit/Pooling/SpawnPool.h"
#include "Game/Tests/PlayPhysicsWorld.h"
#include "Managed/EngineAPI/Components/Material.h"
#include "Managed/EngineAPI/Components/Renderer.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Transform.h"
#include "Runtime/MeshesRenderers/MeshRenderer.h"
#include "Runtime/MeshesRenderers/SpriteRenderer.h"

namespace
{
using OrvexEngine::Color;
using OrvexEngine::Vector3;

// These helpers serve the marker, pooled sprite and material tests directly and the glow tests
// through GlowTest. A fade is taken as finished when its component has no coroutine left.
class ColourFadeTest : public PlayPhysicsWorldTest
{
protected:
    // The renderer is added on the native side, while the effects and the checks use the managed
    // object returned here.
    OrvexEngine::SpriteRenderer* SpriteOn(GameObject& object) { return ManagedOf<OrvexEngine::SpriteRenderer>(AddNative<SpriteRenderer>(object)); }

    Game::SpriteTintFader* MakeMarker(Color shown)
    {
        GameObject& marker = MakeGameObject("Marker");
        auto* fader = Add<Game::SpriteTintFader>(marker);
        fader->sprite = SpriteOn(marker);
        // The shown colour is where the first fade starts from, so it is set before a test calls
        // Dim or Light.
        fader->sprite->set_color(shown);
        fader->fadeSpeed = 6.0f;
        return fader;
    }

    // The condition is tested before each frame, so one that already holds costs no frame and
    // gives 0. Reaching the limit is not reported as a failure; the check that follows in the test
    // has to notice a fade that never ended.
    template <typename Condition>
    int FramesUntil(Condition condition, int limit = 300)
    {
        int frames = 0;
        while (!condition() && frames < limit)
        {
            Frame();
            ++frames;
        }
        return frames;
    }
};

TEST_F(ColourFadeTest, AMarkerFadesToItsDimAndLitColoursAndSnapsAtTheEnd)
{
    Game::SpriteTintFader* fader = MakeMarker(Color::get_white());
    EXPECT_TRUE(Color::op_Equality(fader->litColor, Color::get_white())) << "lit is white unless set";
    fader->dimColor = Color{0.2f, 0.3f, 0.4f, 0.5f};
    fader->Dim();
    Frame();
    // After one frame the red must have left 1.0 without coming near the dim red of 0.2, which
    // rules out an immediate snap.
    EXPECT_LT(fader->sprite->get_color().r, 1.0f);
    EXPECT_GT(fader->sprite->get_color().r, 0.21f) << "on its way";
    FramesUntil([&] { return CoroutinesOf(fader) == 0; });
    EXPECT_TRUE(Color::op_Equality(fader->sprite->get_color(), fader->dimColor)) << "snapped";
    fader->Light();
    FramesUntil([&] { return CoroutinesOf(fader) == 0; });
    EXPECT_TRUE(Color::op_Equality(fader->sprite->get_color(), Color::get_white()));
}

TEST_F(ColourFadeTest, OnlyTheRedDecidesSoColoursOfEqualRedSnapAtOnce)
{
    Game::SpriteTintFader* fader = MakeMarker(Color{1.0f, 1.0f, 1.0f, 1.0f});
    // The red equals the shown red while green, blue and alpha are far off. Only a fade that
    // measures its distance by red alone can call this finished, and it does so inside the Dim
    // call.
    fader->dimColor = Color{1.0f, 0.0f, 0.0f, 0.25f};
    fader->Dim();
    EXPECT_TRUE(Color::op_Equality(fader->sprite->get_color(), fader->dimColor)) << "no frame needed";
    EXPECT_EQ(CoroutinesOf(fader), 0);
}

TEST_F(ColourFadeTest, ALightDuringADimEndsLitOnceBothFadesHaveEnded)
{
    Game::SpriteTintFader* fader = MakeMarker(Color::get_white());
    fader->dimColor = Color{0.0f, 0.0f, 0.0f, 1.0f};
    fader->Dim();
    // Five frames leave the dim unfinished, so the light starts while it is still running.
    Frames(5);
    fader->Light();
    // Light does not stop the dim. Both coroutines write the same sprite for a while, so the
    // colour is checked only after the two have ended.
    EXPECT_EQ(CoroutinesOf(fader), 2) << "side by side";
    FramesUntil([&] { return CoroutinesOf(fader) == 0; });
    EXPECT_TRUE(Color::op_Equality(fader->sprite->get_color(), Color::get_white()));
}

// MakeGlow gives every glow the same timing and start colour, and the tests vary only the fade,
// the cycle and the palette size.
class GlowTest : public ColourFadeTest
{
protected:
    Game::GlowSprite* MakeGlow(bool fadeOut, bool cycleColors, int paletteSize)
    {
        GameObject& object = MakeGameObject("Glow");
        // The glow is activated last, so it starts with all the settings below in place.
        object.SetActive(false);
        SpriteOn(object);
        auto* glow = Add<Game::GlowSprite>(object);
        glow->fadeOut = fadeOut;
        glow->cycleColors = cycleColors;
        glow->alpha = 0.8f;
        glow->startColor = Color{1.0f, 1.0f, 1.0f, 0.8f};
        glow->colors = System::SZArray<Color>::New(paletteSize);
        // The red marks the entry: a palette of three has reds 0.1, 0.2 and 0.3. None is 0, so a
        // palette colour cannot be mistaken for the black cycle colour.
        for (int i = 0; i < paletteSize; ++i)
            glow->colors->Set(i, Color{float(i + 1) / 10.0f, 0.0f, 0.0f, 1.0f});
        glow->fadeDelay = 0.5f;
        glow->fadeFactor = 0.2f;
        glow->cycleInterval = 0.05f;
        glow->blendFactor = 0.5f;
        object.SetActive(true);
        return glow;
    }
};

TEST_F(GlowTest, AGlowWithoutFadeOutNeverFadesAndOneWithItFadesAfterItsDelay)
{
    Game::GlowSprite* lasting = MakeGlow(false, false, 1);
    Game::GlowSprite* fading = MakeGlow(true, false, 1);
    Frames(20);
    // Taken within the delay of 0.5 s, so even the fading glow still has its full alpha.
    EXPECT_FLOAT_EQ(fading->alpha, 0.8f) << "before the delay";
    Frames(100);
    EXPECT_FLOAT_EQ(lasting->alpha, 0.8f);
    EXPECT_NEAR(lasting->sprite->get_color().a, 0.8f, 1e-4f);
    EXPECT_LT(fading->alpha, 0.01f);
    EXPECT_LT(fading->sprite->get_color().a, 0.01f);
    const Vector3 grown = lasting->get_transform()->get_localScale();
    EXPECT_GT(grown.x, 1.0f) << "it keeps growing";
    // Growth is uniform, so x and y stay equal.
    EXPECT_FLOAT_EQ(grown.x, grown.y);
}

TEST_F(GlowTest, TheCycleNeverPicksThePalettesLastColourAndWithoutItTheGlowBlendsTowardBlack)
{
    Game::GlowSprite* cycling = MakeGlow(false, true, 3);
    bool sawFirst = false;
    bool sawSecond = false;
    for (int frame = 0; frame < 200; ++frame)
    {
        Frame();
        // The cycle colour is read instead of the sprite's, which is blended toward it. It is
        // copied from the palette unchanged, so an exact comparison works, and 0.3, the last
        // entry, must never appear.
        const float red = cycling->cycleColor.r;
        ASSERT_TRUE(red == 0.1f || red == 0.2f) << red;
        sawFirst = sawFirst || red == 0.1f;
        sawSecond = sawSecond || red == 0.2f;
    }
    EXPECT_TRUE(sawFirst && sawSecond);
    // With one entry the first colour is also the last, and it has to be used all the same. It is
    // set without blending: a blend by 0.5 from the start red of 1.0 would show 0.55 after one
    // step.
    Game::GlowSprite* single = MakeGlow(false, true, 1);
    Frame();
    EXPECT_FLOAT_EQ(single->sprite->get_color().r, 0.1f) << "the only colour, set at once";
    Game::GlowSprite* still = MakeGlow(false, false, 3);
    // Each blend by 0.5 halves the red that is left, so 14 steps already bring it from 1.0 to
    // about 0.00006, below the tolerance.
    Frames(30);
    EXPECT_NEAR(still->sprite->get_color().r, 0.0f, 1e-4f) << "toward the black cycle colour";
    EXPECT_NEAR(still->sprite->get_color().a, 0.8f, 1e-4f) << "at its alpha";
}

TEST_F(ColourFadeTest, APooledSpriteFadesIntoItsPoolOnlyWhenItsFadeColourIsNearlyClearAndComesBackAtRest)
{
    Quillomar::SpawnPool* effects = MakePool(Game::Names::kEffectsPool);
    // Fading to alpha 0 sends the sprite back to the pool; a fade colour of 0.02 is not clear
    // enough, so the sprite stays out at that alpha.
    for (auto [fadeAlpha, returns] : {std::pair{0.0f, true}, std::pair{0.02f, false}})
    {
        GameObject& prefab = MakePrefab(returns ? "Flash" : "LastingFlash");
        SpriteOn(prefab);
        auto* settings = Add<Game::FadeOutSprite>(prefab);
        settings->restColor = Color{0.5f, 1.0f, 1.0f, 1.0f};
        settings->fadeColor = Color{0.5f, 1.0f, 1.0f, fadeAlpha};
        OrvexEngine::Transform* flash = effects->Spawn(ManagedObject(prefab)->get_transform());
        auto* sprite = flash->GetComponent<OrvexEngine::SpriteRenderer>();
        // These frames end before the rest of 1.5 s is over, so no fading may show yet.
        Frames(80);
        EXPECT_FLOAT_EQ(sprite->get_color().a, 1.0f) << "1.5 s at rest first";
        Frames(1200);
        EXPECT_EQ(flash->get_gameObject()->get_activeSelf(), !returns) << fadeAlpha;
        // The returned sprite is inactive but can still be read. Its colour is already restored,
        // so the next hand-out does not begin with a clear sprite.
        if (returns)
            EXPECT_TRUE(Color::op_Equality(sprite->get_color(), settings->restColor)) << "at rest in its pool";
        else
            EXPECT_NEAR(sprite->get_color().a, 0.02f, 1e-3f);
    }
}

TEST_F(ColourFadeTest, AMaterialFadesInItsStepsAndThenRemovesItsParentAndNoStepsRemoveItAtOnce)
{
    for (float steps : {4.0f, 0.0f})
    {
        GameObject& parent = MakeGameObject("Piece");
        // The fade sits on the child and removes the parent, which takes the shell with it.
        GameObject& shell = MakeGameObject("Shell", &parent);
        shell.SetActive(false);
        GiveMaterial(AddNative<MeshRenderer>(shell));
        auto* fade = Add<Game::MaterialFadeOut>(shell);
        fade->steps = steps;
        fade->stepDelay = 0.1f;
        OrvexEngine::GameObject* managedParent = ManagedObject(parent);
        // The material is fetched while the renderer exists, because its colour is read again
        // after the shell has been destroyed.
        OrvexEngine::Material* material = ManagedObject(shell)->GetComponent<OrvexEngine::Renderer>()->get_material();
        material->set_color(Color{0.3f, 0.6f, 0.9f, 1.0f});
        shell.SetActive(true);
        Frame();
        if (steps == 0.0f)
        {
            // The managed pointer outlives the destroyed object; the implicit conversion tells
            // whether the object still exists.
            EXPECT_FALSE(OrvexEngine::Object::op_Implicit(managedParent)) << "removed in the first frame";
            continue;
        }
        // The step is the whole alpha divided by the number of steps: 1 / 4 = 0.25.
        EXPECT_FLOAT_EQ(fade->alphaStep, 0.25f);
        float lastAlpha = 1.0f;
        int frames = 0;
        while (OrvexEngine::Object::op_Implicit(managedParent) && frames < 60)
        {
            // The alpha is read before the frame runs, so the last value kept is the last one
            // shown while the parent existed. The values go 1, 0.75, 0.5, 0.25.
            const float shown = material->get_color().a;
            EXPECT_LE(shown, lastAlpha);
            lastAlpha = shown;
            Frame();
            ++frames;
        }
        EXPECT_FALSE(OrvexEngine::Object::op_Implicit(managedParent));
        EXPECT_NEAR(lastAlpha, 0.25f, 1e-5f) << "three steps shown; the fourth and the removal come in one frame";
        EXPECT_FLOAT_EQ(material->get_color().b, 0.9f) << "only the alpha fades";
        // A wait of 0.1 s can end only on a frame, so each of the four may run slightly over, and
        // the count is checked as a range.
        EXPECT_TRUE(frames >= 24 && frames <= 30) << frames << ": four steps a tenth of a second apart";
    }
}
}  // namespace
