#pragma once

// Binds the texture classes to their class-table rows (Texture owns the TextureIdMap through its
// class callbacks) and installs the screen manager's blit-texture factory and the device back
// ends' software decompression. Engine initialisation calls it before RegisterAllClasses.
void RegisterTextureClasses();
