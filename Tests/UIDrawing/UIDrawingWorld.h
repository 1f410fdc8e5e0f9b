#pragma once

// The UI drawing tests' world: the UI test world with the engine's meshes, textures, shaders,
// canvases and their internal calls loaded, and UI objects (rect transforms with native
// components) that are destroyed after each test.

#include <string>
#include <vector>

#include "Managed/UIBase/Tests/UITestWorld.h"
#include "Managed/UIGraphicsLayout/Tests/GraphicsLayoutFixtures.h"

namespace OrvexEngine
{
struct RectTransform;
}
namespace UI
{
class Canvas;
}

class UIDrawingTest : public UIWorldTest
{
protected:
    static void SetUpTestSuite();
    void TearDown() override;

    // A game object with a rect transform and the named native components, under parent.
    GameObject& MakeUIObject(const char* name, GameObject* parent = nullptr, std::vector<std::string> components = {});
    // A root overlay canvas.
    GameObject& MakeCanvas(const char* name, GameObject* parent = nullptr);
    static OrvexEngine::RectTransform* RectOf(GameObject& gameObject);
    static ::UI::Canvas& NativeCanvasOf(GameObject& gameObject);
    // Sets the rect transform's centred rect: anchors and pivot at the middle, the size given.
    static void SetCentredSize(GameObject& gameObject, float width, float height);
    // Places the object at the given rectangle of its parent (lower-left origin, in pixels).
    static void PlaceAt(GameObject& gameObject, float x, float y, float width, float height);

    // The frame's rebuild, raised as the engine raises it.
    static void RunFrameRebuild();

private:
    std::vector<int> m_UIObjects;
};
