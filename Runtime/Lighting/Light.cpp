/*
 * Implements the light behaviour: loading and saving its record, joining and leaving the light
 * manager, and keeping its halo and flare in step. Changes follow one path: make the record
 * private, write the fields, then call RefreshDerivedData, which recomputes the derived values and
 * pushes the result to the halo and flare managers. The halo and flare handles record what this
 * light holds there, and are given back when it goes dark or leaves the manager.
 */
#include "Runtime/Lighting/Light.h"

#include <algorithm>

#include "Runtime/CoreServices/Color/ConvertColor.h"
#include "Runtime/CoreServices/Modules/EffectiveColorSpace.h"
#include "Runtime/Lighting/FlareManager.h"
#include "Runtime/Lighting/HaloManager.h"
#include "Runtime/Lighting/LightPropertyBinding.h"
#include "Runtime/Lighting/LightSetup.h"
#include "Runtime/Lighting/RenderSettings.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/MessageData.h"
#include "Runtime/ObjectModel/MessageHandler.h"
#include "Runtime/ObjectModel/MessageIdentifiers.h"
#include "Runtime/ObjectModel/Serialize/CheckedReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/RemapTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamWriteTransfer.h"
#include "Runtime/ObjectModel/Serialize/SwappedStreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/SceneGraph/Transform.h"
#include "Runtime/ShaderProperties/ColorSpaceConversion.h"
#include "Runtime/TexturesImages/Texture.h"

namespace
{
constexpr uint32_t kNotEditableMetaFlag = 0x800u;
constexpr uint32_t kBakedFlagMetaFlags = 0x800001u;
constexpr int kLightClassVersion = 6;

// Defaults of a scene without render settings.
constexpr float kDefaultHaloStrength = 0.5f;
constexpr float kDefaultFlareStrength = 1.0f;
constexpr float kDefaultFlareFadeSpeed = 3.0f;
// The flare's ignore-layers constant the lights hand over.
constexpr int32_t kLightFlareIgnoreLayers = 6;

FlareAssetQuery gFlareAssetQuery = nullptr;

// The cast is unchecked; it relies on the handler being registered for the Light class ID in
// InitializeClass.
void HandleLightTransformChanged(Object* receiver, int, MessageData&)
{
    static_cast<Light*>(receiver)->OnTransformChanged();
}

const Transform* TransformOf(const GameObject& gameObject)
{
    return static_cast<const Transform*>(gameObject.GetTransform());
}
}  // namespace

void SetFlareAssetQuery(FlareAssetQuery query)
{
    gFlareAssetQuery = query;
}

float ConvertLegacyLightIntensity(float storedIntensity, int effectiveColorSpace)
{
    const float doubled = storedIntensity * 2.0f;
    return effectiveColorSpace == 1 ? LinearToSRGBValue(doubled) : doubled;
}

Light::Light(MemoryLabel label, ObjectCreationMode mode) : Behaviour(label, mode)
{
    m_LightData = NewLabeled<SharedLightData>(kMemVertexData, kMemVertexData);
}

Light::~Light()
{
    ReleaseLightData();
}

// Runs from both CleanupBeforeDestroy and the destructor; clearing the pointer keeps the second
// call from dropping a reference twice.
void Light::ReleaseLightData()
{
    if (m_LightData != nullptr)
        m_LightData->Release();
    m_LightData = nullptr;
}

void Light::CleanupBeforeDestroy()
{
    Super::CleanupBeforeDestroy();
    ReleaseLightData();
}

void Light::UnshareLightData()
{
    // A count of 1 means this light is the only holder, so it can write in place without a copy.
    if (m_LightData == nullptr || m_LightData->GetRefCount() == 1)
        return;
    SharedLightData* copy = NewLabeled<SharedLightData>(GetMemoryLabel(), GetMemoryLabel(), *m_LightData);
    if (copy == nullptr)
        return;
    // The old record is let go only after it has been copied, since this may be its last
    // reference. Other holders keep it with its old values.
    m_LightData->Release();
    m_LightData = copy;
}

