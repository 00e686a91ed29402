/*
 * Puts the title's spelling for the current language on the Text beside it when the component
 * starts. The language is read once there, so the spellings must be set beforehand.
 */
#include "frame/TitleText.h"

#include "data/LocalizingStringManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace emberglen {

void TitleText::Start() {
  auto* label = gameObject().GetComponent<engine::Text>();
  if (!label) return;
  const LocalizingStringManager* texts = LocalizingStringManager::Instance();
  switch (texts->language) {
    case Language::Korean: label->text = textKO; break;
    case Language::Japanese: label->text = textJP; break;
    case Language::ChineseTraditional: label->text = textZHTW; break;
    case Language::Vietnamese: label->text = textVN; break;
    case Language::Indonesian: label->text = textID; break;
    case Language::Portuguese: label->text = textPT; break;
    case Language::Thai: label->text = textTH; break;
    case Language::English: label->text = textEN; break;
  }
  // SetFont also picks the CJK face the language's Han characters and Hangul need.
  texts->SetFont(label);
  // Comes after SetFont so that this label's own font names have the last word.
  label->font = texts->UsesCjkFont() ? japaneseFont : defaultFont;
}

}  // namespace emberglen
