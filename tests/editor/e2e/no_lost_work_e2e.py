"""No lost work, from outside: the real editor under Xvfb, controls found
through the accessibility interface, real keys through the X server.

- "&Laden" over a changed document asks; each of the three answers does
  what it says, and Rückgängig never brings the other document back.
- Undo gives back the opening a fixed pane keeps.
- A killed editor's unsaved changes are offered at the next start and,
  once saved, are byte for byte what the user had; the same in host edit
  mode, where they reach the host's file only through "OK".

Usage: no_lost_work_e2e.py fensterdaten fensterdaten-cli"""

import glob
import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

import pyatspi

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from atspi_driver import Editor, check, main  # noqa: E402

TITLE = "Korvelan V2 2025"


def read(path):
    with open(path, "rb") as f:
        return f.read()


def write(path, data):
    with open(path, "wb") as f:
        f.write(data)


def normalised(cli, description):
    out = subprocess.run([cli, "normalize", "-"], input=description, capture_output=True, check=True)
    return out.stdout.rstrip(b"\r\n")


def recovery_files():
    return glob.glob(os.path.join(os.environ["XDG_DATA_HOME"], "fensterdaten", "recovery", "*.fnr"))


def title_holds(editor, text, modified=None):
    """True when the main window's title names text (and shows the modified
    mark when modified is given)."""
    for frame in editor.all("filler") + editor.all("frame"):
        name = frame.name or ""
        if name.startswith(TITLE) and text in name:
            if modified is None or ((text + "*") in name) == modified:
                return True
    return False


def start(executable, arguments, env, cwd):
    editor = Editor(executable, arguments, env=env, cwd=cwd)
    editor.find("menu item", "Datei")
    return editor


def kill(editor):
    """The editor dies as in a crash: no event loop runs after this."""
    pid = editor.process.pid
    editor.process.send_signal(signal.SIGKILL)
    editor.process.wait()
    desktop = pyatspi.Registry.getDesktop(0)
    deadline = time.monotonic() + 10
    while time.monotonic() < deadline:
        alive = False
        for i in range(desktop.childCount):
            try:
                alive = alive or desktop.getChildAtIndex(i).get_process_id() == pid
            except Exception:
                pass
        if not alive:
            return
        time.sleep(0.1)


def answer(editor, button):
    """Presses button in the question box that a command opened."""
    editor.act_modal(editor.find("push button", button))


def add_row(editor):
    rows = editor.find("spin button", "Anzahl Höhen")
    wanted = editor.value(rows) + 1
    editor.set_value(rows, wanted)
    editor.wait_until(lambda: editor.value(editor.find("spin button", "Anzahl Höhen")) == wanted, "a new row")


def laden_asks(executable, cli, env, work):
    a = os.path.join(work, "A.Fnt")
    b = os.path.join(work, "B.Fnt")
    original_a = normalised(cli, b"1000,1000,1,1000,1,1000,L,F;")
    original_b = normalised(cli, b"1200,800,1,1200,1,800,R,F,K;")
    write(a, original_a)
    write(b, original_b)
    editor = start(executable, [a], env, work)
    try:
        for choice in ("Abbrechen", "Verwerfen", "Speichern"):
            editor.wait_until(lambda: title_holds(editor, "A.Fnt", modified=False), "A.Fnt unchanged in the title")
            add_row(editor)
            editor.wait_until(lambda: title_holds(editor, "A.Fnt", modified=True), "A.Fnt changed in the title")
            editor.trigger_modal("Datei", "Laden")
            answer(editor, choice)
            if choice == "Abbrechen":
                time.sleep(0.5)
                check(not editor.showing("dialog", "Öffnen"), "Abbrechen went on to the open dialog")
                check(title_holds(editor, "A.Fnt", modified=True), "Abbrechen lost the changes")
                check(read(a) == original_a, "Abbrechen wrote A.Fnt")
                # Back to A as it is on disk for the next answer.
                editor.trigger_modal("Datei", "Laden")
                answer(editor, "Verwerfen")
                editor.choose_file("Öffnen", a, "Öffnen")
                continue
            editor.choose_file("Öffnen", b, "Öffnen")
            editor.wait_until(lambda: title_holds(editor, "B.Fnt", modified=False), "B.Fnt in the title")
            if choice == "Speichern":
                check(read(a) != original_a and read(a).split(b",")[2] == b"2", "Speichern did not save A.Fnt")
            else:
                check(read(a) == original_a, "Verwerfen wrote A.Fnt")
            # Undo stays inside B; saving writes B as it is.
            editor.focus_window(TITLE)
            editor.key("alt+BackSpace")
            editor.key("ctrl+s")
            editor.wait_until(lambda: title_holds(editor, "B.Fnt", modified=False), "B.Fnt still in the title")
            time.sleep(0.5)
            check(read(b) == original_b, "B.Fnt holds %r after undo and save" % read(b))
            write(a, original_a)
            editor.trigger_modal("Datei", "Laden")
            editor.choose_file("Öffnen", a, "Öffnen")
    finally:
        editor.close()


