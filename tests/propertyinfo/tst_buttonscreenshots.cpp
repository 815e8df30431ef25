#include <QtTest>

#include "ModelWiring.h"
#include "widgets/RuntimeScreenButton.h"
#include "widgets/ThemeColorSingleton.h"

// Renders the runtime buttons, the long-press options screen and the value list to PNG files in the working
// folder, for a reviewer to look at.
class TestButtonScreenshots : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void runtimeButtons();
    void optionsScreen();
    void valueListFromALongPress();
    void cleanupTestCase();

private:
    ModelWiring* wiring = nullptr;
};

namespace {
void save(QWidget* widget, const QString& file)
{
    QImage image(widget->size(), QImage::Format_ARGB32);
    image.fill(Qt::black);
    widget->render(&image);
    QVERIFY(image.save(file));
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

    RuntimeScreenButton upDown;
    upDown.setTitle("PIC Speed");
    upDown.setValue("15 min");
    upDown.setSingleButtonMode(false);
    ThemeColorSingleton::instance()->setColor(Bright_Yellow);
    save(&upDown, "runtime_button_up_down_yellow.png");
}

void TestButtonScreenshots::optionsScreen()
{
    wiring->optionsScreen->setOptions("Change;Default:50", "Alert_Deep");
    wiring->optionsScreen->show();
    wiring->optionsScreen->raise();
    save(&wiring->window, "long_press_options_screen.png");
    wiring->optionsScreen->hide();
}

void TestButtonScreenshots::valueListFromALongPress()
{
    longPress(wiring->setupButton("es_st_ScalesDepth_OptionsSetup_btn"));
    QTRY_VERIFY(wiring->valueList->isVisible());
    save(&wiring->window, "long_press_value_list.png");
}

void TestButtonScreenshots::cleanupTestCase()
{
    ThemeColorSingleton::instance()->setColor(Bright_Green);
}

QTEST_MAIN(TestButtonScreenshots)
#include "tst_buttonscreenshots.moc"
