#include "Managed/EngineAPI/Components/CanvasRenderer.h"

#include <algorithm>

#include "Managed/EngineAPI/Components/CanvasInternalCalls.h"
#include "Managed/EngineAPI/Components/Material.h"
#include "Managed/EngineAPI/Components/Mesh.h"
#include "Managed/EngineAPI/Components/Texture.h"
#include "Managed/EngineAPI/EngineImage.h"
#include "Platform/Xelcor/InternalCalls.h"

namespace OrvexEngine::InternalCalls
{
ORVEX_CANVAS_RENDERER_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_WRAPPER)
}

XELCOR_DEFINE_CLASS(OrvexEngine::CanvasRenderer, OrvexEngine::kEngineImageName, "OrvexEngine", "CanvasRenderer",
                    OrvexEngine::Component)
{
    using OrvexEngine::CanvasRenderer;
    using OrvexEngine::Material;
    using OrvexEngine::Texture;
    using Vertices = CanvasRenderer::List<OrvexEngine::UIVertex>*;
    using Vector3s = CanvasRenderer::List<OrvexEngine::Vector3>*;
    using Color32s = CanvasRenderer::List<OrvexEngine::Color32>*;
    using Vector2s = CanvasRenderer::List<OrvexEngine::Vector2>*;
    using Vector4s = CanvasRenderer::List<OrvexEngine::Vector4>*;
    using SplitWithIndices = void (*)(Vertices, Vector3s, Color32s, Vector2s, Vector2s, Vector3s, Vector4s,
                                      CanvasRenderer::List<int32_t>*);
    using SplitWithoutIndices = void (*)(Vertices, Vector3s, Color32s, Vector2s, Vector2s, Vector3s, Vector4s);
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed);
    c.Method<&CanvasRenderer::SetColor>("SetColor");
    c.Method<&CanvasRenderer::GetColor>("GetColor");
    c.Method<&CanvasRenderer::EnableRectClipping>("EnableRectClipping");
    c.Method<&CanvasRenderer::DisableRectClipping>("DisableRectClipping");
    c.Method<static_cast<void (CanvasRenderer::*)(Material*, int32_t)>(&CanvasRenderer::SetMaterial)>("SetMaterial");
    c.Method<static_cast<void (CanvasRenderer::*)(Material*, Texture*)>(&CanvasRenderer::SetMaterial)>("SetMaterial");
    c.Method<&CanvasRenderer::SetPopMaterial>("SetPopMaterial");
    c.Method<&CanvasRenderer::SetTexture>("SetTexture");
    c.Method<&CanvasRenderer::SetMesh>("SetMesh");
    c.Method<&CanvasRenderer::Clear>("Clear");
    c.Method<static_cast<SplitWithIndices>(&CanvasRenderer::SplitUIVertexStreams)>("SplitUIVertexStreams");
    c.Method<static_cast<SplitWithoutIndices>(&CanvasRenderer::SplitUIVertexStreams)>("SplitUIVertexStreams");
    c.Method<&CanvasRenderer::CreateUIVertexStream>("CreateUIVertexStream");
    c.Method<&CanvasRenderer::SplitUIVertexStreamsInternal>("SplitUIVertexStreamsInternal", kMethodPrivate);
    c.Method<&CanvasRenderer::SplitIndiciesStreamsInternal>("SplitIndiciesStreamsInternal", kMethodPrivate);
    c.Method<&CanvasRenderer::CreateUIVertexStreamInternal>("CreateUIVertexStreamInternal", kMethodPrivate);
    c.Property<nullptr, &CanvasRenderer::set_hasPopInstruction>("hasPopInstruction");
    c.Property<&CanvasRenderer::get_materialCount, &CanvasRenderer::set_materialCount>("materialCount");
    c.Property<nullptr, &CanvasRenderer::set_popMaterialCount>("popMaterialCount");
    c.Property<&CanvasRenderer::get_cull, &CanvasRenderer::set_cull>("cull");
    c.Property<&CanvasRenderer::get_absoluteDepth>("absoluteDepth");
    c.Property<&CanvasRenderer::get_hasMoved>("hasMoved");
}

