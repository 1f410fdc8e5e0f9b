// Links: ShellInterface Mono Game CameraRendering Lighting MeshesRenderers TexturesImages ShaderAssets EngineBindings PlayerSceneScripts
// A whole data folder played as the player plays it, with the input as its first scene's level
// file "level0": the scene loads, awakes and runs a few frames (scripts, culling, drawing on the
// recording device), then is unloaded with the assets nothing uses any more.
#include <cstddef>
#include <cstdint>

#include "Tests/Fuzz/PlayerDataFolderFuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    player_data_fuzzing::PlayWithDataFile("level0", data, size);
    return 0;
}
