#!/usr/bin/env python3
"""The layer check on small trees: each include that breaks the order is named, a clean tree passes."""

import pathlib
import subprocess
import sys
import tempfile
import unittest

CHECK = pathlib.Path(__file__).resolve().parent / "check-layers"


def run_check(files):
    """Writes `files` ({path: [included, ...]}) into a fresh tree and runs the check on it."""
    with tempfile.TemporaryDirectory() as root:
        for path, includes in files.items():
            file = pathlib.Path(root) / path
            file.parent.mkdir(parents=True, exist_ok=True)
            file.write_text("".join(f"#include {include}\n" for include in includes) + "int x;\n")
        result = subprocess.run([sys.executable, str(CHECK), root], capture_output=True, text=True)
        return result.returncode, result.stdout.splitlines()


class LayerCheck(unittest.TestCase):
    def test_each_break_is_reported_with_its_file_and_line(self):
        cases = [
            ("engine/core/A.cpp", '"engine/backend/sdl/SdlBackend.h"', "engine"),
            ("engine/core/A.cpp", '"song/Song.h"', "engine"),
            ("engine/core/A.cpp", '"game/classic/GameManager.h"', "engine"),
            ("engine/core/A.cpp", "<SDL.h>", "engine"),
            ("engine/backend/curl/C.cpp", '"data/UserData.h"', "engine/backend"),
            ("song/S.cpp", '"data/PlayerDataManager.h"', "song"),
            ("data/D.cpp", '"frame/UIManager.h"', "data"),
            ("frame/F.cpp", '"services/AppEventManager.h"', "frame"),
            ("frame/F.cpp", '"tests/support/EngineFixture.h"', "frame"),
            ("services/V.cpp", '"game/common/ObjectGenerator.h"', "services"),
            ("game/common/G.cpp", '"game/classic/Tile.h"', "game/common"),
            ("game/classic/C.cpp", '"game/speed/SpeedBoard.h"', "game/classic"),
            ("game/versus/V.cpp", '"game/classic/Tile.h"', "game/versus"),
            ("game/classic/C.cpp", '"lobby/LobbyManager.h"', "game/classic"),
            ("lobby/L.cpp", '"engine/backend/headless/HeadlessBackend.h"', "lobby"),
            ("lobby/L.cpp", '"customize/PopupCustomizeTile.h"', "lobby"),
            ("customize/T.cpp", '"app/Application.h"', "customize"),
            ("customize/T.cpp", "<curl/curl.h>", "customize"),
            ("app/M.cpp", "<sqlite3.h>", "app"),
        ]
        for path, include, folder in cases:
            with self.subTest(path=path, include=include):
                status, lines = run_check({path: ["<vector>", include]})
                self.assertEqual(status, 1)
                self.assertEqual(lines, [f"{path}:2: {folder} must not include {include.strip(chr(34) + '<>')}"])

    def test_a_tree_that_includes_only_downward_passes(self):
        status, lines = run_check({
            "engine/core/A.cpp": ['"engine/ui/Button.h"', "<vector>", "<nlohmann/json.hpp>"],
            "engine/backend/sdl/B.cpp": ['"engine/core/A.h"', '"engine/backend/curl/C.h"', "<SDL.h>"],
            "song/S.cpp": ['"song/Song.h"', '"engine/core/A.h"'],
            "data/D.cpp": ['"song/Song.h"'],
            "frame/F.cpp": ['"data/D.h"', '"song/S.h"'],
            "services/V.cpp": ['"frame/F.h"'],
            "game/common/G.cpp": ['"services/V.h"'],
            "game/classic/C.cpp": ['"game/common/G.h"', '"game/classic/Tile.h"'],
            "game/speed/P.cpp": ['"game/common/G.h"'],
            "lobby/L.cpp": ['"game/classic/C.h"', '"game/speed/P.h"', '"game/versus/V.h"'],
            "customize/T.cpp": ['"lobby/L.h"'],
            "app/M.cpp": ['"customize/T.h"', '"engine/backend/sdl/DesktopBackend.h"'],
            "tests/X.cpp": ['"app/M.h"', "<SDL.h>"],
        })
        self.assertEqual((status, lines), (0, []))


if __name__ == "__main__":
    unittest.main()
