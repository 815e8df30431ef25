#include <QtTest>

#include <QListWidget>
#include <QScopeGuard>

#include <memory>

#include "EventualWait.h"
#include "ImageSamples.h"
#include "ModelWiring.h"
#include "NamedChild.h"
#include "ScreenChecks.h"
#include "widgets/CustomColorDefinitions.h"
#include "widgets/RuntimeScreenButton.h"
#include "widgets/ThemeColorSingleton.h"

// Renders the runtime buttons, the long-press options screen and the value list to PNG files in the working
// folder (kept to inspect when the test fails), and checks each picture for what it must show: the widgets
// wholly on the screen, no text cut off, and the colours of the integrity look, the theme-coloured arrows and the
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
    // Gone with the test object, before the application: the window's echogram views stop their render
    // threads, which would otherwise run on past the application and paint without it.
    std::unique_ptr<ModelWiring> wiring;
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

void verifyColour(const QImage& picture, const QString& what, const QRect& area, const QColor& expected,
                  int tolerance = 2)
{
    const QColor found = mostCommonColour(picture, area);
    QVERIFY2(colourNear(found, expected, tolerance),
             qPrintable(QString("%1 is %2, expected %3").arg(what, rgbText(found), rgbText(expected))));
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
    wiring = std::make_unique<ModelWiring>();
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

    VERIFY_SHOWN_WHOLE(&single, {"single_btn", "value_label"});
    QCOMPARE(notShownWhole(&single, {"up_btn", "down_btn", "arrow_up", "arrow_down"}),
             hidden({"up_btn", "down_btn", "arrow_up", "arrow_down"}));
    verifyTextsFit(&single);
    // A setting whose integrity is not ok shows its value in orange; with integrity ok the orange goes.
    const QRect valueArea = areaIn(&single, NAMED_CHILD(QWidget, &single, "value_label"));
    const int orange = pixelsNear(QImage("runtime_button_single_integrity_false.png"), valueArea, integrityOrange, 2);
    QVERIFY2(orange >= 20, qPrintable(QString("%1 orange pixels in the value").arg(orange)));
    single.setIntegrityOk(true);
    QCOMPARE(pixelsNear(rendered(&single), valueArea, integrityOrange, 40), 0);

    RuntimeScreenButton upDown;
    upDown.setTitle("PIC Speed");
    upDown.setValue("15 min");
    upDown.setSingleButtonMode(false);
    ThemeColorSingleton::instance()->setColor(Bright_Yellow);
    save(&upDown, "runtime_button_up_down_yellow.png");

    VERIFY_SHOWN_WHOLE(&upDown, {"up_btn", "down_btn", "arrow_up", "arrow_down"});
    verifyTextsFit(&upDown);
    // Both arrows follow the theme into Bright_Yellow; nothing is left of the green they were made in.
    const QImage picture("runtime_button_up_down_yellow.png");
    for (const char* arrow : {"arrow_up", "arrow_down"}) {
        const QRect area = areaIn(&upDown, NAMED_CHILD(QWidget, &upDown, arrow));
        const int yellow = pixelsNear(picture, area, brightYellow, 2);
        QVERIFY2(yellow >= 40, qPrintable(QString("%1: %2 pixels in Bright_Yellow").arg(arrow).arg(yellow)));
        QCOMPARE(pixelsNear(picture, area, brightGreen, 40), 0);
    }
    // Up in the top left corner, down in the top right.
    QVERIFY(areaIn(&upDown, NAMED_CHILD(QWidget, &upDown, "arrow_up")).center().x() < upDown.width() / 2);
    QVERIFY(areaIn(&upDown, NAMED_CHILD(QWidget, &upDown, "arrow_down")).center().x() > upDown.width() / 2);
}

// On the runtime pages a held push area lays a translucent grey, rgba(70, 70, 70, 150), over what lies below
// it; released it is transparent.
void TestButtonScreenshots::runtimeButtonPressed()
{
    QWidget* window = &wiring->window;
    QPushButton* face = nullptr;
    for (RuntimeScreenButton* button : window->findChildren<RuntimeScreenButton*>()) {
        auto* single = NAMED_CHILD(QPushButton, button, "single_btn");
        const bool singleMode = !NAMED_CHILD(QWidget, button, "up_btn")->isVisibleTo(window);
        if (singleMode && single->isVisibleTo(window) && window->rect().contains(areaIn(window, button))) {
            face = single;
            break;
        }
    }
    QVERIFY(face);
    // A strip at the left edge, inside the border of a held button and left of the centred texts.
    const QRect area = areaIn(window, face);
    const QRect strip(area.left() + 3, area.center().y() - 4, 5, 8);
    const QColor released = mostCommonColour(rendered(window), strip);
    face->setDown(true);
    save(window, "runtime_button_pressed.png");
    face->setDown(false);
    const QImage pressedPicture("runtime_button_pressed.png");
    verifyColour(pressedPicture, face->parentWidget()->objectName() + " held", strip,
                 blendedOver(QColor(70, 70, 70, 150), released), 1);
}

