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
    backend().InjectText(utf8);
    Step();
  }
  void Key(KeyCode key) {
    PressKey(key);
    ReleaseKey(key);
    Step();
  }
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
  EXPECT_EQ(field->textComponent()->text.substr(0, 3), "Abc");
  Key(KeyCode::Backspace);
  EXPECT_EQ(field->text(), "Ab");
  Key(KeyCode::Return);
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(field->textComponent()->text, "Ab") << "no caret once editing ended";
  Type("z");
  Key(KeyCode::Backspace);
  EXPECT_EQ(field->text(), "Ab");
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
  EXPECT_EQ(ends.size(), 2u);
}

struct FilterCase {
  const char* name;
  InputField::ContentType type;
  int limit;
  std::vector<std::string> typed;
  std::string text;
};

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
INSTANTIATE_TEST_SUITE_P(
    Cases, InputFieldFilter,
    ::testing::Values(FilterCase{"IntegerRejectsLetters", CT::IntegerNumber, 0, {"12a", "b3"}, "123"},
                      FilterCase{"IntegerMinusOnlyFirst", CT::IntegerNumber, 0, {"-4", "-2"}, "-42"},
                      FilterCase{"LimitCountsCodePoints", CT::Standard, 4, {"né", "ïve", "s"}, "néïv"},
                      FilterCase{"NoControlCharacters", CT::Standard, 0, {"a\nb\tc"}, "abc"},
                      FilterCase{"MalformedBytesDropped", CT::Standard, 0, {"o\xC3k"}, "ok"}),
    [](const ::testing::TestParamInfo<FilterCase>& info) { return std::string(info.param.name); });

TEST_F(InputFieldTest, BackspaceRemovesAWholeCodePoint) {
  Tap(kField, 1);
  Type("n\xC3\xA9");  // "né"
  Key(KeyCode::Backspace);
  EXPECT_EQ(field->text(), "n");
  Key(KeyCode::Backspace);
  Key(KeyCode::Backspace);
  EXPECT_EQ(field->text(), "");
}

TEST_F(InputFieldTest, SetTextFiltersAndNotInteractableCannotFocus) {
  field->contentType = InputField::ContentType::IntegerNumber;
  field->SetTextWithoutNotify("7x7");
  EXPECT_EQ(field->text(), "77");
  EXPECT_TRUE(changes.empty());
  field->SetInteractable(false);
  Tap(kField, 1);
  EXPECT_FALSE(field->isFocused());
}

}  // namespace
}  // namespace engine