template <class TransferFunction>
void Light::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(kLightClassVersion);
    // Readers and the remap visitor write into the record: a held record must stay as it was.
    if (transfer.IsReading() || transfer.IsRemapPPtrTransfer())
        UnshareLightData();
    // Bound after the unshare step, which may have replaced the record; an earlier reference would
    // write into the old one.
    SharedLightData& data = *m_LightData;
    transfer.Transfer(data.m_Type, "m_Type", kNotEditableMetaFlag);
    transfer.Transfer(data.m_Color, "m_Color", kNotEditableMetaFlag);
    transfer.Transfer(data.m_Intensity, "m_Intensity");
    transfer.Transfer(data.m_Range, "m_Range", kNotEditableMetaFlag);
    transfer.Transfer(data.m_SpotAngle, "m_SpotAngle", kNotEditableMetaFlag);
    transfer.Transfer(data.m_CookieSize, "m_CookieSize");
    transfer.Transfer(data.m_Shadows, "m_Shadows");
    transfer.Transfer(data.m_Cookie, "m_Cookie");
    transfer.Transfer(data.m_DrawHalo, "m_DrawHalo", kNotEditableMetaFlag);
    transfer.Transfer(data.m_ActuallyLightmapped, "m_ActuallyLightmapped", kBakedFlagMetaFlags);
    // Pads the stream after the flags, so the order of the calls around it is part of the stored
    // layout.
    transfer.Align();
    transfer.Transfer(data.m_Flare, "m_Flare");
    transfer.Transfer(data.m_RenderMode, "m_RenderMode");
    transfer.Transfer(data.m_CullingMask, "m_CullingMask");
    transfer.Transfer(data.m_Lightmapping, "m_Lightmapping");
    transfer.Transfer(m_BounceIntensity, "m_BounceIntensity");

    // Upgrades run after all fields are in, because they work on the values just read, and only
    // when reading, so that saving doesn't convert again. Data of version 2 or older takes both
    // steps: a spot angle of 30 gives a cookie size of 60, and the intensity is converted too.
    if (transfer.IsReading())
    {
        if (transfer.IsVersionSmallerOrEqual(2))
            data.m_CookieSize = data.m_SpotAngle * 2.0f;
        if (transfer.IsVersionSmallerOrEqual(5))
            data.m_Intensity = ConvertLegacyLightIntensity(data.m_Intensity, GetEffectiveColorSpace());
    }
}

ORVEX_IMPLEMENT_OBJECT_CLASS(Light)

bool Light::IsLitInScene()
{
    GameObject* gameObject = GetGameObject();
    return gameObject != nullptr && gameObject->IsActiveInHierarchy() && GetEnabled();
}

void Light::AfterLoad(int mode)
{
    Super::AfterLoad(mode);
    UnshareLightData();
    // The record carries its owner's ID, so it is set again once the record is private.
    m_LightData->ownerInstanceID = GetInstanceID();
    GameObject* gameObject = GetGameObject();
    if ((mode & 1) == 0 && GetEnabled() && gameObject != nullptr && gameObject->IsActiveInHierarchy())
    {
        if (const Transform* transform = TransformOf(*gameObject))
            m_LightData->UpdateTransform(*transform);
    }
    // Comes after the transform update because the halo and flare take their place from the
    // record's matrix. It runs even when the transform was skipped.
    RefreshDerivedData();
}

void Light::CheckConsistency()
{
    Super::CheckConsistency();
    UnshareLightData();
    m_LightData->ownerInstanceID = GetInstanceID();
    m_LightData->CheckConsistency();
}

void Light::Reset()
{
    Super::Reset();
    UnshareLightData();
    m_LightData->Reset();
    // The bounce intensity lives in the light and not in the shared record, so the record's Reset
    // doesn't cover it.
    m_BounceIntensity = 1.0f;
}

// The transform is brought up to date before the light is listed, and the halo and flare come last
// because they read that transform.
void Light::AddToManager()
{
    UnshareLightData();
    if (GameObject* gameObject = GetGameObject())
        if (const Transform* transform = TransformOf(*gameObject))
        {
            m_LightData->UpdateTransform(*transform);
            // A light moved while it was disabled got no transform messages: its device record
            // still holds the old place.
            ComputeDeviceLightData(*m_LightData, m_LightData->deviceLight);
        }
    GetLightManager().AddLight(*this);
    UpdateHalo();
    UpdateFlare();
}

void Light::RemoveFromManager()
{
    if (LightManager* manager = GetLightManagerPtr())
        manager->RemoveLight(*this);
    // Each handle goes back to its "none" value after the delete, so a second call deletes nothing
    // and a light that is added again asks for new ones.
    if (m_HaloHandle != 0)
    {
        if (HaloManager* halos = GetHaloManager())
            halos->DeleteHalo(m_HaloHandle);
        m_HaloHandle = 0;
    }
    if (m_FlareHandle != -1)
    {
        GetFlareManager().DeleteFlare(m_FlareHandle);
        m_FlareHandle = -1;
    }
}

void Light::OnTransformChanged()
{
    // Moves of an unlisted light are ignored; AddToManager fetches the current transform when the
    // light comes back.
    if (!GetListNode().IsInList())
        return;
    UnshareLightData();
    if (GameObject* gameObject = GetGameObject())
        if (const Transform* transform = TransformOf(*gameObject))
            m_LightData->UpdateTransform(*transform);
    RefreshDerivedData();
}

