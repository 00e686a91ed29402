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
// typed text, Backspace and Delete, the Left and Right arrows, Home and End, and Ctrl+V, which
// pastes the clipboard at the caret. It ends editing (onEndEdit) on Return, on a press elsewhere,
// or when disabled. Control characters never enter the text; in a paste each run of line breaks
// becomes one space, so a name copied over two lines keeps its words apart.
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
  // In code points from the start of the text.
  int caretPosition() const;
  // Filters `text` by the content type and limit, then announces a change. The caret goes to the end.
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
  bool TakesKey(KeyCode key) const override;

 protected:
  void Update() override;
  void OnDisable() override;

 private:
  void Replace(std::string_view text, bool notify);
  // Inserts at the caret what the content type and limit allow; returns whether anything was added.
  bool Insert(std::string_view utf8);
  bool Accepts(char32_t codePoint, size_t at) const;
  void HandleKey(const KeyEvent& event);
  void Paste();
  // Removes the code point before (Backspace) or after (Delete) the caret.
  void Erase(bool before);
  void MoveCaret(size_t to);
  void Changed();
  void ShowCaretNow();
  void RefreshDisplay();

  std::string text_;
  // A byte offset into text_, always at the start of a code point.
  size_t caret_ = 0;
  Ref<Text> textComponent_;
  Ref<Graphic> placeholder_;
  bool focused_ = false;
  int keyListener_ = 0;
  bool caretVisible_ = false;
  double caretPhaseStart_ = 0.0;
};

}  // namespace engine