def hidden_opening(executable, cli, env, work):
    host = os.path.join(work, "host.Fnt")
    sash = normalised(cli, b"1000,1000,1,1000,1,1000,L,F,K,G;")
    write(host, sash)
    editor = start(executable, ["-FILE:" + host], env, work)
    try:
        editor.press("radio button", "fest Verglast")
        editor.wait_until(lambda: editor.checked(editor.find("radio button", "fest Verglast")), "a fixed pane")
        width = editor.find("spin button", "1. Teilbreite")
        editor.set_value(width, 1200)
        editor.wait_until(lambda: editor.value(editor.find("spin button", "1. Teilbreite")) == 1200, "the new width")
        editor.focus_window(TITLE)
        editor.key("alt+BackSpace")
        editor.wait_until(lambda: editor.value(editor.find("spin button", "1. Teilbreite")) == 1000, "the undo")
        editor.press("radio button", "Flügel")
        editor.wait_until(lambda: editor.checked(editor.find("check box", "Kippbar")), "the tilt back")
        # "OK" writes the host file; the host reads it while the editor stays.
        editor.press("push button", "OK")
        editor.wait_until(lambda: read(host) != b"", "the host file")
        time.sleep(0.3)
        check(read(host) == sash, "the host file holds %r, expected %r" % (read(host), sash))
    finally:
        editor.close()


def recovered(executable, env, work, host_mode):
    document = os.path.join(work, "Haus.Fnt" if not host_mode else "Host.Fnt")
    original = b"1000,1000,1,1000,1,1000,L,F;"
    write(document, original)
    arguments = ["-FILE:" + document] if host_mode else [document]
    for stale in recovery_files():
        os.remove(stale)
    editor = start(executable, arguments, env, work)
    try:
        add_row(editor)
        add_row(editor)
        editor.wait_until(lambda: recovery_files(), "the recovery file")
        time.sleep(0.2)
        before = editor.screenshot(editor.find("filler", "Zeichnung"))
        with open(recovery_files()[0], encoding="utf-8") as f:
            on_screen = json.load(f)["description"].encode("latin-1")
        check(on_screen.split(b",")[2] == b"3", "the recovery file holds %r" % on_screen)
        kill(editor)
    finally:
        editor.close()
    check(read(document) == original, "the killed editor wrote its document")

    editor = start(executable, arguments if host_mode else [], env, work)
    try:
        answer(editor, "Wiederherstellen")
        editor.wait_until(lambda: editor.value(editor.find("spin button", "Anzahl Höhen")) == 3, "the recovered rows")
        time.sleep(0.5)
        check(editor.screenshot(editor.find("filler", "Zeichnung")) == before, "the recovered drawing differs")
        if host_mode:
            check(read(document) == original, "the recovered edit reached the host file before OK")
            editor.press("push button", "OK")
            editor.wait_until(lambda: read(document) != original, "the host file written by OK")
        else:
            check(title_holds(editor, "Haus.Fnt", modified=True), "the recovered document is not named or not changed")
            editor.focus_window(TITLE)
            editor.key("ctrl+s")
            editor.wait_until(lambda: read(document) != original, "the save")
        check(read(document) == on_screen, "saved %r, the user had %r" % (read(document), on_screen))
        editor.wait_until(lambda: not recovery_files(), "no recovery file once saved")
    finally:
        editor.close()


def test(executable):
    cli = sys.argv[2]
    work = tempfile.mkdtemp()
    try:
        env = os.environ.copy()
        env["FENSTER_CONFIG_DIR"] = os.path.join(work, "config")
        for name, step in (("Laden asks", lambda: laden_asks(executable, cli, env, work)),
                           ("hidden opening", lambda: hidden_opening(executable, cli, env, work)),
                           ("recovery", lambda: recovered(executable, env, work, host_mode=False)),
                           ("recovery in host edit mode", lambda: recovered(executable, env, work, host_mode=True))):
            print("step:", name, file=sys.stderr, flush=True)
            step()
    finally:
        shutil.rmtree(work, ignore_errors=True)


main(test)
