#pragma once

// Binds the Font class (class 128) with its class callbacks, which start and stop the font
// engine. The player calls it before RegisterAllClasses.
void RegisterTextClasses();
