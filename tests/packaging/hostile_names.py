"""What the file-manager tests share: file names that break careless quoting,
a stand-in `pictavo` that records its arguments, and the installed tree."""
import os
import subprocess
import sys
import time

# Bytes, as the file system has them: the last one is not UTF-8.
NAMES = [
    b"two  words.jpg",
    b"it's \"quoted\".png",
    b"--help.jpg",
    b"-rf",
    b"line\nbreak.jpg",
    b"tab\there.gif",
    b"$(touch pwned) `id` ;&|<>*?~#.jpg",
    b"back\\slash \\\" \\'.jpg",
    b"\xc3\xbcn\xc3\xafc\xc3\xb6d\xc3\xa9 \xe5\x86\x99\xe7\x9c\x9f.webp",
    b"caf\xe9 latin-1.jpg",
    b"a folder",
]


# A 1x1 GIF, so that a file manager that looks inside a file without a known
# extension still sees a picture.
PICTURE = (b"GIF89a\x01\x00\x01\x00\x80\x00\x00\x00\x00\x00\xff\xff\xff"
           b"\x2c\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00\x3b")


def make_pictures(folder):
    """The hostile names as pictures (and the last as a folder) in `folder`, as bytes paths."""
    folder = os.fsencode(folder)
    os.makedirs(folder, exist_ok=True)
    paths = []
    for name in NAMES:
        path = os.path.join(folder, name)
        if name == NAMES[-1]:
            os.mkdir(path)
        else:
            with open(path, "wb") as picture:
                picture.write(PICTURE)
        paths.append(path)
    return paths


def install_stub(folder):
    """A `pictavo` in `folder` that writes its arguments, each followed by NUL,
    to the file named by PICTAVO_ARGV. Returns that file's path."""
    os.makedirs(folder, exist_ok=True)
    stub = os.path.join(folder, "pictavo")
    with open(stub, "w") as out:
        out.write("#!/bin/sh\nprintf '%s\\0' \"$@\" > \"$PICTAVO_ARGV.part\" && mv \"$PICTAVO_ARGV.part\" \"$PICTAVO_ARGV\"\n")
    os.chmod(stub, 0o755)
    os.environ["PATH"] = folder + os.pathsep + os.environ["PATH"]
    record = os.path.join(folder, "argv")
    os.environ["PICTAVO_ARGV"] = record
    return record


def received(record, timeout=10):
    """The arguments the stub was given, once it has run; None if it never ran."""
    deadline = time.monotonic() + timeout
    while not os.path.exists(record):
        if time.monotonic() > deadline:
            return None
        time.sleep(0.02)
    with open(record, "rb") as data:
        arguments = data.read().split(b"\0")[:-1]
    os.remove(record)
    return arguments


def install_tree(build, destdir, component):
    """Installs one component of the build under /usr in `destdir`; returns the
    tree's usr folder."""
    subprocess.run(["cmake", "--install", build, "--prefix", "/usr", "--component", component],
                   env=dict(os.environ, DESTDIR=destdir), check=True, stdout=subprocess.DEVNULL)
    return os.path.join(destdir, "usr")


class Checks:
    """Counts failures and says each one; the exit status follows."""

    def __init__(self):
        self.failures = 0

    def expect(self, condition, message):
        if not condition:
            print("FAIL:", message)
            self.failures += 1

    def equal(self, actual, wanted, message):
        self.expect(actual == wanted, f"{message}:\n  got    {actual!r}\n  wanted {wanted!r}")

    def finish(self, what):
        if self.failures == 0:
            print(f"{what}: all checks passed")
        sys.exit(1 if self.failures else 0)
