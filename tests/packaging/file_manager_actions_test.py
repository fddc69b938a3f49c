"""The context-menu items of Dolphin, Nemo, Caja and PCManFM-Qt as installed:
where they are, what they say in English, French and Spanish, that the
desktop's validator accepts them as far as their formats follow the desktop
entry format, and that each item's command, expanded the way its file manager
expands it, gives Pictavo exactly the preset and the selected names.

    file_manager_actions_test.py BUILD_DIR
"""
import ctypes
import os
import re
import stat
import subprocess
import sys
import tempfile

import gi

gi.require_version("Gio", "2.0")
from gi.repository import Gio, GLib  # noqa: E402

from hostile_names import Checks, install_stub, install_tree, make_pictures, received  # noqa: E402

PRESETS = ["web-1600", "mail-1024", "thumbnail-300"]
OPEN = {"": "Open in Pictavo", "fr": "Ouvrir dans Pictavo", "es": "Abrir en Pictavo"}
RESIZE = {"": "Resize with Pictavo", "fr": "Redimensionner avec Pictavo", "es": "Redimensionar con Pictavo"}
PICTURES_AND_FOLDERS = "image/*;inode/directory;"
KIO = "share/kio/servicemenus"
NEMO = "share/nemo/actions"
FMA = "share/file-manager/actions"

glib = ctypes.CDLL("libglib-2.0.so.0")
glib.g_shell_quote.restype = ctypes.c_void_p
glib.g_shell_quote.argtypes = [ctypes.c_char_p]
glib.g_shell_parse_argv.argtypes = [ctypes.c_char_p, ctypes.POINTER(ctypes.c_int),
                                    ctypes.POINTER(ctypes.POINTER(ctypes.c_char_p)), ctypes.c_void_p]
glib.g_strfreev.argtypes = [ctypes.c_void_p]
glib.g_free.argtypes = [ctypes.c_void_p]


def shell_quote(name):
    quoted = glib.g_shell_quote(name)
    result = ctypes.string_at(quoted)
    glib.g_free(quoted)
    return result


def shell_parse_argv(command):
    """GLib's own reading of a command line, on bytes: what Nemo, Caja's and
    PCManFM-Qt's actions do with the line once the names are in it."""
    count = ctypes.c_int()
    argv = ctypes.POINTER(ctypes.c_char_p)()
    if not glib.g_shell_parse_argv(command, ctypes.byref(count), ctypes.byref(argv), None):
        return None
    result = [argv[i] for i in range(count.value)]
    glib.g_strfreev(argv)
    return result


def run_desktop_entry(exec_line, paths):
    """Dolphin's way, the desktop entry format's %F: each path one argument.
    GLib's launcher implements the same rules and keeps the bytes."""
    entry = f"[Desktop Entry]\nType=Application\nName=Test\nExec={exec_line}\n"
    keyfile = GLib.KeyFile()
    keyfile.load_from_data(entry, len(entry.encode()), GLib.KeyFileFlags.NONE)
    Gio.DesktopAppInfo.new_from_keyfile(keyfile).launch([Gio.File.new_for_path(p) for p in paths], None)


def run_nemo(exec_line, paths, quote):
    """Nemo: the paths, separated by spaces, where %F stands, each in single
    quotes (a quote inside as '\\'') with Quote=single, in double quotes with
    Quote=double, as they are without Quote; the line then read by GLib's
    shell-like parser; no shell runs. Nemo 5.6 under Xvfb gave Pictavo exactly
    these names with Quote=single, and damaged the one with a newline without."""
    if quote == "single":
        paths = [b"'" + p.replace(b"'", b"'\\''") + b"'" for p in paths]
    elif quote == "double":
        paths = [b'"' + p + b'"' for p in paths]
    spawn(exec_line.encode().replace(b"%F", b" ".join(paths)))


def run_file_manager_actions(exec_line, paths):
    """Caja's and PCManFM-Qt's actions: each path through g_shell_quote,
    separated by spaces, where %F stands, the line then read by GLib's parser.
    PCManFM-Qt 1.2 under Xvfb gave Pictavo exactly these names."""
    spawn(exec_line.encode().replace(b"%F", b" ".join(shell_quote(p) for p in paths)))


def spawn(command):
    argv = shell_parse_argv(command)
    if argv is not None:
        subprocess.run(argv, check=False)


def keyfile(path):
    data = GLib.KeyFile()
    data.load_from_file(path, GLib.KeyFileFlags.KEEP_TRANSLATIONS)
    return data


def value(data, group, key):
    """The key's text, or None where the group or key is missing."""
    try:
        return data.get_string(group, key)
    except GLib.Error:
        return None


