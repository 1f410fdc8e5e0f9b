#pragma once

#include <cstdint>

#include "Runtime/CoreServices/Math/Rectf.h"
#include "Runtime/CoreServices/Math/Vector2.h"
#include "Runtime/CoreServices/Math/Vector3.h"
#include "Runtime/ObjectModel/Behaviour.h"

class Camera;
struct PassGlobals;

// What the GUI layer needs of a legacy GUI element (a component of another subsystem): its game
// object's layer, its drawing depth (the world z of its transform), its drawing and its screen
// rectangle, both given the camera's pixel rectangle.
class GUIElement
{
public:
    virtual ~GUIElement() = default;
    virtual uint32_t GetGUIElementLayer() const = 0;
    virtual float GetGUIElementDepth() const = 0;
    virtual void RenderGUIElement(const Rectf& cameraRect) = 0;
    virtual Rectf GetScreenRect(const Rectf& cameraRect) const = 0;

    // Whether the point lies in the element's screen rectangle (left and bottom edges inclusive).
    static bool HitTest(const GUIElement& element, const Vector2f& point, const Rectf& cameraRect);
};

// The legacy GUI elements' layer on a camera (class 92): a camera whose game object has an enabled
// layer draws every registered element after its scene, by depth, and hit-tests them under a
// screen point. Elements register and leave through the pending changes, which apply before the
// next drawing or hit test, so both see a stable set. Main thread only.
class GUILayer : public Behaviour
{
    ORVEX_DECLARE_OBJECT_CLASS(GUILayer, Behaviour, 92)
public:
    GUILayer(MemoryLabel label, ObjectCreationMode mode);

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    // The layer is found from its camera's game object; no manager lists it.
    void AddToManager() override {}
    void RemoveFromManager() override {}

    void RenderGUILayer();
    // The element under a screen position, or null.
    GUIElement* HitTest(const Vector2f& screenPosition);

    static void InitializeClass();
    static void CleanupClass();

    // The set's registration.
    static void AddGUIElement(int32_t instanceID);
    static void RemoveGUIElement(int32_t instanceID);
    static size_t GetGUIElementCount();
    // Elements resolve from their instance ID (the object, as a GUIElement); tests without element
    // components put a resolver of their own in its place (null: the default).
    using GUIElementResolver = GUIElement* (*)(int32_t instanceID);
    static void SetGUIElementResolver(GUIElementResolver resolver);
};

// The camera's rendering step: the enabled layer of the camera's game object draws its elements.
void RenderCameraGUILayer(Camera& camera, PassGlobals& passGlobals);
