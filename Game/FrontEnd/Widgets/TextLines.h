#pragma once

// The lines of a text asset, split at line feeds when the object starts.

#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/TextAsset.h"
#include "Platform/Xelcor/ClassLibrary/System/Array.h"

namespace Game
{
struct TextLines : OrvexEngine::MonoBehaviour
{
    OrvexEngine::TextAsset* textAsset;
    System::SZArray<System::String*>* lines;

    XELCOR_MANAGED_CLASS();

    void Start();
};
}
