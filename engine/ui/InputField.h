#pragma once

#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/input/InputEvents.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Graphic;
class Text;

// A single-line text entry. A click or a keyboard submit focuses it; while focused it takes the
// typed text and the Backspace and Return keys. It ends editing (onEndEdit) on Return, on a press elsewhere, or
// when disabled. The caret always sits at the end of the text.
class InputField : public Selectable, public IPointerClickHandler, public ISubmitHandler {
 public:
  enum class ContentType { Standard, IntegerNumber };

  ContentType contentType = ContentType::Standard;
  // Most code points kept; 0 for no limit.
  int characterLimit = 0;
  // Seconds per caret blink phase while focused.
  float caretBlinkPeriod = 0.5f;

  Event<const std::string&> onValueChanged;
  Event<const std::string&> onEndEdit;

  const std::string& text() const { return text_; }
  // Filters `text` by the content type and limit, then announces a change.
  void SetText(std::string_view text) { Replace(text, true); }
  void SetTextWithoutNotify(std::string_view text) { Replace(text, false); }

  // Shows the text (and the caret while focused).
  void SetTextComponent(Text* text);
  Text* textComponent() const { return textComponent_.get(); }
  // Shown only while the text is empty.
  void SetPlaceholder(Graphic* placeholder);

  bool isFocused() const { return focused_; }
  void ActivateInputField();
  void DeactivateInputField();

  void OnPointerClick(PointerEventData& eventData) override;
  void OnSubmit(BaseEventData& eventData) override;
  void OnDeselect(BaseEventData& eventData) override;

 protected:
  void Update() override;
  void OnDisable() override;

 private:
  void Replace(std::string_view text, bool notify);
  // Appends what the content type and limit allow; returns whether anything was added.
  bool Append(std::string_view utf8);
  bool Accepts(char32_t codePoint) const;
  void HandleKey(const KeyEvent& event);
  void RemoveLastCharacter();
  void RefreshDisplay();

  std::string text_;
  Ref<Text> textComponent_;
  Ref<Graphic> placeholder_;
  bool focused_ = false;
  int keyListener_ = 0;
  bool caretVisible_ = false;
  double caretPhaseStart_ = 0.0;
};

}  // namespace engine
