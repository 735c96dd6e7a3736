"""Every control a person can reach with Tab has a name a screen reader can
say: the main window and every dialog of the program are walked through the
accessibility interface, and no focusable control may be unnamed. A combo box
is spoken by its value on this desktop; it counts as named when a label is
related to it ("labelled by"). Group boxes say their captions.
Usage (inside desktop_session.sh): accessible_names_e2e.py path/to/fensterdaten"""

import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import pyatspi  # noqa: E402

from atspi_driver import Editor, _walk, check, main  # noqa: E402

PROGRAM = "Korvelan V2 2025"

# The menu items that open the program's own dialogs, with the dialog's title.
DIALOGS = [
    (("&Fenstereinstellungen", "Rahmen/Sprossenbreite"), "Sprossen Breite"),
    (("&Fenstereinstellungen", "Skalierungsfaktor"), "Einstellungen"),
    (("&Fenstereinstellungen", "&Fenstermaße ändern"), "Fenstermaße ändern"),
    (("Makros", "Segmentbogen Anlage"), "Segmentbogen Fensteranlage"),
    (("&Datei", "Export als PDF/SVG…"), "Export als PDF/SVG"),
]


def labelled(obj):
    try:
        for relation in obj.getRelationSet():
            if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY and relation.getNTargets() > 0:
                return True
    except Exception:
        pass
    return False


def unnamed(root):
    """The focusable, showing controls under root that have no name."""
    found = []
    for obj in _walk(root):
        try:
            state = obj.getState()
            role = obj.getRoleName()
        except Exception:
            continue
        if not (state.contains(pyatspi.STATE_FOCUSABLE) and state.contains(pyatspi.STATE_SHOWING)):
            continue
        if role in ("menu item", "check menu item", "radio menu item", "menu", "list item", "page tab"):
            continue  # spoken by their captions
        name = (obj.name or "").strip()
        if role == "combo box" and labelled(obj):
            continue
        if not name:
            found.append("%s (%s)" % (role, obj.description or "no description"))
    return found


def window_property(window_id, name):
    return subprocess.run(["xprop", "-id", window_id, name], capture_output=True, text=True).stdout


def title_and_icon(editor, what):
    """The editor's windows on the screen have the program's icon; the main
    window's title names the program once."""
    for window in editor.windows():
        icon = window_property(window, "_NET_WM_ICON")
        check("=" in icon and "not found" not in icon,
              "the %s window %s shows no icon: %r" % (what, window, icon[:80]))
        title = window_property(window, "_NET_WM_NAME")
        if PROGRAM in title:
            check(title.count(PROGRAM) == 1, "the title names the program twice: %r" % title)


def test(executable):
    with tempfile.TemporaryDirectory() as work:
        env = dict(os.environ, FENSTER_CONFIG_DIR=os.path.join(work, "config"))
        editor = Editor(executable, env=env, cwd=work)
        try:
            editor.find("menu bar", "Hauptmenü")
            missing = unnamed(editor.app)
            check(not missing, "the main window has unnamed controls: %s" % ", ".join(missing))
            for caption in ("Verglasungsart", "Fenstergrundtyp", "Anzahl Sprossen"):
                check(editor.all(None, caption), "no group box named %r" % caption)
            title_and_icon(editor, "main")
            main_titles = [window_property(w, "_NET_WM_NAME") for w in editor.windows()]
            check(any(PROGRAM in t for t in main_titles), "no window is titled %r: %r" % (PROGRAM, main_titles))
            for path, title in DIALOGS:
                editor.trigger_modal(*path)
                dialog = editor.find("dialog", title)
                missing = unnamed(dialog)
                title_and_icon(editor, title)
                editor.focus_window(title)
                editor.key("Escape")
                editor.wait_until(lambda: not editor.showing("dialog", title), "the %s dialog to close" % title)
                check(not missing, "the dialog %r has unnamed controls: %s" % (title, ", ".join(missing)))
        finally:
            editor.close()


if __name__ == "__main__":
    main(test)
