// The string catalogue: the exact English texts, complete French and Spanish
// tables, and the English text for every key that a table lacks.

#include "strings/Localization.h"
#include "strings/LocalizedText.h"

#include <QDialogButtonBox>
#include <QHash>
#include <QPushButton>
#include <QLocale>
#include <QTranslator>
#include <QtTest>

#include <iterator>

namespace {
// One catalogue entry: the accessor that returns a text at run time, plus the two strings that
// together form its translation key. When english is set, it is the exact text expected with no
// table installed.
struct CatalogueText {
    // Joined with name by keyOf, with a dot between them, to form the id that every translation
    // table is searched for.
    const char *module;
    const char *name;
    // The accessor under test. It is called again after each change of installed tables, so it
    // must return the current text, not a stored one. translationTablesAreComplete also compares
    // this pointer by address to single out listAddMenu.
    QString (*text)();
    // nullptr where only the role of the text is fixed, not its wording
    const char16_t *english;
};

// Each row's position is its index, and the test rows carry that index as their only data.
// Reordering rows renames no test, but adding or removing a row changes the count that
// initTestCase pins.
const CatalogueText kCatalogue[] = {
{"Localization", "mainNo_image_selected", &Localization::mainNo_image_selected, u"No image selected..."},
    {"Localization", "mainResize_All", &Localization::mainResize_All, u"Resize All..."},
    {"Localization", "optSize_in_pixels", &Localization::optSize_in_pixels, u"• Size in pixels:"},
    {"Localization", "optMode", &Localization::optMode, u"Method:"},
    {"Localization", "optWidth", &Localization::optWidth, u"Width"},
    {"Localization", "optHeight", &Localization::optHeight, u"Height"},
    {"Localization", "optDo_not_enlarge", &Localization::optDo_not_enlarge, u"Do not enlarge images"},
    {"Localization", "optSize_method", &Localization::optSize_method, u"• Size method:"},
    {"Localization", "optMethod_widthOrHeight", &Localization::optMethod_widthOrHeight, u"Width or height, at left"},
    {"Localization", "optMethod_longest", &Localization::optMethod_longest, u"Longest side"},
    {"Localization", "optMethod_shortest", &Localization::optMethod_shortest, u"Shortest side"},
    {"Localization", "optMethod_fit", &Localization::optMethod_fit, u"Fit within a box"},
    {"Localization", "optMethod_fill", &Localization::optMethod_fill, u"Fill a box exactly"},
    {"Localization", "optMethod_percent", &Localization::optMethod_percent, u"Percentage"},
    {"Localization", "optPixels", &Localization::optPixels, u"pixels"},
    {"Localization", "optCrop", &Localization::optCrop, u"Crop:"},
    {"Localization", "optCrop_centre", &Localization::optCrop_centre, u"in the centre"},
    {"Localization", "optCrop_attention", &Localization::optCrop_attention, u"where the eye goes"},
    {"Localization", "optSharpen", &Localization::optSharpen, u"Sharpen after reducing"},
    {"Localization", "optPresets", &Localization::optPresets, u"• Presets:"},
    {"Localization", "optPreset_apply", &Localization::optPreset_apply, u"Apply"},
    {"Localization", "optPreset_save", &Localization::optPreset_save, u"Save as…"},
    {"Localization", "optPreset_rename", &Localization::optPreset_rename, u"Rename…"},
    {"Localization", "optPreset_delete", &Localization::optPreset_delete, u"Delete…"},
    {"Localization", "presetSave_prompt", &Localization::presetSave_prompt, u"Save the options in force as the preset named:"},
    {"Localization", "presetRename_prompt", &Localization::presetRename_prompt, u"New name of the preset “%1”:"},
    {"Localization", "presetReplace_question", &Localization::presetReplace_question, u"Replace the preset “%1”?"},
    {"Localization", "presetDelete_question", &Localization::presetDelete_question, u"Delete the preset “%1”?"},
    {"Localization", "presetRefused_name", &Localization::presetRefused_name, u"“%1” cannot name a preset: a name is not empty, does not begin with “.” or “-”, holds no “/” and no control characters, and has at most 248 bytes."},
    {"Localization", "presetBuilt_in", &Localization::presetBuilt_in, u"The preset “%1” comes with Pictavo: it cannot be renamed or deleted."},
    {"Localization", "presetName_taken", &Localization::presetName_taken, u"There is already a preset named “%1”."},
    {"Localization", "presetFailed", &Localization::presetFailed, u"The preset could not be changed: %1"},
    {"Localization", "presetDamaged", &Localization::presetDamaged, u"Some lines of the preset “%1” were not understood: their settings keep their defaults."},
    {"Localization", "presetReplace_btn", &Localization::presetReplace_btn, u"Replace"},
    {"Localization", "presetDelete_btn", &Localization::presetDelete_btn, u"Delete"},
    {"Localization", "presetCancel_btn", &Localization::presetCancel_btn, u"Cancel"},
    {"Localization", "optJPEG_compression", &Localization::optJPEG_compression, u"• JPEG compression:"},
    {"Localization", "optJPEG_test", &Localization::optJPEG_test, u"JPEG compression test"},
    {"Localization", "optCompression_asFormat", &Localization::optCompression_asFormat, u"• %1 compression:"},
    {"Localization", "optCompressionTest_asFormat", &Localization::optCompressionTest_asFormat, u"%1 compression test"},
    {"Localization", "formatTest_title", &Localization::formatTest_title, u"Pictavo - %1 test"},
    {"Localization", "optFile_name", &Localization::optFile_name, u"• File name:"},
    {"Localization", "optSeparator", &Localization::optSeparator, u"Separator:"},
    {"Localization", "optDigits", &Localization::optDigits, u"Digits:"},
    {"Localization", "optRename_btn", &Localization::optRename_btn, u"Rename..."},
    {"Localization", "optRestore_btn", &Localization::optRestore_btn, u"Restore..."},
    {"Localization", "optAdd_text", &Localization::optAdd_text, u"Add some text at the end of the resized image file name:"},
    {"Localization", "optSeparator_no", &Localization::optSeparator_no, u"No separator"},
    {"Localization", "optSeparator_empty", &Localization::optSeparator_empty, u"   Empty space"},
    {"Localization", "optSeparator_dash", &Localization::optSeparator_dash, u"- Dash"},
    {"Localization", "optSeparator_under", &Localization::optSeparator_under, u"_ Underscore"},
    {"Localization", "optQuality_bad", &Localization::optQuality_bad, u"Bad quality, smaller file size"},
    {"Localization", "optQuality_low", &Localization::optQuality_low, u"Low quality, small file"},
    {"Localization", "optQuality_medium", &Localization::optQuality_medium, u"Medium quality, medium file size"},
    {"Localization", "optQuality_good", &Localization::optQuality_good, u"Good quality, large file size"},
    {"Localization", "optQuality_best", &Localization::optQuality_best, u"Best quality, larger file size"},
    {"Localization", "JPEGtext_msg", &Localization::JPEGtext_msg, u"Test JPEG quality && compression:"},
    {"Localization", "formatTest_msg", &Localization::formatTest_msg, u"Test %1 quality && compression:"},
    {"Localization", "JPEGclose_btn", &Localization::JPEGclose_btn, u"Close"},
    {"Localization", "optRenameText", &Localization::optRenameText, u"Rename the resized images and add a sequential numbering"},
    {"Localization", "optRenameText1", &Localization::optRenameText1, u"Do you want to rename the files?"},
    {"Localization", "optRenameText2", &Localization::optRenameText2, u"The original image nanes on disk remains untouched."},
    {"Localization", "optRenameText3", &Localization::optRenameText3, u"Before renaming the file names please add some images to the list."},
    {"Localization", "optRestore_title", &Localization::optRestore_title, u"Restore the original file names"},
    {"Localization", "optRestore_text1", &Localization::optRestore_text1, u"Do you want to restore the original file names?"},
    {"Localization", "optRestore_text2", &Localization::optRestore_text2, u"There's no images yet..."},
    {"Localization", "listTitle1", &Localization::listTitle1, u"Drag and Drop a Folder of images or"},
    {"Localization", "listTitle2", &Localization::listTitle2, u"one or more images onto the list."},
    {"Localization", "listTitle3", &Localization::listTitle3, u"Double click an item to edit the resized image name."},
    {"Localization", "listHeader1", &Localization::listHeader1, u"Name"},
    {"Localization", "listHeader2", &Localization::listHeader2, u"Rotation"},
    {"Localization", "listAddMenu", &Localization::listAddMenu, u"Add one image,Add one folder of images,Remove selected images,Remove all images"},
    {"Localization", "listAddButton", &Localization::listAddButton, u"Add or Remove images..."},
    {"Localization", "listRemoveNo_btn", &Localization::listRemoveNo_btn, u"Don't remove"},
    {"Localization", "listRemove_description1", &Localization::listRemove_description1, u"Are you sure to remove, from the list,  all the images?"},
    {"Localization", "listRemove_description2", &Localization::listRemove_description2, u"The original image/s on disk remains untouched."},
    {"Localization", "listRemove_btn", &Localization::listRemove_btn, u"Remove"},
    {"Localization", "listRemove_selectedOne", &Localization::listRemove_selectedOne, u"Are you sure to remove the  selected image from the list?"},
    {"Localization", "mainResize_nothing", &Localization::mainResize_nothing, u"Nothing to resize..."},
    {"Localization", "mainResize_here", &Localization::mainResize_here, u"Resize all here"},
    {"Localization", "mainResize_selectFolder", &Localization::mainResize_selectFolder, u"Please select a folder to save the resized images"},
    {"Localization", "mainResize_chooserTitle", &Localization::mainResize_chooserTitle, u"Save the resized image(s)"},
    {"Localization", "mainReplaceAll_btn", &Localization::mainReplaceAll_btn, u"Replace all"},
    {"Localization", "mainImage_exists", &Localization::mainImage_exists, u"Image exists"},
    {"Localization", "mainReplace_msg1", &Localization::mainReplace_msg1, u"Do you want to replace the image:"},
    {"Localization", "mainReplace_msg2", &Localization::mainReplace_msg2, u"Please, check twice before replacing an image!"},
    {"Localization", "mainReplace_original", &Localization::mainReplace_original, u"%1 is the original of this image."},
    {"Localization", "mainResize_stopped_title", &Localization::mainResize_stopped_title, u"Resize stopped"},
    {"Localization", "mainResize_stopped_msg1", &Localization::mainResize_stopped_msg1, u"Resize was stopped by the user."},
    {"Localization", "mainResize_stopped_folder", &Localization::mainResize_stopped_folder, u"Resize was stopped: no more images can be saved in this folder."},
    {"Localization", "mainResize_stopped_msg2", &Localization::mainResize_stopped_msg2, u"Resized, compressed and saved  "},
    {"Localization", "mainResize_stopped_msg3", &Localization::mainResize_stopped_msg3, u" as JPEG."},
    {"Localization", "mainResize_complete_title", &Localization::mainResize_complete_title, u"Resize completed"},
    {"Localization", "mainResize_complete_text2", &Localization::mainResize_complete_text2, u" images as JPEG."},
    {"Localization", "aboutVersion", &Localization::aboutVersion, u"Version 3.2.6 -  June 12, 2013"},
    {"Localization", "aboutDonate", &Localization::aboutDonate, u"This application is free, but donate via PayPal if you'd like. ;-)"},
    {"Localization", "aboutText1", &Localization::aboutText1, u"Pictavo is freeware, use it at your own risk!"},
    {"Localization", "aboutText2", &Localization::aboutText2, nullptr},
    {"Localization", "aboutText3", &Localization::aboutText3, nullptr},
    {"Localization", "aboutDescription1", &Localization::aboutDescription1, u"Use this application to resize, compress and save as JPEG your  images."},
    {"Localization", "aboutDescription2", &Localization::aboutDescription2, u"Supported images are: jpg, gif, png, tif, pict, pdf and psd\r"},
    {"Localization", "welcome", &Localization::welcome, u"Welcome to Pictavo"},
    {"Localization", "welcome_version", &Localization::welcome_version, nullptr},
    {"Localization", "welcome_versionDate", &Localization::welcome_versionDate, u"June 12, 2013"},
    {"Localization", "optTitle", &Localization::optTitle, u"Pictavo - Options"},
    {"Localization", "mainResizeSelectSome", &Localization::mainResizeSelectSome, u"Please add some images before resizing..."},
    {"Localization", "mainResizing", &Localization::mainResizing, u"Resizing..."},
    {"Localization", "mainResizing2", &Localization::mainResizing2, u"Resizing, compressing and saving "},
    {"Localization", "mainDoNotReplace", &Localization::mainDoNotReplace, u"Don't replace"},
    {"Localization", "listTitle", &Localization::listTitle, u"Pictavo - Image list"},
    {"Localization", "listRemoveAll", &Localization::listRemoveAll, u"Remove all images"},
    {"Localization", "listRemove", &Localization::listRemove, u"Remove "},
    {"Localization", "listWinTitle", &Localization::listWinTitle, u"Pictavo - Image list"},
    {"Localization", "listWinTitleMore", &Localization::listWinTitleMore, u" images"},
    {"Localization", "listWinTitleOne", &Localization::listWinTitleOne, u" image"},
    {"Localization", "listRemoveOne", &Localization::listRemoveOne, u" image?"},
    {"Localization", "listRemove_selectedSome", &Localization::listRemove_selectedSome, u"Are you sure to remove the  selected images from the list?"},
    {"Localization", "listRemoveSome", &Localization::listRemoveSome, u" images?"},
    {"Localization", "mainTitle", &Localization::mainTitle, u"Pictavo - Image viewer"},
    {"Localization", "menuAbout", &Localization::menuAbout, u"About Pictavo"},
    {"Localization", "optBrightness", &Localization::optBrightness, u"• Brightness"},
    // Added with the output formats, photo information, size limit and subfolders
    {"Localization", "optFormat", &Localization::optFormat, u"• Format:"},
    {"Localization", "optKeep_photo_information", &Localization::optKeep_photo_information, u"Keep photo information"},
    {"Localization", "optIncluding_the_location", &Localization::optIncluding_the_location, u"including the location"},
    {"Localization", "optAt_most", &Localization::optAt_most, u"At most"},
    {"Localization", "optKB", &Localization::optKB, u"KB"},
    {"Localization", "optWrite_files", &Localization::optWrite_files, u"• Write the files:"},
    {"Localization", "optPlace_chosen", &Localization::optPlace_chosen, u"into the chosen folder"},
    {"Localization", "optPlace_tree", &Localization::optPlace_tree, u"keeping the subfolders"},
    {"Localization", "optPlace_beside", &Localization::optPlace_beside, u"beside each picture"},
    {"Localization", "optBeside_folder", &Localization::optBeside_folder, u"in the folder"},
    {"Localization", "optKeep_file_dates", &Localization::optKeep_file_dates, u"Keep the file dates"},
    {"Localization", "JPEGfile_size", &Localization::JPEGfile_size, u"%1 file: %2 KB"},
    {"Localization", "JPEGlimit_quality", &Localization::JPEGlimit_quality, u"The limit of %1 KB chooses quality %2"},
    {"Localization", "JPEGlimit_unreachable", &Localization::JPEGlimit_unreachable, u"Even at quality 1 the file does not fit within %1 KB"},
    {"Localization", "JPEGlimit_met", &Localization::JPEGlimit_met, u"The file fits within %1 KB"},
    {"Localization", "JPEGlimit_exceeded", &Localization::JPEGlimit_exceeded, u"The file does not fit within %1 KB"},
    {"Localization", "mainDoNotReplaceAny_btn", &Localization::mainDoNotReplaceAny_btn, u"Don't replace any"},
    {"Localization", "mainStop_btn", &Localization::mainStop_btn, u"Stop"},
    {"Localization", "listAddSubfolders", &Localization::listAddSubfolders, u"Add a folder and its subfolders"},
    {"Localization", "mainResizing_asFormat", &Localization::mainResizing_asFormat, u" images as %1."},
    {"Localization", "mainResize_asFormat", &Localization::mainResize_asFormat, u" as %1."},
    {"Localization", "mainResize_numberedOne", &Localization::mainResize_numberedOne, u" file was numbered because another image had the same name: "},
    {"Localization", "mainResize_numberedSome", &Localization::mainResize_numberedSome, u" files were numbered because other images had the same names: "},
    {"Localization", "mainResize_overLimitOne", &Localization::mainResize_overLimitOne, u" file is over the size limit even at the lowest quality: "},
    {"Localization", "mainResize_overLimitSome", &Localization::mainResize_overLimitSome, u" files are over the size limit even at the lowest quality: "},
    {"Localization", "mainResize_keptOne", &Localization::mainResize_keptOne, u"1 file that was there was left as it was."},
    {"Localization", "mainResize_keptSome", &Localization::mainResize_keptSome, u"%1 files that were there were left as they were."},
    {"Localization", "mainResize_failedOne", &Localization::mainResize_failedOne, u"1 image could not be saved."},
    {"Localization", "mainResize_failedSome", &Localization::mainResize_failedSome, u"%1 images could not be saved."},
    {"Localization", "mainResize_notResizedOne", &Localization::mainResize_notResizedOne, u" file could not be resized: "},
    {"Localization", "mainResize_notResizedSome", &Localization::mainResize_notResizedSome, u" files could not be resized: "},
    {"Localization", "quickNo_preset", &Localization::quickNo_preset, u"There is no preset named “%1”."},
    {"Localization", "quickUnreadable_preset", &Localization::quickUnreadable_preset, u"The preset “%1” cannot be read."},
    {"Localization", "mainResize_openFolder_btn", &Localization::mainResize_openFolder_btn, u"Open Folder"},
    {"Localization1", "progressAdd", &Localization1::progressAdd, u"Add a folder if images"},
    {"Localization1", "progressCheck", &Localization1::progressCheck, u"Checking for supported image files ..."},
    {"Localization1", "progressStop", &Localization1::progressStop, u"Operation stopped by the user, "},
    {"Localization1", "progressStopOne", &Localization1::progressStopOne, u" image added."},
    {"Localization1", "progressStopSome", &Localization1::progressStopSome, u" images. added."},
    {"Localization1", "progressRefused", &Localization1::progressRefused, u"Some files were not added:"},
    {"Localization1", "progressRefusedNotAPicture", &Localization1::progressRefusedNotAPicture, u"not a picture"},
    {"Localization1", "progressRefusedDamaged", &Localization1::progressRefusedDamaged, u"damaged"},
    {"Localization1", "progressRefusedTooLarge", &Localization1::progressRefusedTooLarge, u"too large"},
    {"Localization1", "progressRefusedMore", &Localization1::progressRefusedMore, u"and %1 more"},
    {"Localization1", "progressStopped", &Localization1::progressStopped, u"Add images stopped."},
    {"Localization1", "progressPressStop", &Localization1::progressPressStop, u"Press Ctrl + . or Esc to stop."},
    {"Localization1", "progressAddSome", &Localization1::progressAddSome, u"Add images"},
    {"Localization1", "defaultResized", &Localization1::defaultResized, u"Resized"},
    {"Localization1", "menuWin", &Localization1::menuWin, u"Window"},
    {"Localization1", "menuImageList", &Localization1::menuImageList, u"Image list"},
    {"Localization1", "menuMainWin", &Localization1::menuMainWin, u"Image viewer"},
    {"Localization1", "mnuOptionsWin", &Localization1::mnuOptionsWin, u"Options"},
    {"Localization1", "menuDonateWin", &Localization1::menuDonateWin, u"Donate via PayPal"},
    {"Localization1", "menuFile", &Localization1::menuFile, u"File"},
    {"Localization1", "menuEdit", &Localization1::menuEdit, u"Edit"},
    {"Localization1", "menuEditUndo", &Localization1::menuEditUndo, u"Undo"},
    {"Localization1", "menuEditCut", &Localization1::menuEditCut, u"Cut"},
    {"Localization1", "menuEditCopy", &Localization1::menuEditCopy, u"Copy"},
    {"Localization1", "menuEditPaste", &Localization1::menuEditPaste, u"Paste"},
    {"Localization1", "menuEditClear", &Localization1::menuEditClear, u"Clear"},
    {"Localization1", "dialogYes", &Localization1::dialogYes, u"Yes"},
    {"Localization1", "dialogNo", &Localization1::dialogNo, u"No"},
    {"Localization1", "errorTitle", &Localization1::errorTitle, u"Resizing error"},
    {"Localization1", "errorText1", &Localization1::errorText1, u"An error occured resizing the picture."},
    {"Localization1", "errorText2", &Localization1::errorText2, u"To clean the memory please quit and reopen the application."},
    {"Localization1", "errorTitle1", &Localization1::errorTitle1, u"Prrogram error"},
    {"Localization1", "errorText3", &Localization1::errorText3, u"A programm error occoured."},
    {"Localization2", "openAnyFile", &Localization2::openAnyFile, u"All files"},
    {"Localization2", "openImages", &Localization2::openImages, u"Images"},
    {"Localization2", "viewerPicture", &Localization2::viewerPicture, u"Resized image"},
    {"Localization2", "viewerFit", &Localization2::viewerFit, u"Fit"},
    {"Localization2", "viewerShownAt", &Localization2::viewerShownAt, u"shown at %1 %"},
    {"Localization2", "progressBar", &Localization2::progressBar, u"Progress"},
    {"Localization2", "settingsRefused", &Localization2::settingsRefused, u"The settings file \"%1\" cannot be used.\r%2\rPictavo runs with its first-run settings and leaves this file as it is."},
    {"Localization2", "settingsUnreadable", &Localization2::settingsUnreadable, u"It cannot be read."},
    {"Localization2", "settingsNotAFile", &Localization2::settingsNotAFile, u"It is not a regular file."},
    {"Localization2", "settingsLink", &Localization2::settingsLink, u"It is a symbolic link, and Pictavo follows a link only when the link and the regular file it leads to are both yours."},
    {"Localization2", "settingsNotSettings", &Localization2::settingsNotSettings, u"It does not hold Pictavo settings."},
};

// std::size yields the element count of the array. It is cast to int so that loops and QCOMPARE
// work against plain int values and literals.
constexpr int kCatalogueSize = int(std::size(kCatalogue));

QString keyOf(const CatalogueText &entry)
{
    // QLatin1String plus QLatin1Char concatenates into a QString, so no intermediate byte array is
    // needed.
    return QLatin1String(entry.module) + QLatin1Char('.') + QLatin1String(entry.name);
}

// Resolves a language code to its compiled table in a translations folder beside the test
// executable. For example, "fr" gives a path ending in "_fr.qm". A missing file only shows up when
// load() fails.
QString tablePath(const QString &language)
{
    return QCoreApplication::applicationDirPath() + QLatin1String("/translations/pictavo_") + language
        + QLatin1String(".qm");
}

// The texts of partial_xx.ts; every other key is absent from it.
const QHash<QString, QString> &partialTable()
{
    // A function-local static, built once on the first call and shared by every row afterwards.
    // Its keys use the same module.name form that keyOf produces, so contains() can match them
    // directly.
    static const QHash<QString, QString> texts = {
        {QStringLiteral("Localization.listTitle"), QStringLiteral("Liste partielle")},
        {QStringLiteral("Localization.optSeparator_empty"), QStringLiteral("   Blanc partiel")},
        {QStringLiteral("Localization1.dialogYes"), QStringLiteral("Oui partiel")},
    };
    // Returned by reference, so callers never copy the hash. The reference stays valid for the
    // whole run because the object is static.
    return texts;
}

// Counts only translators whose parent is the application object itself. A translator installed
// with another parent, or with none, would not be seen, so neither cleanup nor the size check
// would find it.
QList<QTranslator *> installedTranslators()
{
    // FindDirectChildrenOnly skips grandchildren. A QTranslator owned by some other child of the
    // application is therefore not reported.
    return QCoreApplication::instance()->findChildren<QTranslator *>(Qt::FindDirectChildrenOnly);
}

// Owned by the application, as installTranslation's tables are, so that
// cleanup() removes both kinds alike.
QTranslator *installTable(const QString &path)
{
    // Parented to the application so that installedTranslators sees it and cleanup deletes it
    // after the row, even when a test fails before removing it.
    auto *translator = new QTranslator(QCoreApplication::instance());
    // On a failed load the translator is deleted at once. Otherwise an unloaded, uninstalled child
    // would linger, and cleanup would still find and delete it. Callers wrap the call in QVERIFY,
    // so a nullptr result fails the row.
    if (!translator->load(path)) {
        delete translator;
        return nullptr;
    }
    // Installed tables are consulted newest first. A table installed here therefore takes
    // precedence over any table installed earlier in the same row.
    QCoreApplication::installTranslator(translator);
    return translator;
}

// Adds one data row per catalogue entry, carrying only its index. With no prefix a row is named by
// its key alone, for example "Localization.optWidth". With a prefix such as "fr" it becomes "fr
// Localization.optWidth".
void addCatalogueRows(const char *prefix = nullptr)
{
    for (int i = 0; i < kCatalogueSize; ++i) {
        // QTest::addRow takes a printf-style char format, so the key is converted to Latin-1. The
        // catalogue's module and name strings are plain ASCII.
        const QByteArray key = keyOf(kCatalogue[i]).toLatin1();
        if (prefix)
            QTest::addRow("%s %s", prefix, key.constData()) << i;
        else
            QTest::addRow("%s", key.constData()) << i;
    }
}
} // namespace

