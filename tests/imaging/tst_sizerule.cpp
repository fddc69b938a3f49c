// The output size of a source under the size options.

#include "imaging/SizeRule.h"

#include <QtTest>

// Registering the types lets them be test data columns and QFETCH targets.
Q_DECLARE_METATYPE(PixelSize)
Q_DECLARE_METATYPE(SizeRule)

// Found by the tests' failure messages through argument-dependent lookup.
char *toString(const PixelSize &size)
{
    // A failed comparison of sizes then prints, for example, 640 x 480.
    return QTest::toString(QByteArray::number(size.width) + " x " + QByteArray::number(size.height));
}

namespace {

// SizeRule members in order: size, the flag outputSize passes as boundsWidth, doNotEnlarge,
// method, box, percent, focus.
SizeRule longestSide(int size, bool doNotEnlarge = false)
{
    return {size, true, doNotEnlarge, SizeMethod::LongestSide};
}

SizeRule shortestSide(int size, bool doNotEnlarge = false)
{
    return {size, true, doNotEnlarge, SizeMethod::ShortestSide};
}

// The size 640 is given only because it precedes the box; the rows below follow the box.
SizeRule fit(PixelSize box, bool doNotEnlarge = false)
{
    return {640, true, doNotEnlarge, SizeMethod::Fit, box};
}

SizeRule fill(PixelSize box, bool doNotEnlarge = false, CropFocus focus = CropFocus::Centre)
{
    // percent 100 is given only because it precedes the focus.
    return {640, true, doNotEnlarge, SizeMethod::Fill, box, 100, focus};
}

SizeRule percentage(int percent, bool doNotEnlarge = false)
{
    // An empty box, then the percentage.
    return {640, true, doNotEnlarge, SizeMethod::Percentage, {}, percent};
}

} // namespace

class SizeRuleTest : public QObject {
    Q_OBJECT
private slots:
    // Rows with boundsWidth true bound the width to size, the others the height; the free side
    // follows the source's proportions, rounded down.
    void outputSize_data()
    {
        QTest::addColumn<PixelSize>("source");
        QTest::addColumn<bool>("boundsWidth");
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("doNotEnlarge");
        QTest::addColumn<bool>("placeholder");
        QTest::addColumn<PixelSize>("output");
        QTest::newRow("landscape by width") << PixelSize{4000, 3000} << true << 640 << false << false << PixelSize{640, 480};
        // 4000 × 640 / 3000 = 853.33, so 853.
        QTest::newRow("landscape by height") << PixelSize{4000, 3000} << false << 640 << false << false << PixelSize{853, 640};
        QTest::newRow("portrait by width") << PixelSize{3000, 4000} << true << 640 << false << false << PixelSize{640, 853};
        // At height 640 the width would be 6400; it is held at 2560 and the height follows, 1000 ×
        // 2560 / 10000 = 256.
        QTest::newRow("other side limited") << PixelSize{10000, 1000} << false << 640 << false << false << PixelSize{2560, 256};
        QTest::newRow("small, enlarged") << PixelSize{320, 240} << true << 640 << false << false << PixelSize{640, 480};
        // doNotEnlarge keeps a smaller source as it is, but the next row shows a larger one is
        // still reduced.
        QTest::newRow("small, kept") << PixelSize{320, 240} << true << 640 << true << false << PixelSize{320, 240};
        QTest::newRow("large, not enlarging") << PixelSize{4000, 3000} << true << 640 << true << false << PixelSize{640, 480};
        QTest::newRow("exactly the limit, not enlarging") << PixelSize{640, 480} << true << 640 << true << false << PixelSize{640, 480};
        // The bound side must come out exactly 640; the other is 116 × 640 / 154 = 482.08, so 482.
        QTest::newRow("bound side exact") << PixelSize{154, 116} << true << 640 << false << false << PixelSize{640, 482};
        // 3 × 16 / 1000 = 0.048 would round to 0; the side is raised to one pixel.
        QTest::newRow("never 0 pixels") << PixelSize{1000, 3} << true << 16 << false << false << PixelSize{16, 1};
        QTest::newRow("never 0 pixels, by height") << PixelSize{3, 1000} << false << 16 << false << false << PixelSize{1, 16};
        // A placeholder is enlarged to 2560 × 1920 though doNotEnlarge is set.
        QTest::newRow("placeholder ignores not enlarging") << PixelSize{640, 480} << true << 2560 << true << true << PixelSize{2560, 1920};
        QTest::newRow("square by height") << PixelSize{500, 500} << false << 2560 << false << false << PixelSize{2560, 2560};
        // A very large source still reduces exactly to 16 × 16.
        QTest::newRow("huge source") << PixelSize{60000, 60000} << true << 16 << false << false << PixelSize{16, 16};
    }

