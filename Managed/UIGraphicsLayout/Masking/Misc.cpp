/*
 * Chooses between immediate and deferred destruction of engine objects, depending on whether the
 * application is playing or runs in the editor.
 */
#include "Managed/UIGraphicsLayout/Masking/Misc.h"

#include "Managed/EngineAPI/Application.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Object.h"
#include "Managed/EngineAPI/Transform.h"
#include "Managed/UIBase/UIImage.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/SemanticChecks.h"

XELCOR_DEFINE_CLASS(OrvexEngine::UI::Misc, OrvexEngine::UI::kUIImageName, "OrvexEngine.UI", "Misc", System::Object)
{
    using OrvexEngine::UI::Misc;
    // Abstract and sealed together is how a static class is expressed in metadata: it can be
    // neither instantiated nor derived from.
    c.Flags(kTypeAttributeAbstract | kTypeAttributeSealed);
    c.Method<&Misc::Destroy>("Destroy");
    c.Method<&Misc::DestroyImmediate>("DestroyImmediate");
}

namespace OrvexEngine::UI
{
void Misc::Destroy(OrvexEngine::Object* obj)
{
    // Covers null as well as objects the engine has already destroyed, so repeated calls do
    // nothing.
    if (!OrvexEngine::Object::op_Implicit(obj))
        return;
    if (!Application::get_isPlaying())
    {
        OrvexEngine::Object::DestroyImmediate(obj);
        return;
    }
    // Deferred destruction leaves the object alive for the rest of the frame; detaching it first
    // takes it out of its parent's children right away. Components are not detached.
    if (GameObject* gameObject = xelcor::IsInstance<GameObject>(reinterpret_cast<XelcorObject*>(obj)))
        gameObject->get_transform()->set_parent(nullptr);
    OrvexEngine::Object::Destroy(obj);
}

void Misc::DestroyImmediate(OrvexEngine::Object* obj)
{
    if (!OrvexEngine::Object::op_Implicit(obj))
        return;
    if (Application::get_isEditor())
        OrvexEngine::Object::DestroyImmediate(obj);
    else
        OrvexEngine::Object::Destroy(obj);
}
}
