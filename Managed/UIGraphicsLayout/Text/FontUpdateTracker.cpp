/*
 * Keeps a dictionary from each font to the texts that use it, and holds one handler on the font
 * rebuild event while that dictionary has entries. TrackText and UntrackText find the list through
 * the text's current font, so a text must be untracked before its font is changed. A rebuild event
 * enters at RebuildForFont and goes on to FontTextureChanged of the texts listed.
 */
#include "Managed/UIGraphicsLayout/Text/FontUpdateTracker.h"

#include "Managed/EngineAPI/Components/Font.h"
#include "Managed/UIBase/UIImage.h"
#include "Managed/UIBase/UIStaticReset.h"
#include "Managed/UIGraphicsLayout/Text/Text.h"
#include "Platform/Xelcor/Allocation.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(OrvexEngine::UI::FontUpdateTracker, OrvexEngine::UI::kUIImageName, "OrvexEngine.UI", "FontUpdateTracker",
                    System::Object)
{
    using T = OrvexEngine::UI::FontUpdateTracker;
    // Abstract together with sealed is how the managed type system expresses a static class.
    c.Flags(kTypeAttributePublic | kTypeAttributeAbstract | kTypeAttributeSealed);
    c.StaticField<&T::m_Tracked>("m_Tracked", kFieldPrivate);
    c.Method<&T::TrackText>("TrackText");
    c.Method<&T::UntrackText>("UntrackText");
    c.Method<&T::RebuildForFont>("RebuildForFont", kMethodPrivate);
}

namespace OrvexEngine::UI
{
FontUpdateTracker::Tracked* FontUpdateTracker::m_Tracked = nullptr;

namespace
{
// Builds a new delegate at each call, so unsubscribing relies on delegates comparing equal by the
// method they wrap, not by identity.
Font::TextureRebuiltHandler* RebuildHandler()
{
    return Font::TextureRebuiltHandler::Create<&FontUpdateTracker::RebuildForFont>();
}

// A restarted world starts without subscription; the old one goes with the tracker.
void ForgetFontUpdateTracker()
{
    if (FontUpdateTracker::m_Tracked != nullptr && FontUpdateTracker::m_Tracked->get_Count() > 0)
        Font::remove_textureRebuilt(RebuildHandler());
    FontUpdateTracker::m_Tracked = nullptr;
}
}

FontUpdateTracker::Tracked* FontUpdateTracker::TrackedFonts()
{
    if (m_Tracked == nullptr)
    {
        m_Tracked = xelcor::New<Tracked>();
        // Registered along with each new dictionary; the reset clears the pointer, so the next use
        // creates and registers again.
        RegisterUIStaticReset(&ForgetFontUpdateTracker);
    }
    return m_Tracked;
}

void FontUpdateTracker::TrackText(Text* t)
{
    if (t == nullptr)
        return;
    Font* font = t->get_font();
    if (!OrvexEngine::Object::op_Implicit(font))
        return;
    Tracked* tracked = TrackedFonts();
    TextList* texts = nullptr;
    if (!tracked->TryGetValue(font, &texts))
    {
        // Tested before the Add below: the first font finds a count of 0 and subscribes, a second
        // font finds 1 and does not.
        if (tracked->get_Count() == 0)
            Font::add_textureRebuilt(RebuildHandler());
        texts = xelcor::New<TextList>();
        tracked->Add(font, texts);
    }
    // The list itself would accept a duplicate, and the text would then be told twice.
    if (!texts->Contains(t))
        texts->Add(t);
}

void FontUpdateTracker::UntrackText(Text* t)
{
    if (t == nullptr)
        return;
    Font* font = t->get_font();
    if (!OrvexEngine::Object::op_Implicit(font))
        return;
    Tracked* tracked = TrackedFonts();
    TextList* texts = nullptr;
    if (!tracked->TryGetValue(font, &texts))
        return;
    texts->Remove(t);
    if (texts->get_Count() > 0)
        return;
    // Empty lists are dropped so that the dictionary's count tells whether the event is still
    // needed.
    tracked->Remove(font);
    if (tracked->get_Count() == 0)
        Font::remove_textureRebuilt(RebuildHandler());
}

// By index, so that a text that untracks itself while told shortens the walk safely.
void FontUpdateTracker::RebuildForFont(Font* f)
{
    TextList* texts = nullptr;
    if (f == nullptr || !TrackedFonts()->TryGetValue(f, &texts))
        return;
    for (int32_t i = 0; i < texts->get_Count(); ++i)
        texts->get_Item(i)->FontTextureChanged();
}
}