    void outputSize()
    {
        QFETCH(PixelSize, source);
        QFETCH(bool, boundsWidth);
        QFETCH(int, size);
        QFETCH(bool, doNotEnlarge);
        QFETCH(bool, placeholder);
        QFETCH(PixelSize, output);
        // Only the first three members are given, so method and the rest keep their defaults;
        // placeholder is the third argument.
        const PixelSize result = outputShape(source, {size, boundsWidth, doNotEnlarge}, placeholder).size();
        QCOMPARE(result.width, output.width);
        QCOMPARE(result.height, output.height);
    }

    // The methods beside Width and Height; `scaled` is the whole picture
    // before Fill's cut, which only Fill makes.
    void methods_data()
    {
        QTest::addColumn<PixelSize>("source");
        QTest::addColumn<SizeRule>("rule");
        QTest::addColumn<PixelSize>("output");
        QTest::addColumn<PixelSize>("scaled");
        const PixelSize landscape{4000, 3000};
        const PixelSize portrait{3000, 4000};
        const PixelSize square{500, 500};

        QTest::newRow("longest, landscape") << landscape << longestSide(640) << PixelSize{640, 480} << PixelSize{640, 480};
        QTest::newRow("longest, portrait") << portrait << longestSide(640) << PixelSize{480, 640} << PixelSize{480, 640};
        QTest::newRow("longest, square enlarged") << square << longestSide(640) << PixelSize{640, 640} << PixelSize{640, 640};
        QTest::newRow("longest, square not enlarged") << square << longestSide(640, true) << square << square;
        // For the longest side 3000 is allowed, above the 2560 that holds the free side in the
        // rows above.
        QTest::newRow("longest, above 2560") << landscape << longestSide(3000) << PixelSize{3000, 2250} << PixelSize{3000, 2250};
        // 16384 is reached: 3000 × 16384 / 4000 = 12288.
        QTest::newRow("longest, 16384") << landscape << longestSide(16384) << PixelSize{16384, 12288} << PixelSize{16384, 12288};
        QTest::newRow("longest, 16384 not enlarged") << landscape << longestSide(16384, true) << landscape << landscape;
        // 667 × 500 / 1001 = 333.17, rounded down to 333.
        QTest::newRow("longest, rounded down") << PixelSize{1001, 667} << longestSide(500) << PixelSize{500, 333} << PixelSize{500, 333};
        QTest::newRow("longest, never 0") << PixelSize{10000, 3} << longestSide(16) << PixelSize{16, 1} << PixelSize{16, 1};

        QTest::newRow("shortest, landscape") << landscape << shortestSide(640) << PixelSize{853, 640} << PixelSize{853, 640};
        QTest::newRow("shortest, portrait") << portrait << shortestSide(640) << PixelSize{640, 853} << PixelSize{640, 853};
        QTest::newRow("shortest, square") << square << shortestSide(640) << PixelSize{640, 640} << PixelSize{640, 640};
        // 4000 × 2700 / 3000 = 3600.
        QTest::newRow("shortest, above 2560") << landscape << shortestSide(2700) << PixelSize{3600, 2700} << PixelSize{3600, 2700};
        // A short side of 2000 would make the long one 32000; it is held at 16384 and the short
        // side follows, 1000 × 16384 / 16000 = 1024, below the 2000 asked.
        QTest::newRow("shortest, longer side at its limit") << PixelSize{16000, 1000} << shortestSide(2000)
                                                            << PixelSize{16384, 1024} << PixelSize{16384, 1024};
        QTest::newRow("shortest, taller side at its limit") << PixelSize{1000, 16000} << shortestSide(2000)
                                                            << PixelSize{1024, 16384} << PixelSize{1024, 16384};
        QTest::newRow("shortest, not enlarged") << PixelSize{800, 600} << shortestSide(1000, true) << PixelSize{800, 600}
                                                << PixelSize{800, 600};
        // Not enlarging still reduces: the short side goes from 3000 to 640.
        QTest::newRow("shortest, reduced though not enlarging") << landscape << shortestSide(640, true)
                                                                << PixelSize{853, 640} << PixelSize{853, 640};

        const PixelSize hd{1920, 1080};
        // Fit takes the smaller scale: 1920 / 4000 = 0.48 and 1080 / 3000 = 0.36, so 0.36 gives
        // 1440 × 1080.
        QTest::newRow("fit, landscape") << landscape << fit(hd) << PixelSize{1440, 1080} << PixelSize{1440, 1080};
        QTest::newRow("fit, portrait") << portrait << fit(hd) << PixelSize{810, 1080} << PixelSize{810, 1080};
        QTest::newRow("fit, square") << square << fit(hd) << PixelSize{1080, 1080} << PixelSize{1080, 1080};
        QTest::newRow("fit, square not enlarged") << square << fit(hd, true) << square << square;
        // 1920 / 12000 = 0.16 is the smaller scale, giving 1920 × 320.
        QTest::newRow("fit, panorama") << PixelSize{12000, 2000} << fit(hd) << PixelSize{1920, 320} << PixelSize{1920, 320};
        // The box may exceed 2560; 6000 / 4000 = 1.5 gives 6000 × 4500.
        QTest::newRow("fit, above 2560") << landscape << fit({6000, 6000}) << PixelSize{6000, 4500} << PixelSize{6000, 4500};

        // Fill takes the larger scale, 512 / 3000 = 0.1707, giving 682.67 rounded down to 682,
        // then cuts the 512 × 512 box.
        QTest::newRow("fill, landscape") << landscape << fill({512, 512}) << PixelSize{512, 512} << PixelSize{682, 512};
        QTest::newRow("fill, portrait") << portrait << fill({512, 512}) << PixelSize{512, 512} << PixelSize{512, 682};
        // Scales 0.6 and 0.4; the larger makes 300 × 300, cut to 300 × 200.
        QTest::newRow("fill, square") << square << fill({300, 200}) << PixelSize{300, 200} << PixelSize{300, 300};
        QTest::newRow("fill, same proportions") << landscape << fill({640, 480}) << PixelSize{640, 480} << PixelSize{640, 480};
        QTest::newRow("fill, wide box") << landscape << fill(hd) << PixelSize{1920, 1080} << PixelSize{1920, 1440};
        // Scales 0.75 and 1 give 1, so the source keeps its size and is only cut.
        QTest::newRow("fill, above 2560") << landscape << fill({3000, 3000}) << PixelSize{3000, 3000} << PixelSize{4000, 3000};
        // Scales 2 and 3; 3 gives 900 × 600 before the cut.
        QTest::newRow("fill, enlarged") << PixelSize{300, 200} << fill({600, 600}) << PixelSize{600, 600} << PixelSize{900, 600};
        // Not enlarging, the source stays 800 × 600 and the cut is the largest piece with the
        // box's proportions, here 600 × 600.
        QTest::newRow("fill, not enlarged: the box's proportions") << PixelSize{800, 600} << fill({1000, 1000}, true)
                                                                    << PixelSize{600, 600} << PixelSize{800, 600};
        // The box is two to one; the largest such piece of 800 × 2000 is 800 × 400.
        QTest::newRow("fill, not enlarged, one side larger") << PixelSize{800, 2000} << fill({1000, 500}, true)
                                                              << PixelSize{800, 400} << PixelSize{800, 2000};
        QTest::newRow("fill, reduced though not enlarging") << landscape << fill({512, 512}, true) << PixelSize{512, 512}
                                                            << PixelSize{682, 512};
        // A box equal to the source gives no cut.
        QTest::newRow("fill, exactly the box, not enlarging") << PixelSize{800, 600} << fill({800, 600}, true)
                                                              << PixelSize{800, 600} << PixelSize{800, 600};

        QTest::newRow("percent, half") << landscape << percentage(50) << PixelSize{2000, 1500} << PixelSize{2000, 1500};
        // 500.5 and 333.5, both rounded down.
        QTest::newRow("percent, rounded down") << PixelSize{1001, 667} << percentage(50) << PixelSize{500, 333}
                                               << PixelSize{500, 333};
        QTest::newRow("percent, portrait") << portrait << percentage(25) << PixelSize{750, 1000} << PixelSize{750, 1000};
        QTest::newRow("percent, 400") << square << percentage(400) << PixelSize{2000, 2000} << PixelSize{2000, 2000};
        QTest::newRow("percent, 400 not enlarged") << square << percentage(400, true) << square << square;
        // 33 per cent gives 1320 × 990, a reduction, so doNotEnlarge does not hold it back.
        QTest::newRow("percent, reduced though not enlarging") << landscape << percentage(33, true)
                                                               << PixelSize{1320, 990} << PixelSize{1320, 990};
        // 400 per cent would give 20000 × 10000; the long side is held at 16384 and the other
        // follows at 8192.
        QTest::newRow("percent, within 16384") << PixelSize{5000, 2500} << percentage(400) << PixelSize{16384, 8192}
                                               << PixelSize{16384, 8192};
        // 1 per cent of 50 is 0.5, raised to one pixel.
        QTest::newRow("percent, never 0") << PixelSize{50, 50} << percentage(1) << PixelSize{1, 1} << PixelSize{1, 1};
    }

