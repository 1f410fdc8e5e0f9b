#pragma once

// The settings screen: two sliders and the music volume written to the game data (and saved),
// the music and contact-damage toggles coloured red while set, and the menu scene loaded behind
// the screen, shown once the scene data calls OnTransitionDone (the back button).

#include "Managed/EngineAPI/Component.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IteratorEnumerator.h"

namespace OrvexEngine::UI
{
struct Selectable;
struct Slider;
struct Text;
}

namespace Game
{
struct SettingsLoader : OrvexEngine::MonoBehaviour
{
    static constexpr char kSliderAPrefix[] = "Speed ";
    static constexpr char kVolumePrefix[] = "Volume ";
    static constexpr char kSliderBPrefix[] = "Level ";

    OrvexEngine::Component* loadingCover;
    OrvexEngine::UI::Selectable* musicToggleImage;
    OrvexEngine::UI::Selectable* contactToggleImage;
    OrvexEngine::UI::Text* valueLabelA;
    OrvexEngine::UI::Text* volumeLabel;
    OrvexEngine::UI::Text* valueLabelB;
    OrvexEngine::UI::Slider* valueSliderA;
    OrvexEngine::UI::Slider* volumeSlider;
    OrvexEngine::UI::Slider* valueSliderB;
    bool transitionDone;

    XELCOR_MANAGED_CLASS();

    void Start();
    void OnSliderAChanged();
    void OnVolumeChanged();
    void OnSliderBChanged();
    void ToggleContactDamage();
    void ToggleMusic();
    void OnTransitionDone();
    void HideCover();
    System::Collections::IEnumerator* LoadMenuRoutine();

private:
    XELCOR_ITERATOR static xelcor::Iterator LoadMenuSteps(SettingsLoader* screen);
};
}
