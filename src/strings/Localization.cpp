/*
 * Defines every user-visible text of the program as a function that returns a QString, grouped in
 * three namespaces whose names prefix the lookup keys. Each body passes a fixed key and its
 * English text to localizedText, which asks the installed id-based tables through qtTrId and
 * returns the English text whenever the table hands back the key unchanged. Nothing is cached, so
 * a call made after installTranslation sees the new language, while texts fetched before it stay
 * in the old one. Markers such as %1 stay in the returned text for the caller to fill, and the
 * English literals are decoded as UTF-8.
 */
#include "strings/Localization.h"

#include "strings/LocalizedText.h"

// The key is the namespace name, a dot and the function name, and a translation table is indexed
// by it, not by the English text. Changing the key string leaves existing translations unmatched,
// so the English shows instead, while editing only the English literal keeps every translation in
// place.
QString Localization::mainNo_image_selected() { return localizedText("Localization.mainNo_image_selected", "No image selected..."); }
// The three dots here are plain ASCII characters, unlike the single ellipsis character used by the
// preset buttons below; each text reaches the screen exactly as written.
QString Localization::mainResize_All() { return localizedText("Localization.mainResize_All", "Resize All..."); }
// A label of this shape (bullet, name, colon) is what nameFromLabel turns back into a bare name:
// "• Size in pixels:" is trimmed, loses the leading bullet and the trailing colon, is trimmed
// again and becomes "Size in pixels". A translation that keeps the bullet and colon gets the same
// treatment.
QString Localization::optSize_in_pixels() { return localizedText("Localization.optSize_in_pixels", "• Size in pixels:"); }
QString Localization::optMode() { return localizedText("Localization.optMode", "Method:"); }
QString Localization::optWidth() { return localizedText("Localization.optWidth", "Width"); }
QString Localization::optHeight() { return localizedText("Localization.optHeight", "Height"); }
QString Localization::optDo_not_enlarge() { return localizedText("Localization.optDo_not_enlarge", "Do not enlarge images"); }
QString Localization::optSize_method() { return localizedText("Localization.optSize_method", "• Size method:"); }
// Six size-method names follow, one function and one key each, so their order in this file has no
// effect on what any caller gets.
QString Localization::optMethod_widthOrHeight() { return localizedText("Localization.optMethod_widthOrHeight", "Width or height, at left"); }
QString Localization::optMethod_longest() { return localizedText("Localization.optMethod_longest", "Longest side"); }
QString Localization::optMethod_shortest() { return localizedText("Localization.optMethod_shortest", "Shortest side"); }
QString Localization::optMethod_fit() { return localizedText("Localization.optMethod_fit", "Fit within a box"); }
QString Localization::optMethod_fill() { return localizedText("Localization.optMethod_fill", "Fill a box exactly"); }
QString Localization::optMethod_percent() { return localizedText("Localization.optMethod_percent", "Percentage"); }
QString Localization::optPixels() { return localizedText("Localization.optPixels", "pixels"); }
QString Localization::optCrop() { return localizedText("Localization.optCrop", "Crop:"); }
QString Localization::optCrop_centre() { return localizedText("Localization.optCrop_centre", "in the centre"); }
QString Localization::optCrop_attention() { return localizedText("Localization.optCrop_attention", "where the eye goes"); }
QString Localization::optSharpen() { return localizedText("Localization.optSharpen", "Sharpen after reducing"); }
QString Localization::optPresets() { return localizedText("Localization.optPresets", "• Presets:"); }
QString Localization::optPreset_apply() { return localizedText("Localization.optPreset_apply", "Apply"); }
// These three texts end in the single ellipsis character, which is decoded correctly only because
// localizedText reads the English literal as UTF-8; the source file therefore has to stay UTF-8
// encoded.
QString Localization::optPreset_save() { return localizedText("Localization.optPreset_save", "Save as…"); }
QString Localization::optPreset_rename() { return localizedText("Localization.optPreset_rename", "Rename…"); }
QString Localization::optPreset_delete() { return localizedText("Localization.optPreset_delete", "Delete…"); }
QString Localization::presetSave_prompt() { return localizedText("Localization.presetSave_prompt", "Save the options in force as the preset named:"); }
// %1 stands for the preset name. The curly quotes around it belong to the English text only, so a
// translation may use its own quotation marks but has to keep the %1 marker, or the name never
// appears.
QString Localization::presetRename_prompt() { return localizedText("Localization.presetRename_prompt", "New name of the preset “%1”:"); }
QString Localization::presetReplace_question() { return localizedText("Localization.presetReplace_question", "Replace the preset “%1”?"); }
QString Localization::presetDelete_question() { return localizedText("Localization.presetDelete_question", "Delete the preset “%1”?"); }
// The limits this message lists are prose only. Nothing in this function checks a name, so if the
// rule that is applied to names changes, this English text and each translation of it must be
// edited to match.
QString Localization::presetRefused_name() { return localizedText("Localization.presetRefused_name", "“%1” cannot name a preset: a name is not empty, does not begin with “.” or “-”, holds no “/” and no control characters, and has at most 248 bytes."); }
QString Localization::presetBuilt_in() { return localizedText("Localization.presetBuilt_in", "The preset “%1” comes with Pictavo: it cannot be renamed or deleted."); }
QString Localization::presetName_taken() { return localizedText("Localization.presetName_taken", "There is already a preset named “%1”."); }
QString Localization::presetFailed() { return localizedText("Localization.presetFailed", "The preset could not be changed: %1"); }
// %1 is again the preset name. The message says that settings which were not understood keep their
// defaults; that behaviour lives with the code that reads presets, not here.
QString Localization::presetDamaged() { return localizedText("Localization.presetDamaged", "Some lines of the preset “%1” were not understood: their settings keep their defaults."); }
QString Localization::presetReplace_btn() { return localizedText("Localization.presetReplace_btn", "Replace"); }
QString Localization::presetDelete_btn() { return localizedText("Localization.presetDelete_btn", "Delete"); }
QString Localization::presetCancel_btn() { return localizedText("Localization.presetCancel_btn", "Cancel"); }
QString Localization::optFormat() { return localizedText("Localization.optFormat", "• Format:"); }
QString Localization::optKeep_photo_information() { return localizedText("Localization.optKeep_photo_information", "Keep photo information"); }
QString Localization::optIncluding_the_location() { return localizedText("Localization.optIncluding_the_location", "including the location"); }
QString Localization::optAt_most() { return localizedText("Localization.optAt_most", "At most"); }
QString Localization::optKB() { return localizedText("Localization.optKB", "KB"); }
QString Localization::optWrite_files() { return localizedText("Localization.optWrite_files", "• Write the files:"); }
QString Localization::optPlace_chosen() { return localizedText("Localization.optPlace_chosen", "into the chosen folder"); }
QString Localization::optPlace_tree() { return localizedText("Localization.optPlace_tree", "keeping the subfolders"); }
QString Localization::optPlace_beside() { return localizedText("Localization.optPlace_beside", "beside each picture"); }
QString Localization::optBeside_folder() { return localizedText("Localization.optBeside_folder", "in the folder"); }
QString Localization::optKeep_file_dates() { return localizedText("Localization.optKeep_file_dates", "Keep the file dates"); }
// This text has two markers. If it is filled with QString::arg, %1 takes the first value and %2
// the next, whatever their order in the text, so a translation may put the size before the format
// name without changing any caller.
QString Localization::JPEGfile_size() { return localizedText("Localization.JPEGfile_size", "%1 file: %2 KB"); }
QString Localization::JPEGlimit_quality() { return localizedText("Localization.JPEGlimit_quality", "The limit of %1 KB chooses quality %2"); }
// The quality number 1 is written into the text as a digit, not a marker, so only the size limit
// is left to fill through %1.
QString Localization::JPEGlimit_unreachable() { return localizedText("Localization.JPEGlimit_unreachable", "Even at quality 1 the file does not fit within %1 KB"); }
QString Localization::JPEGlimit_met() { return localizedText("Localization.JPEGlimit_met", "The file fits within %1 KB"); }
QString Localization::JPEGlimit_exceeded() { return localizedText("Localization.JPEGlimit_exceeded", "The file does not fit within %1 KB"); }
QString Localization::optJPEG_compression() { return localizedText("Localization.optJPEG_compression", "• JPEG compression:"); }
// The _asFormat texts leave the format name to %1, while optJPEG_compression and optJPEG_test name
// JPEG outright. formatTest_msg and JPEGtext_msg below form the same kind of pair.
QString Localization::optCompression_asFormat() { return localizedText("Localization.optCompression_asFormat", "• %1 compression:"); }
QString Localization::optCompressionTest_asFormat() { return localizedText("Localization.optCompressionTest_asFormat", "%1 compression test"); }
QString Localization::formatTest_title() { return localizedText("Localization.formatTest_title", "Pictavo - %1 test"); }
QString Localization::optJPEG_test() { return localizedText("Localization.optJPEG_test", "JPEG compression test"); }
QString Localization::optFile_name() { return localizedText("Localization.optFile_name", "• File name:"); }
QString Localization::optSeparator() { return localizedText("Localization.optSeparator", "Separator:"); }
QString Localization::optDigits() { return localizedText("Localization.optDigits", "Digits:"); }
QString Localization::optRename_btn() { return localizedText("Localization.optRename_btn", "Rename..."); }
QString Localization::optRestore_btn() { return localizedText("Localization.optRestore_btn", "Restore..."); }
QString Localization::optAdd_text() { return localizedText("Localization.optAdd_text", "Add some text at the end of the resized image file name:"); }
QString Localization::optSeparator_no() { return localizedText("Localization.optSeparator_no", "No separator"); }
// The three leading spaces are part of the text. Neither localizedText nor the fallback trims
// anything, so a translation keeps or drops them exactly as its table entry has them.
QString Localization::optSeparator_empty() { return localizedText("Localization.optSeparator_empty", "   Empty space"); }
// Each separator choice starts with the character it stands for, so the dash and underscore stay
// visible whatever words a translation puts after them.
QString Localization::optSeparator_dash() { return localizedText("Localization.optSeparator_dash", "- Dash"); }
QString Localization::optSeparator_under() { return localizedText("Localization.optSeparator_under", "_ Underscore"); }
QString Localization::optQuality_bad() { return localizedText("Localization.optQuality_bad", "Bad quality, smaller file size"); }
QString Localization::optQuality_low() { return localizedText("Localization.optQuality_low", "Low quality, small file"); }
QString Localization::optQuality_medium() { return localizedText("Localization.optQuality_medium", "Medium quality, medium file size"); }
QString Localization::optQuality_good() { return localizedText("Localization.optQuality_good", "Good quality, large file size"); }
QString Localization::optQuality_best() { return localizedText("Localization.optQuality_best", "Best quality, larger file size"); }
// In a Qt label a single & marks the next letter as a shortcut, so && is how one literal ampersand
// is shown. nameFromLabel also turns && into &: "Test %1 quality && compression:" loses its colon
// and becomes "Test %1 quality & compression".
QString Localization::formatTest_msg() { return localizedText("Localization.formatTest_msg", "Test %1 quality && compression:"); }
QString Localization::JPEGtext_msg() { return localizedText("Localization.JPEGtext_msg", "Test JPEG quality && compression:"); }
QString Localization::JPEGclose_btn() { return localizedText("Localization.JPEGclose_btn", "Close"); }
QString Localization::optRenameText() { return localizedText("Localization.optRenameText", "Rename the resized images and add a sequential numbering"); }
QString Localization::optRenameText1() { return localizedText("Localization.optRenameText1", "Do you want to rename the files?"); }
QString Localization::optRenameText2() { return localizedText("Localization.optRenameText2", "The original image nanes on disk remains untouched."); }
QString Localization::optRenameText3() { return localizedText("Localization.optRenameText3", "Before renaming the file names please add some images to the list."); }
QString Localization::optRestore_title() { return localizedText("Localization.optRestore_title", "Restore the original file names"); }
QString Localization::optRestore_text1() { return localizedText("Localization.optRestore_text1", "Do you want to restore the original file names?"); }
QString Localization::optRestore_text2() { return localizedText("Localization.optRestore_text2", "There's no images yet..."); }
QString Localization::listTitle1() { return localizedText("Localization.listTitle1", "Drag and Drop a Folder of images or"); }
QString Localization::listTitle2() { return localizedText("Localization.listTitle2", "one or more images onto the list."); }
QString Localization::listTitle3() { return localizedText("Localization.listTitle3", "Double click an item to edit the resized image name."); }
QString Localization::listHeader1() { return localizedText("Localization.listHeader1", "Name"); }
QString Localization::listHeader2() { return localizedText("Localization.listHeader2", "Rotation"); }
// One text holds four menu entries separated by commas, with no space after each comma. If the
// list is split on commas, a translation must keep exactly three commas and put no comma inside an
// entry.
QString Localization::listAddMenu() { return localizedText("Localization.listAddMenu", "Add one image,Add one folder of images,Remove selected images,Remove all images"); }
QString Localization::listAddButton() { return localizedText("Localization.listAddButton", "Add or Remove images..."); }
QString Localization::listRemoveNo_btn() { return localizedText("Localization.listRemoveNo_btn", "Don't remove"); }
// The double spaces inside these questions are part of the English text and are returned as
// written.
QString Localization::listRemove_description1() { return localizedText("Localization.listRemove_description1", "Are you sure to remove, from the list,  all the images?"); }
QString Localization::listRemove_description2() { return localizedText("Localization.listRemove_description2", "The original image/s on disk remains untouched."); }
QString Localization::listRemove_btn() { return localizedText("Localization.listRemove_btn", "Remove"); }
QString Localization::listRemove_selectedOne() { return localizedText("Localization.listRemove_selectedOne", "Are you sure to remove the  selected image from the list?"); }
QString Localization::mainResize_nothing() { return localizedText("Localization.mainResize_nothing", "Nothing to resize..."); }
QString Localization::mainResize_here() { return localizedText("Localization.mainResize_here", "Resize all here"); }
QString Localization::mainResize_chooserTitle() { return localizedText("Localization.mainResize_chooserTitle", "Save the resized image(s)"); }
QString Localization::mainResize_selectFolder() { return localizedText("Localization.mainResize_selectFolder", "Please select a folder to save the resized images"); }
QString Localization::mainReplaceAll_btn() { return localizedText("Localization.mainReplaceAll_btn", "Replace all"); }
QString Localization::mainStop_btn() { return localizedText("Localization.mainStop_btn", "Stop"); }
QString Localization::mainDoNotReplaceAny_btn() { return localizedText("Localization.mainDoNotReplaceAny_btn", "Don't replace any"); }
QString Localization::listAddSubfolders() { return localizedText("Localization.listAddSubfolders", "Add a folder and its subfolders"); }
// This fragment begins with a space and ends with a full stop, so whatever is placed before it is
// separated only by that space. A translation that drops the space runs the two parts together.
QString Localization::mainResizing_asFormat() { return localizedText("Localization.mainResizing_asFormat", " images as %1."); }
QString Localization::mainResize_asFormat() { return localizedText("Localization.mainResize_asFormat", " as %1."); }
// Paired One and Some texts separate singular from plural. Both begin with a space and end with a
// colon and a space, so the count placed before and the names placed after are spaced by the
// fragment itself.
QString Localization::mainResize_numberedOne() { return localizedText("Localization.mainResize_numberedOne", " file was numbered because another image had the same name: "); }
QString Localization::mainResize_numberedSome() { return localizedText("Localization.mainResize_numberedSome", " files were numbered because other images had the same names: "); }
QString Localization::mainResize_overLimitOne() { return localizedText("Localization.mainResize_overLimitOne", " file is over the size limit even at the lowest quality: "); }
QString Localization::mainResize_overLimitSome() { return localizedText("Localization.mainResize_overLimitSome", " files are over the size limit even at the lowest quality: "); }
// The One text writes the count as the digit 1 and has no marker, while the Some text carries %1.
// Filling the One text with QString::arg would replace nothing and makes Qt warn that an argument
// is missing.
QString Localization::mainResize_keptOne() { return localizedText("Localization.mainResize_keptOne", "1 file that was there was left as it was."); }
QString Localization::mainResize_keptSome() { return localizedText("Localization.mainResize_keptSome", "%1 files that were there were left as they were."); }
QString Localization::mainResize_failedOne() { return localizedText("Localization.mainResize_failedOne", "1 image could not be saved."); }
QString Localization::mainResize_failedSome() { return localizedText("Localization.mainResize_failedSome", "%1 images could not be saved."); }
// These also begin with a space and end with a colon and a space, like the numbered and over-limit
// pairs above.
QString Localization::mainResize_notResizedOne() { return localizedText("Localization.mainResize_notResizedOne", " file could not be resized: "); }
QString Localization::mainResize_notResizedSome() { return localizedText("Localization.mainResize_notResizedSome", " files could not be resized: "); }
// %1 is the name that was asked for. The curly quotes come from the English text, as in the preset
// messages.
QString Localization::quickNo_preset() { return localizedText("Localization.quickNo_preset", "There is no preset named “%1”."); }
QString Localization::quickUnreadable_preset() { return localizedText("Localization.quickUnreadable_preset", "The preset “%1” cannot be read."); }
QString Localization::mainResize_openFolder_btn() { return localizedText("Localization.mainResize_openFolder_btn", "Open Folder"); }
QString Localization::mainImage_exists() { return localizedText("Localization.mainImage_exists", "Image exists"); }
QString Localization::mainReplace_msg1() { return localizedText("Localization.mainReplace_msg1", "Do you want to replace the image:"); }
QString Localization::mainReplace_msg2() { return localizedText("Localization.mainReplace_msg2", "Please, check twice before replacing an image!"); }
// %1 names the original of the image about to be replaced; the rest of the sentence is fixed text
// around it.
QString Localization::mainReplace_original() { return localizedText("Localization.mainReplace_original", "%1 is the original of this image."); }
QString Localization::mainResize_stopped_title() { return localizedText("Localization.mainResize_stopped_title", "Resize stopped"); }
QString Localization::mainResize_stopped_msg1() { return localizedText("Localization.mainResize_stopped_msg1", "Resize was stopped by the user."); }
QString Localization::mainResize_stopped_folder() { return localizedText("Localization.mainResize_stopped_folder", "Resize was stopped: no more images can be saved in this folder."); }
// The trailing double space is returned unchanged, and it is the only gap between this text and
// whatever follows it.
QString Localization::mainResize_stopped_msg2() { return localizedText("Localization.mainResize_stopped_msg2", "Resized, compressed and saved  "); }
QString Localization::mainResize_stopped_msg3() { return localizedText("Localization.mainResize_stopped_msg3", " as JPEG."); }
QString Localization::mainResize_complete_title() { return localizedText("Localization.mainResize_complete_title", "Resize completed"); }
QString Localization::mainResize_complete_text2() { return localizedText("Localization.mainResize_complete_text2", " images as JPEG."); }
QString Localization::aboutVersion() { return localizedText("Localization.aboutVersion", "Version 3.2.6 -  June 12, 2013"); }
QString Localization::aboutDonate() { return localizedText("Localization.aboutDonate", "This application is free, but donate via PayPal if you'd like. ;-)"); }
QString Localization::aboutText1() { return localizedText("Localization.aboutText1", "Pictavo is freeware, use it at your own risk!"); }
QString Localization::aboutText2() { return localizedText("Localization.aboutText2", "Thank you to my family, who put up with many long evenings while this program grew."); }
QString Localization::aboutText3() { return localizedText("Localization.aboutText3", "Many thanks to everyone who tested the early versions, to the users who sent ideas, and to the volunteers who translated Pictavo into French and Spanish."); }
QString Localization::aboutDescription1() { return localizedText("Localization.aboutDescription1", "Use this application to resize, compress and save as JPEG your  images."); }
// The English text ends with a carriage return, which becomes part of the returned string. Only
// the fallback carries it; a translation ends wherever its own entry ends.
QString Localization::aboutDescription2() { return localizedText("Localization.aboutDescription2", "Supported images are: jpg, gif, png, tif, pict, pdf and psd\r"); }
QString Localization::welcome() { return localizedText("Localization.welcome", "Welcome to Pictavo"); }
QString Localization::welcome_version() { return localizedText("Localization.welcome_version", "Version 3.2.6 - © 2013 the Pictavo developers"); }
QString Localization::welcome_versionDate() { return localizedText("Localization.welcome_versionDate", "June 12, 2013"); }
QString Localization::optTitle() { return localizedText("Localization.optTitle", "Pictavo - Options"); }
QString Localization::mainResizeSelectSome() { return localizedText("Localization.mainResizeSelectSome", "Please add some images before resizing..."); }
QString Localization::mainResizing() { return localizedText("Localization.mainResizing", "Resizing..."); }
QString Localization::mainResizing2() { return localizedText("Localization.mainResizing2", "Resizing, compressing and saving "); }
QString Localization::mainDoNotReplace() { return localizedText("Localization.mainDoNotReplace", "Don't replace"); }
// listTitle and listWinTitle have the same English text but separate keys, so a translation can
// word them differently and editing one leaves the other alone.
QString Localization::listTitle() { return localizedText("Localization.listTitle", "Pictavo - Image list"); }
QString Localization::listRemoveAll() { return localizedText("Localization.listRemoveAll", "Remove all images"); }
QString Localization::listRemove() { return localizedText("Localization.listRemove", "Remove "); }
QString Localization::listWinTitle() { return localizedText("Localization.listWinTitle", "Pictavo - Image list"); }
// These one-word fragments start with a space and have no marker, so the count that comes before
// them is not part of the returned text.
QString Localization::listWinTitleMore() { return localizedText("Localization.listWinTitleMore", " images"); }
QString Localization::listWinTitleOne() { return localizedText("Localization.listWinTitleOne", " image"); }
QString Localization::listRemoveOne() { return localizedText("Localization.listRemoveOne", " image?"); }
QString Localization::listRemove_selectedSome() { return localizedText("Localization.listRemove_selectedSome", "Are you sure to remove the  selected images from the list?"); }
QString Localization::listRemoveSome() { return localizedText("Localization.listRemoveSome", " images?"); }
QString Localization::mainTitle() { return localizedText("Localization.mainTitle", "Pictavo - Image viewer"); }
QString Localization::menuAbout() { return localizedText("Localization.menuAbout", "About Pictavo"); }
// This label has a bullet but no colon, so nameFromLabel removes only the bullet: "• Brightness"
// becomes "Brightness".
QString Localization::optBrightness() { return localizedText("Localization.optBrightness", "• Brightness"); }

