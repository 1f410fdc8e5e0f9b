/*
 * Holds the presentation of one node type, storing its arguments without copying or checking them.
 * Null images are a normal case, since NodeTypeCatalog::Create passes null for both; it passes the
 * title as the first text and the description as the second.
 */
#include "Game/FrontEnd/Conversations/NodeTypeInfo.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_CLASS(Game::NodeTypeInfo, GameScripts::kGameAssemblyName, "", "NodeTypeInfo", System::Object)
{
    using Game::NodeTypeInfo;
    c.Flags(kTypeAttributePublic);
    c.Field<&NodeTypeInfo::type>("type");
    c.Field<&NodeTypeInfo::text1>("text1");
    c.Field<&NodeTypeInfo::text2>("text2");
    c.Field<&NodeTypeInfo::image1>("image1");
    c.Field<&NodeTypeInfo::image2>("image2");
    c.Constructor<&NodeTypeInfo::_ctor>();
}

namespace Game
{
void NodeTypeInfo::_ctor(int32_t nodeType, System::String* first, System::String* second, OrvexEngine::Texture2D* firstImage,
                         OrvexEngine::Texture2D* secondImage)
{
    type = nodeType;
    text1 = first;
    text2 = second;
    image1 = firstImage;
    image2 = secondImage;
}
}
