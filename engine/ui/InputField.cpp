/*
 * Edits a UTF-8 string at a byte caret and mirrors it into a label. Activation installs a text
 * listener and a key listener, and deactivation removes them. Typed, pasted and assigned text all
 * pass through Insert, which filters one code point at a time. User edits then end in Changed,
 * which redraws before it announces the text, while assignments go through Replace. A file-level
 * pointer names the field that holds the listeners, so activating one field first ends the edit in
 * another.
 */
#include "engine/ui/InputField.h"

#include "engine/core/FrameRequests.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

InputField* gFocused = nullptr;

// UTF-8 bytes of the form 10xxxxxx continue a code point: in C3 A9 (U+00E9) only A9 passes.
bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The start of the code point before `pos`.
size_t PreviousBoundary(std::string_view s, size_t pos) {
  if (pos == 0) return 0;
  // Stepping back before testing is what moves a caret already on a boundary: in 61 C3 A9, from 3
  // it goes to 2, sees a continuation byte and stops at 1.
  --pos;
  while (pos > 0 && IsContinuation(static_cast<unsigned char>(s[pos]))) --pos;
  return pos;
}

size_t NextBoundary(std::string_view s, size_t pos) {
  if (pos >= s.size()) return s.size();
  ++pos;
  while (pos < s.size() && IsContinuation(static_cast<unsigned char>(s[pos]))) ++pos;
  return pos;
}

// Each run of line breaks becomes one space; the other control characters are left for Accepts
// to drop.
std::string JoinLines(std::string_view pasted) {
  std::string joined;
  joined.reserve(pasted.size());
  bool inBreak = false;
  for (const char c : pasted) {
    const bool lineBreak = c == '\n' || c == '\r';
    // Only the first character of a run adds the space, so "a\r\nb" becomes "a b". Left alone, the
    // breaks would be dropped by Accepts and give "ab".
    if (lineBreak && !inBreak) joined.push_back(' ');
    if (!lineBreak) joined.push_back(c);
    inBreak = lineBreak;
  }
  return joined;
}

bool CtrlHeld() { return Input::GetKey(KeyCode::LeftCtrl) || Input::GetKey(KeyCode::RightCtrl); }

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
  // A sequence cut off by the end of the string must be caught before the loop reads its missing
  // bytes.
  if (pos + length > s.size()) return {0xFFFD, 1};
  for (size_t i = 1; i < length; ++i) {
    const auto byte = static_cast<unsigned char>(s[pos + i]);
    if (!IsContinuation(byte)) return {0xFFFD, 1};
    // Each continuation byte adds six bits: C3 A9 gives 0x03 shifted left by six, or 0x29, which
    // is 0xE9.
    cp = (cp << 6) | (byte & 0x3F);
  }
  return {cp, length};
}

}  // namespace

int InputField::caretPosition() const { return CodePointCount(std::string_view(text_).substr(0, caret_)); }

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
  // A moved-from string has an unspecified value, so it is emptied explicitly before Insert builds
  // on it.
  text_.clear();
  caret_ = 0;
  Insert(text);
  RefreshDisplay();
  // Compared after filtering: assigning "12a" to an integer field that holds "12" announces
  // nothing.
  if (notify && text_ != old) onValueChanged.Invoke(text_);
}

bool InputField::Accepts(char32_t cp, size_t at) const {
  if (cp < 0x20 || cp == 0x7F || cp == 0xFFFD) return false;  // single line: no control characters
  if (contentType == ContentType::IntegerNumber) {
    // A digit at the very start is refused when a minus sign stands there, since typing 3 before
    // "-5" would give "3-5".
    if (cp >= '0' && cp <= '9') return at > 0 || text_.empty() || text_.front() != '-';
    return cp == '-' && at == 0 && (text_.empty() || text_.front() != '-');
  }
  return true;
}

bool InputField::Insert(std::string_view utf8) {
  bool added = false;
  // The text already present counts towards the limit, in code points rather than bytes.
  int count = CodePointCount(text_);
  for (size_t pos = 0; pos < utf8.size();) {
    const auto [cp, length] = Decode(utf8, pos);
    if (characterLimit > 0 && count >= characterLimit) break;
    // Tested against the text as grown so far, so in "-5" the digit is judged with the minus
    // already in place.
    if (Accepts(cp, caret_)) {
      text_.insert(caret_, utf8.substr(pos, length));
      caret_ += length;
      ++count;
      added = true;
    }
    // A refused code point is skipped and the rest still goes in: "1,200" pasted into an empty
    // integer field gives "1200".
    pos += length;
  }
  return added;
}

