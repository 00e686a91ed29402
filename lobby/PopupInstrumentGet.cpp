/*
 * Plays the unlock sound and keeps the instrument's id; each call plays it again.
 */
#include "lobby/PopupInstrumentGet.h"

#include "song/SoundManager.h"

namespace emberglen {

void PopupInstrumentGet::SetData(int id) {
  SoundManager::Instance()->PlaySFX("qorv_result_popup_unlock_tiles");
  instrumentID = id;
}

}  // namespace emberglen
