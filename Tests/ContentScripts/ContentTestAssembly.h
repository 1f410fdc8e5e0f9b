#pragma once

// Describes the content tests' assembly "ContentTests.dll" (ContentFieldFamilies.h,
// ContentReferenceScripts.h) to the managed runtime.
void RegisterContentTestAssembly();
