/*
 * Lets animation curves swap a sprite renderer's sprite by passing instance IDs to and from it.
 * MakeBindingFromName accepts the attribute, and reads and writes then find the renderer through
 * the bound target. The binding object has no state of its own, so a single one is made and
 * shared.
 */
#include "Runtime/MeshesRenderers/SpriteRendererAnimationBinding.h"

#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/CoreServices/Modules/ModuleInterfaces.h"
#include "Runtime/MeshesRenderers/SpriteRenderer.h"

namespace
{
constexpr int32_t kSpriteClassIDForBindings = 213;

SpriteRendererAnimationBinding* gSpriteRendererBinding = nullptr;

SpriteRenderer* BoundSpriteRenderer(const BoundProperty& bound)
{
    return CastToObjectClass<SpriteRenderer>(bound.targetObject);
}
}  // namespace

void SpriteRendererAnimationBinding::WriteObjectReference(const BoundProperty& bound, int32_t instanceID) const
{
    // SetSprite ignores an unchanged ID, so a curve that writes the same sprite repeatedly causes
    // no property update.
    if (SpriteRenderer* renderer = BoundSpriteRenderer(bound))
        renderer->SetSprite(instanceID);
}

int32_t SpriteRendererAnimationBinding::ReadObjectReference(const BoundProperty& bound) const
{
    const SpriteRenderer* renderer = BoundSpriteRenderer(bound);
    return renderer != nullptr ? renderer->GetSpriteInstanceID() : 0;
}

bool SpriteRendererAnimationBinding::MakeBindingFromName(const std::string& attribute, bool isObjectReference,
                                                         GenericBinding& out) const
{
    if (!isObjectReference || attribute != "m_Sprite")
        return false;
    // Zero is enough: one attribute is accepted, so there is nothing to tell apart.
    out.attribute = 0;
    return true;
}

int32_t SpriteRendererAnimationBinding::BindToComponent(Object&, const GenericBinding&, uintptr_t& valueWord) const
{
    valueWord = 0;
    return kSpriteClassIDForBindings;
}

void RegisterSpriteRendererAnimationBinding()
{
    IAnimation* animation = GetAnimationInterface();
    // A second call while the binding exists registers nothing.
    if (animation == nullptr || gSpriteRendererBinding != nullptr)
        return;
    gSpriteRendererBinding = NewLabeled<SpriteRendererAnimationBinding>(kMemAnimation);
    animation->RegisterCustomBinding(SpriteRenderer::kClassID, kSpriteRendererBindingType, gSpriteRendererBinding);
}

void CleanupSpriteRendererAnimationBinding()
{
    DeleteLabeled(gSpriteRendererBinding, kMemAnimation);
    // Cleared so that a later registration can make a new binding.
    gSpriteRendererBinding = nullptr;
}
