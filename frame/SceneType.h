#pragma once

namespace emberglen {

// The game's scenes; a scene is loaded by its enumerator's name ("Lobby").
enum class SceneType { None = 0, Title = 1, Lobby = 2, Game = 3, TestSong = 4, PVPGame = 5, SpeedChallengeGame = 6 };

const char* ToString(SceneType sceneType);
// Whether the engine's active scene is this one.
bool IsActiveScene(SceneType sceneType);

// Which full-screen panel covers a scene change.
enum class LoadingType { None = 0, Fade_Default = 1, Fade_Title = 2, Tutorial_Game_Play = 3 };

}  // namespace emberglen
