#include <QStyle>
#include <QTableWidget>
#include <QTest>

#include "../alerts/AlarmPanelFixture.h"
#include "ImageSamples.h"
#include "MainWindowFixture.h"
#include "NamedChild.h"
#include "RuntimePagesFixture.h"
#include "ScreenChecks.h"
#include "../setup/SetupScreenPaths.h"
#include "echogram/SingleES_TransducerRuntimeWidget.h"
#include "widgets/ThemeColorSingleton.h"

// The depth read-outs of the runtime pages while an alarm and a warning are lit: the collapsed alert panel
// (30 % of the window's width from the left, at the top) shows both its images, at half size, or at full size
// when the first page's digital font size is "Extra Large". At both display sizes and every font size, on
// pages A, B and C (page C also with its information column hidden, its echograms widened), every read-out
// of every echogram lies whole in its view and in the window, and no image lies over it: neither by the
// rectangles nor by a painted pixel. Over the setup screens, read from close by, the images keep within the
// header whatever the runtime font size (smaller than half size where the header is lower than they are), and
// so does the button under them: the captions and values below the header are clear of them.
class TestReadoutsBesideAlerts : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void readouts_data();
    void readouts();
    void setupScreensKeepImagesInHeader_data();
    void setupScreensKeepImagesInHeader();

private:
    // The window at the size (taken as a maximised window takes the screen's), every page at the font size.
    void setUp(const QSize& size, int fontSize);
    QScopedPointer<MainWindow> f;
};

