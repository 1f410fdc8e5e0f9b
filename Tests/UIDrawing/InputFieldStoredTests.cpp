// The input field's stored fields as a scene stores them, also under their former names, read
// through the engine's checked script-field read into a field on an inactive object.

#include <gtest/gtest.h>

#include "Managed/UIEventsControls/Controls/InputField.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Runtime/CoreServices/Utilities/dynamic_array.h"
#include "Runtime/Mono/Serialization/TransferScriptData.h"
#include "Runtime/ObjectModel/Serialize/CheckedReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/FieldConversions.h"
#include "Runtime/ObjectModel/Serialize/MemoryCacheReader.h"
#include "Runtime/ObjectModel/Serialize/ReadTypeTree.h"
#include "Runtime/ObjectModel/Serialize/TypeTree.h"
#include "Tests/UIDrawing/UIDrawingWorld.h"
#include "Tools/DataBuilder/StoredUIInputField.h"
#include "Tools/DataBuilder/StoredUISeed.h"

namespace
{
using OrvexEngine::UI::InputField;

// Lets a test fill a StoredUIInputField, pass it through the engine's serialised form and compare
// what the live field then reports.
class InputFieldStoredTest : public UIDrawingTest
{
protected:
    static void SetUpTestSuite()
    {
        UIDrawingTest::SetUpTestSuite();
        // The conversions have to be registered before the first checked read, so this is done
        // once for the suite.
        RegisterAllFieldConversions();
    }

    // Turns the stored values into a type tree with data and transfers the data into the field. It
    // returns void because the ASSERT macros leave the function with a plain return.
    static void ReadInto(InputField* field, StoredUIInputField& stored)
    {
        const std::vector<uint8_t> seed = StoredUISeedOf(0, stored);
        TypeTree tree(kMemTypeTree);
        // The type tree starts at the second byte of the seed. ReadTypeTree moves the cursor past
        // the tree, so what remains up to end is the object's data.
        const uint8_t* cursor = seed.data() + 1;
        const uint8_t* end = seed.data() + seed.size();
        ASSERT_TRUE(ReadTypeTree(tree, cursor, end, 15, false));
        dynamic_array<uint8_t> bytes(kMemTempAlloc);
        bytes.resize(size_t(end - cursor));
        // Only the data is copied, so offset 0 of the reader is the first data byte, as the range
        // given to Init expects.
        for (size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = cursor[i];
        MemoryCacheReader source(bytes);
        CheckedReadTransfer transfer(tree.Root(), 0);
        transfer.Init(source, 0, bytes.size());
        // The root must be entered before the script's fields can be looked up below it, and
        // EndTransfer closes it again.
        ASSERT_NE(transfer.BeginTransfer("Base", "MonoBehaviour", nullptr, true), CheckedReadTransfer::kNotStored);
        TransferScriptData(transfer, reinterpret_cast<ScriptingObjectPtr>(field), InputField::Class(), nullptr);
        transfer.EndTransfer();
    }
};

TEST_F(InputFieldStoredTest, CurrentAndFormerNamesLoadIntoTheFieldsSettings)
{
    // Both passes expect the same results. Each has a new object, so values loaded under the
    // current names cannot make the second pass succeed.
    for (bool formerNames : {false, true})
    {
        SCOPED_TRACE(formerNames ? "former names" : "current names");
        GameObject& object = MakeUIObject(formerNames ? "former" : "current");
        // The object is made inactive before the component is added, so the field is not enabled
        // before its stored values arrive.
        object.SetActive(false);
        InputField* field = Add<InputField>(object);
        StoredUIInputField stored;
        stored.selectable.formerNames = formerNames;
        // Enumerations are stored as numbers: 9 comes back as ContentType::Custom, input type 2 as
        // Password, line type 2 as MultiLineNewline and validation 5 as EmailAddress.
        stored.contentType = 9;
        stored.inputType = 2;
        stored.asteriskChar = u'#';
        stored.keyboardType = 7;
        stored.lineType = 2;
        stored.hideMobileInput = true;
        stored.characterValidation = 5;
        stored.characterLimit = 12;
        // Red, green and blue all differ, so the check on blue alone would also notice swapped
        // channels.
        stored.selectionColor = ColorRGBA(0.25f, 0.5f, 0.75f, 1.0f);
        stored.text = "stored text";
        stored.caretBlinkRate = 2.0f;
        stored.caretWidth = 3;
        stored.readOnly = true;
        ReadInto(field, stored);

        EXPECT_EQ(field->get_contentType(), InputField::ContentType::Custom);
        EXPECT_EQ(field->get_inputType(), InputField::InputType::Password);
        EXPECT_EQ(field->get_asteriskChar(), u'#');
        EXPECT_EQ(int(field->get_keyboardType()), 7);
        EXPECT_EQ(field->get_lineType(), InputField::LineType::MultiLineNewline);
        EXPECT_TRUE(field->m_HideMobileInput);
        EXPECT_EQ(field->get_characterValidation(), InputField::CharacterValidation::EmailAddress);
        EXPECT_EQ(field->get_characterLimit(), 12);
        EXPECT_FLOAT_EQ(field->get_selectionColor().b, 0.75f);
        EXPECT_EQ(System::String::ToUtf8(field->get_text()), "stored text");
        EXPECT_FLOAT_EQ(field->get_caretBlinkRate(), 2.0f);
        EXPECT_EQ(field->get_caretWidth(), 3);
        EXPECT_TRUE(field->get_readOnly());
        // The test sets no listeners in the stored data, yet both event objects must exist after
        // loading, since callers such as MakeField add listeners to them directly.
        EXPECT_NE(field->get_onEndEdit(), nullptr);
        EXPECT_NE(field->get_onValueChanged(), nullptr);
    }
}
}
