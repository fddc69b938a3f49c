"""The Nautilus extension of the package pictavo-nautilus as installed, loaded
with Nautilus's own introspection data: which items it offers for which
selection, their texts in English, French and Spanish, and the arguments that
activating each gives Pictavo, byte for byte.

    nautilus_extension_test.py BUILD_DIR

Exit status 77 (skipped) when the Nautilus typelib cannot be loaded.
"""
import os
import runpy
import subprocess
import sys
import tempfile

import gi

try:
    gi.require_version("Nautilus", "4.0")
    from gi.repository import Gio, Nautilus  # noqa: F401
except (ValueError, ImportError) as error:
    print(f"SKIP: the Nautilus 4.0 typelib cannot be loaded ({error}); python3-nautilus installs it")
    sys.exit(77)

from hostile_names import Checks, install_stub, install_tree, make_pictures, received  # noqa: E402

PRESETS = ["web-1600", "mail-1024", "thumbnail-300"]
LANGUAGES = [
    # (environment, "Open" text, "Resize" text)
    ({"LANGUAGE": "", "LC_ALL": "C.UTF-8"}, "Open in Pictavo", "Resize with Pictavo"),
    ({"LANGUAGE": "fr", "LC_ALL": "fr_FR.UTF-8"}, "Ouvrir dans Pictavo", "Redimensionner avec Pictavo"),
    ({"LANGUAGE": "", "LC_ALL": "es_ES.UTF-8"}, "Abrir en Pictavo", "Redimensionar con Pictavo"),
    ({"LANGUAGE": "de:es", "LC_ALL": "de_DE.UTF-8"}, "Abrir en Pictavo", "Redimensionar con Pictavo"),
    ({"LANGUAGE": "de", "LC_ALL": "de_DE.UTF-8"}, "Open in Pictavo", "Resize with Pictavo"),
]


class Selected:
    """What the extension asks of Nautilus's files; only Nautilus can make real ones."""

    def __init__(self, location, mime_type):
        self.location = location
        self.mime_type = mime_type

    def get_location(self):
        return self.location

    def get_mime_type(self):
        return self.mime_type

    def is_directory(self):
        return self.mime_type == "inode/directory"




def main():
    checks = Checks()
    work = tempfile.mkdtemp(prefix="pictavo-nautilus-")
    usr = install_tree(sys.argv[1], os.path.join(work, "root"), "nautilus")
    installed = sorted(os.listdir(os.path.join(usr, "share/nautilus-python/extensions")))
    checks.equal(installed, ["pictavo.py"], "files in share/nautilus-python/extensions")
    record = install_stub(os.path.join(work, "bin"))
    paths = make_pictures(os.path.join(work, "pictures"))
    extension = runpy.run_path(os.path.join(usr, "share/nautilus-python/extensions/pictavo.py"),
                               run_name="pictavo_extension")
    menu = extension["PictavoMenu"]()
    checks.expect(isinstance(menu, Nautilus.MenuProvider), "the extension is no Nautilus.MenuProvider")

    selection = [Selected(Gio.File.new_for_path(p), "inode/directory" if p.endswith(b"folder") else "image/jpeg")
                 for p in paths]
    # Selections that must get no item: not only pictures and folders, not local, none.
    for name, files in [
        ("a text file among pictures", selection[:2] + [Selected(Gio.File.new_for_path(b"/tmp/notes.txt"), "text/plain")]),
        ("a picture on an sftp server", [Selected(Gio.File.new_for_uri("sftp://example.org/photo.jpg"), "image/jpeg")]),
        ("nothing", []),
    ]:
        checks.equal(menu.get_file_items(files), [], f"items for {name}")

    for environment, open_text, resize_text in LANGUAGES:
        os.environ.update(environment)
        items = menu.get_file_items(selection)
        checks.equal([(i.props.name, i.props.label) for i in items],
                     [("Pictavo::open", open_text), ("Pictavo::resize", resize_text)], f"items with {environment}")
    presets = items[1].props.menu.get_items()
    checks.equal([(i.props.name, i.props.label) for i in presets],
                 [(f"Pictavo::resize-{p}", p) for p in PRESETS], "the presets' submenu")

    # Each item, for each hostile name alone and for all of them at once.
    for files in [[s] for s in selection] + [selection]:
        names = [f.get_location().get_path() for f in files]
        items = menu.get_file_items(files)
        for item, options in [(items[0], [])] + [(p, [b"--resize-with", p.props.label.encode()])
                                                  for p in items[1].props.menu.get_items()]:
            item.activate()
            checks.equal(received(record), options + [b"--"] + [os.fsencode(n) for n in names],
                         f"arguments of {item.props.name} for {names!r}")
    subprocess.run(["rm", "-rf", work])
    checks.finish("Nautilus extension")


main()
