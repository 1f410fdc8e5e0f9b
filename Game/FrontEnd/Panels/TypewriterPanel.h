#pragma once

// A message box that grows open (fitted to its text unless its size is fixed), types its
// message a character a time and shrinks closed again. A character is a Unicode code point: a
// surrogate pair always appears in one step. The last character comes with the completion
// step, which also shows the whole message at once when the player skips the typing.
//
// States: closed (inactive, zero size), opening, typing, open, closing. The open and close
// routines are started and stopped by name. The text carries two effects, an Outline and a
// Shadow, on when a message is set and off while the box fits itself to it.

#include "Game/FrontEnd/Panels/TypedText.h"
#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/Components/RectTransform.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Math/Vector3.h"
#include "Managed/UIGraphicsLayout/Text/Text.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IteratorEnumerator.h"

namespace Game
{
struct TypewriterPanel : OrvexEngine::MonoBehaviour
{
    // Written into a message where it breaks the line.
    static constexpr const char* kLineBreakMarker = TypedText::kLineBreakMarker;
    static constexpr char kOpenMethod[] = "OpenPanel";
    static constexpr char kCloseMethod[] = "ClosePanel";

    OrvexEngine::RectTransform* box;
    OrvexEngine::RectTransform* inner;
    OrvexEngine::UI::Text* messageText;
    System::String* message;
    float charDelay;
    float openSpeed;
    float sizeMargin;
    bool typing;
    bool skipRequested;
    bool fixedSize;
    bool keepMarker;
    bool hasExtra;
    float openWidth;
    float openHeight;
    float innerSize;
    OrvexEngine::GameObject* marker;
    OrvexEngine::Component* extra;
    bool useTextColor;
    OrvexEngine::Vector3 textColor;
    bool charTyped;

    XELCOR_MANAGED_CLASS();

    void _ctor();
    void Awake();
    void SetMessage(System::String* text);
    void Show();
    void Hide();
    void Reopen();
    void Close();
    void Skip();
    void SkipTyping() { Skip(); }
    System::Collections::IEnumerator* OpenPanel();
    System::Collections::IEnumerator* ClosePanel();

private:
    XELCOR_ITERATOR static xelcor::Iterator OpenSteps(TypewriterPanel* panel);
    XELCOR_ITERATOR static xelcor::Iterator TypeSteps(TypewriterPanel* panel, System::String* text);
    XELCOR_ITERATOR static xelcor::Iterator CloseSteps(TypewriterPanel* panel);
    void FitBoxToText();
    void SetTextEffectsEnabled(bool enabled);
    void SetTextAlpha(float alpha);
};
}
