/*
 * Registers the vertex as a serializable value type and builds its shared defaults. The statics
 * start out zeroed and get their real values when the static constructor runs, so code that needs
 * simpleVert must have the class initialized first.
 */
#include "Managed/EngineAPI/Components/UIVertex.h"

#include "Managed/EngineAPI/EngineImage.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(OrvexEngine::UIVertex, OrvexEngine::kEngineImageName, "OrvexEngine", "UIVertex", System::ValueType)
{
    using OrvexEngine::UIVertex;
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed | kTypeAttributeSerializable);
    c.Field<&UIVertex::position>("position");
    c.Field<&UIVertex::normal>("normal");
    c.Field<&UIVertex::color>("color");
    c.Field<&UIVertex::uv0>("uv0");
    c.Field<&UIVertex::uv1>("uv1");
    c.Field<&UIVertex::tangent>("tangent");
    c.StaticField<&UIVertex::s_DefaultColor>("s_DefaultColor", kFieldPrivate);
    c.StaticField<&UIVertex::s_DefaultTangent>("s_DefaultTangent", kFieldPrivate);
    c.StaticField<&UIVertex::simpleVert>("simpleVert");
    c.StaticConstructor(&UIVertex::StaticConstructor);
}

namespace OrvexEngine
{
Color32 UIVertex::s_DefaultColor{};
Vector4 UIVertex::s_DefaultTangent{};
UIVertex UIVertex::simpleVert{};

void UIVertex::StaticConstructor()
{
    s_DefaultColor = Color32{255, 255, 255, 255};
    s_DefaultTangent = Vector4{1.0f, 0.0f, 0.0f, -1.0f};
    // The two defaults must be set before this line, which copies them; built earlier, the vertex
    // would have a transparent black colour and a zero tangent. Both uv sets stay at the origin
    // and the normal points along negative z.
    simpleVert = UIVertex{Vector3{0.0f, 0.0f, 0.0f}, Vector3{0.0f, 0.0f, -1.0f}, s_DefaultColor, Vector2{0.0f, 0.0f},
                          Vector2{0.0f, 0.0f}, s_DefaultTangent};
}
}
