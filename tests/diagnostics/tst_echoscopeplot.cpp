/*
 * Checks what the echo scope draws: the plot window and its labels, the readouts and their grade
 * colours, the noise line, the best window bar and the peak. Most tests send one standard ping,
 * recipeRaw() with recipeInfo(), change a few figures of its text, and then compare the probe's
 * values or single pixels of the image. Grade limits and diagnostics options live in a setup
 * shared by the tests, so init() puts them back before each one. Redraws may be deferred to
 * updateTimer, so tests that send several pings let it expire before they go on.
 */
#include <QtTest>

#include <QDir>
#include <QApplication>
#include <QPainter>

#include <cmath>
#include <QWheelEvent>

#include "ImageSamples.h"
#include "EchoScopeFixtures.h"
#include "EchoScopeScreen.h"
#include "Screenshot.h"
#include "data/EchoScopeSetup.h"

using namespace EchoScopeFixtures;
using namespace EchoScopeScreen;

namespace {

// The readout recipe: one echo of 400 counts at sample 300, 50 m, the scope settings' defaults.
QByteArray recipeRaw()
{
    RawRecipe recipe;
    recipe.samples = QVector<quint16>(2500, 0);
    recipe.samples[300] = 400;
    return recipe.bytes();
}

QString recipeInfo(QMap<QString, QString> changes = {})
{
    QMap<QString, QString> figures = {{"CalculatedNoiseLevel", "100"}, {"BestSnr", "20.0"},
                                      {"MinSnr", "12.0"}, {"SnrPowCorrection", "0.0"},
                                      {"CalculatedStartingIndex", "100"}, {"BottomIndex", "150"},
                                      {"BestIndex", "0"}, {"BottomDetectionWindowWidth", "40"}};
    // insert() replaces a default with the same key and adds keys that have none, such as
    // TestNoiseLevel or BestRms.
    for (auto it = changes.cbegin(); it != changes.cend(); ++it)
        figures.insert(it.key(), it.value());
    return infoText(figures);
}

// Gives every grade limit a known value and sets both diagnostics options to 0, which here means
// that the correction and the self test results are used.
void resetScopeSettings()
{
    EchoScopeSetup* scope = setup()->getScopeSetup();
    scope->setSignalMaxGood(30.0);
    scope->setSignalMaxDecent(10.0);
    scope->setNoiseLevelGood(10.0);
    scope->setNoiseLevelDecent(15.0);
    scope->setSnrGoodDiff(6.0);
    scope->setSnrDecentDiff(3.0);
    setup()->getDiagnosticsSetup()->setBottomDetectionSnrPowCorrection(0);
    setup()->getDiagnosticsSetup()->setUseSelfTestResults(0);
}

// Each colour channel may differ by the tolerance on its own, which lets slightly blended pixels
// still count. Alpha is ignored.
bool near(QRgb pixel, const QColor& colour, int tolerance = 8)
{
    return qAbs(qRed(pixel) - colour.red()) <= tolerance && qAbs(qGreen(pixel) - colour.green()) <= tolerance &&
           qAbs(qBlue(pixel) - colour.blue()) <= tolerance;
}

// Pixels near the colour inside the box.
int countNear(const QImage& image, const QRect& box, const QColor& colour)
{
    int count = 0;
    // The box is clipped to the image, so pixel() is never asked for a point outside it. QRect's
    // bottom and right belong to the box, hence the <= and the height and width less 1. A box
    // wholly outside gives 0.
    for (int y = std::max(0, box.top()); y <= std::min(image.height() - 1, box.bottom()); ++y) {
        for (int x = std::max(0, box.left()); x <= std::min(image.width() - 1, box.right()); ++x)
            count += near(image.pixel(x, y), colour) ? 1 : 0;
    }
    return count;
}

// The plot's background.
const QColor plotBackground(248, 248, 248);

void savePicture(const EchoScopeProbe& probe, const QString& name)
{
    saveScreenshot(probe.image(), name);
}

} // namespace

