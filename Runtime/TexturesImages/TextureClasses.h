#pragma once

// Binds the texture classes to their class-table rows (Texture owns the TextureIdMap through its
// class callbacks) and installs the screen manager's blit-texture factory, the device's
// render-texture reload, the back ends' software decompression, the volume textures' image
// functions and the device's default-texture query (the built-in textures' table). Engine
// initialisation calls it before RegisterAllClasses.
void RegisterTextureClasses();