    void methods()
    {
        QFETCH(PixelSize, source);
        QFETCH(SizeRule, rule);
        QFETCH(PixelSize, output);
        QFETCH(PixelSize, scaled);
        const OutputShape shape = outputShape(source, rule);
        QCOMPARE(shape.size(), output);
        QCOMPARE(shape.scaled, scaled);
        // Only a cut has a focus, so that renders that do not differ are
        // not told apart.
        QCOMPARE(shape.cropped, scaled == output ? PixelSize{} : output);
        // Every row here keeps the default centre focus, the fill rows included.
        QCOMPARE(shape.focus, CropFocus::Centre);
    }

    // Fill's focus goes with its cut; a placeholder is filled even where
    // the picture would not be enlarged.
    void fillCarriesItsFocus()
    {
        // 4000 × 3000 scales to 682 × 512 and is cut, so the attention focus is kept with the cut.
        const OutputShape attention = outputShape({4000, 3000}, fill({512, 512}, false, CropFocus::Attention));
        QCOMPARE(attention, (OutputShape{{682, 512}, {512, 512}, CropFocus::Attention}));
        // The box has the source's proportions, so nothing is cut and the shape equals one holding
        // only the scaled size: the focus asked for is dropped.
        const OutputShape whole = outputShape({4000, 3000}, fill({640, 480}, false, CropFocus::Attention));
        QCOMPARE(whole, (OutputShape{{640, 480}}));
        // The placeholder ignores doNotEnlarge: 1000 / 600 = 1.667 scales 800 × 600 to 1333 ×
        // 1000, cut to the box with the default focus.
        const OutputShape placeholder = outputShape({800, 600}, fill({1000, 1000}, true), true);
        QCOMPARE(placeholder, (OutputShape{{1333, 1000}, {1000, 1000}}));
    }

