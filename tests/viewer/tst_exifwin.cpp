// The metadata window: its layout, the rows the viewer's EXIF command puts in
// it, and when it does not stay open.

#include "../metadata/Fixtures.h"
#include "app/App.h"
#include "imagelist/ListBoxPopup.h"
#include "imagelist/ListWin.h"
#include "platform/LocalPath.h"
#include "viewer/MainWin.h"
#include "support/ScriptedDesktop.h"
#include "windows/ExifWin.h"
#include "windows/ValueText.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTreeWidget>
#include <QtTest>

#include <memory>

namespace {
using Rows = QList<QStringList>;

// Reads both text columns of every top-level item in display order, so a whole list can be checked
// against a Rows value in one QCOMPARE.
Rows rows(const QTreeWidget *list)
{
    Rows shown;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        shown.append({list->topLevelItem(i)->text(0), list->topLevelItem(i)->text(1)});
    return shown;
}

// Delivers the DeferredDelete events already posted, so objects scheduled for deletion are
// destroyed before the test goes on.
void destroyClosedWindows()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// One Tiff builder serves every fixture below.
const Tiff kTiff(false);

// Entries in an order that sorting by name would change.
std::string taggedJpeg()
{
    // The entries are written in the tag order 0x0112, 0xA420, 0x010E, which is not ascending, so
    // a match with kTaggedRows shows that the window keeps the reader's order rather than sorting.
    return jpeg({app1Exif(kTiff.build(
        {kTiff.shorts(0x0112, {6}), kTiff.ascii(0xA420, "id\t42"), kTiff.ascii(0x010E, "caf\xE9")}))});
}

// A TIFF with one ASCII entry. It is the earlier file whose rows are already in the window when a
// later command runs.
std::string earlierTiff()
{
    return kTiff.build({kTiff.ascii(0x010F, "Earlier")});
}

const Rows kEarlierRows = {{"Maker", "Earlier"}};
// Expected rows for taggedJpeg, in its entry order: the short 6 shows as "90 deg CCW", the tag
// without a name shows as Unknown with its hex number, the tab shows as a space, and the non-UTF-8
// text shows as hex bytes.
const Rows kTaggedRows = {{"Orientation", "90 deg CCW"},
                          {"Unknown(A420)", "id 42"},
                          {"ImageDescription", "636166E9"}};
} // namespace

class ExifWinTest : public QObject {
    Q_OBJECT

    QTemporaryDir root_;
    // Lives as long as the test object, so files written by a _data function still exist when its
    // test function runs.
    QTemporaryDir files_;
    std::unique_ptr<App> app_;

    // Returns the path even when the file cannot be opened, so a data row can still name it.
    QString write(const QString &name, const std::string &bytes)
    {
        const QString path = files_.filePath(name);
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(QByteArray::fromStdString(bytes));
        return path;
    }

private slots:
    void init()
    {
        installScriptedDesktop(root_.path());
        app_ = std::make_unique<App>();
        app_->start();
        // Runs the events queued by start() before any test looks at the windows.
        QCoreApplication::processEvents();
    }

    void cleanup()
    {
        app_->quit();
        app_.reset();
        // Runs after quit and reset, so that no window scheduled for deletion survives into the
        // next test.
        destroyClosedWindows();
    }

