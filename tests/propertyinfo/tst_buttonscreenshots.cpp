#include <QtTest>

#include <QHash>
#include <QListWidget>
#include <QScopeGuard>

#include "ModelWiring.h"
#include "ScreenChecks.h"
#include "widgets/RuntimeScreenButton.h"
#include "widgets/ThemeColorSingleton.h"

// Renders the runtime buttons, the long-press options screen and the value list to PNG files in the working
// folder, for a reviewer to look at, and checks each picture for what it must show: the widgets wholly on
// the screen, no text cut off, and the colours of the integrity look, the theme-coloured arrows and the
// overlays' buttons, pressed and released.
class TestButtonScreenshots : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void runtimeButtons();
    void runtimeButtonPressed();
    void optionsScreen();
    void valueListFromALongPress();
    void cleanupTestCase();

private:
    ModelWiring* wiring = nullptr;
};

namespace {
const QColor integrityOrange(255, 158, 0);
const QColor brightGreen(82, 255, 96);
const QColor brightYellow(215, 190, 0);
const QColor overlayButton(130, 130, 130);
const QColor overlayButtonPressed(95, 95, 95);

QImage rendered(QWidget* widget)
{
    QImage image(widget->size(), QImage::Format_ARGB32);
    image.fill(Qt::black);
    widget->render(&image);
    return image;
}

void save(QWidget* widget, const QString& file)
{
    QVERIFY(rendered(widget).save(file));
}

bool near(const QColor& a, const QColor& b, int tolerance)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance
        && qAbs(a.blue() - b.blue()) <= tolerance;
}

QString rgb(const QColor& colour)
{
    return QString("rgb(%1, %2, %3)").arg(colour.red()).arg(colour.green()).arg(colour.blue());
}

// A fill of a translucent colour over an opaque one, blended as the painter blends it.
QColor over(const QColor& fill, const QColor& below)
{
    QImage blend(1, 1, QImage::Format_ARGB32);
    blend.fill(below);
    QPainter painter(&blend);
    painter.fillRect(QRect(0, 0, 1, 1), fill);
    painter.end();
    return blend.pixelColor(0, 0);
}

QRect areaOf(const QWidget* widget, const QWidget* root)
{
    return QRect(widget->mapTo(root, QPoint(0, 0)), widget->size());
}

// The pixels of the area within the tolerance of the colour: glyphs and icons, whose edges are blended.
int countNear(const QImage& image, const QRect& area, const QColor& colour, int tolerance = 12)
{
    int count = 0;
    const QRect inside = area & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x)
            count += near(image.pixelColor(x, y), colour, tolerance) ? 1 : 0;
    }
    return count;
}

// The colour that covers most pixels of the area: a widget's own background under its text.
QColor dominantColour(const QImage& image, const QRect& area)
{
    QHash<QRgb, int> counts;
    const QRect inside = area & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x)
            ++counts[image.pixel(x, y) | 0xff000000u];
    }
    QRgb best = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            best = it.key();
        }
    }
    return QColor::fromRgb(best);
}

void verifyColour(const QImage& picture, const QString& what, const QRect& area, const QColor& expected,
                  int tolerance = 2)
{
    const QColor found = dominantColour(picture, area);
    QVERIFY2(near(found, expected, tolerance),
             qPrintable(QString("%1 is %2, expected %3").arg(what, rgb(found), rgb(expected))));
}

void verifyShownWhole(const QWidget* window, const QStringList& names)
{
    const QStringList faults = notShownWhole(window, names);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join("; ")));
}

QStringList hidden(const QStringList& names)
{
    QStringList reasons;
    for (const QString& name : names)
        reasons << name + ": hidden";
    return reasons;
}
} // namespace

void TestButtonScreenshots::initTestCase()
{
    wiring = new ModelWiring;
    ModelWiring::refreshAllDescriptors();
}