class TestEchoScopePlot : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void emptyScopeFrame();
    void windowFromRange_data();
    void windowFromRange();
    void horizontalLabelsInFeet();
    void horizontalLabelsShowWhole_data();
    void horizontalLabelsShowWhole();
    void readouts();
    void correctionNotUsed();
    void grading_data();
    void grading();
    void gradedTextsAreDrawnInTheirColour();
    void testNoiseLine_data();
    void testNoiseLine();
    void bestWindowBar_data();
    void bestWindowBar();
    void minimumSnrLevel_data();
    void minimumSnrLevel();
    void noPeakBeyondTheWindow();
    void hostileInput();
    void screenshots();
};

// QtTest calls this before every test and every data row, so limits moved by one row do not reach
// the next.
void TestEchoScopePlot::init()
{
    resetScopeSettings();
}

void TestEchoScopePlot::emptyScopeFrame()
{
    auto scope = makeScope();
    scope->show();
    EchoScopeProbe probe(*scope);
    const QVector<int> peaks = probe.recentPeaks();
    probe.updateImage();
    QCOMPARE(probe.image().pixelColor(20, 5), QColor(248, 248, 248));
    // This point lies in the information panel, whose tint differs from the plot background.
    QCOMPARE(probe.image().pixelColor(700, 5), QColor(245, 245, 255));
    QCOMPARE(probe.readoutTexts(), QStringList());
    // Drawing without a new ping must not add to the record of peaks, since the automatic range is
    // judged from it.
    QCOMPARE(probe.recentPeaks(), peaks);
    // The press takes the panel away at the next redraw, so the same point then shows the plot
    // background.
    QTest::mousePress(scope.get(), Qt::LeftButton, Qt::NoModifier, QPoint(300, 100));
    expire(*scope, "updateTimer");
    QCOMPARE(probe.image().pixelColor(700, 5), QColor(248, 248, 248));
}

// Before any ping the window has 100 samples to the metre, so 5 m ends at 500. It stops at 2500
// samples: 50 m would need 5000 and ends at 2500, the same as 200 m.
void TestEchoScopePlot::windowFromRange_data()
{
    QTest::addColumn<int>("rangeIndex");
    QTest::addColumn<int>("windowEnd");
    QTest::newRow("5 m") << 0 << 500;
    QTest::newRow("10 m") << 1 << 1000;
    QTest::newRow("20 m") << 2 << 2000;
    QTest::newRow("50 m") << 3 << 2500;
    QTest::newRow("200 m") << 6 << 2500;
}

void TestEchoScopePlot::windowFromRange()
{
    QFETCH(int, rangeIndex);
    QFETCH(int, windowEnd);
    auto scope = makeScope();
    scope->show();
    transducer(1)->setRange(rangeIndex);
    EchoScopeProbe probe(*scope);
    // The range is changed after the scope was shown, so the picture must be made anew before the
    // window is read.
    probe.updateImage();
    QCOMPARE(probe.windowEnd(), windowEnd);
}

void TestEchoScopePlot::horizontalLabelsInFeet()
{
    auto scope = makeScope();
    scope->show();
    options()->setScalesDepth(1);
    EchoScopeProbe probe(*scope);
    probe.updateImage();
    // Ten steps over 50 m are 5 m each, or 16.4 ft, which gives eleven labels with the 0.
    const QStringList expected = {"0.0", "16.4", "32.8", "49.2", "65.6", "82.0",
                                  "98.4", "114.8", "131.2", "147.6", "164.0"};
    QCOMPARE(probe.horizontalLabels(), expected);
    options()->setScalesDepth(0);
}

void TestEchoScopePlot::horizontalLabelsShowWhole_data()
{
    QTest::addColumn<int>("rangeIndex");
    QTest::addColumn<int>("scalesDepth");
    QTest::addColumn<QString>("last");
    QTest::newRow("10 m") << 1 << 0 << "10.0";
    QTest::newRow("50 m in feet") << 3 << 1 << "164.0";
    QTest::newRow("200 m") << 6 << 0 << "200.0";
}