// QtTest runs the private slots in declaration order. initTestCase runs once first and cleanup
// runs after every row, so each row starts with no table installed. Each x_data slot supplies the
// rows for the slot x.
class CatalogueTest : public QObject {
    Q_OBJECT
private slots:
    // Checks once, before any row, that the catalogue has its expected size and that the run
    // starts with no translators owned by the application.
    void initTestCase()
    {
        // 85 + 28 texts of the two catalogues, 2 that the file chooser adds,
        // 2 accessible names, 17 of the output settings, 4 that name the
        // output format, 4 of the batch run's questions and messages and 5
        // about settings files that cannot be used, 4 that count the files
        // a run left or could not save, 1 for the location and 2 of the
        // viewer's Fit
        QCOMPARE(kCatalogueSize, 199);
        // If a table were already installed here, every English comparison below would see
        // translated text instead.
        QVERIFY(installedTranslators().isEmpty());
    }

    // Removes and deletes every table the previous row left behind, whether it came from
    // installTable or installTranslation. This is why each row can read the English texts before
    // installing anything.
    void cleanup()
    {
        // installedTranslators returns a list built before the loop starts. Deleting the children
        // therefore does not change the list being walked.
        for (QTranslator *translator : installedTranslators()) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
    }

    // Entries whose english is nullptr get no row here; textsDescribedByTheirRole checks them
    // instead.
    void englishTexts_data()
    {
        // Each row carries only the catalogue index, and the row name is the key.
        QTest::addColumn<int>("index");
        for (int i = 0; i < kCatalogueSize; ++i) {
            if (kCatalogue[i].english)
                QTest::addRow("%s", keyOf(kCatalogue[i]).toLatin1().constData()) << i;
        }
    }

