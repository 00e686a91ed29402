#pragma once

namespace emberglen {

// The yes/no questions of PopupCommon.
enum class QuestionMessageType { Quit_Game = 0, Apply_Custom_Tile = 1 };

// The localisation key the question shows ("Popup_Common_" + the value's name).
const char* QuestionMessageKey(QuestionMessageType type);

}  // namespace emberglen
