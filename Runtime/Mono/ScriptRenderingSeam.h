#pragma once

// What script components need of the camera rendering, which sits above the scripting bridge:
// the render manager's "OnRenderObject" list and the image effects of a camera. The library
// that links both fills it at start-up; while an entry is null, scripts get no such calls.

class Component;
class GameObject;
class MonoBehaviour;
class Object;
struct RenderObjectListNode;

struct ScriptRenderingSeam
{
    // Appends the node to the end of the render manager's list (unlinking it first).
    void (*addOnRenderObject)(RenderObjectListNode& node) = nullptr;
    // The game object's camera (exact class), or null.
    Component* (*cameraOf)(GameObject& gameObject) = nullptr;
    // The behaviour's image effect on the camera: added with its two flags, or removed.
    void (*addImageEffect)(Component& camera, MonoBehaviour& behaviour, bool transformsToLDR, bool afterOpaque) = nullptr;
    void (*removeImageEffect)(Component& camera, MonoBehaviour& behaviour) = nullptr;
};
ScriptRenderingSeam& GetScriptRenderingSeam();