// The Localization1 prefix keeps these keys apart from those above, so a function here may share a
// name with one in Localization without the two sharing a translation entry.
QString Localization1::progressAdd() { return localizedText("Localization1.progressAdd", "Add a folder if images"); }
QString Localization1::progressCheck() { return localizedText("Localization1.progressCheck", "Checking for supported image files ..."); }
QString Localization1::progressStop() { return localizedText("Localization1.progressStop", "Operation stopped by the user, "); }
QString Localization1::progressStopOne() { return localizedText("Localization1.progressStopOne", " image added."); }
QString Localization1::progressStopSome() { return localizedText("Localization1.progressStopSome", " images. added."); }
// Together with the three reason words after it and progressRefusedMore, this heading builds a
// list of refused files. The reasons are bare lowercase words, so they read as parts of a line
// rather than as sentences.
QString Localization1::progressRefused() { return localizedText("Localization1.progressRefused", "Some files were not added:"); }
QString Localization1::progressRefusedNotAPicture() { return localizedText("Localization1.progressRefusedNotAPicture", "not a picture"); }
QString Localization1::progressRefusedDamaged() { return localizedText("Localization1.progressRefusedDamaged", "damaged"); }
QString Localization1::progressRefusedTooLarge() { return localizedText("Localization1.progressRefusedTooLarge", "too large"); }
// %1 is the count of refused files left out of the list; if QString::arg fills it, the number
// appears in place of the marker.
QString Localization1::progressRefusedMore() { return localizedText("Localization1.progressRefusedMore", "and %1 more"); }
QString Localization1::progressStopped() { return localizedText("Localization1.progressStopped", "Add images stopped."); }
// The key names are fixed wording only. Which keys actually stop the work depends on the code that
// handles input, not on this text.
QString Localization1::progressPressStop() { return localizedText("Localization1.progressPressStop", "Press Ctrl + . or Esc to stop."); }
QString Localization1::progressAddSome() { return localizedText("Localization1.progressAddSome", "Add images"); }
QString Localization1::defaultResized() { return localizedText("Localization1.defaultResized", "Resized"); }
QString Localization1::menuWin() { return localizedText("Localization1.menuWin", "Window"); }
QString Localization1::menuImageList() { return localizedText("Localization1.menuImageList", "Image list"); }
QString Localization1::menuMainWin() { return localizedText("Localization1.menuMainWin", "Image viewer"); }
QString Localization1::mnuOptionsWin() { return localizedText("Localization1.mnuOptionsWin", "Options"); }
QString Localization1::menuDonateWin() { return localizedText("Localization1.menuDonateWin", "Donate via PayPal"); }
QString Localization1::menuFile() { return localizedText("Localization1.menuFile", "File"); }
QString Localization1::menuEdit() { return localizedText("Localization1.menuEdit", "Edit"); }
QString Localization1::menuEditUndo() { return localizedText("Localization1.menuEditUndo", "Undo"); }
QString Localization1::menuEditCut() { return localizedText("Localization1.menuEditCut", "Cut"); }
QString Localization1::menuEditCopy() { return localizedText("Localization1.menuEditCopy", "Copy"); }
QString Localization1::menuEditPaste() { return localizedText("Localization1.menuEditPaste", "Paste"); }
QString Localization1::menuEditClear() { return localizedText("Localization1.menuEditClear", "Clear"); }
// These generic button texts have their own keys, separate from the Replace, Delete and Cancel
// texts of the preset dialogs, so each can be translated on its own terms.
QString Localization1::dialogYes() { return localizedText("Localization1.dialogYes", "Yes"); }
QString Localization1::dialogNo() { return localizedText("Localization1.dialogNo", "No"); }
QString Localization1::errorTitle() { return localizedText("Localization1.errorTitle", "Resizing error"); }
QString Localization1::errorText1() { return localizedText("Localization1.errorText1", "An error occured resizing the picture."); }
QString Localization1::errorText2() { return localizedText("Localization1.errorText2", "To clean the memory please quit and reopen the application."); }
QString Localization1::errorTitle1() { return localizedText("Localization1.errorTitle1", "Prrogram error"); }
QString Localization1::errorText3() { return localizedText("Localization1.errorText3", "A programm error occoured."); }

