/*
 * Sets up a shell once, in Start: its transform is sized through ScaleOverParent, then the
 * HealthRecord on the same object is given its health.
 */
#include "Game/Gameplay/Pieces/ScaledShell.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/Level/HealthRecord.h"
#include "Game/Gameplay/Pieces/LayeredArmour.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(Game::ScaledShell, GameScripts::kGameAssemblyName, "", "ScaledShell", OrvexEngine::MonoBehaviour)
{
    using Game::ScaledShell;
    c.Flags(kTypeAttributePublic);
    c.Field<&ScaledShell::parentScaled>("parentScaled", kFieldPublic | kFieldNotSerialized);
    c.Field<&ScaledShell::sizeOffset>("sizeOffset");
    c.Method<&ScaledShell::Start>("Start", kMethodPrivate);
}

namespace Game
{
namespace
{
constexpr float kShellHealth = 30.0f;
}

void ScaledShell::Start()
{
    ScaleOverParent(get_transform(), sizeOffset, parentScaled);
    // Whatever health the record held before Start is overwritten, so a value set on the prefab
    // does not last.
    xelcor::NullCheck(GetComponent<HealthRecord>())->health = kShellHealth;
}
}
