#pragma once

// The game script of the network tests, in the bindings' fixture assembly: one state pass
// serializes every kind of value the script stream carries, and notes what the pass saw.

#include <cstdint>

#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/Platform/LegacyNetworkTypes.h"
#include "Runtime/Mono/ScriptingWrappers.h"

namespace NetworkScriptFixture
{
struct StreamedValues : OrvexEngine::MonoBehaviour
{
    XELCOR_MANAGED_CLASS();
    bool flag;
    char16_t letter;
    int16_t small;
    int32_t number;
    float ratio;
    OrvexEngine::Quaternion rotation;
    OrvexEngine::Vector3 position;
    OrvexEngine::NetworkPlayer player;
    OrvexEngine::NetworkViewID viewID;
    System::String* text;
    bool sawReading;
    bool sawWriting;
    int32_t passes;
    OrvexEngine::NetworkMessageInfo lastInfo;
    void OnSerializeNetworkView(OrvexEngine::BitStream* stream, OrvexEngine::NetworkMessageInfo info);
};

void RegisterNetworkScriptFixtures();
ScriptingClassPtr StreamedValuesClass();
}  // namespace NetworkScriptFixture
