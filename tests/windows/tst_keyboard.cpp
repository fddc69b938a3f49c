// Every window worked from the keyboard alone: Tab visits its controls in
// reading order, every control a screen reader meets has a name, and the
// commands of the mouse have keys (the rotation cell's menu, editing a name,
// removing rows, the add-and-remove menu, the about window's link).

#include "app/App.h"
#include "imagelist/ListWin.h"
#include "options/JpegTest.h"
#include "options/OptionsWin.h"
#include "viewer/MainWin.h"
#include "canvas/PictureCanvas.h"
#include "strings/LocalizedText.h"
#include "support/ScriptedDesktop.h"
#include "support/TestPictures.h"
#include "windows/AboutWin.h"
#include "windows/ExifWin.h"
#include "windows/FirstWin.h"
#include "windows/ProgressWin.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTimer>
#include <QTranslator>
#include <QTreeWidget>
#include <QtTest>

#include <memory>

namespace {
struct Control {
    // The member's name, which memberOf reports so that a failed comparison lists readable names
    // rather than pointers.
    QString member;
    QWidget *widget;
    QString name; // what a screen reader announces
};

// A window with its controls in Tab order, the controls reached with the
// arrow keys from one of those (the other buttons of a radio group), and the
// other controls that show a picture or a value rather than a text.
struct WindowControls {
    QWidget *window;
    // Order matters: tabVisitsEveryControlInReadingOrder expects Tab to visit these exactly in
    // this order and then come back to the first.
    QList<Control> tabOrder;
    // Counted as focusable and checked for names, but left out of the Tab round.
    QList<Control> byArrows;
    // Checked only for their names, never for the focus.
    QList<Control> pictures;
};

// Maps a test row name to its window and that window's controls; any name not matched falls
// through to the welcome window at the end, which is how the "welcome" row is served.
WindowControls windowControls(const QString &window)
{
    if (window == QLatin1String("image list")) {
        ListWin *w = listWin();
        return {w,
                {{"imageList", w->imageList, "Image list"}, {"actionButton", w->actionButton, "Add or Remove images..."}},
                {},
                {}};
    }
    if (window == QLatin1String("viewer")) {
        MainWin *w = mainWin();
        return {w,
                {{"exifButton", w->exifButton, "EXIF"},
                 {"rotationMenu", w->rotationMenu, "Rotation"},
                 {"saveButton", w->saveButton, "Resize All..."}},
                {},
                {{"Canvas2", w->Canvas2, "Rotation"}, {"Canvas1", w->Canvas1, "Resized image"}}};
    }
    if (window == QLatin1String("options")) {
        OptionsWin *w = optionsWin();
        // The check box and the field after it share one name, as the slider and size field do and
        // the two compression controls do.
        const QString extra = QStringLiteral("Add some text at the end of the resized image file name");
        return {w,
                {{"Slider1", w->Slider1, "Size in pixels"},
                 {"sizeFld", w->sizeFld, "Size in pixels"},
                 {"RadioButtonH", w->RadioButtonH, "Width"},
                 {"CheckBoxEnlarge", w->CheckBoxEnlarge, "Do not enlarge images"},
                 {"Quality", w->Quality, "JPEG compression"},
                 {"value", w->value, "JPEG compression"},
                 {"BevelButton1", w->BevelButton1, "JPEG compression test"},
                 {"brightnessMenu", w->brightnessMenu, "Brightness"},
                 {"renameFld", w->renameFld, "Rename the resized images and add a sequential numbering"},
                 {"sepMenu", w->sepMenu, "Separator"},
                 {"digitsMenu", w->digitsMenu, "Digits"},
                 {"renameButton", w->renameButton, "Rename..."},
                 {"revertButton", w->revertButton, "Restore..."},
                 {"extraCheck", w->extraCheck, extra},
                 {"extraFld", w->extraFld, extra},
                 {"formatMenu", w->formatMenu, "Format"},
                 {"keepCheck", w->keepCheck, "Keep photo information"},
                 {"limitCheck", w->limitCheck, "At most"},
                 // The second column, read after the first.
                 {"methodMenu", w->methodMenu, "Size method"},
                 {"sharpenCheck", w->sharpenCheck, "Sharpen after reducing"},
                 {"placeMenu", w->placeMenu, "Write the files"},
                 {"datesCheck", w->datesCheck, "Keep the file dates"},
                 // No preset is there to apply, rename or delete.
                 {"presetMenu", w->presetMenu, "Presets"},
                 {"savePresetButton", w->savePresetButton, "Save as…"}},
                {{"RadioButtonV", w->RadioButtonV, "Height"}},
                {}};
    }
    if (window == QLatin1String("JPEG test")) {
        JpegTest *w = jpegTest();
        return {w,
                {{"Quality", w->Quality, "Test JPEG quality & compression"}, {"PushButton1", w->PushButton1, "Close"}},
                {},
                {{"preview", w->preview, "JPEG compression test"}}};
    }
    if (window == QLatin1String("metadata")) {
        ExifWin *w = exifWin();
        return {w, {{"Listbox1", w->Listbox1, "EXIF Data"}, {"closeBtn", w->closeBtn, "Close"}}, {}, {}};
    }
    if (window == QLatin1String("progress")) {
        ProgressWin *w = progressWin();
        // No Tab order here, so the Tab test only checks that nothing in the progress window takes
        // the focus and then returns.
        return {w, {}, {}, {{"Canvas1", w->Canvas1, "Pictavo"}, {"ProgressBar1", w->ProgressBar1, "Progress"}}};
    }
    if (window == QLatin1String("about")) {
        AboutWin *w = aboutWin();
        return {w,
                {{"BevelButton1", w->BevelButton1, "Donate via PayPal"},
                 {"StaticText4", w->StaticText4, "https://pictavo.example.org"},
                 {"PushButton1", w->PushButton1, "Close"}},
                {},
                {{"Canvas1", w->Canvas1, "Pictavo"}}};
    }
    // Reached by "welcome" and by any other unmatched name.
    FirstWin *w = firstWin();
    // Shown as a sheet on the viewer, so that the window is visible for isVisibleTo and can be
    // activated.
    w->showAsSheetOn(mainWin());
    return {w,
            {{"BevelButton1", w->BevelButton1, "Donate via PayPal"}, {"PushButton1", w->PushButton1, "Close"}},
            {},
            {{"Canvas1", w->Canvas1, "Pictavo"}}};
}

// What a screen reader announces as the control's name. Qt on Linux names a
// popup menu by its chosen item and announces the label it is the buddy of
// as its name; that label's text is taken as a name, without its colon.
QString accessibleName(QWidget *widget)
{
    // With no accessible interface there is nothing to announce, and the name is empty.
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(widget);
    if (!face)
        return {};
    // Every control other than a combo box is named by its own interface.
    if (!qobject_cast<QComboBox *>(widget))
        return face->text(QAccessible::Name);
    // A combo box takes the first label related to it as its Label; with no such relation its name
    // is empty.
    const auto labels = face->relations(QAccessible::Label);
    return labels.isEmpty() ? QString() : nameFromLabel(labels.first().first->text(QAccessible::Name));
}

// Searches tabOrder, then byArrows, but not pictures; an unlisted widget is reported by its class
// name, and a null one, as when nothing holds the focus, as "(none)".
QString memberOf(const WindowControls &controls, const QWidget *widget)
{
    for (const QList<Control> &group : {controls.tabOrder, controls.byArrows}) {
        for (const Control &control : group) {
            if (control.widget == widget)
                return control.member;
        }
    }
    return widget ? QLatin1String(widget->metaObject()->className()) : QStringLiteral("(none)");
}

// Parts of Qt's own controls (a list's scroll bars and heading, the menu
// bar) are named by Qt; only the program's controls are looked at.
bool isPartOfAControl(const QWidget *widget, const QWidget *window)
{
    // Walks the parents up to, but not including, the window; for a list, its viewport and scroll
    // bars have the list, a scroll area, above them and are skipped, while the list itself is
    // still checked.
    for (const QWidget *up = widget->parentWidget(); up && up != window; up = up->parentWidget()) {
        if (qobject_cast<const QAbstractScrollArea *>(up) || qobject_cast<const QMenuBar *>(up))
            return true;
    }
    // The menu bar, whose parent is the window itself, is caught here rather than in the loop.
    return qobject_cast<const QMenuBar *>(widget);
}

// Controls a screen reader announces by a name: those Tab reaches, and those
// showing a picture or a value instead of a text.
bool needsName(QWidget *widget)
{
    // Anything Tab can reach needs a name, whatever its kind.
    if (widget->focusPolicy() & Qt::TabFocus)
        return true;
    // A label needs one only when it shows a picture and no text.
    if (const auto *label = qobject_cast<const QLabel *>(widget))
        return label->text().isEmpty() && !label->pixmap().isNull();
    // A button with a caption is announced by it; only a button without text needs a name of its
    // own.
    if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
        return button->text().isEmpty();
    // These show a value or a picture, so they need a name whatever their text.
    return qobject_cast<QAbstractSlider *>(widget) || qobject_cast<QProgressBar *>(widget)
           || qobject_cast<QComboBox *>(widget) || qobject_cast<PictureCanvas *>(widget)
           || qobject_cast<QAbstractItemView *>(widget);
}

// True only for a label or button with text; controlsHaveNames then accepts a name taken from that
// text instead of one set on the widget.
bool hasCaption(const QWidget *widget)
{
    if (const auto *label = qobject_cast<const QLabel *>(widget))
        return !label->text().isEmpty();
    if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
        return !button->text().isEmpty();
    return false;
}

// Shows and raises the window, then waits until the window system reports it active, so that focus
// and key clicks reach it; false if it never becomes active before the wait ends.
bool activate(QWidget *window)
{
    window->show();
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}

void destroyClosedWindows()
{
    // Windows closed with deferred deletion are deleted only when those events are delivered;
    // sending them here lets a QPointer see the deletion at once.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Row names of the data-driven tests; each must match a branch of windowControls, with "welcome"
// taking the final fallthrough.
const char *kWindows[] = {"image list", "viewer", "options", "JPEG test", "metadata", "progress", "about", "welcome"};
} // namespace

// Each test runs against its own App on a fresh scripted desktop, started in init and torn down in
// cleanup, so no window state carries over from one test to the next.
class KeyboardTest : public QObject {
    Q_OBJECT

