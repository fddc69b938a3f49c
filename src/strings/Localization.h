#pragma once

#include <QString>

// The program's user-visible texts. Each function looks its key ("Localization.name")
// up in the user's translation table on every call and falls back to the English text.

namespace Localization {
QString mainNo_image_selected();
QString mainResize_All();
QString optSize_in_pixels();
QString optMode();
QString optWidth();
QString optHeight();
QString optDo_not_enlarge();
QString optFormat();
QString optKeep_photo_information();
QString optIncluding_the_location();
QString optAt_most();
QString optKB();
QString optWrite_files();
QString optPlace_chosen();
QString optPlace_tree();
QString optPlace_beside();
QString optBeside_folder();
QString optKeep_file_dates();
QString JPEGfile_size();
QString JPEGlimit_quality();
QString JPEGlimit_unreachable();
QString JPEGlimit_met();
QString JPEGlimit_exceeded();
QString optJPEG_compression();
QString optJPEG_test();
QString optCompression_asFormat();
QString optCompressionTest_asFormat();
QString formatTest_title();
QString optFile_name();
QString optSeparator();
QString optDigits();
QString optRename_btn();
QString optRestore_btn();
QString optAdd_text();
QString optSeparator_no();
QString optSeparator_empty();
QString optSeparator_dash();
QString optSeparator_under();
QString optQuality_bad();
QString optQuality_low();
QString optQuality_medium();
QString optQuality_good();
QString optQuality_best();
QString JPEGtext_msg();
QString formatTest_msg();
QString JPEGclose_btn();
QString optRenameText();
QString optRenameText1();
QString optRenameText2();
QString optRenameText3();
QString optRestore_title();
QString optRestore_text1();
QString optRestore_text2();
QString listTitle1();
QString listTitle2();
QString listTitle3();
QString listHeader1();
QString listHeader2();
QString listAddMenu();
QString listAddButton();
QString listRemoveNo_btn();
QString listRemove_description1();
QString listRemove_description2();
QString listRemove_btn();
QString listRemove_selectedOne();
QString mainResize_nothing();
QString mainResize_here();
QString mainResize_selectFolder();
QString mainResize_chooserTitle();
QString mainReplaceAll_btn();
QString mainDoNotReplaceAny_btn();
QString mainStop_btn();
QString listAddSubfolders();
QString mainResizing_asFormat();
QString mainResize_asFormat();
QString mainResize_numberedOne();
QString mainResize_numberedSome();
QString mainResize_overLimitOne();
QString mainResize_overLimitSome();
QString mainResize_keptOne();
QString mainResize_keptSome();
QString mainResize_failedOne();
QString mainResize_failedSome();
QString mainResize_openFolder_btn();
QString mainImage_exists();
QString mainReplace_msg1();
QString mainReplace_msg2();
QString mainReplace_original();
QString mainResize_stopped_title();
QString mainResize_stopped_msg1();
QString mainResize_stopped_folder();
QString mainResize_stopped_msg2();
QString mainResize_stopped_msg3();
QString mainResize_complete_title();
QString mainResize_complete_text2();
QString aboutVersion();
QString aboutDonate();
QString aboutText1();
QString aboutText2();
QString aboutText3();
QString aboutDescription1();
QString aboutDescription2();
QString welcome();
QString welcome_version();
QString welcome_versionDate();
QString optTitle();
QString mainResizeSelectSome();
QString mainResizing();
QString mainResizing2();
QString mainDoNotReplace();
QString listTitle();
QString listRemoveAll();
QString listRemove();
QString listWinTitle();
QString listWinTitleMore();
QString listWinTitleOne();
QString listRemoveOne();
QString listRemove_selectedSome();
QString listRemoveSome();
QString mainTitle();
QString menuAbout();
QString optBrightness();
} // namespace Localization

namespace Localization1 {
QString progressAdd();
QString progressCheck();
QString progressStop();
QString progressStopOne();
QString progressStopSome();
QString progressRefused();
QString progressRefusedNotAPicture();
QString progressRefusedDamaged();
QString progressRefusedTooLarge();
QString progressRefusedMore();
QString progressStopped();
QString progressPressStop();
QString progressAddSome();
QString defaultResized();
QString menuWin();
QString menuImageList();
QString menuMainWin();
QString mnuOptionsWin();
QString menuDonateWin();
QString menuFile();
QString menuEdit();
QString menuEditUndo();
QString menuEditCut();
QString menuEditCopy();
QString menuEditPaste();
QString menuEditClear();
QString dialogYes();
QString dialogNo();
QString errorTitle();
QString errorText1();
QString errorText2();
QString errorTitle1();
QString errorText3();
} // namespace Localization1

// Texts this platform needs beyond the two catalogues above.
namespace Localization2 {
// The open-file chooser's two filters: any file (the default), then the image kinds.
QString openAnyFile();
QString openImages();
// Names that screen readers announce for controls that show a picture or a value.
QString viewerPicture();
// The viewer's toggle that shows a large picture whole, and the caption's
// note of the scale it is then shown at ("%1": whole percent).
QString viewerFit();
QString viewerShownAt();
QString progressBar();
// A settings file left alone at start-up: %1 the file, %2 one of the four reasons below.
QString settingsRefused();
QString settingsUnreadable();
QString settingsNotAFile();
QString settingsLink();
QString settingsNotSettings();
} // namespace Localization2