void Light::SetColor(const ColorRGBA& color)
{
    UnshareLightData();
    m_LightData->m_Color = color;
    RefreshDerivedData();
}

void Light::SetIntensity(float intensity)
{
    UnshareLightData();
    m_LightData->m_Intensity = std::clamp(intensity, 0.0f, 8.0f);
    RefreshDerivedData();
}

// The shared last step of loading, moving and the setters. Code that writes through
// GetWritableLightData has to call it itself for the halo and flare to follow.
void Light::RefreshDerivedData()
{
    UnshareLightData();
    m_LightData->Precalc();
    UpdateHalo();
    UpdateFlare();
}

// Brings the halo in line with the light: a lit light with the halo flag gets one on first need
// and then updates it, and otherwise a held halo is deleted.
void Light::UpdateHalo()
{
    const SharedLightData& data = *m_LightData;
    HaloManager* halos = GetHaloManager();
    if (data.m_DrawHalo && IsLitInScene())
    {
        const RenderSettings* settings = FindRenderSettings();
        const float strength = settings != nullptr ? settings->GetHaloStrength() : kDefaultHaloStrength;
        if (m_HaloHandle == 0)
        {
            m_HaloHandle = halos != nullptr ? halos->AddHalo() : 0;
            // Still 0 when there is no halo manager; the next update tries again.
            if (m_HaloHandle == 0)
                return;
        }
        // The strength scales brightness as seen, so it goes through the gamma curve whatever
        // the colour space.
        const float scale = data.m_Intensity * LinearToSRGBValue(strength);
        // A NaN colour, intensity or strength from stored data gives 0.
        const ColorRGBA32 color(
            ConvertColorChannelToByte(data.m_Color.r * scale), ConvertColorChannelToByte(data.m_Color.g * scale),
            ConvertColorChannelToByte(data.m_Color.b * scale), ConvertColorChannelToByte(data.m_Color.a * scale));
        // The mask keeps the shift within 0 to 31, and the unsigned 1 makes layer 31 well defined.
        // Layer 5 gives 32.
        const int32_t layers = int32_t(1u << (GetGameObject()->GetLayer() & 31u));
        // The size grows with both settings: strength 0.5 and range 10 give a halo of size 5.
        halos->UpdateHalo(m_HaloHandle, data.localToWorld.GetPosition(), color, layers, this, strength * data.m_Range);
    }
    else if (m_HaloHandle != 0)
    {
        if (halos != nullptr)
            halos->DeleteHalo(m_HaloHandle);
        m_HaloHandle = 0;
    }
}

void Light::UpdateFlare()
{
    const SharedLightData& data = *m_LightData;
    const int32_t flare = data.m_Flare.GetInstanceID();
    // Asks the query only for a non-zero ID.
    const bool isFlare = flare != 0 && gFlareAssetQuery != nullptr && gFlareAssetQuery(flare);
    if (isFlare && IsLitInScene())
    {
        const bool directional = data.m_Type == kLightDirectional;
        // A directional light shines from no particular place, so its Z axis is handed over
        // instead of a position; the `directional` flag passed along tells the flare manager which
        // of the two it got.
        const Vector3f place = directional ? data.localToWorld.GetAxis(2) : data.localToWorld.GetPosition();
        FlareManager& flares = GetFlareManager();
        if (m_FlareHandle == -1)
            m_FlareHandle = flares.AddFlare();
        const RenderSettings* settings = FindRenderSettings();
        // Colour times intensity stays in floating point here, and the strength is passed on
        // separately, whereas the halo folds its strength into a byte colour.
        const ColorRGBA color(data.m_Color.r * data.m_Intensity, data.m_Color.g * data.m_Intensity,
                              data.m_Color.b * data.m_Intensity, data.m_Color.a * data.m_Intensity);
        const int32_t layers = int32_t(1u << (GetGameObject()->GetLayer() & 31u));
        flares.UpdateFlare(m_FlareHandle, flare, place, directional, color, layers, kLightFlareIgnoreLayers,
                           settings != nullptr ? settings->GetFlareStrength() : kDefaultFlareStrength,
                           settings != nullptr ? settings->GetFlareFadeSpeed() : kDefaultFlareFadeSpeed);
    }
    else if (m_FlareHandle != -1)
    {
        GetFlareManager().DeleteFlare(m_FlareHandle);
        m_FlareHandle = -1;
    }
}

// From here on, transform changes sent as messages reach OnTransformChanged. The property binding
// made here is destroyed in CleanupClass.
void Light::InitializeClass()
{
    RegisterMessageCallback(kClassID, kOnTransformChanged, &HandleLightTransformChanged,
                            kOnTransformChanged.parameterClassID);
    CreateLightPropertyBinding();
}

void Light::CleanupClass()
{
    DestroyLightPropertyBinding();
}