    QTemporaryDir root_;
    // Replaced in init, so each test writes its pictures into a new folder and the previous one is
    // released.
    std::unique_ptr<QTemporaryDir> files_;
    std::unique_ptr<App> app_;
    ScriptedDesktop desktop_{};
    // Numbers each start, so successive Apps get subfolders 1, 2, 3 of root_ and none reuses
    // another's settings.
    int run_ = 0;

    ListBoxPopup *list() { return listWin()->imageList; }

    // Three rows; the first has TIFF/EXIF entries, so the viewer shows its
    // EXIF button while that row is selected.
    void addThreeRows()
    {
        const QStringList paths = {writeFile(files_->filePath("a.jpg"), jpegBytes(40, 30, true)),
                                   writeFile(files_->filePath("b.jpg"), jpegBytes(40, 30)),
                                   writeFile(files_->filePath("c.jpg"), jpegBytes(40, 30))};
        // Dropped as one set of local paths, as a drag from a file manager would be; the row count
        // then shows that every file was accepted.
        listWin()->Event_DropObject(localPaths(paths));
        QCOMPARE(list()->rowCount(), 3);
        // Selects the first row, the one whose EXIF button the viewer shows.
        list()->setListIndex(0);
    }

    // Reads one column of every row in row order, so that a test compares the whole column at
    // once.
    QStringList names(int column)
    {
        QStringList cells;
        for (int row = 0; row < list()->rowCount(); ++row)
            cells.append(list()->cell(row, column));
        return cells;
    }

