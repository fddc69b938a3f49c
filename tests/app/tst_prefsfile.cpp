// The preferences file format: exact bytes out, tolerant reading in.

#include "app/DecimalText.h"
#include "app/PrefsFile.h"

#include <QtTest>

Q_DECLARE_METATYPE(Settings)

namespace {
Settings firstRun()
{
    Settings s;
    setFirstRunValues(s, QStringLiteral("Resized"));
    s.brightnessMenu = 25;
    return s;
}

QByteArray firstRunFile()
{
    return "# Pictavos version\n"
           "3.0\n"
           "# Main Win size and position (left, top, width, height)\n"
           "340,50,684,570\n"
           "# List Win size and position (left, top, width, height)\n"
           "5,50,330,570\n"
           "# Options Win left and top\n"
           "1025,50\n"
           "# Last resize dimension, compression quality, image enlarge or not and resize direction and brightness value\n"
           "640,75,0,width,25\n"
           "# Rename text, extra text, numbering digits and separator\n"
           "Resized,-s,3,2\n"
           "# EOF\n";
}

// Every stored value, for comparing two settings.
QStringList stored(const Settings &s)
{
    return {QString::number(s.mainWinLeft), QString::number(s.mainWinTop), QString::number(s.mainWinWidth),
            QString::number(s.mainWinHeight), QString::number(s.listWinLeft), QString::number(s.listWinTop),
            QString::number(s.listWinWidth), QString::number(s.listWinHeight), QString::number(s.optionsWinLeft),
            QString::number(s.optionsWinTop), QString::number(s.resize), QString::number(s.compression),
            QString::number(s.enlarge), s.resizeDirection, QString::number(s.brightnessMenu), s.renameText,
            s.extraText, QString::number(s.digits), QString::number(s.separator)};
}
} // namespace

class PrefsFileTest : public QObject {
    Q_OBJECT
private slots:
    void firstRunValuesWriteTheExactFile()
    {
        QCOMPARE(formatPrefs(firstRun()), firstRunFile());
    }

