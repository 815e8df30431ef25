#include <QPushButton>
#include <QTest>

#include "../alerts/AlarmPanelFixture.h"
#include "ImageSamples.h"
#include "MainWindowFixture.h"
#include "NamedChild.h"
#include "RuntimePagesFixture.h"
#include "ScreenChecks.h"
#include "data/SerializationController.h"
#include "echogram/SingleES_TransducerRuntimeWidget.h"
#include "widgets/CustomLayout.h"
#include "widgets/ThemeColorSingleton.h"

// The depth-unit button of the main window as the program builds it (theme applied, an alarm and a warning
// lit), on runtime page A at both display sizes and every digital font size: with the simulation strip's row
// shown it keeps below the information line, as it lies without the row, or closer by no more than the row
// shortens the pages (the layout's vertical factor), and at the same place across.
class TestUnitButtonBesideReadouts : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void followsTheReadouts_data();
    void followsTheReadouts();

private:
    // Where the information line and the button lie in the window, the picture kept under the name.
    struct Placement {
        QRect info;
        QRect face;
    };
    Placement placement(const QString& pictureName);
    void showStripRow(bool shown);
    QScopedPointer<MainWindow> f;
};

namespace {

const QStringList fontSizes = {"small", "large", "very_large", "extra_large"};

QString describe(const QRect& rect)
{
    return QString("%1,%2 %3x%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

// The rows of `area` in which the two pictures differ, in the window: what the widget paints there.
QRect paintedRows(const QImage& with, const QImage& without, const QRect& area)
{
    int top = -1;
    int bottom = -1;
    for (int y = 0; y < with.height(); ++y)
        for (int x = 0; x < with.width(); ++x)
            if (with.pixel(x, y) != without.pixel(x, y)) {
                if (top < 0)
                    top = y;
                bottom = y;
                break;
            }
    if (top < 0)
        return QRect();
    return QRect(area.x(), area.y() + top, area.width(), bottom - top + 1);
}

} // namespace

void TestUnitButtonBesideReadouts::initTestCase()
{
    fixScreenClock();
    ThemeColorSingleton::instance()->setColor(Pale_Yellow);
    f.reset(new MainWindow(ESDataClass::instance()->alerts));
    f->window.initialize();
    f->show();
    lightAlarmAndWarning();
    QVERIFY(FOUND(f->widget<AlarmWidget>("alarm_widget"))->isVisible());
    // A depth on the first channel, as the junction box reports it.
    SerializationController::instance()->deserializeData(
        "Type_Runtime,SingleProperty,ESRuntime,DepthTransducerCh1=123.4");
}

void TestUnitButtonBesideReadouts::showStripRow(bool shown)
{
    if (shown) {
        f->window.showSimulationControl();
        return;
    }
    FOUND(f->widget("simulation_control_widget"))->hide();
    FOUND(f->widget<CustomLayout>("custom_layout"))->setInsertedRow(nullptr);
}

TestUnitButtonBesideReadouts::Placement TestUnitButtonBesideReadouts::placement(const QString& pictureName)
{
    // As the program's event loop would run after the change.
    QCoreApplication::processEvents();
    const QWidget* layout = namedChild<QWidget>(f->window.getRuntimeScreens(), "es_runtime_1");
    const auto* view = layout ? layout->findChild<SingleES_TransducerRuntimeWidget*>() : nullptr;
    const QWidget* info = view ? namedChild<QWidget>(view, "infoLabel") : nullptr;
    QPushButton* unit = f->button("unit_button");
    if (!info || !unit)
        return {};
    f->window.grab().save(pictureName + ".png");
    // The button's face within its margin: the rows that change when the button is hidden.
    const QRect area = areaIn(&f->window, unit) & f->window.rect();
    const QImage with = f->window.grab(area).toImage();
    unit->hide();
    const QImage without = f->window.grab(area).toImage();
    unit->show();
    return {areaIn(&f->window, info), paintedRows(with, without, area)};
}

void TestUnitButtonBesideReadouts::followsTheReadouts_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("fontSize");
    for (const QSize& size : {QSize(800, 480), QSize(1280, 768)})
        for (int font = 0; font < fontSizes.size(); ++font)
            QTest::newRow(qPrintable(QString("%1x%2_%3").arg(size.width()).arg(size.height()).arg(fontSizes[font])))
                << size << font;
}

void TestUnitButtonBesideReadouts::followsTheReadouts()
{
    QFETCH(QSize, size);
    QFETCH(int, fontSize);
    if (f->window.size() != size)
        f->window.resize(size);
    QCOMPARE(f->window.size(), size);
    for (int page = 0; page < 3; ++page)
        pageSetup(page)->setDigitalFontSize(fontSize);
    QVERIFY(QMetaObject::invokeMethod(&f->window, "goDirectlyToRuntimeScreen"));
    f->window.getRuntimeScreens()->getStackedEsRuntime()->setCurrentIndex(0);
    const QString tag = QTest::currentDataTag();

    showStripRow(false);
    const double factorWithout = CustomLayout::getScaleFactorY();
    const Placement without = placement("unit_button_without_strip_" + tag);
    showStripRow(true);
    const double factorWith = CustomLayout::getScaleFactorY();
    const Placement with = placement("unit_button_with_strip_" + tag);
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(!without.face.isEmpty() && !with.face.isEmpty(), "the button's face is not painted");

    const int gapWithout = without.face.top() - without.info.bottom() - 1;
    const int gapWith = with.face.top() - with.info.bottom() - 1;
    const QString seen = QString("information line %1, button face %2 without the strip; %3 and %4 with it")
                             .arg(describe(without.info), describe(without.face), describe(with.info),
                                  describe(with.face));
    QVERIFY2(gapWithout > 0, qPrintable(seen));
    QVERIFY2(gapWith >= int(gapWithout * factorWith / factorWithout) - 2 && gapWith <= gapWithout + 2,
             qPrintable(QString("gap %1 px with the strip, %2 px without: ").arg(gapWith).arg(gapWithout) + seen));
    QVERIFY2(qAbs((with.face.x() - with.info.x()) - (without.face.x() - without.info.x())) <= 2, qPrintable(seen));
}

QTEST_MAIN(TestUnitButtonBesideReadouts)
#include "tst_unitbuttonbesidereadouts.moc"