namespace OrvexEngine
{
using namespace InternalCalls;

namespace
{
XelcorObject* RawStream(System::Object* list) { return reinterpret_cast<XelcorObject*>(list); }
}  // namespace

void CanvasRenderer::SetColor(Color color) { CanvasRenderer_INTERNAL_CALL_SetColor::Invoke(this, &color); }

Color CanvasRenderer::GetColor()
{
    Color result{};
    CanvasRenderer_INTERNAL_CALL_GetColor::Invoke(this, &result);
    return result;
}

void CanvasRenderer::EnableRectClipping(Rect rect) { CanvasRenderer_INTERNAL_CALL_EnableRectClipping::Invoke(this, &rect); }
void CanvasRenderer::DisableRectClipping() { CanvasRenderer_DisableRectClipping::Invoke(this); }
void CanvasRenderer::set_hasPopInstruction(bool value) { CanvasRenderer_set_hasPopInstruction::Invoke(this, value); }
int32_t CanvasRenderer::get_materialCount() { return CanvasRenderer_get_materialCount::Invoke(this); }
void CanvasRenderer::set_materialCount(int32_t value) { CanvasRenderer_set_materialCount::Invoke(this, value); }
void CanvasRenderer::SetMaterial(Material* material, int32_t index)
{
    CanvasRenderer_SetMaterial::Invoke(this, material, index);
}

void CanvasRenderer::SetMaterial(Material* material, Texture* texture)
{
    set_materialCount(std::max(1, get_materialCount()));
    SetMaterial(material, 0);
    SetTexture(texture);
}

void CanvasRenderer::set_popMaterialCount(int32_t value) { CanvasRenderer_set_popMaterialCount::Invoke(this, value); }
void CanvasRenderer::SetPopMaterial(Material* material, int32_t index)
{
    CanvasRenderer_SetPopMaterial::Invoke(this, material, index);
}
void CanvasRenderer::SetTexture(Texture* texture) { CanvasRenderer_SetTexture::Invoke(this, texture); }
void CanvasRenderer::SetMesh(Mesh* mesh) { CanvasRenderer_SetMesh::Invoke(this, mesh); }
void CanvasRenderer::Clear() { CanvasRenderer_Clear::Invoke(this); }

void CanvasRenderer::SplitUIVertexStreams(List<UIVertex>* verts, List<Vector3>* positions, List<Color32>* colors,
                                          List<Vector2>* uv0S, List<Vector2>* uv1S, List<Vector3>* normals,
                                          List<Vector4>* tangents, List<int32_t>* indicies)
{
    SplitUIVertexStreamsInternal(verts, positions, colors, uv0S, uv1S, normals, tangents);
    SplitIndiciesStreamsInternal(verts, indicies);
}

void CanvasRenderer::SplitUIVertexStreams(List<UIVertex>* verts, List<Vector3>* positions, List<Color32>* colors,
                                          List<Vector2>* uv0S, List<Vector2>* uv1S, List<Vector3>* normals,
                                          List<Vector4>* tangents)
{
    SplitUIVertexStreamsInternal(verts, positions, colors, uv0S, uv1S, normals, tangents);
}

void CanvasRenderer::CreateUIVertexStream(List<UIVertex>* verts, List<Vector3>* positions, List<Color32>* colors,
                                          List<Vector2>* uv0S, List<Vector2>* uv1S, List<Vector3>* normals,
                                          List<Vector4>* tangents, List<int32_t>* indicies)
{
    CreateUIVertexStreamInternal(verts, positions, colors, uv0S, uv1S, normals, tangents, indicies);
}

void CanvasRenderer::SplitUIVertexStreamsInternal(System::Object* verts, System::Object* positions,
                                                  System::Object* colors, System::Object* uv0S, System::Object* uv1S,
                                                  System::Object* normals, System::Object* tangents)
{
    CanvasRenderer_SplitUIVertexStreamsInternal::Invoke(RawStream(verts), RawStream(positions), RawStream(colors),
                                                        RawStream(uv0S), RawStream(uv1S), RawStream(normals),
                                                        RawStream(tangents));
}

void CanvasRenderer::SplitIndiciesStreamsInternal(System::Object* verts, System::Object* indicies)
{
    CanvasRenderer_SplitIndiciesStreamsInternal::Invoke(RawStream(verts), RawStream(indicies));
}

void CanvasRenderer::CreateUIVertexStreamInternal(System::Object* verts, System::Object* positions,
                                                  System::Object* colors, System::Object* uv0S, System::Object* uv1S,
                                                  System::Object* normals, System::Object* tangents,
                                                  System::Object* indicies)
{
    CanvasRenderer_CreateUIVertexStreamInternal::Invoke(RawStream(verts), RawStream(positions), RawStream(colors),
                                                        RawStream(uv0S), RawStream(uv1S), RawStream(normals),
                                                        RawStream(tangents), RawStream(indicies));
}

bool CanvasRenderer::get_cull() { return CanvasRenderer_get_cull::Invoke(this); }
void CanvasRenderer::set_cull(bool value) { CanvasRenderer_set_cull::Invoke(this, value); }
int32_t CanvasRenderer::get_absoluteDepth() { return CanvasRenderer_get_absoluteDepth::Invoke(this); }
bool CanvasRenderer::get_hasMoved() { return CanvasRenderer_get_hasMoved::Invoke(this); }
}
