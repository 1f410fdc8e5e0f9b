/*
 * Call RegisterRenderingClasses first: InitializeRegisteredClasses acts on the classes already
 * bound when it runs, then starts them and finishes with the message tables.
 */
#include "Runtime/CameraRendering/RenderingClassesStartup.h"

#include "Runtime/CameraRendering/CameraRenderingClasses.h"
#include "Runtime/Lighting/LightingClasses.h"
#include "Runtime/MeshesRenderers/MeshClasses.h"
#include "Runtime/ObjectModel/ClassTable.h"
#include "Runtime/ObjectModel/MessageHandler.h"
#include "Runtime/ObjectModel/Object.h"
#include "Runtime/SceneGraph/FrameManagerClasses.h"
#include "Runtime/SceneGraph/TransformClasses.h"
#include "Runtime/ShadersMaterials/ShaderAssets/ShaderAssetClasses.h"
#include "Runtime/TexturesImages/TextureClasses.h"

void RegisterRenderingClasses()
{
    RegisterTransformClasses();
    RegisterFrameManagerClasses();
    RegisterTextureClasses();
    RegisterShaderAssetClasses();
    RegisterMeshClasses();
    RegisterLightingClasses();
    RegisterCameraRenderingClasses();
}

void InitializeRegisteredClasses()
{
    RegisterAllClasses();
    Object::InitializeAllClasses();
    // A handler the caller made earlier is kept. The class callbacks below run with one in place,
    // and its tables are built after them.
    if (!HasMessageHandler())
        CreateMessageHandler();
    Object::CallInitializeClass();
    Object::CallPostInitializeClass();
    GetMessageHandler().BuildHandlerTables();
}
