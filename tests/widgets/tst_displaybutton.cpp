/*
 * Checks a DisplayButton in isolation: its size, the pixel size of its label at two window scales,
 * its clicked signal, the selection toggle and the images it paints. The tests build their own
 * buttons, so selection never carries over from one to the next, while the window scale set
 * through ScaledForm has to be put back by the test that changes it. Painting is judged in two
 * ways: a recording device catches the drawn text with its font, and rendered images are compared
 * at chosen pixels with a tile composed by scaledImage.
 */
#include <QSignalSpy>
#include <QTest>

#include "ScaledForm.h"
#include "TextRecordingDevice.h"
#include "WidgetChecks.h"
#include "widgets/DisplayButton.h"

namespace {
// The tile image drawn over the whole widget, as the button draws it.
QImage scaledImage(const QSize& size, const QString& path)
{
    // A new QImage holds undefined pixels, so the fill gives transparent parts of the tile a known
    // background to blend with.
    QImage expected(size, QImage::Format_ARGB32);
    expected.fill(Qt::black);
    QPainter painter(&expected);
    painter.setRenderHint(QPainter::Antialiasing);
    // Stretches the tile to the full rectangle without keeping its proportions. A path that cannot
    // be loaded draws nothing and leaves the image black.
    painter.drawPixmap(expected.rect(), QPixmap(path));
    return expected;
}
}

class TestDisplayButton : public QObject
{
    Q_OBJECT
private slots:
    void sizeIsDesignSize();
    void labelFontFollowsScaleFactor_data();
    void labelFontFollowsScaleFactor();
    void releaseEmitsClickedWithoutSelecting();
    void changeSelectedTwiceRestores();
    void rendersItsImageByState();
};

void TestDisplayButton::sizeIsDesignSize()
{
    DisplayButton button(nullptr, QSize(160, 120));
    QCOMPARE(button.size(), QSize(160, 120));
    QCOMPARE(button.baseSize(), QSize(160, 120));
    QVERIFY(!button.isSelected());
}

void TestDisplayButton::labelFontFollowsScaleFactor_data()
{
    QTest::addColumn<QSize>("window");
    QTest::addColumn<int>("pixelSize");
    QTest::newRow("1.0") << QSize(800, 480) << 23;
    // 1200 / 800 and 720 / 480 both give 1.5; 23 x 1.5 = 34.5 and the expected size is 34, not 35.
    QTest::newRow("1.5") << QSize(1200, 720) << 34;
}

void TestDisplayButton::labelFontFollowsScaleFactor()
{
    QFETCH(QSize, window);
    QFETCH(int, pixelSize);
    ScaledForm scaled;
    QVERIFY(scaled.resizeTo(window.width(), window.height()));

    DisplayButton button(nullptr, QSize(160, 120));
    TextRecordingDevice device(button.size());
    button.render(&device);
    // Put back before the comparisons, because a failing QCOMPARE returns at once and would leave
    // the larger scale to the tests that follow.
    scaled.resizeTo(800, 480);

    // Also guards the first() calls below, which need a list that is not empty.
    QCOMPARE(device.texts().size(), 1);
    QCOMPARE(device.texts().first().text, QString("DU-R210"));
    QCOMPARE(device.texts().first().font.pixelSize(), pixelSize);
}

void TestDisplayButton::releaseEmitsClickedWithoutSelecting()
{
    DisplayButton button(nullptr, QSize(160, 120));
    QSignalSpy spy(&button, &DisplayButton::clicked);
    QTest::mousePress(&button, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    QCOMPARE(spy.count(), 0);
    QTest::mouseRelease(&button, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    QCOMPARE(spy.count(), 1);
    // A release with no press before it, from another mouse button and at another place, still
    // counts as a click.
    QTest::mouseRelease(&button, Qt::RightButton, Qt::NoModifier, QPoint(150, 110));
    QCOMPARE(spy.count(), 2);
    QVERIFY(!button.isSelected());
}

void TestDisplayButton::changeSelectedTwiceRestores()
{
    DisplayButton button(nullptr, QSize(160, 120));
    button.changeSelected();
    QVERIFY(button.isSelected());
    button.changeSelected();
    QVERIFY(!button.isSelected());
    // Repeats the double toggle from the selected state, so that a toggle which merely clears the
    // flag would fail.
    button.setSelected(true);
    button.changeSelected();
    button.changeSelected();
    QVERIFY(button.isSelected());
}

void TestDisplayButton::rendersItsImageByState()
{
    DisplayButton button(nullptr, QSize(200, 150));
    const QImage unselected = renderImage(&button);
    button.setSelected(true);
    const QImage selected = renderImage(&button);

    // A point on the display's screen, away from the name.
    const QPoint screen(30, 30);
    const QImage selectedImage = scaledImage(button.size(), ":/Resources/display_selected.png");
    const QImage unselectedImage = scaledImage(button.size(), ":/Resources/display_not_selected.png");
    // The two tiles must differ at this point, otherwise the comparisons below could not tell one
    // state from the other.
    QVERIFY(selectedImage.pixel(screen) != unselectedImage.pixel(screen));
    QCOMPARE(selected.pixel(screen), selectedImage.pixel(screen));
    QCOMPARE(unselected.pixel(screen), unselectedImage.pixel(screen));
    // The frame: a 4 px (200, 200, 200) line along the edge, over the image.
    QCOMPARE(selected.pixelColor(100, 0), QColor(200, 200, 200));
    QCOMPARE(unselected.pixelColor(0, 75), QColor(200, 200, 200));
    // The name in white in the middle.
    QVERIFY(countPixels(selected.copy(50, 55, 100, 40), qRgb(255, 255, 255)) > 20);
}

// Supplies main() with the application object that widgets need. The .moc include follows because
// the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestDisplayButton)
#include "tst_displaybutton.moc"