    void opensAsDesigned()
    {
        ExifWin *window = exifWin();
        QVERIFY(window->isVisible());
        QVERIFY(!window->isModal());
        QCOMPARE(window->windowTitle(), QStringLiteral("EXIF Data"));
        QCOMPARE(window->size(), QSize(560, 540));
        QCOMPARE(window->minimumSize(), QSize(480, 540));
        QCOMPARE(window->maximumSize(), QSize(800, 1200));
        QVERIFY(window->windowFlags() & Qt::WindowCloseButtonHint);
        QVERIFY(!(window->windowFlags() & Qt::WindowMinMaxButtonsHint));
        QCOMPARE(window->geometry().center(), QGuiApplication::primaryScreen()->availableGeometry().center());

        QCOMPARE(window->StaticText1->text(), QStringLiteral("Image name"));
        QVERIFY(window->StaticText1->font().bold());
        QCOMPARE(window->StaticText1->alignment(), Qt::AlignCenter);
        // The heading keeps 25 px on the left and 20 px on the right: 560 - 45 = 515.
        QCOMPARE(window->StaticText1->geometry(), QRect(25, 10, 515, 20));
        QCOMPARE(window->Separator2->frameShape(), QFrame::HLine);
        QCOMPARE(window->Separator1->frameShape(), QFrame::HLine);
        // The list keeps 15 px margins, so its width is 560 - 30 = 530. Its height leaves 117 px
        // of the window: 540 - 117 = 423.
        QCOMPARE(window->Listbox1->geometry(), QRect(15, 56, 530, 423));
        QCOMPARE(window->Listbox1->columnCount(), 2);
        QVERIFY(window->Listbox1->isHeaderHidden());
        QVERIFY(!window->Listbox1->rootIsDecorated());
        QCOMPARE(window->Listbox1->selectionMode(), QAbstractItemView::SingleSelection);
        QCOMPARE(window->Listbox1->topLevelItemCount(), 0);
        QCOMPARE(window->closeBtn->text(), QStringLiteral("Close"));
        QVERIFY(window->closeBtn->isDefault());
        // The button's top sits 33 px above the window's bottom: 540 - 33 = 507.
        QCOMPARE(window->closeBtn->geometry(), QRect(233, 507, 95, 20));
    }

    void resizingKeepsTheLayout_data()
    {
        QTest::addColumn<QSize>("requested");
        QTest::addColumn<QRect>("listbox");
        QTest::addColumn<QRect>("closeButton");
        QTest::newRow("700 x 600") << QSize(700, 600) << QRect(15, 56, 670, 483) << QRect(310, 567, 95, 20);
        // 481 is just above the minimum width, so the list is 481 - 30 = 451 wide.
        QTest::newRow("odd width") << QSize(481, 540) << QRect(15, 56, 451, 423) << QRect(200, 507, 95, 20);
        // The request is clamped to the 800 x 1200 maximum, so the list measures 800 - 30 = 770 by
        // 1200 - 117 = 1083.
        QTest::newRow("above the largest") << QSize(900, 1300) << QRect(15, 56, 770, 1083) << QRect(360, 1167, 95, 20);
    }

    void resizingKeepsTheLayout()
    {
        QFETCH(QSize, requested);
        QFETCH(QRect, listbox);
        QFETCH(QRect, closeButton);
        ExifWin *window = exifWin();
        window->resize(requested);
        const int width = window->width();
        QCOMPARE(window->StaticText1->geometry(), QRect(25, 10, width - 45, 20));
        QCOMPARE(window->Separator2->geometry().left(), 15);
        QCOMPARE(window->Separator2->geometry().width(), width - 30);
        QCOMPARE(window->Listbox1->geometry(), listbox);
        QCOMPARE(window->Separator1->geometry().topLeft(), QPoint(15, window->height() - 49));
        QCOMPARE(window->Separator1->geometry().width(), width - 30);
        QCOMPARE(window->closeBtn->geometry(), closeButton);

        const QTreeWidget *list = window->Listbox1;
        // Polled with QTRY because the column widths may only settle after queued events. The two
        // columns fill the viewport together, and for an odd width they differ by at most one
        // pixel.
        QTRY_COMPARE(list->columnWidth(0) + list->columnWidth(1), list->viewport()->width());
        QVERIFY(qAbs(list->columnWidth(0) - list->columnWidth(1)) <= 1);
    }

