#pragma once

// A test scene's two-value save and load probe, kept across scene loads. It writes and reads the
// second keeper's file through the game's save procedure, whose reader accepts only that file's
// record shape: a damaged file is refused with a log and the probe keeps its values.

#include <cstdint>

#include "Managed/EngineAPI/Component.h"

namespace Game
{
struct SaveProbe : OrvexEngine::MonoBehaviour
{
    static constexpr char kSavingLog[] = "SaveProbe: saving";
    static constexpr char kSavedLog[] = "SaveProbe: saved";

    static SaveProbe* instance;

    int32_t valueA;
    int32_t valueB;

    XELCOR_MANAGED_CLASS();

    void Start();
    void Save();
    void Load();
};
}
