#pragma once

// Starts the runtime once per test binary, with the fixture assembly and its native
// internal calls registered.

#include <string>

#include <gtest/gtest.h>

#include "Platform/Xelcor/ClassLibrary/System/Exception.h"
#include "Platform/Xelcor/ManagedException.h"
#include "Platform/Xelcor/Tests/FixtureClasses.h"
#include "Platform/Xelcor/XelcorApi.h"

// Set by the destructor of a native local in the failing internal call.
extern bool gFixtureNativeCleanupRan;

void StartXelcorForTests();

// The class name of the managed exception the body raises, or "(nothing raised)".
template <typename Body>
std::string RaisedClassOf(Body body)
{
    try
    {
        body();
    }
    catch (const xelcor::ManagedException& raised)
    {
        return raised.Exception()->klass->name;
    }
    return "(nothing raised)";
}

class XelcorTest : public testing::Test
{
protected:
    static void SetUpTestSuite() { StartXelcorForTests(); }

    static XelcorImage* FixtureImage() { return xelcor_api_assembly_get_image(xelcor_api_domain_assembly_open(nullptr, "XelcorFixture")); }
    static XelcorClass* FixtureClass(const char* name) { return xelcor_api_class_from_name(FixtureImage(), "XelcorFixture", name); }
    static XelcorClass* CorlibClass(const char* namespaze, const char* name)
    {
        return xelcor_api_class_from_name(xelcor_api_get_corlib(), namespaze, name);
    }
    static std::string MessageOf(XelcorObject* exception);
    static std::string ClassNameOf(XelcorObject* object) { return object != nullptr ? object->klass->name : "(null)"; }
};
