/*
 * Times the first presented frame: Begin makes a persistent holder, enabling the component starts
 * the coroutine, and the coroutine prints once.
 */
#include "app/FirstFrameReport.h"

#include <chrono>
#include <iostream>

#include "engine/core/GameObject.h"

namespace emberglen::app {

void FirstFrameReport::Begin() {
  engine::GameObject* holder = engine::GameObject::Create("FirstFrameReport");
  engine::DontDestroyOnLoad(holder);
  holder->AddComponent<FirstFrameReport>();
}

void FirstFrameReport::OnEnable() { StartCoroutine(PrintAfterPresent()); }

// End-of-frame routines resume just after the renderer's present.
engine::Coroutine FirstFrameReport::PrintAfterPresent() {
  co_await engine::EndOfFrame{};
  // Taken before any printing, so the cost of writing to stdout stays out of the number.
  const auto presented = std::chrono::steady_clock::now().time_since_epoch();
  std::cout << "first-frame-ns " << std::chrono::duration_cast<std::chrono::nanoseconds>(presented).count()
            << std::endl;
  // The holder outlives scene changes, so it has to remove itself.
  engine::Destroy(&gameObject());
}

}  // namespace emberglen::app
