#pragma once

// A hint bubble of the menu tutorial: the typewriter message box's sibling that takes its line
// from a text asset (one hint a line). It opens each time its holder is shown, fitting itself to
// the line unless its size is fixed, types the line and shrinks closed on Close.

#include <cstdint>

#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Platform/Xelcor/ClassLibrary/System/Array.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IteratorEnumerator.h"

namespace OrvexEngine
{
struct RectTransform;
struct TextAsset;
}

namespace OrvexEngine::UI
{
struct Text;
}

namespace Game
{
struct MenuSoundPlayer;

struct HintBubble : OrvexEngine::MonoBehaviour
{
    static constexpr char kOpenMethod[] = "OpenBubble";
    static constexpr char kCloseMethod[] = "CloseBubble";

    MenuSoundPlayer* menuSounds;
    OrvexEngine::RectTransform* box;
    OrvexEngine::UI::Text* messageText;
    OrvexEngine::TextAsset* lines;
    System::SZArray<System::String*>* lineArray;
    int32_t lineIndex;
    float charDelay;
    float openSpeed;
    float sizeMargin;
    bool typing;
    bool skipRequested;
    bool fixedSize;
    bool keepMarker;
    float openWidth;
    float openHeight;
    OrvexEngine::GameObject* marker;

    XELCOR_MANAGED_CLASS();

    void Awake();
    void OnEnable();
    void ShowLine();
    void Show();
    void Hide();
    void Skip();
    void SkipTyping() { Skip(); }
    void Close();
    System::Collections::IEnumerator* OpenBubble();
    System::Collections::IEnumerator* CloseBubble();

private:
    XELCOR_ITERATOR static xelcor::Iterator OpenSteps(HintBubble* bubble);
    XELCOR_ITERATOR static xelcor::Iterator TypeSteps(HintBubble* bubble, System::String* text);
    XELCOR_ITERATOR static xelcor::Iterator CloseSteps(HintBubble* bubble);
    void FitToText();
    void SetTextEffectsEnabled(bool enabled);
    System::String* CurrentLine();
};
}