    void valueText_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("shown");
        QTest::newRow("ASCII") << QByteArray("Canon EOS") << "Canon EOS";
        QTest::newRow("empty") << QByteArray() << "";
        QTest::newRow("UTF-8") << QByteArray("Caf\xC3\xA9 \xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x93\xB7")
                               << QString::fromUtf8("Café 日本 📷");
        // The explicit length of 14 keeps the embedded NUL. Each control byte or sequence,
        // including DEL and the two-byte C1 control, becomes one space.
        QTest::newRow("controls") << QByteArray("a\tb\nc\rd\0e\x7F" "f\xC2\x85g", 14) << "a b c d e f g";
        // Any value that is not valid UTF-8 is shown as the uppercase hex of all its bytes. The
        // following rows check Latin-1, a truncated sequence, an overlong form and an encoded
        // surrogate.
        QTest::newRow("Latin-1") << QByteArray("caf\xE9") << "636166E9";
        QTest::newRow("cut short") << QByteArray("ab\xE6\x97") << "6162E697";
        QTest::newRow("overlong") << QByteArray("\xC0\xAF") << "C0AF";
        QTest::newRow("surrogate") << QByteArray("\xED\xA0\x80") << "EDA080";
    }

    void valueText()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, shown);
        QCOMPARE(::valueText(bytes.toStdString()), shown);
    }

    // The window does not block, so an earlier file's rows may still be there.
    void processListsTheEntriesInTheReadersOrder()
    {
        mainWin()->process(localPath(write("earlier.tif", earlierTiff())));
        QCOMPARE(rows(exifWin()->Listbox1), kEarlierRows);

        // The second file replaces the earlier rows instead of adding to them.
        mainWin()->process(localPath(write("tagged.jpg", taggedJpeg())));
        QCOMPARE(rows(exifWin()->Listbox1), kTaggedRows);
    }

    void processOfNoFileDoesNothing()
    {
        // An empty path creates no window.
        mainWin()->process({});
        QVERIFY(!ExifWin::exists());
    }

    void exifCommandKeepsTheWindowOnlyWithEntries_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("row");
        QTest::addColumn<Rows>("shown"); // none: no window
        QTest::addColumn<QString>("name");
        // The heading shows the row's Original column, not the name of the file that is read.
        QTest::newRow("entries") << write("été tagged.jpg", taggedJpeg()) << 0 << kTaggedRows << "Original name.jpg";
        // With no entries, or with no readable file, the command removes the window even though it
        // already held rows.
        QTest::newRow("no entries") << write("bare.jpg", jpeg({})) << 0 << Rows() << "";
        QTest::newRow("missing file") << files_.filePath("gone.jpg") << 0 << Rows() << "";
        // With no row selected, the earlier rows and heading stay as they were.
        QTest::newRow("no row selected") << write("tagged.jpg", taggedJpeg()) << -1 << kEarlierRows << "earlier.tif";
    }

    // The window shows an earlier file when the command runs.
    void exifCommandKeepsTheWindowOnlyWithEntries()
    {
        QFETCH(QString, file);
        QFETCH(int, row);
        QFETCH(Rows, shown);
        QFETCH(QString, name);
        // Sets up a window that already holds the earlier file's rows and heading, so each data
        // row can show whether the command replaces, keeps or removes them.
        mainWin()->process(localPath(write("earlier.tif", earlierTiff())));
        exifWin()->StaticText1->setText(QStringLiteral("earlier.tif"));
        ListBoxPopup *list = listWin()->imageList;
        list->addRow(QStringLiteral("tagged.jpg"));
        list->setCell(0, ListWin::FullPath, file);
        list->setCell(0, ListWin::Original, QStringLiteral("Original name.jpg"));
        list->setListIndex(row);

        mainWin()->exifButton_Action();
        // The window exists after the command exactly when rows are expected.
        QCOMPARE(ExifWin::exists(), !shown.isEmpty());
        if (ExifWin::exists()) {
            QCOMPARE(rows(exifWin()->Listbox1), shown);
            QCOMPARE(exifWin()->StaticText1->text(), name);
        }
    }

    void closingWays_data()
    {
        QTest::addColumn<int>("key");
        // A key of 0 stands for clicking the button instead of pressing a key.
        QTest::newRow("close button") << 0;
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("Enter") << int(Qt::Key_Enter);
    }

    // Each way destroys the window; the next one starts empty.
    void closingWays()
    {
        QFETCH(int, key);
        mainWin()->process(localPath(write("tagged.jpg", taggedJpeg())));
        ExifWin *window = exifWin();
        window->StaticText1->setText(QStringLiteral("tagged.jpg"));
        if (key == 0)
            window->closeBtn->click();
        else
            QTest::keyClick(window, Qt::Key(key));
        // exists() is already false right after closing. The deferred deletion is then flushed, so
        // that the exifWin() call below gives a new window.
        QVERIFY(!ExifWin::exists());
        destroyClosedWindows();

        // The new window starts with no rows and with the default heading.
        QCOMPARE(exifWin()->Listbox1->topLevelItemCount(), 0);
        QCOMPARE(exifWin()->StaticText1->text(), QStringLiteral("Image name"));
    }
};

QTEST_MAIN(ExifWinTest)
#include "tst_exifwin.moc"
