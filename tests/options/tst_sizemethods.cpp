// The options window's size methods beside Width and Height, and sharpening:
// each choice is in force at once, the viewer shows what it makes, the
// controls at left grey out while another method rules, and the choices live
// in the second settings file, each line only away from its default.

// Before any Qt header: the image library's headers use "signals", which Qt defines.
#include <vips/vips8>

#include "app/App.h"
#include "imagelist/ListWin.h"
#include "options/OptionsWin.h"
#include "strings/LocalizedText.h"
#include "support/ScriptedDesktop.h"
#include "support/StoredPrefs.h"
#include "support/TestPictures.h"
#include "viewer/MainWin.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>
#include <QTranslator>
#include <QtTest>

#include <memory>

namespace {
// Lists a menu's item texts in order, so a whole menu compares in one QCOMPARE.
QStringList menuItems(const QComboBox *menu)
{
    QStringList items;
    for (int i = 0; i < menu->count(); ++i)
        items.append(menu->itemText(i));
    return items;
}

// Types into `field` as a user does, after emptying it, and ends typing.
void typeInto(QLineEdit *field, const QString &text)
{
    // Backspace on the selection empties the field. Return ends typing, which is when a size out
    // of range gives way (see sizesOutOfRange).
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Return);
}

// The viewer's picture, byte for byte.
QByteArray shownPixels()
{
    // Needs a picture in the viewer. write_to_memory allocates the copy with GLib, so it is freed
    // with g_free after being copied into the QByteArray.
    const vips::VImage &pixels = *mainWin()->pic.source().pixels;
    size_t size = 0;
    void *memory = pixels.write_to_memory(&size);
    QByteArray bytes(static_cast<const char *>(memory), qsizetype(size));
    g_free(memory);
    return bytes;
}

// The Width/Height controls. They are enabled only while the first method, index 0, is chosen.
QList<QWidget *> controlsAtLeft(const OptionsWin *options)
{
    return {options->Slider1, options->sizeFld, options->RadioButtonH, options->RadioButtonV};
}
} // namespace

class SizeMethodsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> root_;
    std::unique_ptr<App> app_;
    ScriptedDesktop desktop_{};

    // The second settings file. theDefaults shows it is not written at all while every choice is
    // at its default.
    QString outputFile() const { return desktop_.paths->preferences + QLatin1String("/Pictavo3-output.prefs"); }

    void startApp()
    {
        app_ = std::make_unique<App>();
        app_->start();
        QCoreApplication::processEvents();
    }

    void quitApp()
    {
        app_->quit();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        app_.reset();
    }

    // Drops one JPEG of the given size on the list window, which puts it in the viewer; exactly
    // one row must result.
    void showPicture(int width, int height)
    {
        const QString file = writeFile(root_->filePath(QStringLiteral("photo.jpg")), jpegBytes(width, height));
        listWin()->Event_DropObject(localPaths(QStringList{file}));
        QCOMPARE(listWin()->imageList->rowCount(), 1);
    }