// Finds out whether a label is cut off at the edge by counting ink: each label is drawn alone with
// room to spare, and the pixels of all of them together must equal those found below the plot.
void TestEchoScopePlot::horizontalLabelsShowWhole()
{
    QFETCH(int, rangeIndex);
    QFETCH(int, scalesDepth);
    QFETCH(QString, last);
    auto scope = makeScope();
    scope->show();
    transducer(1)->setRange(rangeIndex);
    options()->setScalesDepth(scalesDepth);
    EchoScopeProbe probe(*scope);
    probe.updateImage();
    // Put back before the first comparison, because a failing QCOMPARE leaves the function at once
    // and the shared option would stay in feet for later tests.
    options()->setScalesDepth(0);
    QCOMPARE(probe.horizontalLabels().last(), last);

    const QColor background(248, 248, 248);
    // Every pixel that differs at all from the background counts, soft edges included. The area
    // must lie inside the image, as there is no clipping here.
    const auto inkIn = [&](const QImage& image, const QRect& area) {
        int ink = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                ink += image.pixelColor(x, y) != background;
        return ink;
    };
    // Below the tick marks only the figures are drawn: all of their ink is there when none is cut.
    const QImage& plot = probe.image();
    // The bottom margin is a fifteenth of the image height and the tick marks take a third of it.
    // Two more rows are skipped below them.
    const int bottomMargin = plot.height() / 15;
    const QRect figures(0, probe.plotHeight() + bottomMargin / 3 + 2, plot.width(),
                        plot.height() - probe.plotHeight() - bottomMargin / 3 - 2);
    // Font, size, pen and antialiasing must be the same as in the scope's own drawing of the
    // labels, or the two pixel counts would differ without any label being cut.
    QFont font = QApplication::font();
    font.setPixelSize(15);
    int expected = 0;
    for (const QString& label : probe.horizontalLabels()) {
        QImage alone(200, 40, QImage::Format_RGB32);
        alone.fill(background);
        QPainter painter(&alone);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Qt::black, 2));
        painter.setFont(font);
        painter.drawText(20, 25, label);
        painter.end();
        expected += inkIn(alone, alone.rect());
    }
    QCOMPARE(inkIn(plot, figures), expected);
}

void TestEchoScopePlot::readouts()
{
    auto scope = makeScope();
    scope->show();
    EchoScopeProbe probe(*scope);
    scope->setDataBuffer(recipeRaw(), recipeInfo(), 0);
    // One count is 0.0773 mV, so 400 counts read 30.92 mV and a noise of 100 counts 7.73 mV. The
    // depth is 150 samples of 20 cm.
    const QStringList expected = {"Peak value: 30.92 mV", "Noise value: 7.73 mV", "SNR: 20.00 dB",
                                  "SNR Correction: 0.00 dB", "Depth: 30.00 m"};
    QCOMPARE(probe.readoutTexts(), expected);
    // All three are green by the default limits: 30.92 is at least 30, 7.73 is at most 10, and the
    // SNR lies 20 - 12 = 8 dB above its minimum, where 6 is enough.
    for (int i = 0; i < 3; ++i)
        QCOMPARE(probe.readoutColour(i), QColor(0, 200, 0));
    QCOMPARE(probe.peakIndex(), 300);
    // The point is not held inside the plot. At 258 counts for 418 pixels the echo rises 400 * 418
    // / 258 = 648 pixels, so y = 418 - 648 = -230, above the upper edge.
    QCOMPARE(probe.peakPoint(), QPoint(142, -230));
    QCOMPARE(probe.recentPeaks().last(), 400);
}