def texts(data, group, key):
    return {lang: value(data, group, key + (f"[{lang}]" if lang else "")) for lang in ("", "fr", "es")}


def validate(checks, path, tolerated):
    """desktop-file-validate's errors, less those that only say the file uses
    its format's own keys or types; each tolerated error must really be there,
    so that the list stays true."""
    result = subprocess.run(["desktop-file-validate", path], capture_output=True, text=True)
    errors = [line.split(": error: ", 1)[1] for line in result.stdout.splitlines() if ": error: " in line]
    for pattern in tolerated:
        checks.expect(any(re.fullmatch(pattern, e) for e in errors), f"{path}: no error {pattern!r} any more")
    for error in errors:
        checks.expect(any(re.fullmatch(p, error) for p in tolerated), f"{path}: desktop-file-validate: {error}")


def validate_exec(checks, where, exec_line):
    """The command line itself, by the validator's rules for an application's Exec."""
    with tempfile.NamedTemporaryFile("w", suffix=".desktop") as entry:
        entry.write(f"[Desktop Entry]\nType=Application\nName=Test\nExec={exec_line}\n")
        entry.flush()
        result = subprocess.run(["desktop-file-validate", entry.name], capture_output=True, text=True)
        checks.expect(result.returncode == 0 and not result.stdout, f"{where}: Exec={exec_line}: {result.stdout}")


def only_for_type(key, type_name):
    return (f'key "{key}" is present in group "Desktop Entry", but the type is "{type_name}" '
            r'while this key is only valid for type "Application"')


