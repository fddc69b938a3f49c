// The one rule for targets that are there, as the window's question and the
// command's --on-exists answer it: (answers so far, original?, answer) →
// (action, whether it asked), and what holds for the next target.

#include "batch/ExistingTarget.h"

#include <QtTest>

#include <optional>

namespace {

using Answer = std::optional<ReplaceAnswer>; // none: the question must not be asked

// One target met in a run, in order: whether it counts as an original, the answer the question
// would give (none when asking would be wrong), and the action the policy must return.
struct Step {
    bool original;
    Answer answer;
    TargetAction action;
};

} // namespace
// Both column types must be declared as metatypes so that QTest::addColumn and QFETCH can carry
// them.
Q_DECLARE_METATYPE(std::vector<Step>)
Q_DECLARE_METATYPE(std::optional<OnExists>)

class ExistingTargetTest : public QObject {
    Q_OBJECT

private slots:
    void answersHoldForTheRestOfTheRun_data()
    {
        QTest::addColumn<std::optional<OnExists>>("standing");
        QTest::addColumn<std::vector<Step>>("steps");
        const auto keep = TargetAction::Keep;
        const auto replace = TargetAction::Replace;
        const auto stop = TargetAction::Stop;
        // An empty optional stands for a run without --on-exists, so the policy is built default
        // and asks.
        const std::optional<OnExists> asking;
        QTest::newRow("don't replace asks again")
            << asking << std::vector<Step>{{false, ReplaceAnswer::DontReplace, keep},
                                           {false, ReplaceAnswer::DontReplace, keep}};
        QTest::newRow("don't replace any holds, originals too")
            << asking << std::vector<Step>{{false, ReplaceAnswer::DontReplaceAny, keep}, {false, {}, keep},
                                           {true, {}, keep}};
        QTest::newRow("replace all holds for other files")
            << asking << std::vector<Step>{{false, ReplaceAnswer::ReplaceAll, replace}, {false, {}, replace}};
        // Traced: ReplaceAll about a non-original replaces the next non-original unasked, yet an
        // original is still asked about; DontReplace keeps just that one; once ReplaceAll is given
        // about an original, both kinds are replaced unasked.
        QTest::newRow("replace all about another file still asks about an original")
            << asking << std::vector<Step>{{false, ReplaceAnswer::ReplaceAll, replace},
                                           {true, ReplaceAnswer::DontReplace, keep},
                                           {false, {}, replace},
                                           {true, ReplaceAnswer::ReplaceAll, replace},
                                           {true, {}, replace}};
        QTest::newRow("replace all about an original holds for all")
            << asking << std::vector<Step>{{true, ReplaceAnswer::ReplaceAll, replace}, {true, {}, replace},
                                           {false, {}, replace}};
        QTest::newRow("stop") << asking << std::vector<Step>{{true, ReplaceAnswer::Stop, stop}};
        QTest::newRow("--on-exists skip") << std::optional(OnExists::Skip)
                                          << std::vector<Step>{{false, {}, keep}, {true, {}, keep}};
        QTest::newRow("--on-exists replace, own sources too")
            << std::optional(OnExists::Replace) << std::vector<Step>{{true, {}, replace}, {false, {}, replace}};
        QTest::newRow("--on-exists stop") << std::optional(OnExists::Stop) << std::vector<Step>{{false, {}, stop}};
    }

    void answersHoldForTheRestOfTheRun()
    {
        QFETCH(std::optional<OnExists>, standing);
        QFETCH(std::vector<Step>, steps);
        // One policy serves every step of the row, which is what lets an answer carry over to the
        // targets after it.
        ExistingTargetPolicy policy = standing ? ExistingTargetPolicy(*standing) : ExistingTargetPolicy();
        for (const Step &step : steps) {
            bool asked = false;
            // The lambda plays the question: it notes that it ran and gives the row's answer, or
            // Stop when the row has none.
            const TargetAction action = policy.decide(step.original, [&] {
                asked = true;
                return step.answer.value_or(ReplaceAnswer::Stop);
            });
            // Asking where the row gives no answer, or not asking where it does, fails here before
            // the action is compared.
            QCOMPARE(asked, step.answer.has_value());
            QCOMPARE(action, step.action);
        }
    }

    // A file that comes to the target between the look and the write goes to
    // the policy as one that was there; only an encode that is needed runs.
    void aTargetThatComesLateIsAskedAbout()
    {
        QTemporaryDir folder;
        // The path is made from QFile::encodeName so that its bytes are those of the local file
        // name.
        const std::filesystem::path target = QFile::encodeName(folder.filePath("a.jpg")).toStdString();
        ExistingTargetPolicy policy;
        int asked = 0;
        int encoded = 0;
        FileWrite failure;
        const auto ask = [&] {
            ++asked;
            return ReplaceAnswer::DontReplace;
        };
        // The encode callback writes another file to a.jpg before it returns, so the target is
        // found only at the write; the policy is then asked once, DontReplace keeps the late file
        // and the result is Kept.
        const TargetWrite result = writeTarget(target, false, policy, ask,
                                               [&] {
                                                   ++encoded;
                                                   QFile late(folder.filePath("a.jpg"));
                                                   late.open(QIODevice::WriteOnly);
                                                   late.write("theirs");
                                                   return EncodedFile{"ours", {}};
                                               },
                                               failure);
        QCOMPARE(result, TargetWrite::Kept);
        QCOMPARE(asked, 1);
        QCOMPARE(encoded, 1);
        QFile kept(folder.filePath("a.jpg"));
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray("theirs"));

        // Now a.jpg is there; the ReplaceAll answer lets the write go ahead, ours replaces theirs,
        // and the encode count rising by one shows the encode ran once in this call.
        const TargetWrite again = writeTarget(target, false, policy, [] { return ReplaceAnswer::ReplaceAll; },
                                              [&] {
                                                  ++encoded;
                                                  return EncodedFile{"ours", {}};
                                              },
                                              failure);
        QCOMPARE(again, TargetWrite::Written);
        // Reopened so that readAll starts at the beginning of the file as it now stands.
        kept.close();
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray("ours"));
        QCOMPARE(encoded, 2);
    }
};

// QTEST_GUILESS_MAIN gives the test a QCoreApplication and runs each private slot.
QTEST_GUILESS_MAIN(ExistingTargetTest)
#include "tst_existingtarget.moc"
