#pragma once

// Binds the particle classes to their class-table rows; the player calls it before the class
// table is registered.
void RegisterParticleSystemClasses();
