#pragma once

// Binds Transform and RectTransform to their class-table rows (factories, sizes, start-up
// callbacks). Engine initialisation calls it before RegisterAllClasses.
void RegisterTransformClasses();
