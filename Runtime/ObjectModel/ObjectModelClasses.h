#pragma once

// Binds the classes that live in the object model itself (Object, EditorExtension, GameObject,
// Component, NamedObject); RegisterAllClasses calls it.
void RegisterObjectModelClasses();
