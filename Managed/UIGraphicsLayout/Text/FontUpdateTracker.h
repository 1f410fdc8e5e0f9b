#pragma once

// The texts that use each font, so that when the engine rebuilds a dynamic font's glyph texture
// every text of that font is redrawn. Subscribed to the engine's notice while any font is tracked.

#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/Dictionary.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/List.h"

namespace OrvexEngine
{
struct Font;
}

namespace OrvexEngine::UI
{
struct Text;

struct FontUpdateTracker : System::Object
{
    using TextList = System::Collections::Generic::List<Text*>;
    using Tracked = System::Collections::Generic::Dictionary<Font*, TextList*>;

    static Tracked* m_Tracked;

    XELCOR_MANAGED_CLASS();

    static void TrackText(Text* t);
    static void UntrackText(Text* t);
    static void RebuildForFont(Font* f);
    static Tracked* TrackedFonts();
};
}
