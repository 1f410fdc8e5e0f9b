#pragma once

// How an editor presents a node type: its type, two texts and two images.

#include <cstdint>

#include "Managed/EngineAPI/Components/Texture.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

namespace Game
{
struct NodeTypeInfo : System::Object
{
    int32_t type;
    System::String* text1;
    System::String* text2;
    OrvexEngine::Texture2D* image1;
    OrvexEngine::Texture2D* image2;

    XELCOR_MANAGED_CLASS();
    void _ctor(int32_t nodeType, System::String* first, System::String* second, OrvexEngine::Texture2D* firstImage,
               OrvexEngine::Texture2D* secondImage);
};
}
