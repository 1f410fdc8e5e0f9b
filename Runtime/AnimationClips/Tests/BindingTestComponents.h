#pragma once

#include <string>

#include "Runtime/MeshesRenderers/Renderer.h"
#include "Runtime/MeshesRenderers/SkinnedMeshRenderer.h"
#include "Runtime/ObjectModel/Behaviour.h"

// Two behaviours of different classes under one base (the rows 20 and 108 derive from 8), with
// different fields at different offsets.
class DepthBehaviourStandIn : public Behaviour
{
    ORVEX_DECLARE_OBJECT_CLASS(DepthBehaviourStandIn, Behaviour, 20)
public:
    DepthBehaviourStandIn(MemoryLabel label, ObjectCreationMode mode) : Behaviour(label, mode) {}
    void AddToManager() override {}
    void RemoveFromManager() override {}
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        Super::Transfer(transfer);
        transfer.Transfer(m_Depth, "m_Depth");
        transfer.Transfer(m_Orthographic, "m_Orthographic");
        transfer.Align();
        transfer.Transfer(m_Label, "m_Label");
    }

    // Animated values announce their change through an after-load call of mode 16.
    void AfterLoad(int mode) override
    {
        if (mode == 16)
            ++animatedChangeCalls;
    }

    float m_Depth = 0.0f;
    bool m_Orthographic = false;
    std::string m_Label;
    int animatedChangeCalls = 0;
};

class GlowBehaviourStandIn : public Behaviour
{
    ORVEX_DECLARE_OBJECT_CLASS(GlowBehaviourStandIn, Behaviour, 108)
public:
    GlowBehaviourStandIn(MemoryLabel label, ObjectCreationMode mode) : Behaviour(label, mode) {}
    void AddToManager() override {}
    void RemoveFromManager() override {}
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        Super::Transfer(transfer);
        transfer.Transfer(m_Padding, "m_Padding");
        transfer.Transfer(m_Glow, "m_Glow");
    }

    double m_Padding = 0.0;
    float m_Glow = 0.0f;
};

// A renderer whose visibility the test sets; it borrows a renderer row no class of this binary
// takes.
class CullingTestRenderer : public Renderer
{
    ORVEX_DECLARE_OBJECT_CLASS(CullingTestRenderer, Renderer, 199)
public:
    CullingTestRenderer(MemoryLabel label, ObjectCreationMode mode) : Renderer(kRendererMesh, label, mode) {}
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        Super::Transfer(transfer);
    }
    void Render(int32_t, const VertexInputBindings&) override {}
    // What the culling pass reports; the renderer itself stays out of the renderer scene.
    void SetSeen(bool seen)
    {
        if (seen)
            BecameVisible();
        else
            BecameInvisible();
    }
};

// Hears "OnAnimatorMoveBuiltin" (registered on the row of a component no class of this binary
// takes); marks the motion handled when asked.
class RootMotionListener : public Component
{
    ORVEX_DECLARE_OBJECT_CLASS(RootMotionListener, Component, 54)
public:
    RootMotionListener(MemoryLabel label, ObjectCreationMode mode) : Component(label, mode) {}
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        Super::Transfer(transfer);
    }
    static void RegisterHandlers();

    int heard = 0;
    bool handle = false;
};

// A skinned renderer the tests can create (no class of the product makes one); it borrows a
// component row no class of this binary takes.
class SkinnedBarRenderer : public SkinnedMeshRenderer
{
    ORVEX_DECLARE_OBJECT_CLASS(SkinnedBarRenderer, SkinnedMeshRenderer, 45)
public:
    SkinnedBarRenderer(MemoryLabel label, ObjectCreationMode mode) : SkinnedMeshRenderer(label, mode) {}
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        Super::Transfer(transfer);
    }
    void Render(int32_t, const VertexInputBindings&) override {}
};

void RegisterBindingTestComponents();