    void lineEndsReadAlike_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::newRow("LF") << firstRunFile();
        QTest::newRow("CR LF") << QByteArray(firstRunFile()).replace("\n", "\r\n");
        QTest::newRow("CR") << QByteArray(firstRunFile()).replace("\n", "\r");
        QTest::newRow("no final line end") << firstRunFile().chopped(1);
    }

    void lineEndsReadAlike()
    {
        QFETCH(QByteArray, file);
        Settings read;
        parsePrefs(file, read);
        QCOMPARE(stored(read), stored(firstRun()));
    }

    void valuesSurviveSavingAndLoading_data()
    {
        QTest::addColumn<Settings>("settings");
        QTest::addColumn<QByteArray>("line12");

        Settings negative = firstRun();
        negative.listWinLeft = -1200;
        negative.mainWinTop = -3;
        negative.optionsWinLeft = -250;
        QTest::newRow("negative coordinates") << negative << QByteArray("Resized,-s,3,2");

        Settings accents = firstRun();
        accents.renameText = QStringLiteral("Été à Göteborg – 東京");
        QTest::newRow("non-ASCII text") << accents << QStringLiteral("Été à Göteborg – 東京,-s,3,2").toUtf8();

        Settings emptyRename = firstRun();
        emptyRename.renameText.clear();
        QTest::newRow("empty rename text") << emptyRename << QByteArray(",-s,3,2");

        Settings bothEmpty = firstRun();
        bothEmpty.renameText.clear();
        bothEmpty.extraText.clear();
        QTest::newRow("both texts empty") << bothEmpty << QByteArray(",,3,2");

        Settings comma = firstRun();
        comma.extraText = QStringLiteral("-small,web");
        QTest::newRow("comma in a text") << comma << QByteArray("Resized,-small%2Cweb,3,2");

        Settings percent = firstRun();
        percent.renameText = QStringLiteral("100% sure %2C");
        QTest::newRow("percent in a text") << percent << QByteArray("100%25 sure %252C,-s,3,2");

        Settings height = firstRun();
        height.resizeDirection = QStringLiteral("height");
        height.brightnessMenu = 15;
        height.enlarge = 1;
        height.compression = 1;
        height.resize = 2560;
        QTest::newRow("other options") << height << QByteArray("Resized,-s,3,2");
    }

    void valuesSurviveSavingAndLoading()
    {
        QFETCH(Settings, settings);
        QFETCH(QByteArray, line12);
        const QByteArray file = formatPrefs(settings);
        QCOMPARE(file.split('\n').value(11), line12);
        Settings read;
        parsePrefs(file, read);
        QCOMPARE(stored(read), stored(settings));
    }

    void textFieldsDecodeOnlyTheirTwoEscapes_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::newRow("plain") << "Holiday" << "Holiday";
        QTest::newRow("lower-case escapes") << "a%2cb%25" << "a,b%";
        QTest::newRow("other escapes kept") << "%41%20%" << "%41%20%";
        QTest::newRow("percent at the end") << "50%" << "50%";
        QTest::newRow("escape of an escape") << "%252C" << "%2C";
    }

    void textFieldsDecodeOnlyTheirTwoEscapes()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QCOMPARE(decodePrefsText(field), text);
    }

    // Reading starts from the first-run values: what the file lacks keeps
    // them, what it holds damaged becomes 0.
    void missingValuesKeepFirstRunOnesDamagedOnesBecomeZero_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("values");
        const QStringList firstRunValues = stored(firstRun());

        QTest::newRow("empty file") << QByteArray() << firstRunValues;
        QTest::newRow("binary junk") << QByteArray("\x00\xff\xfe\x01,,\x80", 7) << firstRunValues;
        QTest::newRow("empty lines") << QByteArray("\n\n\n\n\n\n\n\n\n\n\n\n\n") << firstRunValues;
        QTest::newRow("numbers with trailing text")
            << QByteArray("\n\n\n12px, -7 ,3.9,1e3\n\n\n\nx,+5\n\n640,abc,,height\n\nA,B\n")
            << QStringList{"12", "-7", "3", "1000", "5", "50", "330", "570", "0", "5", "640", "0", "0", "height", "25", "A", "B", "3", "2"};
        QTest::newRow("empty fields")
            << QByteArray("\n\n\n,,,\n\n,\n\n,\n\n,,,,\n\n,,,\n")
            << QStringList{"0", "0", "0", "0", "0", "0", "330", "570", "0", "0", "0", "0", "0", "", "0", "", "", "0", "0"};
        QTest::newRow("out of range")
            << QByteArray("\n\n\n99999999999,-99999999999\n")
            << QStringList{"2147483647", "-2147483648", "684", "570", "5", "50", "330", "570", "1025", "50", "640", "75", "0", "width", "25", "Resized", "-s", "3", "2"};
        QByteArray longLine(4 * 1024 * 1024, '7');
        QTest::newRow("very long line") << QByteArray("\n\n\n" + longLine + ",5\n") << QStringList{"2147483647", "5", "684", "570", "5", "50", "330", "570", "1025", "50", "640", "75", "0", "width", "25", "Resized", "-s", "3", "2"};
    }

    void missingValuesKeepFirstRunOnesDamagedOnesBecomeZero()
    {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, values);
        Settings read = firstRun();
        read.extraCheck = 1;  // not in the file: left as it is
        read.brightness = -4;
        parsePrefs(file, read);
        QCOMPARE(stored(read), values);
        QCOMPARE(read.extraCheck, 1);
        QCOMPARE(read.brightness, -4);
    }

    // A saved file cut short at every kind of place.
    void aCutFileKeepsFirstRunValuesForWhatIsCutOff_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("values");
        const QByteArray saved = "# Pictavos version\n3.0\n# Main\n420,60,700,500\n# List\n10,60,400,600\n"
                                 "# Options\n1200,70\n# Last\n800,90,1,height,15\n# Rename\nTrip,-web,2,3\n# EOF\n";
        const auto upTo = [&saved](const char *end) { return saved.left(saved.indexOf(end) + qstrlen(end)); };

        QTest::newRow("3 lines") << upTo("# Main\n") << stored(firstRun());
        QTest::newRow("line 4 without its line end")
            << upTo("420,60,700,500")
            << QStringList{"420", "60", "700", "500", "5", "50", "330", "570", "1025", "50", "640", "75", "0", "width", "25", "Resized", "-s", "3", "2"};
        QTest::newRow("line 4 cut inside its third field")
            << upTo("420,60,7")
            << QStringList{"420", "60", "7", "570", "5", "50", "330", "570", "1025", "50", "640", "75", "0", "width", "25", "Resized", "-s", "3", "2"};
        QTest::newRow("line 6 cut after its second field")
            << upTo("10,60")
            << QStringList{"420", "60", "700", "500", "10", "60", "330", "570", "1025", "50", "640", "75", "0", "width", "25", "Resized", "-s", "3", "2"};
        QTest::newRow("8 lines")
            << upTo("1200,70\n")
            << QStringList{"420", "60", "700", "500", "10", "60", "400", "600", "1200", "70", "640", "75", "0", "width", "25", "Resized", "-s", "3", "2"};
        QTest::newRow("line 10 cut after its third field")
            << upTo("800,90,1")
            << QStringList{"420", "60", "700", "500", "10", "60", "400", "600", "1200", "70", "800", "90", "1", "width", "25", "Resized", "-s", "3", "2"};
        QTest::newRow("line 10 without the brightness")
            << upTo("800,90,1,height")
            << QStringList{"420", "60", "700", "500", "10", "60", "400", "600", "1200", "70", "800", "90", "1", "height", "25", "Resized", "-s", "3", "2"};
        QTest::newRow("11 lines")
            << upTo("# Rename\n")
            << QStringList{"420", "60", "700", "500", "10", "60", "400", "600", "1200", "70", "800", "90", "1", "height", "15", "Resized", "-s", "3", "2"};
        QTest::newRow("line 12 cut inside its first text")
            << upTo("# Rename\nTr")
            << QStringList{"420", "60", "700", "500", "10", "60", "400", "600", "1200", "70", "800", "90", "1", "height", "15", "Tr", "-s", "3", "2"};
        QTest::newRow("line 12 with its texts only")
            << upTo("Trip,-web")
            << QStringList{"420", "60", "700", "500", "10", "60", "400", "600", "1200", "70", "800", "90", "1", "height", "15", "Trip", "-web", "3", "2"};
        QTest::newRow("12 lines")
            << upTo("Trip,-web,2,3\n")
            << QStringList{"420", "60", "700", "500", "10", "60", "400", "600", "1200", "70", "800", "90", "1", "height", "15", "Trip", "-web", "2", "3"};
    }

    void aCutFileKeepsFirstRunValuesForWhatIsCutOff()
    {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, values);
        Settings read = firstRun();
        parsePrefs(file, read);
        QCOMPARE(stored(read), values);
    }

    void decimalTextReadsTheLeadingNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");
        QTest::newRow("integer") << "640" << 640;
        QTest::newRow("negative") << "-25" << -25;
        QTest::newRow("fraction truncates") << "3.7" << 3;
        QTest::newRow("negative fraction truncates") << "-3.7" << -3;
        QTest::newRow("leading blanks") << "  42" << 42;
        QTest::newRow("trailing text") << "800 px" << 800;
        QTest::newRow("exponent") << "2e2" << 200;
        QTest::newRow("not a number") << "abc" << 0;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("sign only") << "-" << 0;
        QTest::newRow("huge") << "1e400" << 2147483647;
    }

    void decimalTextReadsTheLeadingNumber()
    {
        QFETCH(QString, text);
        QFETCH(int, value);
        QCOMPARE(decimalToInt32(text), value);
    }
};

QTEST_GUILESS_MAIN(PrefsFileTest)
#include "tst_prefsfile.moc"