def main():
    checks = Checks()
    work = tempfile.mkdtemp(prefix="pictavo-actions-")
    usr = install_tree(sys.argv[1], os.path.join(work, "root"), "pictavo")
    record = install_stub(os.path.join(work, "bin"))
    paths = make_pictures(os.path.join(work, "pictures"))
    # Where a name that ran a command would leave its mark.
    os.chdir(os.path.join(work, "pictures"))

    # Every file where its file manager looks, and nothing else there.
    wanted = {
        KIO: ["pictavo-open.desktop", "pictavo-resize.desktop"],
        NEMO: ["pictavo-open.nemo_action"] + [f"pictavo-resize-{p}.nemo_action" for p in PRESETS],
        FMA: ["pictavo-open.desktop", "pictavo-resize.desktop"] + [f"pictavo-resize-{p}.desktop" for p in PRESETS],
    }
    for folder, names in wanted.items():
        present = sorted(os.listdir(os.path.join(usr, folder))) if os.path.isdir(os.path.join(usr, folder)) else []
        checks.equal(present, sorted(names), f"files in {folder}")
    for name in wanted[KIO]:
        mode = stat.S_IMODE(os.stat(os.path.join(usr, KIO, name)).st_mode)
        checks.equal(oct(mode), oct(0o755), f"{KIO}/{name} mode (KIO runs only executable service menus "
                                            "from folders the user can write)")
    for name in wanted[NEMO] + wanted[FMA]:
        folder = NEMO if name.endswith(".nemo_action") else FMA
        checks.equal(oct(stat.S_IMODE(os.stat(os.path.join(usr, folder, name)).st_mode)), oct(0o644), f"{folder}/{name} mode")

    # The items: (file manager's runner, file, group, key of the text, texts, command, preset).
    items = []
    open_command = "pictavo -- %F"

    def resize_command(preset):
        return f"pictavo --resize-with {preset} -- %F"

    # Dolphin: "Open" on the menu, the presets in a submenu named in three languages.
    kio_open = os.path.join(usr, KIO, "pictavo-open.desktop")
    kio_resize = os.path.join(usr, KIO, "pictavo-resize.desktop")
    for path in (kio_open, kio_resize):
        data = keyfile(path)
        checks.equal(data.get_string("Desktop Entry", "Type"), "Service", f"{path}: Type")
        checks.equal(data.get_string("Desktop Entry", "X-KDE-ServiceTypes"), "KonqPopupMenu/Plugin",
                     f"{path}: X-KDE-ServiceTypes")
        checks.equal(data.get_string("Desktop Entry", "MimeType"), PICTURES_AND_FOLDERS, f"{path}: MimeType")
        validate(checks, path, [only_for_type(key, "Service") for key in ("MimeType", "TryExec", "Actions")])
    data = keyfile(kio_open)
    checks.equal(data.get_string("Desktop Entry", "Actions"), "open;", f"{kio_open}: Actions")
    checks.expect(value(data, "Desktop Entry", "X-KDE-Submenu") is None, f"{kio_open}: Open is in a submenu")
    items.append((run_desktop_entry, kio_open, "Desktop Action open", "Name", OPEN, open_command))
    data = keyfile(kio_resize)
    checks.equal(texts(data, "Desktop Entry", "X-KDE-Submenu"), RESIZE, f"{kio_resize}: submenu")
    checks.equal(data.get_string("Desktop Entry", "Actions"), "".join(p + ";" for p in PRESETS),
                 f"{kio_resize}: Actions")
    for preset in PRESETS:
        items.append((run_desktop_entry, kio_resize, f"Desktop Action {preset}", "Name",
                      {"": preset, "fr": None, "es": None}, resize_command(preset)))

    # Nemo: no submenus, so each preset's item names it.
    nemo_items = [("pictavo-open.nemo_action", OPEN, open_command)] + [
        (f"pictavo-resize-{p}.nemo_action", {lang: f"{text} ▸ {p}" for lang, text in RESIZE.items()},
         resize_command(p)) for p in PRESETS]
    for name, names, command in nemo_items:
        path = os.path.join(usr, NEMO, name)
        data = keyfile(path)
        checks.equal(data.get_groups()[0], ["Nemo Action"], f"{path}: groups")
        for key, wanted in (("Selection", "notnone"), ("Mimetypes", PICTURES_AND_FOLDERS), ("Quote", "single"),
                           ("Dependencies", "pictavo;")):
            checks.equal(value(data, "Nemo Action", key), wanted, f"{path}: {key}")
        quote = value(data, "Nemo Action", "Quote")
        items.append((lambda line, selection, quote=quote: run_nemo(line, selection, quote), path, "Nemo Action",
                      "Name", names, command))
        if name != "pictavo-open.nemo_action":
            items.append((None, path, "Nemo Action", "Comment", names, None))

    # Caja and PCManFM-Qt: "Open", and a menu that holds one action per preset.
    profile = "X-Action-Profile local"
    fma_items = [("pictavo-open.desktop", OPEN, open_command)] + [
        (f"pictavo-resize-{p}.desktop", {"": p, "fr": None, "es": None}, resize_command(p)) for p in PRESETS]
    for name, names, command in fma_items:
        path = os.path.join(usr, FMA, name)
        data = keyfile(path)
        checks.equal(data.get_string("Desktop Entry", "Type"), "Action", f"{path}: Type")
        checks.equal(data.get_string("Desktop Entry", "Profiles"), "local;", f"{path}: Profiles")
        checks.equal(data.get_string(profile, "MimeTypes"), PICTURES_AND_FOLDERS, f"{path}: MimeTypes")
        checks.equal(data.get_string(profile, "Schemes"), "file;", f"{path}: Schemes")
        validate(checks, path, [r'value "Action" for key "Type" in group "Desktop Entry" is not a registered type '
                                r'value \("Application", "Link" and "Directory"\)',
                                r'file contains key "Profiles" in group "Desktop Entry", but keys extending the '
                                r'format should start with "X-"'])
        items.append((run_file_manager_actions, path, profile, "Exec", None, command))
        items.append((None, path, "Desktop Entry", "Name", names, None))
    menu = os.path.join(usr, FMA, "pictavo-resize.desktop")
    data = keyfile(menu)
    checks.equal(data.get_string("Desktop Entry", "Type"), "Menu", f"{menu}: Type")
    checks.equal(texts(data, "Desktop Entry", "Name"), RESIZE, f"{menu}: Name")
    checks.equal(data.get_string("Desktop Entry", "ItemsList"), "".join(f"pictavo-resize-{p};" for p in PRESETS),
                 f"{menu}: ItemsList")
    validate(checks, menu, [r'value "Menu" for key "Type" in group "Desktop Entry" is not a registered type '
                            r'value \("Application", "Link" and "Directory"\)',
                            r'file contains key "ItemsList" in group "Desktop Entry", but keys extending the '
                            r'format should start with "X-"'])

    for runner, path, group, key, names, command in items:
        data = keyfile(path)
        if names is not None:
            checks.equal(texts(data, group, key), names, f"{path} [{group}]: texts")
        if command is None:
            continue
        exec_line = data.get_string(group, "Exec")
        checks.equal(exec_line, command, f"{path} [{group}]: Exec")
        validate_exec(checks, f"{path} [{group}]", exec_line)
        # The hostile names one by one, then all at once.
        for selection in [[p] for p in paths] + [paths]:
            runner(exec_line, selection)
            options = command.split()[1:-1]
            checks.equal(received(record), [o.encode() for o in options] + selection,
                         f"{path} [{group}]: arguments for {selection!r}")
    checks.expect(not os.path.exists(os.path.join(work, "pictures", "pwned")), "a name ran a command")
    subprocess.run(["rm", "-rf", work])
    checks.finish("file-manager actions")


main()
