#pragma once

// The level's hint panel: a label that shows one of four hints, and two pairs of graphics of
// which the chosen pair fades in and out together (both take the first graphic's colour and
// alpha). The fades are coroutines the level starts by name.

#include "Managed/EngineAPI/Component.h"
#include "Managed/UIGraphicsLayout/Graphics/Graphic.h"
#include "Managed/UIGraphicsLayout/Text/Text.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IteratorEnumerator.h"

namespace Game
{
struct HintPanel : OrvexEngine::MonoBehaviour
{
    OrvexEngine::UI::Text* hintLabel;
    OrvexEngine::UI::Graphic* graphicA1;
    OrvexEngine::UI::Graphic* graphicA2;
    OrvexEngine::UI::Graphic* graphicB1;
    OrvexEngine::UI::Graphic* graphicB2;
    OrvexEngine::UI::Graphic* currentFirst;
    OrvexEngine::UI::Graphic* currentSecond;
    // Shown with the second hint.
    OrvexEngine::GameObject* extraObject;
    float targetAlpha;
    float fadeSpeed;

    XELCOR_MANAGED_CLASS();

    // Kinds 0, 1, 3 and 4 show their hint; any other kind leaves the label as it is.
    void ShowHint(int32_t kind);
    // The B pair when the argument is set, else the A pair.
    System::Collections::IEnumerator* FadeIn(bool secondPair);
    System::Collections::IEnumerator* FadeOut();

private:
    XELCOR_ITERATOR static xelcor::Iterator FadeInSteps(HintPanel* panel);
    XELCOR_ITERATOR static xelcor::Iterator FadeOutSteps(HintPanel* panel);
    void ApplyAlpha(float alpha);
};
}
