"""The installed editor (from the Debian package) saves a standard window
through "Speichern unter": the files go to the user's data folder, never into
/usr/share/fensterdaten, and the window is listed in "Standardfenster" at
once, beside the program folder's. Loading it back through the menu shows it.
Usage: package_standard_window_e2e.py EXECUTABLE EDITOR_E2E_FOLDER"""

import os
import shutil
import sys
import tempfile

sys.path.insert(0, sys.argv[2])
from atspi_driver import Editor, check, main  # noqa: E402

NAME = "Mein-Eckfenster"


def test(executable):
    work = tempfile.mkdtemp()
    try:
        home = os.path.join(work, "home")
        documents = os.path.join(work, "Dokumente")
        os.makedirs(documents)
        env = os.environ.copy()
        env.update(HOME=home, XDG_DATA_HOME=os.path.join(home, "data"),
                   XDG_CONFIG_HOME=os.path.join(home, "config"), FENSTER_CONFIG_DIR=os.path.join(home, "config"))
        env.pop("FENSTER_LOG_DIR", None)
        user = os.path.join(home, "data", "fensterdaten")
        program = "/usr/share/fensterdaten"
        shipped = sorted(os.listdir(program))
        editor = Editor(executable, [], env=env, cwd=documents)
        try:
            editor.find("menu item", "Datei")
            # The shipped standard windows are listed.
            editor.find("menu item", "Festverglasung", showing=False)
            # F2: a right-hand sash, so the saved window is not the default one.
            editor.trigger("Standardverglasung", "Rechts Drehflügel")
            editor.trigger_modal("Datei", "Speichern unter...")
            editor.choose_file("Speichern unter", os.path.join(documents, NAME + ".std"), "Speichern")
            saved = os.path.join(user, NAME + ".std")
            editor.wait_until(lambda: os.path.exists(saved), "the standard window in the user's folder")
            for extension in ("st2", "st3", "st4"):
                check(os.path.exists(os.path.join(user, NAME + "." + extension)), "no %s.%s" % (NAME, extension))
            check(not os.listdir(documents), "files in the chosen folder: %s" % os.listdir(documents))
            check(sorted(os.listdir(program)) == shipped, "the program folder changed")
            with open(saved, "rb") as f:
                description = f.read()
            check(b",R" in description, "the saved window lacks the right-hand sash: %r" % description)

            # Listed at once, beside the shipped ones; loading it asks first.
            editor.find("menu item", NAME, showing=False)
            editor.find("menu item", "Festverglasung", showing=False)
            editor.trigger("Datei", "Neu")
            editor.trigger_modal("Standardfenster", NAME)
            editor.press("push button", "OK")
        finally:
            editor.close()
        # The menu of a new start lists it as well.
        editor = Editor(executable, [], env=env, cwd=documents)
        try:
            editor.find("menu item", NAME, showing=False)
        finally:
            editor.close()
    finally:
        shutil.rmtree(work, ignore_errors=True)


main(test)
