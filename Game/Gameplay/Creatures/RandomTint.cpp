/*
 * Picks one of two repeating tint methods at start-up, then leaves the work to the engine's timer.
 * Start reads the two flags once, so changing them later does not switch the mode. Each tick draws
 * three random channels through one shared helper, reading the bounds afresh from the fields.
 */
#include "Game/Gameplay/Creatures/RandomTint.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/GameNames.h"
#include "Managed/EngineAPI/Components/Renderer.h"
#include "Managed/EngineAPI/Math/Color.h"
#include "Managed/EngineAPI/Math/Random.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/SemanticChecks.h"

XELCOR_DEFINE_CLASS(Game::RandomTint, GameScripts::kGameAssemblyName, "", "RandomTint", OrvexEngine::MonoBehaviour)
{
    using Game::RandomTint;
    c.Flags(kTypeAttributePublic);
    c.Field<&RandomTint::spriteRenderer>("spriteRenderer");
    c.Field<&RandomTint::customInterval>("customInterval");
    c.Field<&RandomTint::perChannel>("perChannel");
    c.Field<&RandomTint::interval>("interval");
    c.Field<&RandomTint::minValue>("minValue");
    c.Field<&RandomTint::maxValue>("maxValue");
    c.Field<&RandomTint::minRed>("minRed");
    c.Field<&RandomTint::minGreen>("minGreen");
    c.Field<&RandomTint::minBlue>("minBlue");
    c.Method<&RandomTint::Start>("Start", kMethodFamily);
    // InvokeRepeating finds these methods by name, so the names registered here have to match the
    // constants that Start passes.
    c.Method<&RandomTint::TintUniform>("TintUniform");
    c.Method<&RandomTint::TintPerChannel>("TintPerChannel");
}

namespace Game
{
namespace
{
using OrvexEngine::Random;
using System::String;

constexpr float kDefaultInterval = 0.125f;
constexpr float kDefaultMinValue = 0.5f;
constexpr float kDefaultMaxValue = 1.0f;

// Red and green up to 1, blue up to `maxBlue`; opaque.
void SetRandomColour(OrvexEngine::SpriteRenderer* sprite, float minRed, float minGreen, float minBlue, float maxBlue)
{
    const float red = Random::Range(minRed, 1.0f);
    const float green = Random::Range(minGreen, 1.0f);
    const float blue = Random::Range(minBlue, maxBlue);
    sprite->set_color(OrvexEngine::Color{red, green, blue, 1.0f});
}
}

void RandomTint::Start()
{
    // Replaces whatever the prefab put in the field; without a sprite renderer on this object the
    // tint methods fail their null check.
    spriteRenderer = GetComponent<OrvexEngine::SpriteRenderer>();
    if (customInterval && !perChannel)
    {
        InvokeRepeating(String::FromUtf8(Names::kTintUniformMethod), 0.0f, interval);
    }
    else if (!customInterval && !perChannel)
    {
        InvokeRepeating(String::FromUtf8(Names::kTintUniformMethod), 0.0f, kDefaultInterval);
        // The prefab's own bounds are overwritten in this mode.
        minValue = kDefaultMinValue;
        maxValue = kDefaultMaxValue;
    }
    else if (perChannel && !customInterval)
    {
        InvokeRepeating(String::FromUtf8(Names::kTintPerChannelMethod), 0.0f, kDefaultInterval);
    }
}

void RandomTint::TintUniform()
{
    // One lower bound serves three separate draws, so the channels differ: with bounds 0.2 and
    // 0.6, red and green fall between 0.2 and 1, blue between 0.2 and 0.6.
    SetRandomColour(xelcor::NullCheck(spriteRenderer), minValue, minValue, minValue, maxValue);
}

void RandomTint::TintPerChannel()
{
    SetRandomColour(xelcor::NullCheck(spriteRenderer), minRed, minGreen, minBlue, 1.0f);
}
}