    // The row is selected before the window is activated, and the focus is then given with the Tab
    // reason, so the list behaves as if reached from the keyboard; a failed check here returns
    // only from this helper.
    void focusList(int row)
    {
        list()->setListIndex(row);
        QVERIFY(activate(listWin()));
        list()->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), list());
    }

    void startApp()
    {
        // A first run, so that the welcome sheet shows.
        desktop_ = installScriptedDesktop(root_.filePath(QString::number(++run_)));
        // Requires the previous App to have been quit and released by cleanup.
        app_ = std::make_unique<App>();
        app_->start();
        // Lets the events posted during start run before the test goes on.
        QCoreApplication::processEvents();
    }

private slots:
    void initTestCase() { QVERIFY(root_.isValid()); }

    void init()
    {
        files_ = std::make_unique<QTemporaryDir>();
        startApp();
    }

    // The App is quit and its closed windows deleted before the App itself is released;
    // translators installed by namesFollowTheLanguage are removed and deleted, so later tests read
    // the untranslated names.
    void cleanup()
    {
        app_->quit();
        destroyClosedWindows();
        app_.reset();
        for (QTranslator *translator : QCoreApplication::instance()->findChildren<QTranslator *>()) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
    }

    void tabVisitsEveryControlInReadingOrder_data()
    {
        QTest::addColumn<QString>("window");
        for (const char *window : kWindows)
            QTest::newRow(window) << QString::fromLatin1(window);
    }

    void tabVisitsEveryControlInReadingOrder()
    {
        QFETCH(QString, window);
        addThreeRows();
        // The welcome sheet opens on every start and is closed, except in its own row, so that
        // only the window under test is checked.
        if (window != QLatin1String("welcome"))
            firstWin()->close();
        const WindowControls controls = windowControls(window);
        QVERIFY(activate(controls.window));

        QStringList expected;
        for (const Control &control : controls.tabOrder)
            expected.append(control.member);
        QStringList reachable = expected;
        for (const Control &control : controls.byArrows)
            reachable.append(control.member);
        QStringList focusable;
        // Every enabled, visible control that takes Tab focus, apart from Qt's own parts, must be
        // in tabOrder or byArrows, and every listed one must be focusable; both lists are sorted,
        // so the comparison ignores order but still counts duplicates.
        for (QWidget *widget : controls.window->findChildren<QWidget *>()) {
            if ((widget->focusPolicy() & Qt::TabFocus) && widget->isVisibleTo(controls.window) && widget->isEnabled()
                && !isPartOfAControl(widget, controls.window))
                focusable.append(memberOf(controls, widget));
        }
        focusable.sort();
        reachable.sort();
        QCOMPARE(focusable, reachable);
        if (expected.isEmpty())
            return;

        // Round the window once and back to the first control.
        controls.tabOrder.first().widget->setFocus(Qt::TabFocusReason);
        QStringList visited;
        // Records the focus before each of size() + 1 presses: for the three about controls,
        // visited gets four entries, the last being the first control again, which is why expected
        // gains its first entry below.
        for (int i = 0; i <= expected.size(); ++i) {
            visited.append(memberOf(controls, QApplication::focusWidget()));
            // Each Tab goes to whatever holds the focus now, so the round follows the window's
            // real focus chain.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        expected.append(expected.first());
        QCOMPARE(visited, expected);
    }

    void controlsHaveNames_data() { tabVisitsEveryControlInReadingOrder_data(); }

    void controlsHaveNames()
    {
        QFETCH(QString, window);
        addThreeRows();
        const WindowControls controls = windowControls(window);
        for (const QList<Control> &group : {controls.tabOrder, controls.byArrows, controls.pictures}) {
            for (const Control &control : group) {
                // Every listed control, pictures included, must announce exactly its expected
                // name.
                QCOMPARE(accessibleName(control.widget), control.name);
                // Controls without a caption carry a name of their own.
                if (!hasCaption(control.widget))
                    QCOMPARE(control.widget->accessibleName(), control.name);
            }
        }

        // And no control of the window is left without one.
        for (QWidget *widget : controls.window->findChildren<QWidget *>()) {
            // Then any visible control that needsName, outside Qt's own parts, must have a
            // non-empty name; a failure reports it by member or class name.
            if (widget->isVisibleTo(controls.window) && !isPartOfAControl(widget, controls.window)
                && needsName(widget))
                QVERIFY2(!accessibleName(widget).isEmpty(), qPrintable(memberOf(controls, widget)));
        }
    }

    // Right moves the focus from Width to Height and checks it; Tab then leaves the group for the
    // next control, and Backtab returns to the checked Height rather than to Width, which comes
    // first in tabOrder.
    void radioGroupTakesTheArrowKeys()
    {
        firstWin()->close();
        OptionsWin *options = optionsWin();
        QVERIFY(activate(options));
        options->RadioButtonH->setFocus(Qt::TabFocusReason);
        QTest::keyClick(options->RadioButtonH, Qt::Key_Right);
        QCOMPARE(QApplication::focusWidget(), options->RadioButtonV);
        QVERIFY(options->RadioButtonV->isChecked());
        QTest::keyClick(options->RadioButtonV, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), options->CheckBoxEnlarge);
        QTest::keyClick(options->CheckBoxEnlarge, Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), options->RadioButtonV);
    }

    void namesFollowTheLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("names"); // the list, the slider, the viewer's picture, the bar
        QTest::newRow("fr") << "fr"
                            << QStringList{"Liste d'images", "Taille en pixels", "Image redimensionnée", "Progression"};
        QTest::newRow("es") << "es"
                            << QStringList{"Lista de imágenes", "Tamaño en píxeles", "Imagen redimensionada",
                                           "Progreso"};
    }

    void namesFollowTheLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QStringList, names);
        // Run here by hand so that the translation is installed before a new App builds its
        // windows; the framework's own cleanup after the test then tears down this second App.
        cleanup();
        QVERIFY(installTranslation(QLocale(language), desktop::paths().translationFolder()));
        startApp();
        // Read in the order of the data column; Canvas1 is the viewer's resized picture.
        QCOMPARE((QStringList{accessibleName(list()), accessibleName(optionsWin()->Slider1),
                              accessibleName(mainWin()->Canvas1), accessibleName(progressWin()->ProgressBar1)}),
                 names);
    }

    void rotationCellOpensFromTheKeyboard_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("F4") << int(Qt::Key_F4) << int(Qt::NoModifier);
        QTest::newRow("Alt+Down") << int(Qt::Key_Down) << int(Qt::AltModifier);
    }

    void rotationCellOpensFromTheKeyboard()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        addThreeRows();
        firstWin()->close();
        // Row 1 is selected, so the choice must land in the middle row only.
        focusList(1);

        // MenuAction carries the row, the column and the chosen action, read below as arguments 0,
        // 1 and 2.
        QSignalSpy chosen(list(), &ListBoxPopup::MenuAction);
        // The chosen action belongs to the menu, which is gone once the key
        // press returns: its text is taken while the signal runs.
        QString chosenText;
        // The context object ends the connection when the test returns, so the lambda never writes
        // to chosenText after it is gone.
        const std::unique_ptr<QObject> context = std::make_unique<QObject>();
        connect(list(), &ListBoxPopup::MenuAction, context.get(),
                [&chosenText](int, int, QAction *item) { chosenText = item ? item->text() : QString(); });
        QStringList offered;
        // The menu runs its own event loop inside the key press, so a zero-delay timer fires
        // inside that loop while the popup is open.
        QTimer::singleShot(0, [&offered] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!menu)
                return;
            for (const QAction *action : menu->actions())
                offered.append(action->text());
            // The third choice, from the keyboard too.
            for (int i = 0; i < 3; ++i)
                QTest::keyClick(menu, Qt::Key_Down);
            // Return picks the highlighted entry and closes the menu, ending its loop so that the
            // keyClick below returns.
            QTest::keyClick(menu, Qt::Key_Return);
        });
        // Both F4 and Alt+Down must open the rotation menu on the selected row.
        QTest::keyClick(list(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));

        QCOMPARE(offered, (QStringList{"0", "90", "180", "270"}));
        QCOMPARE(chosen.size(), 1);
        QCOMPARE(chosen.first().at(0).toInt(), 1);
        QCOMPARE(chosen.first().at(1).toInt(), int(ListWin::Rotation));
        // 180 is entry 2 of offered, the third choice.
        QCOMPARE(chosenText, QStringLiteral("180"));
        // Only row 1 changes; rows 0 and 2 keep rotation 0.
        QCOMPARE(names(ListWin::Rotation), (QStringList{"0", "180", "0"}));
        // The viewer's rotation menu follows the selected row and shows entry 2, 180.
        QCOMPARE(mainWin()->rotationMenu->currentIndex(), 2);

        // Plain Down still moves to the next row.
        QTest::keyClick(list(), Qt::Key_Down);
        // Down alone moves the selection from row 1 to row 2 and opens no menu, as the spy count
        // staying at 1 shows.
        QCOMPARE(list()->listIndex(), 2);
        QCOMPARE(chosen.size(), 1);
    }

    void escapeClosesTheRotationMenuWithoutAChoice()
    {
        addThreeRows();
        firstWin()->close();
        focusList(0);
        QSignalSpy chosen(list(), &ListBoxPopup::MenuAction);
        // Escape is sent to the menu from inside its own loop.
        QTimer::singleShot(0, [] {
            if (QWidget *menu = QApplication::activePopupWidget())
                QTest::keyClick(menu, Qt::Key_Escape);
        });
        QTest::keyClick(list(), Qt::Key_F4);
        // Closing without a choice still emits MenuAction once, with a null action, and leaves
        // every rotation at 0.
        QCOMPARE(chosen.size(), 1);
        QCOMPARE(qvariant_cast<QAction *>(chosen.first().at(2)), nullptr);
        QCOMPARE(names(ListWin::Rotation), (QStringList{"0", "0", "0"}));
    }

    void f2EditsTheSelectedName()
    {
        addThreeRows();
        firstWin()->close();
        focusList(1);
        QTest::keyClick(list(), Qt::Key_F2);
        // F2 opens an inline editor that takes the focus; its text is the name without its
        // extension, b for b.jpg.
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        QVERIFY(editor);
        QCOMPARE(editor->text(), QStringLiteral("b"));

        // Delete in the name deletes a letter, not the row.
        QTest::keyClick(editor, Qt::Key_Home);
        // Home then Delete removes the single letter b, leaving an empty field for the new name.
        QTest::keyClick(editor, Qt::Key_Delete);
        QTest::keyClicks(editor, "renamed");
        QTest::keyClick(editor, Qt::Key_Return);
        // The editor hands its text over once the key has reached it.
        QTRY_COMPARE(names(ListWin::Name), (QStringList{"a", "renamed", "c"}));
        // The rename raises no dialog.
        QVERIFY(desktop_.dialogs->dialogs.isEmpty());
        // The viewer's caption follows the new name and keeps the extension.
        QCOMPARE(mainWin()->pictureName->text(), QStringLiteral("renamed.jpg  (0.00 MB, 40 x 30 px.)"));
    }

    void deleteAsksToRemoveTheSelectedRows_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("left");
        // The action button removes rows 0 and 2, leaving b; the alternate button keeps all three.
        QTest::newRow("Remove") << int(DialogButton::Action) << QStringList{"b"};
        QTest::newRow("Don't remove") << int(DialogButton::Alternate) << QStringList{"a", "b", "c"};
    }

    void deleteAsksToRemoveTheSelectedRows()
    {
        QFETCH(int, answer);
        QFETCH(QStringList, left);
        addThreeRows();
        firstWin()->close();
        focusList(0);
        // Row 0 was selected by focusList and row 2 is added here, so two rows are selected and
        // the message counts 2.
        list()->topLevelItem(2)->setSelected(true);
        // The answer is queued before the key, since the scripted dialog takes it from the queue
        // when raised.
        desktop_.dialogs->buttons.enqueue(DialogButton(answer));
        QTest::keyClick(list(), Qt::Key_Delete);

        QCOMPARE(desktop_.dialogs->dialogs.size(), 1);
        const MessageDialog asked = desktop_.dialogs->dialogs.first();
        QCOMPARE(asked.message, QStringLiteral("Remove 2 images?"));
        QCOMPARE(asked.explanation, QStringLiteral("Are you sure to remove the  selected images from the list?\r"
                                                   "The original image/s on disk remains untouched."));
        QCOMPARE(asked.actionCaption, QStringLiteral("Remove"));
        QCOMPARE(asked.alternateCaption, QStringLiteral("Don't remove"));
        QCOMPARE(names(ListWin::Name), left);
    }

    void actionButtonOpensItsMenuFromTheKeyboard_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Space") << int(Qt::Key_Space);
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("Enter") << int(Qt::Key_Enter);
    }

    void actionButtonOpensItsMenuFromTheKeyboard()
    {
        QFETCH(int, key);
        firstWin()->close();
        QVERIFY(activate(listWin()));
        QPushButton *button = listWin()->actionButton;
        button->setFocus(Qt::TabFocusReason);
        QStringList offered;
        // Reads the popup only if it is the button's own menu, so that no other popup is mistaken
        // for it; separators are recorded as "-".
        QTimer::singleShot(0, [&offered, button] {
            QWidget *popup = QApplication::activePopupWidget();
            if (popup != button->menu())
                return;
            for (const QAction *action : button->menu()->actions())
                offered.append(action->isSeparator() ? QStringLiteral("-") : action->text());
            QTest::keyClick(popup, Qt::Key_Escape);
        });
        QTest::keyClick(button, Qt::Key(key));
        if (key == Qt::Key_Space)
            QTest::keyRelease(button, Qt::Key_Space);
        // The QTRY form waits, in case the menu opens after the key click has returned.
        QTRY_COMPARE(offered, (QStringList{"Add one image", "Add one folder of images", "Add a folder and its subfolders",
                                           "-", "Remove selected images", "Remove all images"}));
    }

    void aboutAndWelcomeOpenOnClose_data()
    {
        QTest::addColumn<QString>("window");
        QTest::newRow("about") << "about";
        QTest::newRow("welcome") << "welcome";
    }

    void aboutAndWelcomeOpenOnClose()
    {
        QFETCH(QString, window);
        if (window != QLatin1String("welcome"))
            firstWin()->close();
        const WindowControls controls = windowControls(window);
        QVERIFY(activate(controls.window));
        // On activation the focus starts on the Close button.
        QCOMPARE(memberOf(controls, QApplication::focusWidget()), QStringLiteral("PushButton1"));
        QPointer<QWidget> shown = controls.window;
        // Return on that button closes the window; once deferred deletes run, the QPointer shows
        // it gone.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        destroyClosedWindows();
        QVERIFY(shown.isNull());
    }

    void aboutLinkOpensFromTheKeyboard()
    {
        firstWin()->close();
        AboutWin *about = aboutWin();
        QVERIFY(activate(about));
        about->BevelButton1->setFocus(Qt::TabFocusReason);
        // Tab from the first button reaches the address label next.
        QTest::keyClick(about->BevelButton1, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), about->StaticText4);
        // Red while it has the focus, as under the pointer.
        QCOMPARE(about->StaticText4->palette().color(QPalette::WindowText), QColor(255, 0, 0));
        QTest::keyClick(about->StaticText4, Qt::Key_Return);
        // Return on the label opens its address in the scripted browser.
        QCOMPARE(desktop_.browser->opened, (QList<QUrl>{QUrl(QStringLiteral("https://pictavo.example.org"))}));
        QTest::keyClick(about->StaticText4, Qt::Key_Tab);
        // Leaving by Tab turns the label back to blue.
        QCOMPARE(about->StaticText4->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    }
};

QTEST_MAIN(KeyboardTest)
#include "tst_keyboard.moc"