    // With no table installed (cleanup guarantees this), each accessor must return exactly its
    // English literal, including runs of blanks, doubled ampersands and trailing "\r".
    void englishTexts()
    {
        QFETCH(int, index);
        const CatalogueText &entry = kCatalogue[index];
        // QString::fromUtf16 on a char16_t pointer reads up to the terminating zero, so the
        // literal needs no length.
        QCOMPARE(entry.text(), QString::fromUtf16(entry.english));
    }

    // The wording of these texts is not pinned, only their role. They must not be blank once
    // whitespace is trimmed, and the welcome version must begin with the same version prefix that
    // aboutVersion's English carries.
    void textsDescribedByTheirRole()
    {
        QVERIFY(!Localization::aboutText2().trimmed().isEmpty());
        QVERIFY(!Localization::aboutText3().trimmed().isEmpty());
        // QVERIFY2 prints the actual text when the check fails, so the wrong version is visible in
        // the log.
        QVERIFY2(Localization::welcome_version().startsWith(QLatin1String("Version 3.2.6")),
                 qPrintable(Localization::welcome_version()));
    }

    // One row per language and per entry, named like "es Localization.optWidth". Every key of both
    // tables is therefore reported on its own.
    void translationTablesAreComplete_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("index");
        // Only French and Spanish are required to be complete. The partial table is tested
        // separately in missingKeysFallBackToEnglish.
        for (const char *language : {"fr", "es"}) {
            for (int i = 0; i < kCatalogueSize; ++i) {
                QTest::addRow("%s %s", language, keyOf(kCatalogue[i]).toLatin1().constData())
                    << QString::fromLatin1(language) << i;
            }
        }
    }

    // Checks three things: the table has a non-empty text for the key, the accessor returns that
    // text once the table is installed, and the translation keeps the English text's edge blanks,
    // "\r", "&&" count and four-part menu list.
    void translationTablesAreComplete()
    {
        QFETCH(QString, language);
        QFETCH(int, index);
        const CatalogueText &entry = kCatalogue[index];
        // This local translator is only read from, never installed. It exists to obtain the
        // expected text independently of the accessor.
        QTranslator table;
        // Fails the row if the table for this language is missing or cannot be loaded.
        QVERIFY(table.load(tablePath(language)));
        // qtTrId looks id-based tables up without a context.
        const QString translated = table.translate(nullptr, keyOf(entry).toLatin1().constData());
        // QTranslator::translate returns an empty string when the key is absent. Without this
        // check, an absent key would compare equal to another absent key further down.
        QVERIFY2(!translated.isEmpty(), "the table has no text for this key");

        // Installs a second copy of the same file, owned by the application, so that the accessor
        // sees it. cleanup removes it before the next row.
        QVERIFY(installTable(tablePath(language)));
        // The accessor must return the table's text for its own key. An accessor that used a
        // different key, or kept an earlier text, fails here.
        QCOMPARE(entry.text(), translated);

        // Callers join texts without separators of their own, so the blanks
        // and line breaks at either end must survive translation.
        if (entry.english) {
            // Only entries with fixed English wording can be compared this way. Entries with a
            // nullptr english have no reference for their edges.
            const QString english = QString::fromUtf16(entry.english);
            // Example: "   Empty space" starts with a blank, so its translation must too. The
            // English for aboutDescription2 ends in "\r", so its translation must as well. The
            // check runs in both directions, so a translation must not add an edge the English
            // lacks either.
            for (QChar edge : {QLatin1Char(' '), QLatin1Char('\r')}) {
                // Comparing the two booleans, rather than requiring a blank, means a text with no
                // leading blank passes only if the translation also has none.
                QCOMPARE(translated.startsWith(edge), english.startsWith(edge));
                QCOMPARE(translated.endsWith(edge), english.endsWith(edge));
            }
            // A single "&" would turn the next letter into a shortcut.
            QCOMPARE(translated.count(QLatin1String("&&")), english.count(QLatin1String("&&")));
        }
        // The add-and-remove button splits this text into its four commands.
        if (entry.text == &Localization::listAddMenu)
            QCOMPARE(translated.split(QLatin1Char(',')).size(), 4);
    }

    // Each row pairs a locale with the table expected for it, or with none. Regional variants such
    // as fr_BE and es_MX must map to the plain language table.
    void installTranslationFollowsTheLocale_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("language"); // empty: English, no table
        QTest::addColumn<QString>("cancel");   // Qt's own Cancel button
        // The cancel column is Qt's own translated button text. It shows that Qt's table was
        // installed together with the program's own.
        QTest::newRow("fr_FR") << "fr_FR" << "fr" << "Annuler";
        QTest::newRow("fr_BE") << "fr_BE" << "fr" << "Annuler";
        QTest::newRow("es_ES") << "es_ES" << "es" << "Cancelar";
        QTest::newRow("es_MX") << "es_MX" << "es" << "Cancelar";
        // Qt knows German, but a German Cancel in an English program would mix two languages.
        QTest::newRow("de_DE") << "de_DE" << "" << "Cancel";
        QTest::newRow("en_US") << "en_US" << "" << "Cancel";
    }

    // Records the English texts, installs by locale, then checks the installed result, the number
    // of tables, Qt's Cancel button and every catalogue text against the expected table.
    void installTranslationFollowsTheLocale()
    {
        QFETCH(QString, locale);
        QFETCH(QString, language);
        QFETCH(QString, cancel);
        // Captured before installTranslation runs, with cleanup having removed every table. For
        // English locales these are the texts expected afterwards, including the nullptr-english
        // entries that have no literal to compare against.
        QStringList untranslated;
        for (const CatalogueText &entry : kCatalogue)
            untranslated.append(entry.text());

        const bool installed = installTranslation(QLocale(locale), QCoreApplication::applicationDirPath()
                                                                       + QLatin1String("/translations"));
        // installTranslation must report success exactly when the row names a language. For de_DE
        // and en_US it must report failure and install nothing.
        QCOMPARE(installed, !language.isEmpty());
        // The program's table and Qt's own
        QCOMPARE(installedTranslators().size(), installed ? 2 : 0);
        // The button's text is resolved when it is constructed, under whatever tables are
        // installed at that moment. That is why the check comes after installTranslation.
        QDialogButtonBox buttons(QDialogButtonBox::Cancel);
        QCOMPARE(buttons.button(QDialogButtonBox::Cancel)->text(), cancel);

        // A separate copy of the table installTranslation should have chosen. For an English row
        // it stays unloaded and is never read.
        QTranslator reference;
        if (installed)
            QVERIFY(reference.load(tablePath(language)));
        for (int i = 0; i < kCatalogueSize; ++i) {
            // When installed, each text must equal the reference table's text for the same key.
            // Otherwise it must equal the text recorded before the call, so nothing may change.
            const QString expected = installed
                ? reference.translate(nullptr, keyOf(kCatalogue[i]).toLatin1().constData())
                : untranslated.at(i);
            QCOMPARE(kCatalogue[i].text(), expected);
        }
    }

    // One row per catalogue entry, named by its key alone, since no prefix is passed.
    void missingKeysFallBackToEnglish_data()
    {
        QTest::addColumn<int>("index");
        addCatalogueRows();
    }

    // With the partial table installed, the three keys it holds must come from it, and every other
    // key must keep its English.
    void missingKeysFallBackToEnglish()
    {
        QFETCH(int, index);
        const CatalogueText &entry = kCatalogue[index];
        // Read before installing the table. For the nullptr-english entries this recorded text is
        // the only expected value available.
        const QString untranslated = entry.text();
        // PARTIAL_TABLE is used as a string literal naming the partial table's file. A failed load
        // fails the row through installTable's nullptr result.
        QVERIFY(installTable(QStringLiteral(PARTIAL_TABLE)));

        const QString key = keyOf(entry);
        // Worked cases: "Localization1.dialogYes" expects "Oui partiel". "Localization.optWidth"
        // is absent, so it expects "Width". "Localization.aboutText2" is absent and has no English
        // literal, so it expects the text recorded above.
        QString expected = untranslated;
        if (partialTable().contains(key))
            expected = partialTable().value(key);
        else if (entry.english)
            expected = QString::fromUtf16(entry.english);
        QCOMPARE(entry.text(), expected);
    }

    // The two titles share their English text but not their key; and nothing
    // is cached, so removing the table brings the English back at once.
    void textsFollowTheInstalledTable()
    {
        // Both accessors start from identical English, so only their keys can tell them apart once
        // a table is installed.
        const QString english = QStringLiteral("Pictavo - Image list");
        QCOMPARE(Localization::listTitle(), english);
        QCOMPARE(Localization::listWinTitle(), english);

        // The partial table holds a text for listTitle but none for listWinTitle, so the two texts
        // must diverge.
        QTranslator *partial = installTable(QStringLiteral(PARTIAL_TABLE));
        QVERIFY(partial);
        QCOMPARE(Localization::listTitle(), QStringLiteral("Liste partielle"));
        // Although the English is the same, listWinTitle has its own key and must not borrow
        // listTitle's translation.
        QCOMPARE(Localization::listWinTitle(), english);

        // The table is only uninstalled here, not deleted. It stays a child of the application, so
        // cleanup still finds it and deletes it after this test.
        QCoreApplication::removeTranslator(partial);
        // Both texts must be English again on the very next call, which requires the accessors to
        // look the text up on every call.
        QCOMPARE(Localization::listTitle(), english);
        QCOMPARE(Localization::listWinTitle(), english);
    }
};

// QTEST_MAIN creates the application object that installTable uses as parent and that
// installedTranslators searches. It then runs the slots in order.
QTEST_MAIN(CatalogueTest)
#include "tst_catalogue.moc"