private slots:
    void init()
    {
        root_ = std::make_unique<QTemporaryDir>();
        // Unlike the preset test, no XDG folders are set here; the scripted desktop's paths give
        // the preferences folder.
        desktop_ = installScriptedDesktop(root_->path());
        startApp();
    }

    void cleanup()
    {
        if (app_)
            quitApp();
        for (QTranslator *translator : QCoreApplication::instance()->findChildren<QTranslator *>()) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
    }

    // At the defaults the seed's controls rule, and nothing of the second
    // column asks for a value.
    void theDefaults()
    {
        OptionsWin *options = optionsWin();
        QCOMPARE(options->StaticText16->text(), QStringLiteral("• Size method:"));
        QCOMPARE(menuItems(options->methodMenu),
                 (QStringList{"Width or height, at left", "Longest side", "Shortest side", "Fit within a box",
                              "Fill a box exactly", "Percentage"}));
        QCOMPARE(options->methodMenu->currentIndex(), 0);
        for (QWidget *control : controlsAtLeft(options))
            QVERIFY(control->isEnabled());
        // At index 0 no field, unit or crop menu is shown.
        for (QWidget *control : std::initializer_list<QWidget *>{options->firstSizeFld, options->secondSizeFld,
                                                                 options->unitLabel, options->cropMenu})
            QVERIFY(control->isHidden());
        QCOMPARE(options->sharpenCheck->text(), QStringLiteral("Sharpen after reducing"));
        QVERIFY(!options->sharpenCheck->isChecked());
        for (QWidget *control : std::initializer_list<QWidget *>{options->methodMenu, options->firstSizeFld,
                                                                 options->secondSizeFld, options->unitLabel,
                                                                 options->cropMenu, options->sharpenCheck})
            QVERIFY(options->rect().contains(control->geometry()));
        // Quitting at the defaults must leave no output file behind.
        quitApp();
        QVERIFY(!QFile::exists(outputFile()));
    }

    // Each row: the method's index, what is typed into its fields, the crop
    // chosen, what the fields and the unit then show, and the lines stored.
    void eachMethodIsInForceShownAndStored_data()
    {
        QTest::addColumn<int>("method");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<int>("crop");
        QTest::addColumn<QStringList>("shown"); // the fields shown, then the unit
        QTest::addColumn<QSize>("picture");     // of a 1200 × 800 photo
        QTest::addColumn<QByteArray>("lines");
        // 1200 × 800 with a longest side of 300 scales by 1/4, giving 300 × 200.
        QTest::newRow("longest side") << 1 << "300" << QString() << 0 << QStringList{"300", "pixels"}
                                      << QSize(300, 200) << QByteArray("sizeMethod=longEdge\nsizeEdge=300\n");
        // A shortest side of 3000 scales 800 by 3.75, so 1200 becomes 4500; the picture may grow.
        QTest::newRow("shortest side above 2560") << 2 << "3000" << QString() << 0 << QStringList{"3000", "pixels"}
                                                  << QSize(4500, 3000)
                                                  << QByteArray("sizeMethod=shortEdge\nsizeEdge=3000\n");
        // Fitting within 400 × 400 scales by min(400/1200, 400/800) = 1/3, giving 400 × 266.
        QTest::newRow("fit") << 3 << "400" << "400" << 0 << QStringList{"400", "400", "pixels"} << QSize(400, 266)
                             << QByteArray("sizeMethod=fit\nsizeWidth=400\nsizeHeight=400\n");
        // Crop index 1 is "where the eye goes", stored as cropFocus=attention. Filling gives
        // exactly the box size.
        QTest::newRow("fill, where the eye goes")
            << 4 << "200" << "200" << 1 << QStringList{"200", "200", "pixels"} << QSize(200, 200)
            << QByteArray("sizeMethod=fill\nsizeWidth=200\nsizeHeight=200\ncropFocus=attention\n");
        QTest::newRow("percentage") << 5 << "25" << QString() << 0 << QStringList{"25", "%"} << QSize(300, 200)
                                    << QByteArray("sizeMethod=scale\nscalePercent=25\n");
    }

    void eachMethodIsInForceShownAndStored()
    {
        QFETCH(int, method);
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(int, crop);
        QFETCH(QStringList, shown);
        QFETCH(QSize, picture);
        QFETCH(QByteArray, lines);
        showPicture(1200, 800);
        OptionsWin *options = optionsWin();
        options->methodMenu->setCurrentIndex(method);
        typeInto(options->firstSizeFld, first);
        if (!second.isEmpty())
            typeInto(options->secondSizeFld, second);
        // Crop 0 is the default centre, so it is left as it is.
        if (crop)
            options->cropMenu->setCurrentIndex(crop);
        QStringList fields{options->firstSizeFld->text()};
        // Only the methods that take a box show a second field, so the field list grows by one
        // only for fit and fill.
        if (options->secondSizeFld->isVisible())
            fields << options->secondSizeFld->text();
        QCOMPARE(fields << options->unitLabel->text(), shown);
        // The crop menu shows only for index 4, Fill a box exactly.
        QCOMPARE(options->cropMenu->isVisible(), method == 4);
        for (QWidget *control : controlsAtLeft(options))
            QVERIFY(!control->isEnabled());
        QCOMPARE(QSize(mainWin()->pic.width(), mainWin()->pic.height()), picture);
        quitApp();
        // The header and the format, photo-information and kilobyte lines always come first. The
        // method's lines follow; sharpening is off, so it adds no line.
        QCOMPARE(readFile(outputFile()), "# Pictavo output settings: one \"name=value\" per line\n"
                                         "format=jpeg\nkeepPhotoInformation=0\nmaxKilobytes=0\n" + lines);

        // A new app must read the method, the first field and the crop back from the file.
        startApp();
        options = optionsWin();
        QCOMPARE(options->methodMenu->currentIndex(), method);
        QCOMPARE(options->firstSizeFld->text(), first);
        QCOMPARE(options->cropMenu->currentIndex(), crop);
        for (QWidget *control : controlsAtLeft(options))
            QVERIFY(!control->isEnabled());

        // Back to the first item: the seed's controls rule again, and the
        // other method's values stay stored for the next time.
        options->methodMenu->setCurrentIndex(0);
        for (QWidget *control : controlsAtLeft(options))
            QVERIFY(control->isEnabled());
        QVERIFY(options->firstSizeFld->isHidden());
    }

    // A size the method does not take gives way, once typing ends, to the
    // one in force; the typed digits that made one on the way count.
    void sizesOutOfRange_data()
    {
        // On the way to "20000" the app sees 2, 20, 200 and 2000, and 2000 is the last one that
        // was in range, so it is shown. "450" likewise falls back to 45. "9" gives no size in
        // range, so the default 640 stays. "400" and "16384" are the largest values taken, so they
        // stand.
        QTest::addColumn<int>("method");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("side too small") << 1 << "9" << "640";
        QTest::newRow("side too large") << 1 << "20000" << "2000";
        QTest::newRow("side, the largest") << 1 << "16384" << "16384";
        QTest::newRow("percentage too large") << 5 << "450" << "45";
        QTest::newRow("percentage, the largest") << 5 << "400" << "400";
        QTest::newRow("nothing") << 3 << "" << "640";
    }

    void sizesOutOfRange()
    {
        QFETCH(int, method);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        OptionsWin *options = optionsWin();
        options->methodMenu->setCurrentIndex(method);
        typeInto(options->firstSizeFld, typed);
        QCOMPARE(options->firstSizeFld->text(), shown);
    }

    // Sharpening shows in the viewer, and only where the picture is reduced.
    void theViewerShowsTheSharpening()
    {
        showPicture(1200, 800);
        OptionsWin *options = optionsWin();
        options->methodMenu->setCurrentIndex(1);
        // 301 reduces the 1200-pixel photo, so sharpening applies.
        typeInto(options->firstSizeFld, QStringLiteral("301"));
        const QByteArray plain = shownPixels();
        options->sharpenCheck->click();
        QVERIFY(app_->outputPrefs.sharpen);
        // Sharpening keeps the size but changes the bytes.
        QCOMPARE(shownPixels().size(), plain.size());
        QVERIFY(shownPixels() != plain);

        // 2400 enlarges the photo. enlarged is taken with sharpening on, and turning it off must
        // change no byte.
        typeInto(options->firstSizeFld, QStringLiteral("2400"));
        const QByteArray enlarged = shownPixels();
        options->sharpenCheck->click();
        QCOMPARE(shownPixels(), enlarged);
    }

    void textsInEachLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("texts"); // the title, the methods, the crop, its places, sharpening
        QTest::newRow("en") << "en"
                            << QStringList{"• Size method:", "Width or height, at left", "Longest side", "Shortest side",
                                           "Fit within a box", "Fill a box exactly", "Percentage", "Crop:",
                                           "in the centre", "where the eye goes", "Sharpen after reducing"};
        QTest::newRow("fr") << "fr"
                            << QStringList{"• Méthode de taille\u00A0:", "Largeur ou hauteur, à gauche", "Côté le plus long",
                                           "Côté le plus court", "Tenir dans un cadre", "Remplir un cadre exactement",
                                           "Pourcentage", "Recadrer\u00A0:", "au centre", "là où va le regard",
                                           "Accentuer après réduction"};
        QTest::newRow("es") << "es"
                            << QStringList{"• Método de tamaño:", "Ancho o alto, a la izquierda", "Lado más largo",
                                           "Lado más corto", "Caber en un marco", "Llenar un marco exactamente",
                                           "Porcentaje", "Recortar:", "en el centro", "donde va la mirada",
                                           "Enfocar tras reducir"};
    }

    // Each text shows whole, in the second column.
    void textsInEachLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QStringList, texts);
        quitApp();
        if (language != QLatin1String("en"))
            QVERIFY(installTranslation(QLocale(language), desktop::paths().translationFolder()));
        startApp();
        OptionsWin *options = optionsWin();
        // Fill is chosen so that the crop menu and its label are shown and have their width.
        options->methodMenu->setCurrentIndex(4);
        const QStringList shown = QStringList{options->StaticText16->text()} + menuItems(options->methodMenu)
                                  + QStringList{options->StaticText17->text()} + menuItems(options->cropMenu)
                                  + QStringList{options->sharpenCheck->text()};
        QCOMPARE(shown, texts);
        // No tolerance here, unlike the preset test. The failure text gives the control's class,
        // the width it needs, the width it has and its height in the window.
        for (QWidget *control : std::initializer_list<QWidget *>{options->StaticText16, options->methodMenu,
                                                                 options->StaticText17, options->cropMenu,
                                                                 options->sharpenCheck, options->unitLabel})
            QVERIFY2(control->sizeHint().width() <= control->width(),
                     qPrintable(QStringLiteral("%1 needs %2 of %3 at %4").arg(control->metaObject()->className())
                                    .arg(control->sizeHint().width()).arg(control->width()).arg(control->y())));
        QVERIFY(options->rect().contains(options->unitLabel->geometry()));
    }
};

QTEST_MAIN(SizeMethodsTest)
#include "tst_sizemethods.moc"
