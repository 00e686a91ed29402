#include "engine/ui/InputField.h"

#include "engine/core/FrameRequests.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

InputField* gFocused = nullptr;

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

int CodePointCount(std::string_view utf8) {
  int count = 0;
  for (const char c : utf8) count += IsContinuation(static_cast<unsigned char>(c)) ? 0 : 1;
  return count;
}

// The code point starting at `pos` and its length in bytes; a malformed sequence decodes as one
// byte of U+FFFD so it is skipped rather than stored.
std::pair<char32_t, size_t> Decode(std::string_view s, size_t pos) {
  const auto lead = static_cast<unsigned char>(s[pos]);
  size_t length = 0;
  char32_t cp = 0;
  if (lead < 0x80) return {lead, 1};
  if ((lead & 0xE0) == 0xC0) {
    length = 2;
    cp = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3;
    cp = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4;
    cp = lead & 0x07;
  } else {
    return {0xFFFD, 1};
  }
  if (pos + length > s.size()) return {0xFFFD, 1};
  for (size_t i = 1; i < length; ++i) {
    const auto byte = static_cast<unsigned char>(s[pos + i]);
    if (!IsContinuation(byte)) return {0xFFFD, 1};
    cp = (cp << 6) | (byte & 0x3F);
  }
  return {cp, length};
}

}  // namespace

void InputField::SetTextComponent(Text* text) {
  textComponent_ = text;
  RefreshDisplay();
}

void InputField::SetPlaceholder(Graphic* placeholder) {
  placeholder_ = placeholder;
  RefreshDisplay();
}

void InputField::Replace(std::string_view text, bool notify) {
  const std::string old = std::move(text_);
  text_.clear();
  Append(text);
  RefreshDisplay();
  if (notify && text_ != old) onValueChanged.Invoke(text_);
}

bool InputField::Accepts(char32_t cp) const {
  if (cp < 0x20 || cp == 0x7F || cp == 0xFFFD) return false;  // single line: no control characters
  if (contentType == ContentType::IntegerNumber) {
    if (cp >= '0' && cp <= '9') return true;
    return cp == '-' && text_.empty();
  }
  return true;
}

bool InputField::Append(std::string_view utf8) {
  bool added = false;
  int count = CodePointCount(text_);
  for (size_t pos = 0; pos < utf8.size();) {
    const auto [cp, length] = Decode(utf8, pos);
    if (characterLimit > 0 && count >= characterLimit) break;
    if (Accepts(cp)) {
      text_.append(utf8.substr(pos, length));
      ++count;
      added = true;
    }
    pos += length;
  }
  return added;
}

void InputField::RemoveLastCharacter() {
  if (text_.empty()) return;
  size_t end = text_.size() - 1;
  while (end > 0 && IsContinuation(static_cast<unsigned char>(text_[end]))) --end;
  text_.erase(end);
  RefreshDisplay();
  onValueChanged.Invoke(text_);
}

void InputField::HandleKey(const KeyEvent& event) {
  if (!event.down) return;
  if (event.key == KeyCode::Backspace) {
    RemoveLastCharacter();
  } else if (event.key == KeyCode::Return && !event.repeat) {
    DeactivateInputField();
  }
}

void InputField::ActivateInputField() {
  if (focused_ || !isActiveAndEnabled() || !IsInteractable()) return;
  if (gFocused) gFocused->DeactivateInputField();
  focused_ = true;
  gFocused = this;
  caretVisible_ = true;
  caretPhaseStart_ = Time::unscaledTime();
  Input::SetTextListener([this](std::string_view utf8) {
    if (Append(utf8)) {
      RefreshDisplay();
      onValueChanged.Invoke(text_);
    }
  });
  keyListener_ = Input::AddKeyListener([this](const KeyEvent& event) { HandleKey(event); });
  // Selected, so a press anywhere else deselects it and ends the edit.
  if (EventSystem* events = EventSystem::Current()) events->SetSelectedGameObject(&gameObject());
  RefreshDisplay();
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  focused_ = false;
  if (gFocused == this) {
    gFocused = nullptr;
    Input::SetTextListener(nullptr);
    Input::RemoveKeyListener(keyListener_);
  }
  RefreshDisplay();
  onEndEdit.Invoke(text_);
}

void InputField::OnPointerClick(PointerEventData&) { ActivateInputField(); }

void InputField::OnSubmit(BaseEventData&) { ActivateInputField(); }

void InputField::OnDeselect(BaseEventData&) { DeactivateInputField(); }

void InputField::OnDisable() {
  DeactivateInputField();
  Selectable::OnDisable();
}

void InputField::Update() {
  if (!focused_ || caretBlinkPeriod <= 0.f) return;
  const double now = Time::unscaledTime();
  if (now - caretPhaseStart_ >= caretBlinkPeriod) {
    caretPhaseStart_ = now;
    caretVisible_ = !caretVisible_;
    RefreshDisplay();
  }
  FrameRequests::WakeAt(caretPhaseStart_ + caretBlinkPeriod);
}

void InputField::RefreshDisplay() {
  if (Text* label = textComponent_.get()) label->text = focused_ && caretVisible_ ? text_ + "|" : text_;
  if (Graphic* placeholder = placeholder_.get()) placeholder->SetEnabled(text_.empty());
}

}  // namespace engine
