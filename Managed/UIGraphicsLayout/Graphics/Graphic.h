#pragma once

// The base of every drawable UI element. A property change only marks the layout, the vertices
// or the material dirty and queues the graphic with the canvas update registry; the frame's
// PreRender phase then builds the geometry into the one shared vertex helper, lets the mesh
// modifiers on the object rewrite it, writes it into the one shared work mesh and hands that to
// the object's canvas renderer, which copies it. The canvas renderer's tint is cross-faded
// without touching the graphic's own colour.

#include <cstdint>

#include "Managed/EngineAPI/Events/EventAction.h"
#include "Managed/EngineAPI/Math/Color.h"
#include "Managed/EngineAPI/Math/Rect.h"
#include "Managed/EngineAPI/Math/Vector2.h"
#include "Managed/UIBase/Behaviour/UIBehaviour.h"
#include "Managed/UIBase/Tweens/ColorTween.h"
#include "Managed/UIBase/Tweens/TweenRunner.h"
#include "Managed/UIGraphicsLayout/Graphics/RaycastFilterChain.h"
#include "Managed/UIGraphicsLayout/Rebuild/CanvasUpdate.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/List.h"

namespace OrvexEngine
{
struct Camera;
struct Canvas;
struct CanvasRenderer;
struct Material;
struct Mesh;
struct RectTransform;
struct Texture;
struct Texture2D;
struct UIVertex;
}

namespace OrvexEngine::UI
{
struct VertexHelper;

struct Graphic : EventSystems::UIBehaviour
{
    using DirtyCallback = Events::EventAction<>;
    using ColorTweenRunner = TweenRunner<ColorTween>;

    Material* m_Material;
    Color m_Color;
    bool m_RaycastTarget;
    RectTransform* m_RectTransform;
    CanvasRenderer* m_CanvasRenderer;
    Canvas* m_Canvas;
    bool m_VertsDirty;
    bool m_MaterialDirty;
    DirtyCallback* m_OnDirtyLayoutCallback;
    DirtyCallback* m_OnDirtyVertsCallback;
    DirtyCallback* m_OnDirtyMaterialCallback;
    ColorTweenRunner* m_ColorTweenRunner;
    bool m_UseLegacyMeshGeneration;
    RaycastFilterChain m_RaycastFilterChain;

    static Material* s_DefaultMaterial;
    static Texture2D* s_WhiteTexture;
    static Mesh* s_WorkMesh;
    static VertexHelper* s_VertexHelper;

    XELCOR_MANAGED_CLASS();

    void _ctor();

    Color get_color() { return m_Color; }
    void set_color(Color value);
    bool get_raycastTarget() { return m_RaycastTarget; }
    void set_raycastTarget(bool value) { m_RaycastTarget = value; }
    bool get_useLegacyMeshGeneration() { return m_UseLegacyMeshGeneration; }
    void set_useLegacyMeshGeneration(bool value) { m_UseLegacyMeshGeneration = value; }
    int32_t get_depth();
    RectTransform* get_rectTransform();
    Canvas* get_canvas();
    CanvasRenderer* get_canvasRenderer();
    static Material* get_defaultGraphicMaterial();
    static Mesh* get_workMesh();
    static VertexHelper* SharedVertexHelper();

    // The virtual slots, in order.
    void SetAllDirty();
    void SetLayoutDirty();
    void SetVerticesDirty();
    void SetMaterialDirty();
    Material* get_defaultMaterial() { return get_defaultGraphicMaterial(); }
    Material* get_material();
    void set_material(Material* value);
    Material* get_materialForRendering();
    Texture* get_mainTexture();
    void Rebuild(CanvasUpdate update);
    void LayoutComplete() {}
    void GraphicUpdateComplete() {}
    void UpdateMaterial();
    void UpdateGeometry();
    void OnFillVertices(System::Collections::Generic::List<UIVertex>*) {}
    void OnPopulateMesh(Mesh* m);
    void OnPopulateMesh(VertexHelper* vh);
    void SetNativeSize() {}
    bool Raycast(Vector2 sp, Camera* eventCamera);

    // The behaviour hooks.
    void OnEnable();
    void OnDisable();
    void OnRectTransformDimensionsChange();
    void OnBeforeTransformParentChanged();
    void OnTransformParentChanged();
    void OnCanvasHierarchyChanged();
    void OnDidApplyAnimationProperties() { SetAllDirty(); }

    // The canvas element's members that are not graphic slots.
    Transform* ElementTransform() { return get_transform(); }
    bool ElementDestroyed() { return IsDestroyed(); }

    void RegisterDirtyLayoutCallback(DirtyCallback* action);
    void UnregisterDirtyLayoutCallback(DirtyCallback* action);
    void RegisterDirtyVerticesCallback(DirtyCallback* action);
    void UnregisterDirtyVerticesCallback(DirtyCallback* action);
    void RegisterDirtyMaterialCallback(DirtyCallback* action);
    void UnregisterDirtyMaterialCallback(DirtyCallback* action);

    Rect GetPixelAdjustedRect();
    Vector2 PixelAdjustPoint(Vector2 point);

    void CrossFadeColor(Color targetColor, float duration, bool ignoreTimeScale, bool useAlpha);
    void CrossFadeColor(Color targetColor, float duration, bool ignoreTimeScale, bool useAlpha, bool useRGB);
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
    static Color CreateColorFromAlpha(float alpha) { return Color{0.0f, 0.0f, 0.0f, alpha}; }

    void CacheCanvas();
    void GenerateMesh();
    void GenerateMeshLegacy();

    // Calls through the graphic's slots, so a subclass's override runs.
    void SetAllDirtyVirtual();
    void SetVerticesDirtyVirtual();
    void SetMaterialDirtyVirtual();
    void SetLayoutDirtyVirtual();
    Material* MaterialVirtual();
    Material* MaterialForRenderingVirtual();
    Texture* MainTextureVirtual();

private:
    bool RectHasArea();
    void InvokeDirtyCallback(DirtyCallback* callback) { if (callback != nullptr) callback->Invoke(); }
};
}