void InputField::Changed() {
  ShowCaretNow();
  onValueChanged.Invoke(text_);
}

void InputField::Erase(bool before) {
  const size_t from = before ? PreviousBoundary(text_, caret_) : caret_;
  const size_t to = before ? caret_ : NextBoundary(text_, caret_);
  // At either end of the text the range is empty, so nothing is redrawn or announced.
  if (from == to) return;
  text_.erase(from, to - from);
  caret_ = from;
  Changed();
}

void InputField::MoveCaret(size_t to) {
  caret_ = to;
  ShowCaretNow();
}

void InputField::Paste() {
  // A paste is announced once as a whole, and not at all when the filter or the limit lets nothing
  // in.
  if (Insert(JoinLines(Platform::GetClipboard()))) Changed();
}

bool InputField::TakesKey(KeyCode key) const {
  if (!focused_) return false;
  switch (key) {
    case KeyCode::Left:
    case KeyCode::Right:
    case KeyCode::Return:
    case KeyCode::Space:
      return true;
    default:
      return false;
  }
}

void InputField::HandleKey(const KeyEvent& event) {
  if (!event.down) return;
  switch (event.key) {
    case KeyCode::Backspace: Erase(true); break;
    case KeyCode::Delete: Erase(false); break;
    case KeyCode::Left: MoveCaret(PreviousBoundary(text_, caret_)); break;
    case KeyCode::Right: MoveCaret(NextBoundary(text_, caret_)); break;
    case KeyCode::Home: MoveCaret(0); break;
    case KeyCode::End: MoveCaret(text_.size()); break;
    case KeyCode::V:
      if (CtrlHeld()) Paste();
      break;
    case KeyCode::Return:
      // The Return that focused the field may still be held down, and its repeats must not end the
      // edit at once.
      if (!event.repeat) DeactivateInputField();
      break;
    default: break;
  }
}

void InputField::ActivateInputField() {
  // Activating a focused field again changes nothing, so a second click leaves the caret where it
  // is.
  if (focused_ || !isActiveAndEnabled() || !IsInteractable()) return;
  // The earlier field has to let go while gFocused still names it, because DeactivateInputField
  // releases the listeners and text input only under that condition.
  if (gFocused) gFocused->DeactivateInputField();
  focused_ = true;
  gFocused = this;
  caret_ = text_.size();
  // Both listeners capture this, so they must not outlive the edit; OnDisable ends it for a field
  // that is switched off.
  Input::SetTextListener([this](std::string_view utf8) {
    // A shortcut's letter is not text, should the system send it.
    if (CtrlHeld()) return;
    if (Insert(utf8)) Changed();
  });
  keyListener_ = Input::AddKeyListener([this](const KeyEvent& event) { HandleKey(event); });
  Platform::SetTextInputActive(true);
  // Selected, so a press anywhere else deselects it and ends the edit.
  if (EventSystem* events = EventSystem::Current()) events->SetSelectedGameObject(&gameObject());
  ShowCaretNow();
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  // Cleared before anything else, so the refresh draws no caret and a nested call, such as a
  // deselect during onEndEdit, returns at once.
  focused_ = false;
  if (gFocused == this) {
    gFocused = nullptr;
    Input::SetTextListener(nullptr);
    Input::RemoveKeyListener(keyListener_);
    Platform::SetTextInputActive(false);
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

// The caret shows at once after every edit or move, so the player sees where it went.
void InputField::ShowCaretNow() {
  caretVisible_ = true;
  caretPhaseStart_ = Time::unscaledTime();
  RefreshDisplay();
}

void InputField::Update() {
  if (!focused_ || caretBlinkPeriod <= 0.f) return;
  const double now = Time::unscaledTime();
  // With a period of 0.5 the caret is shown for half a second and hidden for the next half.
  if (now - caretPhaseStart_ >= caretBlinkPeriod) {
    caretPhaseStart_ = now;
    caretVisible_ = !caretVisible_;
    RefreshDisplay();
  }
  FrameRequests::WakeAt(caretPhaseStart_ + caretBlinkPeriod);
}

void InputField::RefreshDisplay() {
  if (Text* label = textComponent_.get()) {
    label->text = text_;
    // The bar goes into the label's copy only, so text_ and the events never contain it. The byte
    // offset fits because the label has just received the same string.
    if (focused_ && caretVisible_) label->text.insert(caret_, "|");
  }
  if (Graphic* placeholder = placeholder_.get()) placeholder->SetEnabled(text_.empty());
}

}  // namespace engine
