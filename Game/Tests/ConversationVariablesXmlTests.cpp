// The global variables as XML text: the document the class library's serializer writes, read
// again by it, by xmllint and by tinyxml2, and applied by position to the database.
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <string>

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include "Game/FrontEnd/Conversations/ConversationSystem.h"
#include "Game/FrontEnd/Conversations/DatabaseHolder.h"
#include "Game/Tests/ConversationTestWorld.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/RaisedManagedException.h"

namespace
{
using Game::ConversationSystem;

// Test strings are written as UTF-8 while ConversationSystem takes and returns managed strings, so
// text passed in is converted here and text read back goes through ToUtf8.
System::String* Text(const std::string& text)
{
    return System::String::FromUtf8(text);
}

// Each test defines its variables with UseGlobals, then works through ConversationSystem's static
// calls, naming a variable by its kind and its zero-based position. Documents to load come either
// from an earlier save or from Document.
class ConversationVariablesXmlTest : public ConversationWorldTest
{
protected:
    // Call this before any get, set, save or load: the definitions reach the runtime database in
    // the UseDatabase call at the end. A value's place in its list becomes its index, so numbers
    // {"1.5", "-0.1"} are read with GetFloat(0) and GetFloat(1). An empty list defines no variable
    // of that kind.
    void UseGlobals(std::initializer_list<const char*> flags, std::initializer_list<const char*> numbers,
                    std::initializer_list<const char*> texts)
    {
        auto* globals = Project().globalDefinitions;
        for (const char* value : flags)
            AddGlobal(globals->flagDefinitions, value);
        for (const char* value : numbers)
            AddGlobal(globals->numberDefinitions, value);
        for (const char* value : texts)
            AddGlobal(globals->textDefinitions, value);
        UseDatabase();
    }

    // The arguments are pasted in as raw markup without escaping, which lets a test pass malformed
    // values. Unlike a saved document it has no indentation and no xsd namespace, and loading must
    // accept it all the same.
    static std::string Document(const std::string& flags, const std::string& numbers, const std::string& texts)
    {
        return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<GlobalVariables xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">"
               "<bools>" + flags + "</bools><floats>" + numbers + "</floats><strings>" + texts + "</strings></GlobalVariables>";
    }