void TestEchoScopePlot::correctionNotUsed()
{
    // The option works the other way round from its name: 1 switches the correction off and 0
    // shows its value.
    setup()->getDiagnosticsSetup()->setBottomDetectionSnrPowCorrection(1);
    auto scope = makeScope();
    scope->show();
    EchoScopeProbe probe(*scope);
    scope->setDataBuffer(recipeRaw(), recipeInfo(), 0);
    QCOMPARE(probe.readoutTexts().value(3), QStringLiteral("SNR Correction: Not Used"));
}

// A value exactly on a limit gets the better grade. Peak and margin are better when higher, noise
// when lower, so its rows step over the limits upwards. The first column is the readout's place in
// the list: 0 peak, 1 noise, 2 margin.
void TestEchoScopePlot::grading_data()
{
    QTest::addColumn<int>("readout");
    QTest::addColumn<double>("value");
    QTest::addColumn<QColor>("grade");
    const QColor green(0, 200, 0);
    const QColor amber(220, 180, 0);
    const QColor red(255, 0, 0);
    QTest::newRow("peak 30.0") << 0 << 30.0 << green;
    QTest::newRow("peak 29.99") << 0 << 29.99 << amber;
    QTest::newRow("peak 10.0") << 0 << 10.0 << amber;
    QTest::newRow("peak 9.99") << 0 << 9.99 << red;
    QTest::newRow("noise 10.0") << 1 << 10.0 << green;
    QTest::newRow("noise 10.01") << 1 << 10.01 << amber;
    QTest::newRow("noise 15.0") << 1 << 15.0 << amber;
    QTest::newRow("noise 15.01") << 1 << 15.01 << red;
    QTest::newRow("margin 6") << 2 << 6.0 << green;
    QTest::newRow("margin 5.99") << 2 << 5.99 << amber;
    QTest::newRow("margin 3") << 2 << 3.0 << amber;
    QTest::newRow("margin 2.99") << 2 << 2.99 << red;
}

void TestEchoScopePlot::grading()
{
    QFETCH(int, readout);
    QFETCH(double, value);
    QFETCH(QColor, grade);
    // The limits are moved so that one count, or the margin itself, lands on the value to grade.
    EchoScopeSetup* limits = setup()->getScopeSetup();
    auto scope = makeScope();
    scope->show();
    EchoScopeProbe probe(*scope);
    // The factor is taken as a float first. In the rows that lie exactly on a limit the limit
    // equals this product, so a difference in its last digits could tip the grade.
    const double peakMv = 400 * double(0.0773f);
    const double noiseMv = 100 * double(0.0773f);
    if (readout == 0) {
        // For the row 29.99 the good limit becomes 30.92 * 30 / 29.99 = 30.93, just above the
        // fixed peak of 30.92, so the grade is amber as it would be for 29.99 against 30.
        limits->setSignalMaxGood(peakMv * (30.0 / value));
        limits->setSignalMaxDecent(peakMv * (10.0 / value));
    } else if (readout == 1) {
        limits->setNoiseLevelGood(noiseMv * (10.0 / value));
        limits->setNoiseLevelDecent(noiseMv * (15.0 / value));
    }
    const double margin = readout == 2 ? value : 8.0;
    // The SNR stays at 20 and only its minimum moves: a margin of 5.99 is sent as 14.01. Two
    // decimals are needed to keep that hundredth. The other readouts use the standard margin of 8.
    scope->setDataBuffer(recipeRaw(), recipeInfo({{"MinSnr", QString::number(20.0 - margin, 'f', 2)}}), 0);
    QCOMPARE(probe.readoutColour(readout), grade);
}

