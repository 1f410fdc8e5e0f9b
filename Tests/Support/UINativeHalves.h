#pragma once

// The native halves UI components keep through managed objects (a text's layouts, an input
// field's event record, a coroutine's record) go when the collector finalizes those objects,
// which the conservative scan may put off for a while and whose heap the leak checker cannot
// see: a program done with a component releases them at once. Each release is safe to repeat
// when the collector finalizes the objects later.

#include "Managed/EngineAPI/Components/TextGenerator.h"
#include "Managed/EngineAPI/IMGUI/Event.h"
#include "Managed/EngineAPI/YieldBase.h"
#include "Managed/UIEventsControls/Controls/InputField.h"
#include "Managed/UIGraphicsLayout/Text/Text.h"

inline void DisposeTextGenerators(OrvexEngine::UI::Text& text)
{
    if (text.m_TextCache != nullptr)
        text.m_TextCache->Dispose();
    if (text.m_TextCacheForLayout != nullptr)
        text.m_TextCacheForLayout->Dispose();
}

// The coroutine must have stopped (its behaviour stopped it or went): its record is then held
// by the managed handle alone.
inline void ReleaseStoppedCoroutine(OrvexEngine::Coroutine* coroutine)
{
    if (coroutine != nullptr)
        coroutine->Finalize();
}

inline void ReleaseInputFieldNativeHalves(OrvexEngine::UI::InputField& field)
{
    ReleaseStoppedCoroutine(field.m_BlinkCoroutine);
    ReleaseStoppedCoroutine(field.m_DragCoroutine);
    if (field.m_InputTextCache != nullptr)
        field.m_InputTextCache->Dispose();
    if (field.m_ProcessingEvent != nullptr)
        field.m_ProcessingEvent->Finalize();
}