namespace {

const QStringList fontSizes = {"small", "large", "very_large", "extra_large"};
const int extraLarge = 3;
// The images of the two states lit, 109 pixels square, in the panel from (15, 15), side by side.
const int imageSide = 109;
const int imageMargin = 15;

// Where the panel paints the images of an alarm and a warning, at the given scale, in a window of that width.
QList<QRect> alertImages(int windowWidth, double scale)
{
    const int side = int(imageSide * scale);
    const int panelLeft = int(0.3 * windowWidth);
    return {QRect(panelLeft + imageMargin, imageMargin, side, side),
            QRect(panelLeft + int(imageMargin + imageSide * scale), imageMargin, side, side)};
}

QString describe(const QRect& rect)
{
    return QString("%1,%2 %3x%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

} // namespace

void TestReadoutsBesideAlerts::initTestCase()
{
    fixScreenClock();
    f.reset(new MainWindow(ESDataClass::instance()->alerts));
    f->show();
    f->window.initialize();
    ThemeColorSingleton::instance()->setColor(Bright_Green);
    lightAlarmAndWarning();
}

void TestReadoutsBesideAlerts::setUp(const QSize& size, int fontSize)
{
    if (f->window.size() != size)
        f->window.resize(size);
    QCOMPARE(f->window.size(), size);
    for (int page = 0; page < 3; ++page)
        pageSetup(page)->setDigitalFontSize(fontSize);
}

void TestReadoutsBesideAlerts::readouts_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("fontSize");
    QTest::addColumn<int>("page");
    QTest::addColumn<bool>("columnHidden");
    for (const QSize& size : {QSize(800, 480), QSize(1280, 768)})
        for (int font = 0; font < fontSizes.size(); ++font)
            for (int page = 0; page < 4; ++page)
                QTest::newRow(qPrintable(QString("%1x%2_%3_page_%4")
                                             .arg(size.width())
                                             .arg(size.height())
                                             .arg(fontSizes[font])
                                             .arg(page < 3 ? QString(QChar('a' + page)) : QString("c_widened"))))
                    << size << font << qMin(page, 2) << (page == 3);
}

void TestReadoutsBesideAlerts::readouts()
{
    QFETCH(QSize, size);
    QFETCH(int, fontSize);
    QFETCH(int, page);
    QFETCH(bool, columnHidden);
    setUp(size, fontSize);
    if (QTest::currentTestFailed())
        return;
    RuntimeScreens* runtime = f->window.getRuntimeScreens();
    runtime->getStackedEsRuntime()->setCurrentIndex(page);
    if (columnHidden) {
        pageSetup(page)->setInformation(1);
        expire(NAMED_CHILD(QTimer, runtime, "info_hide_timer"));
        QVERIFY(!runtime->isSideInfoShown());
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const QImage image = f->window.grab().toImage();
    QVERIFY(image.save(QString("readouts_%1.png").arg(QTest::currentDataTag())));

    // The two images, where the panel paints them and as they show in the picture.
    const QList<QRect> images = alertImages(size.width(), fontSize == extraLarge ? 1.0 : 0.5);
    const QRect alarmImage = images[0];
    const QRect warningImage = images[1];
    const int side = alarmImage.width();
    QVERIFY(pixelsNear(image, alarmImage, AlertImage::alarm[0]) > side * side / 2);
    QVERIFY(pixelsNear(image, warningImage, AlertImage::warning[0]) > side * side / 2);

    const QWidget* layout = NAMED_CHILD(QWidget, runtime, "es_runtime_" + QString::number(page + 1));
    const QList<SingleES_TransducerRuntimeWidget*> views = layout->findChildren<SingleES_TransducerRuntimeWidget*>();
    QCOMPARE(views.size(), page == 2 ? 2 : 1);
    QStringList faults;
    for (int index = 0; index < views.size(); ++index) {
        const SingleES_TransducerRuntimeWidget* view = views[index];
        const QRect viewArea = areaIn(&f->window, view);
        for (const char* name : {"depthLabel", "infoLabel"}) {
            const QWidget* readout = NAMED_CHILD(QWidget, view, name);
            QVERIFY(readout && readout->isVisible());
            const QRect area = areaIn(&f->window, readout);
            const QString which = QString("view %1 %2 at %3").arg(index + 1).arg(name, describe(area));
            if (!viewArea.contains(area) || !image.rect().contains(area))
                faults << which + ": not whole in its view " + describe(viewArea);
            for (const QRect& covering : {alarmImage, warningImage})
                if (area.intersects(covering))
                    faults << which + ": under the image at " + describe(covering);
            const int painted =
                pixelsNear(image, area, AlertImage::alarm[0]) + pixelsNear(image, area, AlertImage::warning[0]);
            if (painted > 0)
                faults << which + QString(": %1 pixels of the images painted over it").arg(painted);
        }
    }
    if (columnHidden) {
        pageSetup(page)->setInformation(0);
        runtime->showBottomAndSideInfo();
    }
    QVERIFY2(faults.isEmpty(), qPrintable("\n" + faults.join('\n')));
}

void TestReadoutsBesideAlerts::setupScreensKeepImagesInHeader_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QStringList>("path");
    // The larger size first: the runtime pages were seen at it last.
    for (const QSize& size : {QSize(1280, 768), QSize(800, 480)}) {
        const QString tag = QString("%1x%2_").arg(size.width()).arg(size.height());
        QTest::newRow(qPrintable(tag + "simulation"))
            << size << QStringList{"es_diagnostics_setup_btn", "page_simulation_btn"};
        QTest::newRow(qPrintable(tag + "advanced"))
            << size << QStringList{"es_diagnostics_setup_btn", "page_advanced_btn"};
    }
}

void TestReadoutsBesideAlerts::setupScreensKeepImagesInHeader()
{
    QFETCH(QSize, size);
    QFETCH(QStringList, path);
    setUp(size, extraLarge);
    if (QTest::currentTestFailed())
        return;
    f->shortPressConfig();
    for (const QString& name : path)
        FOUND(f->button(name))->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const QImage image = f->window.grab().toImage();
    QVERIFY(image.save(QString("setup_%1.png").arg(QTest::currentDataTag())));

    // Both images show in the header, side by side from the panel's left edge, and nothing of them below it.
    const int headerBottom = FOUND(f->widget("stacked_basescreen"))->mapTo(&f->window, QPoint(0, 0)).y();
    const int panelLeft = int(0.3 * size.width());
    const QRect header(panelLeft, 0, int(0.45 * size.width()), headerBottom);
    const QRect belowHeader(panelLeft, headerBottom, header.width(), int(0.4 * size.height()) - headerBottom);
    const int side = qMin(headerBottom - 4, int(imageSide * 0.5));
    QVERIFY(pixelsNear(image, header, AlertImage::alarm[0]) > side * side / 2);
    QVERIFY(pixelsNear(image, header, AlertImage::warning[0]) > side * side / 2);
    QCOMPARE(pixelsNear(image, belowHeader, AlertImage::alarm[0]) + pixelsNear(image, belowHeader, AlertImage::warning[0]),
             0);
    QVERIFY(header.contains(areaIn(&f->window, FOUND(f->widget("indicator_button")))));
    // A point of the full-size warning image that only it paints.
    const QRect fullSizeOnly(alertImages(size.width(), 1.0)[1].bottomRight() - QPoint(10, 10), QSize(1, 1));
    QCOMPARE(pixelsNear(image, fullSizeOnly, AlertImage::warning[0]), 0);
    // What the larger images covered: the captions and values of the display's own supply voltages, and the
    // option button of the shallowest echo.
    QList<QRect> texts;
    if (path.last() == "page_simulation_btn") {
        auto* table = FOUND(widgetAt(&f->window, "page_es_diagnostics_setup/info_widget")->findChild<QTableWidget*>());
        // A value's text, left in its cell after the style's margin (its background may reach a little further).
        const int margin = table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1;
        for (int row = 0; row < 3; ++row)
            for (int column : {0, 2}) {
                const QRect cell = table->visualItemRect(table->item(row, column));
                const QSize text(table->fontMetrics().horizontalAdvance(table->item(row, column)->text()),
                                 cell.height());
                texts << QRect(table->viewport()->mapTo(&f->window, cell.topLeft() + QPoint(margin, 0)), text);
            }
    } else {
        QWidget* button = FOUND(f->widget("es_st_BottomDetectionAmplifyShallowestIndex_DiagnosticsSetup_btn"));
        texts << areaIn(&f->window, button);
        QVERIFY2(!texts[0].intersects(header), qPrintable(describe(texts[0]) + " under " + describe(header)));
    }
    for (const QRect& text : texts) {
        const int painted =
            pixelsNear(image, text, AlertImage::alarm[0]) + pixelsNear(image, text, AlertImage::warning[0]);
        QVERIFY2(painted == 0, qPrintable(QString("%1 pixels of the images over %2").arg(painted).arg(describe(text))));
    }

    // Back on the runtime pages, the images take their full size again.
    QVERIFY(QMetaObject::invokeMethod(&f->window, "goDirectlyToRuntimeScreen"));
    QCOMPARE(pixelsNear(f->window.grab().toImage(), fullSizeOnly, AlertImage::warning[0]), 1);
}

QTEST_MAIN(TestReadoutsBesideAlerts)
#include "tst_readoutsbesidealerts.moc"
