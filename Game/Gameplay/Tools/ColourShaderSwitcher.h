#pragma once

// A test scene's material switch: E gives the object's material the shader found by name and
// sets its colour property (named by data) to `colorA`. A counting loop lowers `count` by one
// every 5 s until it falls below 0.

#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/Math/Color.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IteratorEnumerator.h"

namespace Game
{
struct ColourShaderSwitcher : OrvexEngine::MonoBehaviour
{
    System::String* shaderName;
    System::String* colorProperty;
    OrvexEngine::Color colorA;
    OrvexEngine::Color colorB;
    float count;

    XELCOR_MANAGED_CLASS();

    static constexpr char kMissingShaderLog[] = "ColourShaderSwitcher: no shader named ";

    void _ctor();
    void Start();
    void Update();
    System::Collections::IEnumerator* CountDown();

private:
    XELCOR_ITERATOR static xelcor::Iterator RunCountDown(ColourShaderSwitcher* self);
};
}
