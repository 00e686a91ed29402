// Opens the desktop backend and says what happened: "window", or the error on stdout (exit 3).
#include <cstdio>

#include "engine/backend/sdl/DesktopBackend.h"

int main() {
  std::string error;
  auto backend = engine::CreateDesktopBackend({}, &error);
  if (backend) {
    std::puts("window");
    return 0;
  }
  std::puts(error.c_str());
  return 3;
}
