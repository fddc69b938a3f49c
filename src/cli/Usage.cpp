/*
 * Holds the --help text, which main prints unchanged to standard output before returning status 0.
 * The text is one literal: none of its option names, ranges or defaults comes from the parser's
 * values, so a change to an option must be made here as well. The exit statuses it lists are the
 * constants of ResizeRun.h. The 130 is what RunWriter::finish returns as 128 plus the signal
 * number, SIGINT being 2.
 */
#include "cli/CliOptions.h"

// Returns a new string built from the literal on each call. main passes its c_str to fputs, which
// adds no newline of its own, so the text keeps its final line break just before the closing
// delimiter, and the shell prompt that follows the help starts on a fresh line.
std::string usageText()
{
    // As a raw string, quotes, slashes and $XDG_CONFIG_HOME are printed exactly as typed, never
    // expanded. Each option's continuation lines are indented with spaces to line up with its
    // first description line, so editing an entry means keeping that column by hand. The kilobytes
    // of --max-size are 1024 bytes, as overLimitText reports them rounded up: 512001 bytes read as
    // 501 KB. The built-in preset names here are only text, while --list-presets lists the presets
    // it actually finds.
    return R"(Usage: pictavo-resize [OPTION]... FILE|FOLDER...
Write each picture, resized, as a JPEG (or PNG, WebP or AVIF) file into one
folder: the same file the Pictavo window writes for the same picture and
settings. A folder gives its own files, in the order a file manager shows
them; those of its files that are not pictures are passed over.

  -o, --output-dir DIR    folder for the written files (required unless
                          --beside, or a preset or settings that place the
                          files beside their sources, is given); made when
                          the first file is written
      --beside NAME       instead of -o: write each file into the folder
                          NAME within its source's own folder, made as
                          needed (NAME: one folder's name, no "/" nor "..")
      --keep-tree         with -R: write each file found in a subfolder into
                          the same subfolder of the output folder, made as
                          needed; a symbolic link there is not followed
      --keep-dates        give each written file its source's modification
                          and access times
  -W, --width N           bind the width to N pixels, 16 to 2560 (default 640)
  -H, --height N          bind the height to N pixels, 16 to 2560
      --long-edge N       the longer side N pixels: both sides within N,
                          16 to 16384
      --short-edge N      the shorter side N pixels, 16 to 16384; the longer
                          follows, up to 16384
      --fit WxH           within W x H pixels, each 16 to 16384
      --fill WxH          exactly W x H pixels, each 16 to 16384: scaled to
                          cover them, then cropped
      --focus WHERE       where --fill crops: centre (or center), or
                          attention, the part that draws the eye
                          (default centre)
      --scale P%          P percent of each side, 1 to 400 (the % may be
                          left out), up to 16384
                          -W, -H, --long-edge, --short-edge, --fit, --fill
                          and --scale exclude each other
      --no-enlarge        never make a picture larger than its source
      --sharpen           sharpen lightly after a reduction (an unsharp
                          mask of 0.5 pixel on lightness); never after an
                          enlargement
  -q, --quality N         JPEG, WebP and AVIF quality, 1 to 100 (default 75)
      --format FORMAT     jpeg (or jpg), png, webp or avif (default jpeg)
      --keep-metadata     keep the photo's EXIF, XMP and IPTC information,
                          orientation 1 and no thumbnail, without the GPS
                          location (default: none)
      --keep-location     with --keep-metadata, keep the GPS location too
      --max-size KB       at most KB kilobytes (of 1024 bytes) per file: the
                          highest quality up to --quality that fits
  -b, --brightness N      -25 to 25, added to red, green and blue (default 0)
  -r, --rotate DEGREES    0, 90, 180 or 270, clockwise, on top of the
                          picture's own orientation (default 0)
      --suffix TEXT       add TEXT to every name, before the extension
      --rename BASE       name the files BASE, the separator and a number
                          counted from 0
      --separator S       "", " ", "-" or "_" (default "-")
      --digits N          2, 3 or 4 digits of the number (default 3)
      --on-exists WHAT    skip, replace or stop when a file is there
                          already (default skip)
      --settings[=FILE]   take size, width or height, enlarging, quality
                          and brightness from the window's saved
                          preferences, and size method, sharpening, format,
                          metadata, size limit, where the files go and their
                          dates from Pictavo3-output.prefs beside them;
                          options given here win; no suffix unless --suffix
                          is given, as the window starts without one
      --preset NAME       take size, enlarging, sharpening, quality,
                          brightness, format, metadata, size limit, suffix,
                          where the files go and their dates from the preset
                          NAME; options given here win; not with --settings
      --list-presets      show each preset's name and what it does, and exit
  -j, --jobs N            pictures resized side by side (default: the
                          number of cores), within a memory budget
      --files-from FILE   read inputs from FILE, one per line; "-" reads
                          standard input
  -0, --null              the entries of --files-from end with a NUL byte
      --shard K/N         take every Nth input from the Kth (0 <= K < N)
  -R, --recursive         go down into subfolders; names stay flat unless
                          --keep-tree is given
  -n, --dry-run           check the inputs and print SOURCE -> TARGET
                          (WIDTH x HEIGHT); write nothing
      --quiet             print no written files, no progress, no skipped
                          files and no summary; errors, numbered names and
                          files over --max-size are still printed
      --verbose           also name the files of folders that are not
                          pictures
      --help              show this help and exit
      --version           show the version and exit

A run never replaces a file it wrote nor another input: a name that an
earlier input took in the same folder, or that is another input's file,
gets a number (IMG_01-2), noted on standard error.
Each written file is printed on standard output, each error on standard
error, and last the counts of written, skipped and failed inputs. A file
named on the command line or in --files-from that is not a picture is an
error; a folder's is not.
Exit status: 0 when every input was written or skipped, 1 when some failed
or the run was stopped (by --on-exists stop, or by an output folder that
takes no more files), 2 for a wrong command line or an unknown preset, 3
when all were written but some are over --max-size even at quality 1, 130
after Ctrl+C (the files being written are finished first).
Presets are the files NAME.preset in $XDG_CONFIG_HOME/pictavo/presets (the
user's) and in pictavo/presets of the data folders (built in: web-1600,
mail-1024, thumbnail-300); the user's hides a built-in one of its name.
See pictavo-resize(1).
)";
}
