// The hand-over's request: the bytes a later start sends, and the running
// program's reading of them however they are split, which refuses a request at
// the first field that breaks the format or the limits.

#include "platform/HandOverRequest.h"
#include "platform/LocalPath.h"
#include "support/HandOverBytes.h"

#include <QDataStream>
#include <QtTest>

// Registered so a QTest data column can hold the reader's state.
Q_DECLARE_METATYPE(HandOverReader::State)

namespace {

using namespace handOverBytes;

// Reads `bytes` in pieces of `piece` bytes.
HandOverReader read(const QByteArray &bytes, qsizetype piece)
{
    HandOverReader reader;
    // The last piece is cut short by std::min, so 10 bytes in pieces of 3 are fed as 3, 3, 3 and
    // 1.
    for (qsizetype at = 0; at < bytes.size(); at += piece)
        reader.take(bytes.constData() + at, std::min(piece, bytes.size() - at));
    return reader;
}

// Turns the paths a reader kept back into bytes, so QCOMPARE can match them against a
// QByteArrayList.
QByteArrayList bytesOf(const std::vector<std::filesystem::path> &paths)
{
    QByteArrayList list;
    for (const std::filesystem::path &path : paths)
        list.append(pathBytes(path));
    return list;
}

// The reverse, for handing byte lists to handOverRequest.
std::vector<std::filesystem::path> pathsOf(const QByteArrayList &list)
{
    std::vector<std::filesystem::path> paths;
    for (const QByteArray &bytes : list)
        paths.push_back(pathFromBytes(bytes));
    return paths;
}

} // namespace

class HandOverRequestTest : public QObject {
    Q_OBJECT
private slots:
    // The format QDataStream wrote before, so that a start of this version
    // and a running one of the last agree on a request's bytes.
    void requestsAreWhatQDataStreamWrote()
    {
        const QByteArrayList paths{"/a/b.jpg", "relative.jpg", "/not/\xff-utf8\xe9.png", ""};
        QByteArray expected;
        QDataStream out(&expected, QIODevice::WriteOnly);
        // Qt_6_4 fixes the stream's layout: a quint32 count, then each path as a quint32 length
        // followed by its bytes, big-endian as QDataStream writes by default.
        out.setVersion(QDataStream::Qt_6_4);
        out << quint32(paths.size());
        for (const QByteArray &path : paths)
            out << QByteArray(path.constData(), path.size());

        // value_or(QByteArray()) turns a refused request into a failed comparison instead of
        // reading an empty optional.
        QCOMPARE(handOverRequest(pathsOf(paths)).value_or(QByteArray()), expected);
    }