void TestEchoScopePlot::gradedTextsAreDrawnInTheirColour()
{
    const QList<QColor> grades = {QColor(0, 200, 0), QColor(220, 180, 0), QColor(255, 0, 0)};
    EchoScopeSetup* limits = setup()->getScopeSetup();
    auto scope = makeScope();
    scope->show();
    EchoScopeProbe probe(*scope);
    // Peak green, noise amber, margin red; the peak and the detection lines stand right of the texts.
    limits->setNoiseLevelGood(5.0);
    RawRecipe recipe;
    recipe.samples = QVector<quint16>(2500, 0);
    recipe.samples[1500] = 400;
    scope->setDataBuffer(recipe.bytes(),
                         recipeInfo({{"MinSnr", "18.0"}, {"CalculatedStartingIndex", "1000"}, {"BottomIndex", "1600"}}),
                         0);
    for (int i = 0; i < 3; ++i) {
        const QColor expected = grades.at(i);
        QCOMPARE(probe.readoutColour(i), expected);
        const QPoint baseline = probe.readoutPosition(i);
        // The readout position is the text's baseline, so the box reaches 13 pixels above it and a
        // little below for descenders.
        const QRect box(baseline.x(), baseline.y() - 13, 160, 16);
        QVERIFY2(countNear(probe.image(), box, expected) > 0, qPrintable(probe.readoutTexts().at(i)));
        // Finding no other grade's colour in the box shows that the text has one colour and that
        // no coloured line crosses it.
        for (const QColor& other : grades) {
            if (other != expected)
                QCOMPARE(countNear(probe.image(), box, other), 0);
        }
    }
}

void TestEchoScopePlot::testNoiseLine_data()
{
    // A value of 1 means that the self test results are not used, as the row names say.
    QTest::addColumn<int>("useSelfTest");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("results not used") << 1 << QColor(0, 200, 0);
    QTest::newRow("results used") << 0 << QColor(255, 0, 0);
}

void TestEchoScopePlot::testNoiseLine()
{
    QFETCH(int, useSelfTest);
    QFETCH(QColor, colour);
    setup()->getDiagnosticsSetup()->setUseSelfTestResults(useSelfTest);
    auto scope = makeScope();
    scope->show();
    EchoScopeProbe probe(*scope);
    // The test noise line at 129 counts: y = 418 - 129 * 418 / 258 = 209, in the lower half, clear of the panel.
    scope->setDataBuffer(recipeRaw(), recipeInfo({{"TestNoiseLevel", "129"}, {"CalculatedNoiseLevel", "10"}}), 0);
    const int y = probe.plotHeight() - 129 * probe.plotHeight() / probe.fullScaleCounts();
    // One pixel of the right colour in this single row is enough. The calculated noise is set to
    // 10 counts, which lies at y = 418 - 16 = 402, far from the row under test.
    QVERIFY(countNear(probe.image(), QRect(600, y, 60, 1), colour) > 0);
}

// The bar is green when the best window lies on the bottom index, 150 in the standard text, and
// yellow elsewhere. An index or a level of 0 means no bar, which the invalid QColor() stands for.
void TestEchoScopePlot::bestWindowBar_data()
{
    QTest::addColumn<QString>("bestIndex");
    QTest::addColumn<QString>("bestRms");
    QTest::addColumn<QColor>("fill");
    QTest::newRow("on the bottom") << "150" << "60000.0" << QColor(0, 255, 0, 80);
    QTest::newRow("elsewhere") << "1500" << "60000.0" << QColor(255, 222, 0, 80);
    QTest::newRow("no index") << "0" << "60000.0" << QColor();
    QTest::newRow("no level") << "150" << "0.0" << QColor();
}

