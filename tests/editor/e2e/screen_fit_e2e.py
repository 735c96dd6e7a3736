"""The main window opens wholly on the screen, whatever its size and the
scale factor: its frame's corners, read by xwininfo, lie inside the screen,
and the menu bar is on the screen with it.
Usage (inside desktop_session.sh, with FENSTER_E2E_SCREEN and perhaps
QT_SCALE_FACTOR set): screen_fit_e2e.py path/to/fensterdaten"""

import os
import re
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from atspi_driver import Editor, check, main  # noqa: E402


def window_box(window_id):
    info = subprocess.run(["xwininfo", "-id", window_id], capture_output=True, text=True, check=True).stdout
    value = {key: int(re.search(r"%s:\s+(-?\d+)" % key, info).group(1))
             for key in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height")}
    return (value["Absolute upper-left X"], value["Absolute upper-left Y"], value["Width"], value["Height"])


def test(executable):
    screen_w, screen_h = map(int, subprocess.run(["xdotool", "getdisplaygeometry"], capture_output=True,
                                                 text=True, check=True).stdout.split())
    with tempfile.TemporaryDirectory() as work:
        env = dict(os.environ, FENSTER_CONFIG_DIR=os.path.join(work, "config"))
        editor = Editor(executable, env=env, cwd=work)
        try:
            menu = editor.find("menu bar", "Hauptmenü")
            editor.wait_until(lambda: editor.windows(), "the editor's window on the screen")
            # The first showing places the window once more, with its frame.
            editor.find("label", "Modus")
            boxes = [window_box(w) for w in editor.windows()]
            main_box = max(boxes, key=lambda b: b[2] * b[3])
            x, y, w, h = main_box
            print("screen %dx%d, scale %s: window %dx%d at %d,%d"
                  % (screen_w, screen_h, os.environ.get("QT_SCALE_FACTOR", "1"), w, h, x, y))
            check(x >= 0 and y >= 0, "the window starts at %d,%d, off the screen" % (x, y))
            check(x + w <= screen_w and y + h <= screen_h,
                  "the window %dx%d at %d,%d reaches past the screen %dx%d" % (w, h, x, y, screen_w, screen_h))
            # Centred: the gaps left and right (and above and below) differ by a pixel at most.
            check(abs(x - (screen_w - x - w)) <= 2 and abs(y - (screen_h - y - h)) <= 2,
                  "the window %dx%d at %d,%d is not centred" % (w, h, x, y))
            mx, my, mw, mh = editor.extents(menu)
            check(mx >= 0 and my >= 0 and my + mh <= screen_h, "the menu bar lies at %d,%d" % (mx, my))
            # The drawing keeps room on the screen.
            _, _, aw, ah = editor.extents(editor.find(None, "Zeichnung"))
            check(aw > 50 and ah > 50, "the drawing area is %dx%d" % (aw, ah))
        finally:
            editor.close()


if __name__ == "__main__":
    main(test)
