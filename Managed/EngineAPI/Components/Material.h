#pragma once

// OrvexEngine.Material and OrvexEngine.Shader. Every by-name operation of a material turns the
// name into its property ID first and calls the by-ID form, so both behave alike.

#include <cstdint>

#include "Managed/EngineAPI/Math/Color.h"
#include "Managed/EngineAPI/Math/Vector2.h"
#include "Managed/EngineAPI/Object.h"

namespace OrvexEngine
{
struct Texture;

struct Shader : Object
{
    XELCOR_MANAGED_CLASS();

    static Shader* Find(System::String* name);
    // -1 for null; equal names give equal IDs for the whole run.
    static int32_t PropertyToID(System::String* name);
    static void WarmupAllShaders();
};

struct Material : Object
{
    XELCOR_MANAGED_CLASS();

    // A native copy of the source, bound to this wrapper; a null source raises.
    void _ctor(Material* source);

    void set_shader(Shader* value);
    Color get_color() { return GetColor(MainColorName()); }
    void set_color(Color value) { SetColor(MainColorName(), value); }
    Texture* get_mainTexture() { return GetTexture(MainTextureName()); }
    Vector2 get_mainTextureOffset() { return GetTextureOffset(MainTextureName()); }
    void set_mainTextureOffset(Vector2 value) { SetTextureOffset(MainTextureName(), value); }

    Color GetColor(System::String* propertyName) { return GetColor(Shader::PropertyToID(propertyName)); }
    Color GetColor(int32_t nameID);
    void SetColor(System::String* propertyName, Color color) { SetColor(Shader::PropertyToID(propertyName), color); }
    void SetColor(int32_t nameID, Color color);
    Texture* GetTexture(System::String* propertyName) { return GetTexture(Shader::PropertyToID(propertyName)); }
    Texture* GetTexture(int32_t nameID);
    Vector2 GetTextureOffset(System::String* propertyName);
    void SetTextureOffset(System::String* propertyName, Vector2 offset);
    void SetFloat(System::String* propertyName, float value) { SetFloat(Shader::PropertyToID(propertyName), value); }
    void SetFloat(int32_t nameID, float value);
    // The material stores no integers: the value becomes a float.
    void SetInt(System::String* propertyName, int32_t value) { SetFloat(Shader::PropertyToID(propertyName), float(value)); }
    bool HasProperty(System::String* propertyName) { return HasProperty(Shader::PropertyToID(propertyName)); }
    bool HasProperty(int32_t nameID);
    void EnableKeyword(System::String* keyword);
    void DisableKeyword(System::String* keyword);

private:
    static System::String* MainColorName();
    static System::String* MainTextureName();
};
}