void TestEchoScopePlot::bestWindowBar()
{
    QFETCH(QString, bestIndex);
    QFETCH(QString, bestRms);
    QFETCH(QColor, fill);
    auto scope = makeScope();
    scope->show();
    EchoScopeProbe probe(*scope);
    // The noise level, the window width and the starting index are set to 0 to keep other marks
    // away from the sampled pixel.
    scope->setDataBuffer(recipeRaw(),
                         recipeInfo({{"BestIndex", bestIndex}, {"BestRms", bestRms}, {"CalculatedNoiseLevel", "0"},
                                     {"BottomDetectionWindowWidth", "0"}, {"CalculatedStartingIndex", "0"}}),
                         0);
    // Samples 10 pixels to the right of the best index and 5 above the bottom of the plot, so that
    // the point falls inside the bar and not on its edge.
    const int x = probe.leftMargin() + bestIndex.toInt() * probe.plotWidth() / 2500 + 10;
    const QColor pixel = probe.image().pixelColor(x, probe.plotHeight() - 5);
    if (fill.isValid()) {
        QVERIFY(probe.bestWindowLevel() > 0);
        // The fill is translucent, with an alpha of 80 out of 255, so the background shows
        // through: red under the green bar is about 248 * 175 / 255 = 170.
        QCOMPARE(pixel, blendedOver(fill, plotBackground));
    } else {
        QCOMPARE(pixel, QColor(248, 248, 248));
    }
}

// The counts follow 25 * 10^(dB / 20), cut to a whole number: 37 dB gives 25 * 70.79 = 1769. At 68
// dB the result, 62797, is still within 16 bits.
void TestEchoScopePlot::minimumSnrLevel_data()
{
    QTest::addColumn<int>("snr");
    QTest::addColumn<int>("counts");
    QTest::newRow("37 dB") << 37 << 1769;
    QTest::newRow("0 dB") << 0 << 25;
    QTest::newRow("68 dB") << 68 << 62797;
}

void TestEchoScopePlot::minimumSnrLevel()
{
    QFETCH(int, snr);
    QFETCH(int, counts);
    QCOMPARE(int(EchoScopeProbe::snrToCounts(quint16(snr))), counts);
}

void TestEchoScopePlot::noPeakBeyondTheWindow()
{
    auto scope = makeScope();
    scope->show();
    EchoScopeProbe probe(*scope);
    // The search for the peak begins at the starting index. 2500 is one past the last sample, so
    // nothing is searched and the peak stays at index 0 on the bottom line of the plot.
    scope->setDataBuffer(recipeRaw(), recipeInfo({{"CalculatedStartingIndex", "2500"}}), 0);
    QCOMPARE(probe.peakIndex(), 0);
    QCOMPARE(probe.peakPoint(), QPoint(0, probe.plotHeight()));
}

