#pragma once

#include <cstdint>
#include <string>

#include "Runtime/GraphicsDevice/GpuProgramParameterSet.h"
#include "Runtime/ShaderProperties/FastPropertyName.h"
#include "Runtime/ShadersMaterials/Tessarine/PassState.h"
#include "Runtime/ShadersMaterials/Tessarine/ShaderTagID.h"

class Shader;
class ShaderPropertySheet;
struct GraphicsCaps;
struct PassGlobals;
struct VertexInputBindings;

namespace Tessarine
{
// One pass of a sub-shader: its render state and stage programs, or, for a grab pass, the
// texture the screen is copied into. Passes are shared between sub-shaders (used passes,
// fallback clones) through a plain reference count: only the main thread handles shaders.
class Pass
{
public:
    enum Type : int32_t
    {
        kNormal = 0,
        kGrab = 2,
    };

    // Under the "Shader" label, with one reference.
    static Pass* Create(Type type);
    void AddRef() { ++m_RefCount; }
    // The last release destroys the pass and its state, which releases its stage programs.
    void Release();
    int32_t GetRefCount() const { return m_RefCount; }

    // The light-mode index and soft-vegetation flag from the pass's tags.
    void ParseLightMode();
    bool IsSupported(const GraphicsCaps& caps) const;

    // Makes the pass current on the device for the next draw; grab passes copy the screen.
    // Returns the vertex inputs of the chosen vertex program, or null.
    const VertexInputBindings* ApplyPass(int32_t stateKey, const ShaderPropertySheet* first, PassGlobals& globals,
                                         Shader* shader);

    PassState& GetState() { return m_State; }
    const PassState& GetState() const { return m_State; }
    Type GetType() const { return m_Type; }
    const std::string& GetName() const { return m_Name; }
    void SetName(const std::string& name) { m_Name = name; }
    ShaderTagMap& GetTags() { return m_Tags; }
    const ShaderTagMap& GetTags() const { return m_Tags; }
    // The tag's value ID, or -1.
    int32_t FindTag(int32_t tagID) const;
    bool RequiresSoftVegetation() const { return m_RequiresSoftVegetation; }
    FastPropertyName GetGrabTextureName() const { return m_GrabTextureName; }
    void SetGrabTextureName(FastPropertyName name) { m_GrabTextureName = name; }
    UsedPropertyList& GetUsedProperties() { return m_UsedProperties; }

private:
    explicit Pass(Type type) : m_Type(type) {}
    ~Pass() = default;

    PassState m_State;
    std::string m_Name;
    Type m_Type;
    int32_t m_RefCount = 1;
    bool m_RequiresSoftVegetation = false;
    ShaderTagMap m_Tags;
    FastPropertyName m_GrabTextureName;
    UsedPropertyList m_UsedProperties;
};
}  // namespace Tessarine