void TestButtonScreenshots::optionsScreen()
{
    wiring->optionsScreen->setOptions("Change;Default:50", "Alert_Deep");
    wiring->optionsScreen->show();
    wiring->optionsScreen->raise();
    const auto closed = qScopeGuard([this] { wiring->optionsScreen->hide(); });
    save(&wiring->window, "long_press_options_screen.png");

    LongPressMenuScreen* screen = wiring->optionsScreen;
    QVERIFY(wiring->window.rect().contains(areaIn(&wiring->window, screen)));
    VERIFY_SHOWN_WHOLE(screen, {"stacked_long_press", "title_label", "option_1_btn", "option_2_btn", "help_btn",
                              "cancel_btn", "page_a_btn"});
    QCOMPARE(notShownWhole(screen, {"option_3_btn", "page_b_btn"}), hidden({"option_3_btn", "page_b_btn"}));
    verifyTextsFit(screen);

    const QImage picture("long_press_options_screen.png");
    const QRect frame = areaIn(&wiring->window, NAMED_CHILD(QWidget, screen, "stacked_long_press"));
    verifyColour(picture, "frame border", QRect(frame.left(), frame.top() + 100, 5, 150), QColor(170, 170, 170));
    verifyColour(picture, "checked Options tab", areaIn(&wiring->window, NAMED_CHILD(QWidget, screen, "page_a_btn")),
                 brightGreen);
    auto* option = NAMED_CHILD(QPushButton, screen, "option_1_btn");
    const QRect optionArea = areaIn(&wiring->window, option);
    for (const char* name : {"option_1_btn", "option_2_btn", "cancel_btn"})
        verifyColour(picture, name, areaIn(&wiring->window, NAMED_CHILD(QWidget, screen, name)), overlayButton);
    // The option's green is lightened until it reads on the button's grey.
    QVERIFY2(pixelsNear(picture, optionArea, CustomColorDefinitions::readableOn(brightGreen, QColor(130, 130, 130)), 2)
                 >= 20,
             "option text is not green");
    option->setDown(true);
    const QImage pressedPicture = rendered(&wiring->window);
    option->setDown(false);
    verifyColour(pressedPicture, "held option", optionArea.adjusted(2, 2, -2, -2), overlayButtonPressed);
    verifyColour(pressedPicture, "held option's border", QRect(optionArea.left(), optionArea.center().y() - 5, 1, 10),
                 brightGreen);
}

void TestButtonScreenshots::valueListFromALongPress()
{
    longPress(FOUND(wiring->setupButton("es_st_ScalesDepth_OptionsSetup_btn")));
    QTRY_VERIFY_WITH_TIMEOUT(wiring->valueList->isVisible(), eventualWaitMs);
    save(&wiring->window, "long_press_value_list.png");

    SetupLongPressScreen* screen = wiring->valueList;
    QVERIFY(wiring->window.rect().contains(areaIn(&wiring->window, screen)));
    VERIFY_SHOWN_WHOLE(screen, {"setup_long_press_widget", "title_label_2", "listWidget", "ok_btn", "cancel_btn_2"});
    verifyTextsFit(screen);

    // Nothing chosen yet: plain rows in two greys by turns, Ok disabled.
    const QImage picture("long_press_value_list.png");
    auto* list = NAMED_CHILD(QListWidget, screen, "listWidget");
    QCOMPARE(list->count(), 3);
    QVERIFY(list->selectedItems().isEmpty());
    for (int row = 0; row < list->count(); ++row) {
        const QRect item = list->visualItemRect(list->item(row));
        verifyColour(picture, "row " + list->item(row)->text(),
                     QRect(list->viewport()->mapTo(&wiring->window, item.topLeft()), item.size()),
                     row % 2 == 0 ? QColor(145, 145, 145) : QColor(120, 120, 120));
    }
    verifyColour(picture, "disabled Ok", areaIn(&wiring->window, NAMED_CHILD(QWidget, screen, "ok_btn")),
                 QColor(180, 180, 180));
    verifyColour(picture, "Cancel", areaIn(&wiring->window, NAMED_CHILD(QWidget, screen, "cancel_btn_2")),
                 overlayButton);
}

void TestButtonScreenshots::cleanupTestCase()
{
    ThemeColorSingleton::instance()->setColor(Bright_Green);
}

QTEST_MAIN(TestButtonScreenshots)
#include "tst_buttonscreenshots.moc"