void TestButtonScreenshots::runtimeButtons()
{
    RuntimeScreenButton single;
    single.setTitle("DPTH Blw Surface");
    single.setValue("12.5 m");
    single.setSingleButtonMode(true);
    single.setIntegrityOk(false);
    save(&single, "runtime_button_single_integrity_false.png");

    verifyShownWhole(&single, {"single_btn", "value_label"});
    QCOMPARE(notShownWhole(&single, {"up_btn", "down_btn", "arrow_up", "arrow_down"}),
             hidden({"up_btn", "down_btn", "arrow_up", "arrow_down"}));
    verifyTextsFit(&single);
    // A setting whose integrity is not ok shows its value in orange; with integrity ok the orange goes.
    const QRect valueArea = areaOf(single.findChild<QWidget*>("value_label"), &single);
    const int orange = countNear(QImage("runtime_button_single_integrity_false.png"), valueArea, integrityOrange, 2);
    QVERIFY2(orange >= 20, qPrintable(QString("%1 orange pixels in the value").arg(orange)));
    single.setIntegrityOk(true);
    QCOMPARE(countNear(rendered(&single), valueArea, integrityOrange, 40), 0);

    RuntimeScreenButton upDown;
    upDown.setTitle("PIC Speed");
    upDown.setValue("15 min");
    upDown.setSingleButtonMode(false);
    ThemeColorSingleton::instance()->setColor(Bright_Yellow);
    save(&upDown, "runtime_button_up_down_yellow.png");

    verifyShownWhole(&upDown, {"up_btn", "down_btn", "arrow_up", "arrow_down"});
    verifyTextsFit(&upDown);
    // Both arrows follow the theme into Bright_Yellow; nothing is left of the green they were made in.
    const QImage picture("runtime_button_up_down_yellow.png");
    for (const char* arrow : {"arrow_up", "arrow_down"}) {
        const QRect area = areaOf(upDown.findChild<QWidget*>(arrow), &upDown);
        const int yellow = countNear(picture, area, brightYellow, 2);
        QVERIFY2(yellow >= 40, qPrintable(QString("%1: %2 pixels in Bright_Yellow").arg(arrow).arg(yellow)));
        QCOMPARE(countNear(picture, area, brightGreen, 40), 0);
    }
    // Up in the top left corner, down in the top right.
    QVERIFY(areaOf(upDown.findChild<QWidget*>("arrow_up"), &upDown).center().x() < upDown.width() / 2);
    QVERIFY(areaOf(upDown.findChild<QWidget*>("arrow_down"), &upDown).center().x() > upDown.width() / 2);
}

// On the runtime pages a held push area lays a translucent grey, rgba(70, 70, 70, 150), over what lies below
// it; released it is transparent.
void TestButtonScreenshots::runtimeButtonPressed()
{
    QWidget* window = &wiring->window;
    QPushButton* face = nullptr;
    for (RuntimeScreenButton* button : window->findChildren<RuntimeScreenButton*>()) {
        auto* single = button->findChild<QPushButton*>("single_btn");
        const bool singleMode = !button->findChild<QWidget*>("up_btn")->isVisibleTo(window);
        if (singleMode && single->isVisibleTo(window) && window->rect().contains(areaOf(button, window))) {
            face = single;
            break;
        }
    }
    QVERIFY(face);
    // A strip at the left edge, inside the border of a held button and left of the centred texts.
    const QRect area = areaOf(face, window);
    const QRect strip(area.left() + 3, area.center().y() - 4, 5, 8);
    const QColor released = dominantColour(rendered(window), strip);
    face->setDown(true);
    save(window, "runtime_button_pressed.png");
    face->setDown(false);
    const QImage pressedPicture("runtime_button_pressed.png");
    verifyColour(pressedPicture, face->parentWidget()->objectName() + " held", strip,
                 over(QColor(70, 70, 70, 150), released), 1);
}

