#include "song/SongPlayManager.h"

#include "data/PlayerDataManager.h"
#include "engine/core/Time.h"
#include "game/classic/GameBoardManager.h"
#include "song/SoundManager.h"

namespace emberglen {

void SongPlayManager::PlayKey(std::string_view key) {
  PlayKey(PlayerDataManager::Instance()->GetSelectedKeyName(), key);
}

void SongPlayManager::PlayKey(std::string_view instrumentName, std::string_view key) {
  keyName_.assign(instrumentName);
  keyName_ += '_';
  keyName_ += key;
  SoundManager::Instance()->PlaySFX(keyName_);
}

engine::CoroutineHandle SongPlayManager::PlayChord_InGame(const std::vector<Note>& noteList) {
  return StartCoroutine(PlayChordCoroutine_InGame(noteList));
}

void SongPlayManager::StopChord(engine::CoroutineHandle routine) {
  if (routine) StopCoroutine(routine);
}

float SongPlayManager::BoardBPM() {
  return GameBoardManager::HasInstance() ? GameBoardManager::Instance()->currentBPM : 0.f;
}

engine::Coroutine SongPlayManager::PlayChordCoroutine_InGame(const std::vector<Note>& noteList) {
  float t = 0.f;
  size_t next = 0;
  while (next < noteList.size()) {
    while (next < noteList.size() && noteList[next].delay <= t) {
      PlayKey(noteList[next].key);
      ++next;
    }
    t += engine::Time::deltaTime() * (BoardBPM() / 120.f);
    co_await engine::NextFrame{};
  }
}

}  // namespace emberglen