// The Localization2 prefix keys these texts apart from both catalogues above, in the same way the
// Localization1 prefix does.
QString Localization2::openAnyFile() { return localizedText("Localization2.openAnyFile", "All files"); }
QString Localization2::openImages() { return localizedText("Localization2.openImages", "Images"); }
QString Localization2::viewerPicture() { return localizedText("Localization2.viewerPicture", "Resized image"); }
QString Localization2::viewerFit() { return localizedText("Localization2.viewerFit", "Fit"); }
// If filled with QString::arg, only %1 is replaced. The lone % after the space is not followed by
// a digit and stays in the text, so "shown at %1 %" filled with 150 reads "shown at 150 %".
QString Localization2::viewerShownAt() { return localizedText("Localization2.viewerShownAt", "shown at %1 %"); }
QString Localization2::progressBar() { return localizedText("Localization2.progressBar", "Progress"); }
// Each carriage return in the English text starts a new line, so the file name, the reason given
// as %2 and the closing sentence sit on three lines. The quotes around %1 are escaped straight
// quotes, not the curly ones used elsewhere.
QString Localization2::settingsRefused() { return localizedText("Localization2.settingsRefused", "The settings file \"%1\" cannot be used.\r%2\rPictavo runs with its first-run settings and leaves this file as it is."); }
QString Localization2::settingsUnreadable() { return localizedText("Localization2.settingsUnreadable", "It cannot be read."); }
QString Localization2::settingsNotAFile() { return localizedText("Localization2.settingsNotAFile", "It is not a regular file."); }
// The condition this sentence states is prose. The check on links and their owners is made where
// the settings file is opened, so the two have to be changed together.
QString Localization2::settingsLink() { return localizedText("Localization2.settingsLink", "It is a symbolic link, and Pictavo follows a link only when the link and the regular file it leads to are both yours."); }
// Like the other reasons, this is a full sentence ending in a full stop, because it fills the %2
// line of settingsRefused on its own.
QString Localization2::settingsNotSettings() { return localizedText("Localization2.settingsNotSettings", "It does not hold Pictavo settings."); }