void TestButtonScreenshots::optionsScreen()
{
    wiring->optionsScreen->setOptions("Change;Default:50", "Alert_Deep");
    wiring->optionsScreen->show();
    wiring->optionsScreen->raise();
    const auto closed = qScopeGuard([this] { wiring->optionsScreen->hide(); });
    save(&wiring->window, "long_press_options_screen.png");

    LongPressMenuScreen* screen = wiring->optionsScreen;
    QVERIFY(wiring->window.rect().contains(areaOf(screen, &wiring->window)));
    verifyShownWhole(screen, {"stacked_long_press", "title_label", "option_1_btn", "option_2_btn", "help_btn",
                              "cancel_btn", "page_a_btn"});
    QCOMPARE(notShownWhole(screen, {"option_3_btn", "page_b_btn"}), hidden({"option_3_btn", "page_b_btn"}));
    verifyTextsFit(screen);

    const QImage picture("long_press_options_screen.png");
    const QRect frame = areaOf(screen->findChild<QWidget*>("stacked_long_press"), &wiring->window);
    verifyColour(picture, "frame border", QRect(frame.left(), frame.top() + 100, 5, 150), QColor(170, 170, 170));
    verifyColour(picture, "checked Options tab", areaOf(screen->findChild<QWidget*>("page_a_btn"), &wiring->window),
                 brightGreen);
    auto* option = screen->findChild<QPushButton*>("option_1_btn");
    const QRect optionArea = areaOf(option, &wiring->window);
    for (const char* name : {"option_1_btn", "option_2_btn", "cancel_btn"})
        verifyColour(picture, name, areaOf(screen->findChild<QWidget*>(name), &wiring->window), overlayButton);
    QVERIFY2(countNear(picture, optionArea, brightGreen, 2) >= 20, "option text is not green");
    option->setDown(true);
    const QImage pressedPicture = rendered(&wiring->window);
    option->setDown(false);
    verifyColour(pressedPicture, "held option", optionArea.adjusted(2, 2, -2, -2), overlayButtonPressed);
    verifyColour(pressedPicture, "held option's border", QRect(optionArea.left(), optionArea.center().y() - 5, 1, 10),
                 brightGreen);
}

void TestButtonScreenshots::valueListFromALongPress()
{
    longPress(wiring->setupButton("es_st_ScalesDepth_OptionsSetup_btn"));
    QTRY_VERIFY(wiring->valueList->isVisible());
    save(&wiring->window, "long_press_value_list.png");

    SetupLongPressScreen* screen = wiring->valueList;
    QVERIFY(wiring->window.rect().contains(areaOf(screen, &wiring->window)));
    verifyShownWhole(screen, {"setup_long_press_widget", "title_label_2", "listWidget", "ok_btn", "cancel_btn_2"});
    verifyTextsFit(screen);

    // Nothing chosen yet: plain rows in two greys by turns, Ok disabled.
    const QImage picture("long_press_value_list.png");
    auto* list = screen->findChild<QListWidget*>("listWidget");
    QCOMPARE(list->count(), 3);
    QVERIFY(list->selectedItems().isEmpty());
    for (int row = 0; row < list->count(); ++row) {
        const QRect item = list->visualItemRect(list->item(row));
        verifyColour(picture, "row " + list->item(row)->text(),
                     QRect(list->viewport()->mapTo(&wiring->window, item.topLeft()), item.size()),
                     row % 2 == 0 ? QColor(145, 145, 145) : QColor(120, 120, 120));
    }
    verifyColour(picture, "disabled Ok", areaOf(screen->findChild<QWidget*>("ok_btn"), &wiring->window),
                 QColor(180, 180, 180));
    verifyColour(picture, "Cancel", areaOf(screen->findChild<QWidget*>("cancel_btn_2"), &wiring->window),
                 overlayButton);
}

void TestButtonScreenshots::cleanupTestCase()
{
    ThemeColorSingleton::instance()->setColor(Bright_Green);
}

QTEST_MAIN(TestButtonScreenshots)
#include "tst_buttonscreenshots.moc"
