"""The editor with the keyboard alone, as a desktop program is used: the menu's
keys reach their commands from any control (Ctrl+C with a spin box focused
puts the drawing on the clipboard, read back with xclip), a whole field is
edited without the mouse, and the mouse wheel leaves a spin box alone unless
it has the focus.
Usage (inside desktop_session.sh):
    keyboard_e2e.py path/to/fensterdaten path/to/fensterdaten-cli"""

import os
import struct
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from atspi_driver import Editor, check, main  # noqa: E402


def clipboard(target):
    """The clipboard in one of its formats, or None while it has none."""
    result = subprocess.run(["xclip", "-selection", "clipboard", "-t", target, "-o"],
                            capture_output=True, timeout=10)
    return result.stdout if result.returncode == 0 else None


def png_size(data):
    check(data[:8] == b"\x89PNG\r\n\x1a\n", "the clipboard's image/png is no PNG")
    return struct.unpack(">II", data[16:24])


def copy_from_a_spin_box(executable, work):
    env = dict(os.environ, FENSTER_CONFIG_DIR=os.path.join(work, "config"))
    # Something else on the clipboard first, as a user's earlier copy.
    subprocess.run(["xclip", "-selection", "clipboard", "-i"], input=b"vorher", check=True, timeout=10)
    editor = Editor(executable, env=env, cwd=work)
    try:
        height = editor.find("spin button", "1. Teilhöhe")
        editor.type_keys("Tab")  # the window takes the keyboard
        height.queryComponent().grabFocus()
        editor.wait_until(lambda: editor.focused() is not None and editor.focused().name == height.name,
                          "the row height to have the keyboard")
        editor.type_keys("ctrl+c")
        editor.wait_until(lambda: b"image/png" in (clipboard("TARGETS") or b""),
                          "an image on the clipboard (it offers %r)" % clipboard("TARGETS"))
        width, high = png_size(clipboard("image/png"))
        area = editor.find(None, "Zeichnung")
        _, _, area_width, area_height = editor.extents(area)
        check(width > 100 and high > 100, "the copied picture is %dx%d" % (width, high))
        check(width <= area_width and high <= area_height,
              "the copied picture %dx%d is larger than the drawing %dx%d" % (width, high, area_width, area_height))
        check(clipboard("UTF8_STRING") != b"vorher", "the clipboard still holds the earlier text")

        # The wheel over "Anzahl Höhen", which has no focus, adds no row.
        rows = editor.find("spin button", "Anzahl Höhen")
        check(editor.value(rows) == 1, "the default window shows %s rows" % editor.value(rows))
        editor.move_to(*editor.centre(rows))
        for button in ("4", "4", "5"):
            subprocess.run(["xdotool", "click", button], check=True)
        time.sleep(0.5)
        check(editor.value(rows) == 1, "the wheel without focus changed the rows to %s" % editor.value(rows))
        check(editor.all(None, "Fenstergröße: 1000 x 500 mm"), "the wheel changed the window")
    finally:
        editor.close()


# Two rows of two fields; the keyboard ticks "&Kippbar" on the upper right one.
START = "1000,1000,2,500,2,500,F;500,F;500,2,500,F;500,F;"
EDITED = "1000,1000,2,500,2,500,F;500,F;500,2,500,F;500,F,K;"


def normalised(cli, description):
    out = subprocess.run([cli, "normalize", "-"], input=description.encode("cp1252"),
                         capture_output=True, check=True).stdout
    return out.decode("cp1252").strip()


def file_text(path):
    with open(path, "rb") as f:
        return f.read().decode("cp1252")


def tab_to(editor, role, name, limit=80):
    """Presses Tab until the control of role and name has the keyboard."""
    for _ in range(limit):
        focus = editor.focused()
        if focus is not None and focus.getRoleName() == role and focus.name.replace("&", "") == name:
            return focus
        editor.type_keys("Tab")
    raise AssertionError("Tab never reached the %s %r" % (role, name))


def keyboard_only_edit(executable, cli, work):
    expected = normalised(cli, EDITED)
    check(expected != normalised(cli, START), "the edit changes nothing")
    host = os.path.join(work, "host.Fnt")
    with open(host, "wb") as f:
        f.write(START.encode("cp1252"))
    env = dict(os.environ, FENSTER_CONFIG_DIR=os.path.join(work, "config-host"))
    editor = Editor(executable, ["-FILE:" + host], env=env, cwd=work)
    try:
        editor.find("push button", "OK")
        editor.type_keys("Tab")
        # The row arrows: "Höhe auf" selects the upper row.
        tab_to(editor, "push button", "Höhe auf")
        editor.type_keys("space")
        editor.wait_until(lambda: editor.all(None, "Höhe 2 von 2"), "row 2 selected by the row arrow")
        tab_to(editor, "push button", "Breite auf")
        editor.type_keys("space")
        editor.wait_until(lambda: editor.all(None, "Breite 2 von 2"), "field 2 selected by the field arrow")
        # The drawing takes the keyboard too; its arrow keys move the selection.
        drawing = editor.find(None, "Zeichnung")
        for _ in range(80):
            focus = editor.focused()
            if focus is not None and focus.name == drawing.name and focus.getRoleName() == drawing.getRoleName():
                break
            editor.type_keys("Tab")
        else:
            raise AssertionError("Tab never reached the drawing")
        editor.type_keys("Down")
        editor.wait_until(lambda: editor.all(None, "Höhe 1 von 2") and editor.all(None, "Breite 1 von 2"),
                          "row 1, field 1 after the down arrow on the drawing")
        editor.type_keys("Up Right")
        editor.wait_until(lambda: editor.all(None, "Höhe 2 von 2") and editor.all(None, "Breite 2 von 2"),
                          "row 2, field 2 after the up and right arrows on the drawing")
        tab_to(editor, "check box", "Kippbar")
        editor.type_keys("space")
        editor.wait_until(lambda: editor.checked(editor.find("check box", "Kippbar")), "Kippbar ticked")
        tab_to(editor, "push button", "OK")
        editor.type_keys("space")
        editor.wait_until(lambda: normalised(cli, file_text(host)) == expected,
                          "the host file to hold %s (it holds %r)" % (expected, file_text(host)))
    finally:
        editor.close()


def test(executable):
    with tempfile.TemporaryDirectory() as work:
        copy_from_a_spin_box(executable, work)
        keyboard_only_edit(executable, sys.argv[2], work)


if __name__ == "__main__":
    main(test)
