#pragma once

#include "Runtime/ObjectModel/Behaviour.h"
#include "Runtime/ObjectModel/PPtr.h"

class Camera;
class Material;

// The sky component (class 45): a camera's game object with an enabled one draws its material
// as the sky instead of the scene's. It is found from the camera; no manager lists it.
class Skybox : public Behaviour
{
    ORVEX_DECLARE_OBJECT_CLASS(Skybox, Behaviour, 45)
public:
    Skybox(MemoryLabel label, ObjectCreationMode mode);

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    void AddToManager() override {}
    void RemoveFromManager() override {}

    Material* GetMaterial() const;
    void SetMaterial(Material* material);

    // Forgets the sky meshes' device buffers at shutdown.
    static void CleanupClass();

private:
    PPtr<Material> m_CustomSkybox;
};

// The material of the enabled sky component on the game object, or null: then the render
// settings choose the sky.
Material* FindEnabledSkyboxMaterial(const GameObject* gameObject);
