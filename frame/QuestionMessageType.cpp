/*
 * Maps each question to its localisation key; a value outside the enumeration falls back to the
 * quit question.
 */
#include "frame/QuestionMessageType.h"

namespace emberglen {

const char* QuestionMessageKey(QuestionMessageType type) {
  switch (type) {
    case QuestionMessageType::Quit_Game: return "Popup_Common_Quit_Game";
    case QuestionMessageType::Apply_Custom_Tile: return "Popup_Common_Apply_Custom_Tile";
  }
  return "Popup_Common_Quit_Game";
}

}  // namespace emberglen
