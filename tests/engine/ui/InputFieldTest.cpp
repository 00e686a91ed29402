/*
 * Drives an InputField with injected taps, text and keys, and checks its text, its caret, its
 * callbacks and the string it displays. Text and keys are separate inputs: a key event alone adds
 * no character. Editing starts with a tap on the field and ends with Return or a press elsewhere,
 * so tests tap kField before they type. Two parameterised suites reuse the fixture, one for which
 * characters are accepted and one for edits at the caret.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiInputFixture.h"

namespace engine {
namespace {

using testing::UiInputFixture;

// Builds a field with a label and a placeholder under it, and records each callback in changes and
// ends, so that tests can check both the values and how often the callbacks ran.
class InputFieldTest : public UiInputFixture {
 protected:
  void SetUp() override {
    UiInputFixture::SetUp();
    GameObject* box = MakeBox(canvas, "Name", {140, 900, 800, 120});
    field = box->AddComponent<InputField>();
    GameObject* label = GameObject::Create("Text", box);
    label->transform().Stretch();
    field->SetTextComponent(label->AddComponent<Text>());
    GameObject* hint = GameObject::Create("Placeholder", box);
    placeholder = hint->AddComponent<Text>();
    field->SetPlaceholder(placeholder);
    field->onValueChanged.AddListener([this](const std::string& t) { changes.push_back(t); });
    field->onEndEdit.AddListener([this](const std::string& t) { ends.push_back(t); });
  }
  void Type(const std::string& utf8) {
    // Injected input is handled during the step, so one call delivers its whole string in one
    // frame.
    backend().InjectText(utf8);
    Step();
  }
  // Press and release arrive before the same step, so the field has to react to a key that is
  // already up again by the end of the frame.
  void Key(KeyCode key) {
    PressKey(key);
    ReleaseKey(key);
    Step();
  }
  // The centre of the box: 140 + 800 / 2 and 900 + 120 / 2.
  const Vector2 kField{540, 960};

  InputField* field = nullptr;
  Text* placeholder = nullptr;
  std::vector<std::string> changes;
  std::vector<std::string> ends;
};

TEST_F(InputFieldTest, TypingNeedsFocusAndReturnEndsTheEdit) {
  Type("ignored");
  EXPECT_EQ(field->text(), "");
  EXPECT_TRUE(placeholder->enabled());

  Tap(kField, 1);
  ASSERT_TRUE(field->isFocused());
  Type("Ab");
  Type("c");
  EXPECT_EQ(field->text(), "Abc");
  EXPECT_FALSE(placeholder->enabled());
  // Only the first three characters are compared, because the label also shows the caret during an
  // edit.
  EXPECT_EQ(field->textComponent()->text.substr(0, 3), "Abc");
  Key(KeyCode::Backspace);
  EXPECT_EQ(field->text(), "Ab");
  Key(KeyCode::Return);
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(field->textComponent()->text, "Ab") << "no caret once editing ended";
  Type("z");
  Key(KeyCode::Backspace);
  EXPECT_EQ(field->text(), "Ab");
  // One entry for each change of the text, not for each character: "Ab" arrived in one frame and
  // counts once. Input before the focus and after Return leaves no entry.
  EXPECT_EQ(changes, (std::vector<std::string>{"Ab", "Abc", "Ab"}));
  EXPECT_EQ(ends, (std::vector<std::string>{"Ab"}));
}

TEST_F(InputFieldTest, PressingElsewhereEndsTheEdit) {
  auto* other = MakeBox(canvas, "Other", {140, 300, 800, 120})->AddComponent<Button>();
  Tap(kField, 1);
  Type("hi");
  Tap({540, 360}, 1);
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ends, (std::vector<std::string>{"hi"}));
  EXPECT_EQ(events().currentSelectedGameObject(), &other->gameObject());

  Tap(kField, 1);
  Tap({540, 1700}, 1);  // empty space
  EXPECT_FALSE(field->isFocused());
  // The second edit typed nothing, yet its end is reported as well.
  EXPECT_EQ(ends.size(), 2u);
}

struct FilterCase {
  // Becomes the last part of the test's name, so it must be unique within the suite and made of
  // letters, digits or underscores.
  const char* name;
  InputField::ContentType type;
  // Counted in code points; 0 means no limit.
  int limit;
  // Each entry is typed in a frame of its own, so a rule can be checked against text that is
  // already in the field.
  std::vector<std::string> typed;
  std::string text;
};

// GoogleTest finds this by overload lookup and prints the short name in place of the raw bytes of
// the struct.
void PrintTo(const FilterCase& c, std::ostream* os) { *os << c.name; }

class InputFieldFilter : public InputFieldTest, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(InputFieldFilter, KeepsOnlyWhatTheContentTypeAndLimitAllow) {
  const FilterCase& c = GetParam();
  field->contentType = c.type;
  field->characterLimit = c.limit;
  Tap(kField, 1);
  for (const std::string& chunk : c.typed) Type(chunk);
  EXPECT_EQ(field->text(), c.text);
}

using CT = InputField::ContentType;
// The second minus in "-4", "-2" is dropped because it would not stand first. "néïv" is four code
// points but six bytes, so a limit counted in bytes would cut it too early. In "o\xC3k" the lead
// byte has no continuation byte after it: it alone is dropped and the k survives.
INSTANTIATE_TEST_SUITE_P(
    Cases, InputFieldFilter,
    ::testing::Values(FilterCase{"IntegerRejectsLetters", CT::IntegerNumber, 0, {"12a", "b3"}, "123"},
                      FilterCase{"IntegerMinusOnlyFirst", CT::IntegerNumber, 0, {"-4", "-2"}, "-42"},
                      FilterCase{"LimitCountsCodePoints", CT::Standard, 4, {"né", "ïve", "s"}, "néïv"},
                      FilterCase{"NoControlCharacters", CT::Standard, 0, {"a\nb\tc"}, "abc"},
                      FilterCase{"MalformedBytesDropped", CT::Standard, 0, {"o\xC3k"}, "ok"}),
    [](const ::testing::TestParamInfo<FilterCase>& info) { return std::string(info.param.name); });

// One step of an edit: typed text, a key, or Ctrl+V with this clipboard.
struct EditStep {
  enum class Kind { Type, Key, Paste };
  Kind kind;
  std::string text;
  KeyCode key = KeyCode::None;
};
// These three builders keep the case table readable; a step that is not a key leaves key at None.
EditStep Typed(std::string text) { return {EditStep::Kind::Type, std::move(text)}; }
EditStep Pressed(KeyCode key) { return {EditStep::Kind::Key, {}, key}; }
EditStep Pasted(std::string clipboard) { return {EditStep::Kind::Paste, std::move(clipboard)}; }

struct EditCase {
  const char* name;
  int limit;
  std::vector<EditStep> steps;
  std::string text;
  int caret;  // code points
};

void PrintTo(const EditCase& c, std::ostream* os) { *os << c.name; }

class InputFieldEdit : public InputFieldTest, public ::testing::WithParamInterface<EditCase> {};

TEST_P(InputFieldEdit, EditsAtTheCaret) {
  const EditCase& c = GetParam();
  field->characterLimit = c.limit;
  Tap(kField, 1);
  for (const EditStep& step : c.steps) {
    switch (step.kind) {
      case EditStep::Kind::Type: Type(step.text); break;
      case EditStep::Kind::Key: Key(step.key); break;
      case EditStep::Kind::Paste:
        backend().SetClipboard(step.text);
        // Ctrl has to be down while V is handled. Key() steps the engine itself, so releasing Ctrl
        // after it is late enough.
        PressKey(KeyCode::LeftCtrl);
        Key(KeyCode::V);
        ReleaseKey(KeyCode::LeftCtrl);
        Step();
        break;
    }
  }
  EXPECT_EQ(field->text(), c.text);
  EXPECT_EQ(field->caretPosition(), c.caret);
  std::string shown = c.text;
  size_t caretByte = 0;
  // Turns the caret from code points into a byte offset: take one byte, then any continuation
  // bytes, which have the form 10xxxxxx. For "éx" with caret 1, the offset goes to 1, then over
  // 0xA9 to 2, giving "é|x". The size check stops the walk at the end of the text.
  for (int i = 0; i < c.caret; ++i) {
    do ++caretByte;
    while (caretByte < shown.size() && (static_cast<unsigned char>(shown[caretByte]) & 0xC0) == 0x80);
  }
  shown.insert(caretByte, "|");
  EXPECT_EQ(field->textComponent()->text, shown) << "the caret is drawn where it is";
}

using K = KeyCode;
// In the paste case the caret stands at 1 between the brackets. "\r\n" becomes one space, the tab
// and \x01 vanish and the last "\n" becomes a space, so nine characters go in and the caret ends
// at 10. In LimitCutsAPaste one of four places is taken, so three pasted characters fit. Its
// expected literal is split before "a" because a hex escape would otherwise swallow that letter as
// another digit.
INSTANTIATE_TEST_SUITE_P(
    Cases, InputFieldEdit,
    ::testing::Values(
        EditCase{"TypingGoesInAtTheCaret", 0, {Typed("ac"), Pressed(K::Left), Typed("b")}, "abc", 2},
        EditCase{"HomeAndEnd", 0, {Typed("mid"), Pressed(K::Home), Typed(">"), Pressed(K::End), Typed("<")}, ">mid<", 5},
        EditCase{"ArrowsStopAtTheEnds", 0, {Typed("ab"), Pressed(K::Right), Pressed(K::Home), Pressed(K::Left)}, "ab", 0},
        EditCase{"ArrowsStepOverMultiByteCharacters", 0,
                 {Typed("n\xC3\xA9\xE2\x9C\xBF"), Pressed(K::Left), Pressed(K::Left), Typed("-")}, "n-\xC3\xA9\xE2\x9C\xBF", 2},
        EditCase{"BackspaceOverAMultiByteCharacterBeforeTheCaret", 0,
                 {Typed("a\xC3\xA9z"), Pressed(K::Left), Pressed(K::Backspace)}, "az", 1},
        EditCase{"DeleteTakesTheCharacterAfterTheCaret", 0,
                 {Typed("\xC3\xA9\xF0\x9F\x94\xA5x"), Pressed(K::Home), Pressed(K::Right), Pressed(K::Delete)}, "\xC3\xA9x", 1},
        EditCase{"BackspaceAtTheStartAndDeleteAtTheEndDoNothing", 0,
                 {Typed("ok"), Pressed(K::Delete), Pressed(K::Home), Pressed(K::Backspace)}, "ok", 0},
        EditCase{"PasteAtTheCaretJoinsLinesAndDropsControls", 0,
                 {Typed("[]"), Pressed(K::Left), Pasted("Red\r\nFox\t\x01!\n")}, "[Red Fox! ]", 10},
        EditCase{"LimitStopsTyping", 3, {Typed("ab"), Typed("cd"), Pressed(K::Home), Typed("z")}, "abc", 0},
        EditCase{"LimitCutsAPaste", 4, {Typed("a"), Pressed(K::Home), Pasted("\xC3\xA9t\xC3\xA9!")}, "\xC3\xA9t\xC3\xA9" "a", 3},
        EditCase{"VWithoutCtrlIsNotAPaste", 0, {Typed("x"), Pressed(K::V)}, "x", 1}),
    [](const ::testing::TestParamInfo<EditCase>& info) { return std::string(info.param.name); });

TEST_F(InputFieldTest, TextInputIsOnOnlyWhileEditingAndArrowsStayInTheField) {
  // A neighbour to the left, where the Left key would go if the field let it through to
  // navigation.
  auto* other = MakeBox(canvas, "LeftOfField", {10, 900, 110, 120})->AddComponent<Button>();
  events().SetNavigationScope(canvas);
  EXPECT_FALSE(backend().textInputActive());
  Tap(kField, 1);
  EXPECT_TRUE(backend().textInputActive());
  Type("abc");
  // The first key only shows where the keyboard focus is; the ones after it would move it.
  for (const KeyCode key : {KeyCode::Left, KeyCode::Left, KeyCode::Space, KeyCode::Right}) Key(key);
  EXPECT_TRUE(field->isFocused()) << "the caret keys do not move the keyboard focus away";
  // From 3 after "abc", two Lefts lead to 1, Space adds nothing because no text came with it, and
  // Right leads to 2.
  EXPECT_EQ(field->caretPosition(), 2);
  EXPECT_EQ(events().currentSelectedGameObject(), &field->gameObject());
  Key(KeyCode::Return);
  EXPECT_FALSE(field->isFocused());
  EXPECT_FALSE(backend().textInputActive());
  Key(KeyCode::Left);
  EXPECT_EQ(events().currentSelectedGameObject(), &other->gameObject()) << "navigation works again after the edit";
}

TEST_F(InputFieldTest, BackspaceRemovesAWholeCodePoint) {
  Tap(kField, 1);
  Type("n\xC3\xA9");  // "né"
  Key(KeyCode::Backspace);
  EXPECT_EQ(field->text(), "n");
  Key(KeyCode::Backspace);
  // One more Backspace than there are characters: on an empty field it must do nothing.
  Key(KeyCode::Backspace);
  EXPECT_EQ(field->text(), "");
}

TEST_F(InputFieldTest, SetTextFiltersAndNotInteractableCannotFocus) {
  field->contentType = InputField::ContentType::IntegerNumber;
  // The field has no focus here, and the content type is set first because the filter is applied
  // as the text is set.
  field->SetTextWithoutNotify("7x7");
  EXPECT_EQ(field->text(), "77");
  EXPECT_TRUE(changes.empty());
  field->SetInteractable(false);
  Tap(kField, 1);
  EXPECT_FALSE(field->isFocused());
}

}  // namespace
}  // namespace engine