    std::string SavedText() { return System::String::ToUtf8(ConversationSystem::SaveVariablesToXml()); }
};

TEST_F(ConversationVariablesXmlTest, SaveThenLoadChangesNothingAndOtherReadersAgree)
{
    // The first text needs & and < escaped, the second has outer spaces that a trimming reader
    // would lose, and the third is an empty element.
    UseGlobals({"True", "False"}, {"1.5", "-0.1"}, {"pilot & mechanic <3", "  spaced  ", ""});
    // Replaces the -0.1 defined at index 1, so the saved numbers are 1.5 and then infinity.
    ConversationSystem::SetFloat(1, std::numeric_limits<float>::infinity());
    const std::string saved = SavedText();

    ConversationSystem::LoadVariablesFromXml(Text(saved));

    // Comparing a whole second save covers every variable at once, including the empty text that
    // has no check of its own.
    EXPECT_EQ(SavedText(), saved);
    EXPECT_EQ(ConversationSystem::GetFloat(1), std::numeric_limits<float>::infinity());
    EXPECT_EQ(System::String::ToUtf8(ConversationSystem::GetString(1)), "  spaced  ");
    // Two spaces a level, one element a line.
    EXPECT_NE(saved.find("\n  <bools>\n    <boolean>true</boolean>\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\""), std::string::npos);

    const std::string path = SaveFolder() + "variables.xml";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before xmllint opens it.
    std::ofstream(path) << saved;
    // With --noout xmllint prints no document and reports through its exit status, where 0 means
    // well formed. The program has to be on the path of the machine running the tests.
    EXPECT_EQ(std::system(("xmllint --noout " + path).c_str()), 0);

    tinyxml2::XMLDocument independent;
    ASSERT_EQ(independent.Parse(saved.c_str()), tinyxml2::XML_SUCCESS);
    const tinyxml2::XMLElement* root = independent.FirstChildElement("GlobalVariables");
    ASSERT_NE(root, nullptr);
    const tinyxml2::XMLElement* flag = root->FirstChildElement("bools")->FirstChildElement("boolean");
    EXPECT_STREQ(flag->GetText(), "true");
    EXPECT_STREQ(flag->NextSiblingElement("boolean")->GetText(), "false");
    const tinyxml2::XMLElement* number = root->FirstChildElement("floats")->FirstChildElement("float");
    EXPECT_STREQ(number->GetText(), "1.5");
    // INF is the XML Schema spelling of positive infinity; a C++ stream would have written inf.
    EXPECT_STREQ(number->NextSiblingElement("float")->GetText(), "INF");
    const tinyxml2::XMLElement* text = root->FirstChildElement("strings")->FirstChildElement("string");
    // tinyxml2 resolves entities while parsing, so a correctly escaped text reads back with its
    // plain & and < characters.
    EXPECT_STREQ(text->GetText(), "pilot & mechanic <3");
}

TEST_F(ConversationVariablesXmlTest, ValuesApplyByPositionAndTheExcessIsDroppedWithOneWarning)
{
    // The document below is shorter than the flags, longer than the numbers and empty for the
    // texts. The third flag starts as True so that a reset to the default would show.
    UseGlobals({"False", "False", "True"}, {"7", "7", "7"}, {"kept"});
    LogCapture log;

    // Both true and 1 are valid spellings of an XML Schema boolean, so the first two flags must
    // turn on.
    ConversationSystem::LoadVariablesFromXml(Text(Document("<boolean>true</boolean><boolean>1</boolean>",
                                                           "<float>1</float><float>2</float><float>3</float><float>4</float>",
                                                           "")));

    EXPECT_TRUE(ConversationSystem::GetBool(0));
    EXPECT_TRUE(ConversationSystem::GetBool(1));
    EXPECT_TRUE(ConversationSystem::GetBool(2));
    EXPECT_EQ(ConversationSystem::GetFloat(2), 3.0f);
    // The fourth number has no variable at index 3 and causes the one warning. The list that is
    // too short and the empty one log nothing.
    EXPECT_EQ(log.Count(), 1u);
    EXPECT_TRUE(log.ContainsSubstring("more numbers"));
    EXPECT_EQ(System::String::ToUtf8(ConversationSystem::GetString(0)), "kept");
}

TEST_F(ConversationVariablesXmlTest, EmptyListsChangeNothingAndLogNothing)
{
    UseGlobals({"True"}, {"2"}, {"name"});
    LogCapture log;

    ConversationSystem::LoadVariablesFromXml(Text(Document("", "", "")));

    EXPECT_TRUE(ConversationSystem::GetBool(0));
    EXPECT_EQ(ConversationSystem::GetFloat(0), 2.0f);
    EXPECT_EQ(log.Count(), 0u);
}

TEST_F(ConversationVariablesXmlTest, InfinitiesAndNotANumberRoundTrip)
{
    UseGlobals({}, {"0", "0", "0"}, {});
    ConversationSystem::SetFloat(0, std::numeric_limits<float>::infinity());
    ConversationSystem::SetFloat(1, -std::numeric_limits<float>::infinity());
    ConversationSystem::SetFloat(2, std::numeric_limits<float>::quiet_NaN());
    const std::string saved = SavedText();
    // Overwrites all three with 1, so the checks below can pass only if the load itself brought
    // the special values back.
    for (int32_t i = 0; i < 3; ++i)
        ConversationSystem::SetFloat(i, 1.0f);

    ConversationSystem::LoadVariablesFromXml(Text(saved));

    EXPECT_EQ(ConversationSystem::GetFloat(0), std::numeric_limits<float>::infinity());
    EXPECT_EQ(ConversationSystem::GetFloat(1), -std::numeric_limits<float>::infinity());
    // NaN compares unequal to itself, so an equality check would fail even after a correct load.
    EXPECT_TRUE(std::isnan(ConversationSystem::GetFloat(2)));
}

TEST_F(ConversationVariablesXmlTest, ARefusedDocumentRaisesTheSerializersErrorAndChangesNothing)
{
    // Seventy nested elements, each with its end tag, so the nesting is well formed and a missing
    // tag cannot be the reason it is refused.
    const std::string deep = [] {
        std::string open, close;
        for (int i = 0; i < 70; ++i)
        {
            open += "<x>";
            close += "</x>";
        }
        return open + close;
    }();
    // Some of these carry a valid true flag ahead of the bad part, such as the number 1,5 with its
    // decimal comma. A loader that applied values while still reading would already have changed
    // the flag, so the whole document has to be accepted before anything is written.
    const std::string kRefused[] = {
        "",
        "not xml",
        Document("<boolean>true</boolean>", "", "") + "<extra/>",
        // A document type declaration is never read, so no entity of it is expanded.
        "<?xml version=\"1.0\"?><!DOCTYPE GlobalVariables [<!ENTITY e SYSTEM \"file:///etc/passwd\">]>"
        "<GlobalVariables><strings><string>&e;</string></strings></GlobalVariables>",
        Document("<boolean>yes</boolean>", "", ""),
        Document("<boolean>true</boolean>", "<float>1,5</float>", ""),
        "<GlobalVariables><bools>" + deep + "</bools></GlobalVariables>",
        "<OtherRoot/>",
    };
    // The starting values differ from those in the documents, and the database is not rebuilt
    // between cases, so a change made by one document would also show in the cases after it.
    UseGlobals({"False"}, {"9"}, {"kept"});
    for (const std::string& text : kRefused)
    {
        EXPECT_EQ(RaisedBy([&] { ConversationSystem::LoadVariablesFromXml(Text(text)); }).className,
                  "InvalidOperationException")
            << text;
        EXPECT_FALSE(ConversationSystem::GetBool(0)) << text;
        EXPECT_EQ(ConversationSystem::GetFloat(0), 9.0f) << text;
        EXPECT_EQ(System::String::ToUtf8(ConversationSystem::GetString(0)), "kept") << text;
    }
}

TEST_F(ConversationVariablesXmlTest, ATextXmlCannotHoldIsRefusedWhenSaving)
{
    UseGlobals({}, {}, {"ok"});
    // Character 7 is a control character that XML 1.0 forbids even as a numeric reference, so no
    // escaping could save it. Setting the variable succeeds; the error comes from the save.
    ConversationSystem::SetString(0, Text(std::string("bell\x07")));

    EXPECT_EQ(RaisedBy([] { ConversationSystem::SaveVariablesToXml(); }).className, "ArgumentException");
}
}