    void requestsWithinTheLimitsAreMade_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<qint64>("length");
        QTest::addColumn<bool>("made");
        // The limits are 100,000 paths and kMaxHandOverBytes in all: one path of kMaxHandOverBytes
        // - 8 bytes fills it exactly with the 4-byte count and 4-byte length (4 + 4 + kMax - 8),
        // so kMax - 7 is one byte over.
        QTest::newRow("100,000 paths") << 100'000 << qint64(10) << true;
        QTest::newRow("100,001 paths") << 100'001 << qint64(10) << false;
        QTest::newRow("64 MiB in all") << 1 << kMaxHandOverBytes - 8 << true;
        QTest::newRow("a byte more") << 1 << kMaxHandOverBytes - 7 << false;
    }

    void requestsWithinTheLimitsAreMade()
    {
        QFETCH(int, count);
        QFETCH(qint64, length);
        QFETCH(bool, made);
        // A path of `length` bytes, absolute by its leading '/', repeated `count` times.
        std::string path(size_t(length), 'p');
        path.front() = '/';
        const std::vector<std::filesystem::path> items(size_t(count), path);

        const std::optional<QByteArray> bytes = handOverRequest(items);
        QCOMPARE(bytes.has_value(), made);
        if (made)
            QCOMPARE(*bytes, repeatedPaths(quint32(count), length));
    }

    void reading_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<HandOverReader::State>("state");
        QTest::addColumn<QByteArrayList>("items");
        using State = HandOverReader::State;
        // Requests are built from number() and field(); the state is what the reader reaches with
        // all the bytes in, and the items are the paths it kept.
        QTest::newRow("no items") << number(0) << State::Complete << QByteArrayList{};
        QTest::newRow("two paths") << number(2) + field("/a.jpg") + field("/not/\xff\xe9.jpg") << State::Complete
                                   << QByteArrayList{"/a.jpg", "/not/\xff\xe9.jpg"};
        // Only "/c" is kept: "a.jpg" is relative, and the empty field and the one holding a NUL
        // are dropped, yet the request still completes.
        QTest::newRow("relative, empty and NUL paths dropped")
            << number(4) + field("a.jpg") + field("") + field(QByteArray("/a\0b", 4)) + field("/c") << State::Complete
            << QByteArrayList{"/c"};
        // The reader stops at the end of the first request; a second one after it is neither read
        // nor refused.
        QTest::newRow("bytes after the request left alone")
            << number(1) + field("/a") + number(1) + field("/b") << State::Complete << QByteArrayList{"/a"};
        // Three of the count's four bytes: the reader waits for more rather than failing.
        QTest::newRow("cut count") << number(1).left(3) << State::Reading << QByteArrayList{};
        QTest::newRow("cut length") << number(1) + number(2).left(2) << State::Reading << QByteArrayList{};
        // The second path lacks its last byte, while the first, already whole, is kept.
        QTest::newRow("cut path") << number(2) + field("/a") + field("/bc").chopped(1) << State::Reading
                                  << QByteArrayList{"/a"};
        QTest::newRow("100,001 paths") << number(100'001) << State::Broken << QByteArrayList{};
        QTest::newRow("4 Gi paths") << number(0xFFFFFFFF) << State::Broken << QByteArrayList{};
        // A single length over the limit is refused as soon as it is read, before any of its bytes
        // arrive.
        QTest::newRow("a path of 1 GiB") << number(1) + number(1 << 30) << State::Broken << QByteArrayList{};
        QTest::newRow("the null marker as a length") << number(1) + number(0xFFFFFFFF) << State::Broken
                                                     << QByteArrayList{};
        // The first path is 2^20 + 1 bytes; the second's length would bring the request to 4 + 4 +
        // 2^20 + 1 + 4 + kMax - 2^20 = kMax + 13 bytes, so it is refused and the first path is let
        // go too.
        QTest::newRow("the second path beyond 64 MiB in all")
            << number(2) + field("/" + QByteArray(1 << 20, 'p')) + number(quint32(kMaxHandOverBytes) - (1 << 20))
            << State::Broken << QByteArrayList{};
    }

    // Whole, a byte at a time, and in pieces that cut every field.
    void reading()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(HandOverReader::State, state);
        QFETCH(QByteArrayList, items);
        // A fresh reader for each piece size, so each size is judged alone; pieces of 3 against
        // 4-byte fields put cuts at different places in successive fields.
        for (const qsizetype piece : {bytes.size(), qsizetype(1), qsizetype(3)}) {
            HandOverReader reader = read(bytes, piece);
            QCOMPARE(reader.state(), state);
            QCOMPARE(bytesOf(reader.takeItems()), items);
        }
    }

    void readingAtTheLimits_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<qint64>("length");
        QTest::addColumn<HandOverReader::State>("state");
        QTest::newRow("100,000 paths") << 100'000 << qint64(10) << HandOverReader::State::Complete;
        QTest::newRow("64 MiB in all") << 1 << kMaxHandOverBytes - 8 << HandOverReader::State::Complete;
        QTest::newRow("a byte more") << 1 << kMaxHandOverBytes - 7 << HandOverReader::State::Broken;
    }

    void readingAtTheLimits()
    {
        QFETCH(int, count);
        QFETCH(qint64, length);
        QFETCH(HandOverReader::State, state);
        // Fed in 64 KiB pieces so that the 64 MiB row takes about a thousand calls rather than one
        // per byte.
        HandOverReader reader = read(repeatedPaths(quint32(count), length), 64 * 1024);
        QCOMPARE(reader.state(), state);
        // A refused request gives up every path, so paths are expected only when the state is
        // Complete.
        QCOMPARE(reader.takeItems().size(), size_t(state == HandOverReader::State::Complete ? count : 0));
    }

    // The reader holds what it has kept, and lets it go when it refuses.
    void heldBytes()
    {
        HandOverReader reader;
        // One whole path of 1,000 bytes: heldBytes counts the path's bytes, not the count and
        // length fields.
        const QByteArray kept = number(3) + field("/" + QByteArray(999, 'k'));
        QCOMPARE(reader.take(kept.constData(), kept.size()), HandOverReader::State::Reading);
        QCOMPARE(reader.heldBytes(), qint64(1000));

        // The second path announces 2,000 bytes and brings 500 of them, so the 1,000 kept and the
        // 500 pending are held.
        const QByteArray partial = number(2000) + "/" + QByteArray(499, 'p');
        reader.take(partial.constData(), partial.size());
        QCOMPARE(reader.heldBytes(), qint64(1500));

        // The 1,500 bytes complete the second path, then a third length of 0xFFFFFFFF is refused
        // and everything held is let go.
        const QByteArray refused = QByteArray(1500, 'p') + number(0xFFFFFFFF);
        QCOMPARE(reader.take(refused.constData(), refused.size()), HandOverReader::State::Broken);
        QCOMPARE(reader.heldBytes(), qint64(0));
    }
};

QTEST_MAIN(HandOverRequestTest)
#include "tst_handoverrequest.moc"
