#pragma once

// What the managed GUI tests share: skins made as scripts make them, with their styles released
// when the test ends, and the engine's default skin answered by a skin of the test (the built-in
// resources that hold the real one are not loaded here).

#include <memory>
#include <vector>

#include "artifacts/generated/common/runtime/Tests/TextScriptTestSupport.h"

namespace OrvexEngine
{
struct GUISkin;
struct GUIStyle;
}

class ScopedDefaultGUISkin
{
public:
    explicit ScopedDefaultGUISkin(OrvexEngine::GUISkin* skin);
    ~ScopedDefaultGUISkin();
    ScopedDefaultGUISkin(const ScopedDefaultGUISkin&) = delete;
    ScopedDefaultGUISkin& operator=(const ScopedDefaultGUISkin&) = delete;

private:
    const void* m_EngineCall;
};

class IMGUIScriptTestBase : public TextScriptTest
{
protected:
    // Installs a skin named "Default" as the engine's default skin.
    void SetUp() override;
    // Clears the current skin, the GUI's skin, the handlers, the current event and the GUI states.
    void TearDown() override;

    OrvexEngine::GUISkin* NewSkin(const char* name);
    OrvexEngine::GUIStyle* NewStyle(const char* name);
    // A style the test got from elsewhere, released with the test's own.
    void Release(OrvexEngine::GUIStyle* style) { m_Styles.push_back(style); }

    OrvexEngine::GUISkin* m_DefaultSkin = nullptr;

private:
    std::unique_ptr<ScopedDefaultGUISkin> m_DefaultSkinAnswer;
    std::vector<OrvexEngine::GUIStyle*> m_Styles;
};