    void focusWords_data()
    {
        QTest::addColumn<QByteArray>("word");
        // The column is an int so that words that are not a focus can be marked.
        QTest::addColumn<int>("focus"); // -1: not a focus
        QTest::newRow("centre") << QByteArray("centre") << int(CropFocus::Centre);
        QTest::newRow("center") << QByteArray("center") << int(CropFocus::Centre);
        QTest::newRow("attention") << QByteArray("attention") << int(CropFocus::Attention);
        // Matching is case-sensitive; both spellings centre and center are accepted.
        QTest::newRow("capitals") << QByteArray("Centre") << -1;
        QTest::newRow("empty") << QByteArray() << -1;
        QTest::newRow("other") << QByteArray("entropy") << -1;
    }

    void focusWords()
    {
        QFETCH(QByteArray, word);
        QFETCH(int, focus);
        const std::optional<CropFocus> found = focusOfWord(word.toStdString());
        QCOMPARE(found ? int(*found) : -1, focus);
        // The word of a found focus must read back as that focus; for center it need not be the
        // same spelling.
        if (found)
            QCOMPARE(focusOfWord(wordOfFocus(*found)), found);
    }
};

// The size rule needs no application object.
QTEST_APPLESS_MAIN(SizeRuleTest)
#include "tst_sizerule.moc"
