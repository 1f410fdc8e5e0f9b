/*
 * Keeps a record of health, shield and armour that other code reads and changes. Clear resets the
 * protection and leaves health alone, while Deduct spends armour before health.
 */
#include "Game/Gameplay/Level/HealthRecord.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/TruncatedInt.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(Game::HealthRecord, GameScripts::kGameAssemblyName, "", "HealthRecord", OrvexEngine::MonoBehaviour)
{
    using Game::HealthRecord;
    c.Flags(kTypeAttributePublic);
    c.Field<&HealthRecord::health>("health");
    c.Field<&HealthRecord::maxHealth>("maxHealth");
    c.Field<&HealthRecord::shield>("shield");
    c.Field<&HealthRecord::maxShield>("maxShield");
    c.Field<&HealthRecord::armour>("armour");
    c.Field<&HealthRecord::maxArmour>("maxArmour");
    c.Field<&HealthRecord::shielded>("shielded");
    c.Method<&HealthRecord::Start>("Start", kMethodPrivate);
    c.Method<&HealthRecord::Clear>("Clear");
    c.Method<&HealthRecord::Deduct>("Deduct");
}

namespace Game
{
void HealthRecord::Clear()
{
    shield = 0.0f;
    maxShield = 0.0f;
    armour = 0.0f;
    maxArmour = 0.0f;
    shielded = false;
}

void HealthRecord::Deduct(int32_t amount)
{
    // With 5.5 armour a hit of 5 leaves 0.5 and the health untouched. With 2.7 a hit of 5 goes on
    // below, where 5 - 2 takes 3 from health.
    if (armour >= float(amount))
    {
        armour -= float(amount);
        return;
    }
    // Wrapping as the managed subtraction does.
    const int32_t uncovered = int32_t(uint32_t(amount) - uint32_t(TruncateToInt32(armour)));
    // Health has no floor here and may fall below 0.
    health -= float(uncovered);
    armour = 0.0f;
}
}
