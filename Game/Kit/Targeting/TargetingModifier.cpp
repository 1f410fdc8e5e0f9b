/*
 * Registers the modifiers' shared base with the managed runtime as a public class.
 */
#include "Game/Kit/Targeting/TargetingModifier.h"

#include "Game/Kit/KitAssembly.h"

XELCOR_DEFINE_CLASS(Quillomar::TargetingModifier, Quillomar::kKitAssemblyName, "Quillomar", "TargetingModifier",
                    OrvexEngine::MonoBehaviour)
{
    c.Flags(kTypeAttributePublic);
}
