// The preferences file format: exact bytes out, tolerant reading in.

#include "settings/DecimalText.h"
#include "settings/PrefsFile.h"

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
        QTest::addColumn<bool>("whole"); // the text is a number and nothing else
        QTest::newRow("integer") << "640" << 640 << true;
        QTest::newRow("negative") << "-25" << -25 << true;
        QTest::newRow("fraction truncates") << "3.7" << 3 << true;
        QTest::newRow("negative fraction truncates") << "-3.7" << -3 << true;
        QTest::newRow("leading blanks") << "  42" << 42 << true;
        QTest::newRow("blanks around") << "\t42 " << 42 << true;
        QTest::newRow("trailing text") << "800 px" << 800 << false;
        QTest::newRow("exponent") << "2e2" << 200 << true;
        QTest::newRow("not a number") << "abc" << 0 << false;
        QTest::newRow("empty") << "" << 0 << false;
        QTest::newRow("sign only") << "-" << 0 << false;
        QTest::newRow("line end after") << "42\n" << 42 << false;
        QTest::newRow("huge") << "1e400" << 2147483647 << true;
    }

    void decimalTextReadsTheLeadingNumber()
    {
        QFETCH(QString, text);
        QFETCH(int, value);
        QFETCH(bool, whole);
        QCOMPARE(decimalToInt32(text), value);
        QCOMPARE(isDecimal(text), whole);
    }

    // What the window and pictavo-resize take for a preferences file, and
    // what they refuse to use (and the window to replace).
    void recognisesAPreferencesFile_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("isPrefs");
        const QByteArray saved = firstRunFile();
        const QByteArray fields = "\n\n\n1,2,3,4\n\n5,6,7,8\n\n9,10\n\n640,75,0,width,25\n\nA,B,3,2\n\n";
        const auto withLine10 = [](const QByteArray &line) {
            return "\n\n\n\n\n\n\n\n\n" + line + "\n\n\n\n";
        };

        QTest::newRow("as saved") << saved << true;
        QTest::newRow("CR LF") << QByteArray(saved).replace("\n", "\r\n") << true;
        QTest::newRow("CR") << QByteArray(saved).replace("\n", "\r") << true;
        QTest::newRow("no final line end") << saved.chopped(1) << true;
        QTest::newRow("empty lines") << QByteArray(13, '\n') << true;
        QTest::newRow("fields only") << fields << true;
        QTest::newRow("line 10 without the brightness") << withLine10("640,75,0,width") << true;
        QTest::newRow("fractions and blanks") << withLine10(" 640 ,75.5,0,height,1e1") << true;
        QTest::newRow("texts of any kind") << withLine10("640,75,0,sideways,25") << true;

        QTest::newRow("empty") << QByteArray() << false;
        QTest::newRow("12 lines") << saved.left(saved.lastIndexOf("# EOF")) << false;
        QTest::newRow("14 lines") << saved + "# more\n" << false;
        QTest::newRow("an empty line after the last") << saved + "\n" << false;
        QTest::newRow("cut after line 8") << saved.left(saved.indexOf("1025,50\n") + 8) << false;
        QTest::newRow("a word for a number") << withLine10("640,good,0,width,25") << false;
        QTest::newRow("a number with a unit") << withLine10("640px,75,0,width,25") << false;
        QTest::newRow("an empty number") << withLine10("640,,0,width,25") << false;
        QTest::newRow("text for the digits") << QByteArray(fields).replace("A,B,3,2", "A,B,three,2") << false;
        QTest::newRow("a password list of 13 lines")
            << QByteArray("root:x:0:0:root:/root:/bin/bash\ndaemon:x:1:1:daemon:/usr/sbin:/usr/sbin/nologin\n"
                          "bin:x:2:2:bin:/bin:/usr/sbin/nologin\nsys:x:3:3:sys:/dev:/usr/sbin/nologin\n"
                          "sync:x:4:65534:sync:/bin:/bin/sync\ngames:x:5:60:games:/usr/games:/usr/sbin/nologin\n"
                          "man:x:6:12:man:/var/cache/man:/usr/sbin/nologin\nlp:x:7:7:lp:/var/spool/lpd:/usr/sbin/nologin\n"
                          "mail:x:8:8:mail:/var/mail:/usr/sbin/nologin\nnews:x:9:9:news:/var/spool/news:/usr/sbin/nologin\n"
                          "uucp:x:10:10:uucp:/var/spool/uucp:/usr/sbin/nologin\nproxy:x:13:13:proxy:/bin:/usr/sbin/nologin\n"
                          "list:x:38:38:Mailing List Manager,,,:/var/list:/usr/sbin/nologin\n")
            << false;
        QTest::newRow("binary, 13 lines") << QByteArray(2, '\0') + "\x01\n\xff\n\x7f\n\x80,\x81,\x82,\x83" + QByteArray(10, '\n')
                                          << false;
    }

    void recognisesAPreferencesFile()
    {
        QFETCH(QByteArray, file);
        QFETCH(bool, isPrefs);
        QCOMPARE(isPrefsFile(file), isPrefs);
    }
};

QTEST_GUILESS_MAIN(PrefsFileTest)
#include "tst_prefsfile.moc"