// Sends figures far outside their ranges, and most steps pass simply by not crashing. The few
// comparisons check the states that have a defined result.
void TestEchoScopePlot::hostileInput()
{
    auto scope = makeScope();
    scope->show();
    EchoScopeProbe probe(*scope);
    // Two presses lead to "Both", so the raw and the filtered trace are drawn in every step that
    // follows.
    release(*scope, "dataTypeButton");
    release(*scope, "dataTypeButton");
    scope->setFilteredDataBuffer(RawRecipe::sampleBytes(QVector<quint16>(2500, 65535)), QString(), 0);
    // Negative and very large figures, several at the ends of the int range. 1073741824 is 2^30,
    // which no longer fits an int once doubled, and the bottom index and window width overflow if
    // simply added.
    const QList<QMap<QString, QString>> texts = {
        {{"MinSnr", "-5"}}, {{"MinSnr", "200"}}, {{"BestRms", "-1"}, {"BestIndex", "150"}},
        {{"BestIndex", "1073741824"}, {"BestRms", "60000"}}, {{"CalculatedNoiseLevel", "2147483647"}},
        {{"BottomIndex", "2147483647"}, {"BottomDetectionWindowWidth", "2147483647"}},
        {{"CalculatedStartingIndex", "-2147483648"}}};
    for (const auto& text : texts) {
        scope->setDataBuffer(recipeRaw(), recipeInfo(text), 0);
        // Runs the deferred redraw for each text; without it the next ping would replace this one
        // before it was drawn.
        expire(*scope, "updateTimer");
    }
    // An index outside the list of ranges gives an empty window that ends at 0, while the five
    // readouts are still made.
    transducer(1)->setRange(99);
    scope->setDataBuffer(recipeRaw(), recipeInfo(), 0);
    expire(*scope, "updateTimer");
    QCOMPARE(probe.windowEnd(), 0);
    QCOMPARE(probe.readoutTexts().size(), 5);
    transducer(1)->setRange(3);
    RawRecipe noResolution;
    noResolution.resolution = 0;
    scope->setDataBuffer(noResolution.bytes(), recipeInfo(), 0);
    scope->setDataBuffer(QByteArray(10, '\x55'), recipeInfo(), 0);
    expire(*scope, "updateTimer");
    // A range of 0.05 mV is less than one count of 0.0773 mV, so it comes to 0 whole counts, a
    // scale that must not be divided by.
    localSettings()->setScopeRangeY(0.05);
    scope->setDataBuffer(recipeRaw(), recipeInfo(), 0);
    expire(*scope, "updateTimer");
    // An angle of 120 is one notch of a common wheel. 300 notches run the range up to its ceiling,
    // 129366 counts, which at 0.0773 mV each is 10000 mV.
    for (int notch = 0; notch < 300; ++notch) {
        QWheelEvent event(QPointF(300, 200), QPointF(300, 200), QPoint(), QPoint(0, 120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(scope.get(), &event);
    }
    QCOMPARE(probe.displayedRangeCounts(), 129366);
    scope->setDataBuffer(recipeRaw(), recipeInfo(), 0);
    expire(*scope, "updateTimer");
}

// Saves pictures for looking at; the only thing compared is the data type that the two presses
// lead to.
void TestEchoScopePlot::screenshots()
{
    auto scope = makeScope();
    scope->show();
    EchoScopeProbe probe(*scope);
    savePicture(probe, QStringLiteral("echoscope_empty.png"));
    release(*scope, "dataTypeButton");
    release(*scope, "dataTypeButton");
    QCOMPARE(valueOf(*scope, "dataTypeButton"), QStringLiteral("Both"));
    // The buttons cannot switch the other channel on in "Both"; the picture shows every trace at once.
    probe.setShowOtherChannel(true);
    QVector<quint16> other(2500);
    QVector<quint16> filtered(2500);
    // The other channel swings between 20 and 100 counts. The filtered trace is flat at 30 with a
    // triangle around sample 300, which falls from 300 to 148 at samples 281 and 319, so neither
    // formula goes below 0 before the cast.
    for (int i = 0; i < 2500; ++i) {
        other[i] = quint16(60 + 40 * std::sin(i / 40.0));
        filtered[i] = quint16(i > 280 && i < 320 ? 300 - 8 * qAbs(300 - i) : 30);
    }
    RawRecipe otherPing;
    otherPing.code = 1001;
    otherPing.samples = other;
    scope->setFilteredDataBuffer(RawRecipe::sampleBytes(filtered), QString(), 0);
    scope->setFilteredDataBuffer(RawRecipe::sampleBytes(other), QString(), 1);
    scope->setDataBuffer(otherPing.bytes(), QString(), 1);
    scope->setDataBuffer(recipeRaw(), recipeInfo({{"BestIndex", "150"}, {"BestRms", "150.0"},
                                                  {"NoiseRmsForSnr", "20.0"}, {"TestNoiseLevel", "120"}}),
                         0);
    // Four pings came in a row, so the redraw that holds them all may still be waiting for the
    // timer.
    expire(*scope, "updateTimer");
    savePicture(probe, QStringLiteral("echoscope_both.png"));
    // The third press brings up the set of buttons that the last picture is meant to show. grab()
    // takes the whole widget, buttons included, where the probe's image holds the plot alone.
    for (int press = 0; press < 3; ++press)
        release(*scope, "showOptionsButton");
    saveScreenshot(scope->grab().toImage(), QStringLiteral("echoscope_snr_buttons.png"));
}

QTEST_MAIN(TestEchoScopePlot)
#include "tst_echoscopeplot.moc"
