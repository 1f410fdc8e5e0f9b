#pragma once

#include <cstdint>

#include "Runtime/ObjectModel/Behaviour.h"
#include "Runtime/Lighting/LightManager.h"
#include "Runtime/Lighting/SharedLightData.h"

// The behaviour that lights the scene. Nearly all of its state sits in a SharedLightData record
// that culling and rendering hold for a frame while the main thread goes on changing the light:
// every write first makes the record private (UnshareLightData), so a record handed out never
// changes under its reader. Registered lights sit in the LightManager, in registration order;
// a light also drives its halo and its flare slot.
class Light : public Behaviour, public LightListNode
{
    ORVEX_DECLARE_OBJECT_CLASS(Light, Behaviour, 108)
public:
    Light(MemoryLabel label, ObjectCreationMode mode);
    ~Light() override;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    void CleanupBeforeDestroy() override;
    void AfterLoad(int mode) override;
    void CheckConsistency() override;
    void Reset() override;
    void AddToManager() override;
    void RemoveFromManager() override;

    // The current record, for reading. Holders that keep it past this call take a reference
    // with AddRef and drop it with Release.
    const SharedLightData& GetLightData() const { return *m_LightData; }
    // The record after the copy-on-write step: the only way to write it.
    SharedLightData& GetWritableLightData()
    {
        UnshareLightData();
        return *m_LightData;
    }
    void UnshareLightData();

    void SetColor(const ColorRGBA& color);
    // Clamped to [0, 8].
    void SetIntensity(float intensity);
    void RefreshDerivedData();
    void UpdateHalo();
    void UpdateFlare();
    void OnTransformChanged();

    float GetBounceIntensity() const { return m_BounceIntensity; }
    void SetBounceIntensity(float intensity) { m_BounceIntensity = intensity; }
    int32_t GetHaloHandle() const { return m_HaloHandle; }
    int32_t GetFlareHandle() const { return m_FlareHandle; }

    LightListNode& GetListNode() { return *this; }
    const LightListNode& GetListNode() const { return *this; }
    static Light* FromListNode(const LightListNode* node)
    {
        return static_cast<Light*>(const_cast<LightListNode*>(node));
    }

    static void InitializeClass();
    static void CleanupClass();

private:
    bool IsLitInScene();
    void ReleaseLightData();

    SharedLightData* m_LightData = nullptr;
    float m_BounceIntensity = 1.0f;
    int32_t m_HaloHandle = 0;    // 0: no halo
    int32_t m_FlareHandle = -1;  // -1: no flare slot
};

// The light-space intensity of stored data of version 5 or older: doubled, then taken from
// linear to gamma when the effective colour space is linear.
float ConvertLegacyLightIntensity(float storedIntensity, int effectiveColorSpace);

// Whether an instance ID names a flare asset. No flare class exists yet, so without a query
// installed no light takes a flare slot.
using FlareAssetQuery = bool (*)(int instanceID);
void SetFlareAssetQuery(FlareAssetQuery query);
