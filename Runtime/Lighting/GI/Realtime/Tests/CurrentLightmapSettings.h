#pragma once

#include "Runtime/Lighting/GI/LightmapSettings.h"
#include "Runtime/ObjectModel/ManagerContext.h"
#include "Runtime/SceneGraph/DestroyObject.h"

// A fresh lightmap settings object (real-time lightmaps on) made the current one for the
// lifetime of this object.
class CurrentLightmapSettings
{
public:
    CurrentLightmapSettings()
    {
        m_Settings = static_cast<LightmapSettings*>(
            Object::Produce(LightmapSettings::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        m_Settings->Reset();
        SetManagerInContext(kLightmapSettings, m_Settings);
    }
    ~CurrentLightmapSettings()
    {
        SetManagerInContext(kLightmapSettings, nullptr);
        DeleteObject(m_Settings);
    }
    CurrentLightmapSettings(const CurrentLightmapSettings&) = delete;
    CurrentLightmapSettings& operator=(const CurrentLightmapSettings&) = delete;

    LightmapSettings* Get() const { return m_Settings; }

private:
    LightmapSettings* m_Settings = nullptr;
};
