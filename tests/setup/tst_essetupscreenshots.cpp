#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

#include "../screens/MainWindowFixture.h"
#include "ImageSamples.h"
#include "NamedChild.h"
#include "ScreenChecks.h"
#include "data/ESDataClass.h"
#include "data/ESLocalSetup.h"
#include "data/ESRuntimeScreenSetup.h"
#include "echogram/EchogramColorPalettes.h"
#include "screens/RuntimeScreens.h"
#include "widgets/CustomColorDefinitions.h"
#include "widgets/ThemeColorSingleton.h"

namespace {

// A colour expected at a point of a named widget (the window itself when the name is empty).
// The grey steps of the setup pages' setting rows and their buttons, and the grey of the header strip.
const QColor lightRow(206, 206, 206);
const QColor darkRow(149, 149, 149);
const QColor headerGrey(63, 63, 63);

} // namespace


// Pictures of the echosounder setup pages in the main window, kept to inspect: written into the working folder and,
// when SCREENSHOT_DIR names a folder, there too. Each picture is also checked for what a crew member must see
// on it: every text whole, the page's widgets inside the screen, and the documented colours.
class TestEsSetupScreenshots : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void settingPages_data();
    void settingPages();
    void runtimePageSetup_data();
    void runtimePageSetup();
    void loggingPages();
    void simulationStrip();

private:
    void open(const QString& menuButton);
    void leave();
    void save(const QString& name);
    void verifyShown(const QString& scope, const QStringList& names);
    void verifySamplesBelow(const QString& root, const NamedSamples& probes);
    void verifySettingPage(const QString& page, const QString& title, const QString& informationTable,
                           bool informationRows, const QStringList& shown, const NamedSamples& probes);
    void verifyRuntimePageSetup(const QString& page, const QStringList& otherPageButtons);
    void verifyLoggingNavigation();
    void verifyLoggingErrors();
    QScopedPointer<MainWindow> f;
    QImage picture;
};

void TestEsSetupScreenshots::initTestCase()
{
    fixScreenClock();
    f.reset(new MainWindow);
    f->window.initialize();
    f->show();
    if (FOUND(f->stack("stacked_basescreen"))->currentIndex() != 0)
        f->shortPressConfig();
}

void TestEsSetupScreenshots::cleanupTestCase()
{
    f.reset();
}

void TestEsSetupScreenshots::open(const QString& menuButton)
{
    QCOMPARE(FOUND(f->setupSystems())->currentIndex(), 0);
    FOUND(f->button(menuButton))->click();
}

void TestEsSetupScreenshots::leave()
{
    f->shortPressConfig();
    QCOMPARE(FOUND(f->setupSystems())->currentIndex(), 0);
}

void TestEsSetupScreenshots::save(const QString& name)
{
    saveWindowPicture(f->window, name);
    picture = f->window.grab().toImage();
}

// The named widgets below the scope shown whole inside the window.
void TestEsSetupScreenshots::verifyShown(const QString& scope, const QStringList& names)
{
    VERIFY_SHOWN_WHOLE(&f->window, names, FOUND(f->widget(scope)));
}

// The colours of the last picture at the sampled points of widgets below the named root.
void TestEsSetupScreenshots::verifySamplesBelow(const QString& root, const NamedSamples& probes)
{
    verifySamples(picture, &f->window, samplesBelow(&f->window, FOUND(f->widget(root)), probes));
}

void TestEsSetupScreenshots::settingPages_data()
{
    QTest::addColumn<QString>("menuButton");
    QTest::addColumn<int>("channelPresses");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("informationTable");
    QTest::addColumn<bool>("informationRows");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<NamedSamples>("probes");

    QTest::newRow("alert_setup") << "es_alert_setup_btn" << 0 << "page_es_alert_setup" << "ES Alert Setup"
                                 << "info_widget_alert" << true
                                 << QStringList{"info_widget_alert", "es_st_AlarmShallow_AlertSetup_btn_3",
                                                "es_st_AlertDeep_AlertSetup_btn_3", "es_st_AlertType_AlertSetup_btn_3",
                                                "es_st_EscalationTime_AlertSetup_btn_3",
                                                "es_st_AlarmShallowID_AlertSetup_btn_3",
                                                "es_st_AlertDeepID_AlertSetup_btn_3",
                                                "es_st_AlertSensorCommsID_AlertSetup_btn_3"}
                                 << NamedSamples{{"label_38", {150, 4}, lightRow},
                                           {"label_39", {150, 4}, darkRow},
                                           {"label_40", {150, 4}, lightRow},
                                           {"es_st_AlertType_AlertSetup_btn_3", {4, 4}, lightRow}};
    QTest::newRow("communications_cu_nmea_1")
        << "es_comms_setup_btn" << 4 << "page_es_comms_setup" << "ES Communications Setup" << "" << false
        << QStringList{"ES_CommunicationInformationWifget", "ComNumber_btn",
                       "es_st_InputEnabled_AdditionalNmeaPort1Setup_btn", "es_st_Baud_AdditionalNmeaPort1Setup_btn"}
        // The channel row is light with a dark grey rule below it.
        << NamedSamples{{"label_44", {150, 4}, lightRow}, {"label_44", {150, 62}, QColor(80, 80, 80)}};
    // The auxiliary page has no title of its own.
    QTest::newRow("auxiliary_setup")
        << "es_aux_setup_btn" << 0 << "page_es_aux_setup" << "" << "" << false
        << QStringList{"AuxStatesIndicationWidget", "es_st_AuxOutput1_AUXSetup_btn", "es_st_AuxOutput2_AUXSetup_btn",
                       "es_st_AuxOutput3Relay_AUXSetup_btn", "es_st_AuxInput4_AUXSetup_btn",
                       "es_st_ShallowLimit_AUXSetup_btn", "es_st_DeepLimit_AUXSetup_btn"}
        << NamedSamples{{"label_19", {140, 4}, lightRow},
                        {"label_20", {140, 4}, darkRow},
                        {"label_24", {140, 4}, darkRow}};
    QTest::newRow("junction_box_setup") << "es_kx70_setup_btn" << 0 << "page_es_kx70_setup" << "KX70 Setup"
                                        << "info_widget_jb_setup" << true
                                        << QStringList{"info_widget_jb_setup", "es_st_IP_KX70Setup_btn_s",
                                                       "es_st_LocalSFI_KX70Setup_btn_s", "es_st_Group_KX70Setup_btn",
                                                       "es_st_SystemName_KX70Setup_btn_s"}
                                        << NamedSamples{{"label_25", {150, 4}, lightRow},
                                                  {"label_26", {150, 4}, darkRow},
                                                  {"es_st_Group_KX70Setup_btn", {4, 4}, lightRow}};
    QTest::newRow("print_setup") << "es_print_setup_btn" << 0 << "page_es_print_setup" << "Print Setup"
                                 << "info_widget_print" << false
                                 << QStringList{"info_widget_print", "es_st_PrintingOnOff_KX70Setup_btn",
                                                "es_st_Printer_KX70Setup_btn", "es_st_PrintEchoMarks_KX70Setup_btn",
                                                "es_st_PrintChannel_KX70Setup_btn"}
                                 << NamedSamples{{"label_54", {150, 4}, lightRow},
                                           {"label_51", {150, 4}, darkRow},
                                           {"label_35", {150, 4}, darkRow}};
}

void TestEsSetupScreenshots::settingPages()
{
    QFETCH(QString, menuButton);
    QFETCH(int, channelPresses);
    QFETCH(QString, page);
    QFETCH(QString, title);
    QFETCH(QString, informationTable);
    QFETCH(bool, informationRows);
    QFETCH(QStringList, shown);
    QFETCH(NamedSamples, probes);
    open(menuButton);
    for (int i = 0; i < channelPresses; ++i)
        FOUND(f->button("ComNumber_btn"))->click();
    save(QTest::currentDataTag());
    verifySettingPage(page, title, informationTable, informationRows, shown, probes);
    // The selector wraps: seven presses in all bring it back to the first channel.
    for (int i = channelPresses; channelPresses && i < 7; ++i)
        FOUND(f->button("ComNumber_btn"))->click();
    leave();
}

void TestEsSetupScreenshots::verifySettingPage(const QString& page, const QString& title,
                                               const QString& informationTable, bool informationRows,
                                               const QStringList& shown, const NamedSamples& probes)
{
    QVERIFY(FOUND(f->widget(page))->isVisible());
    QCOMPARE(f->text("title_label_right"), title);
    verifyTextsFit(&f->window);
    verifyShown(page, shown);
    // Around every page: the grey header strip and the black window.
    verifySamplesBelow("custom_layout", {{"title_label_right", {3, 3}, headerGrey}, {"", {500, 200}, Qt::black}});
    verifySamplesBelow(page, probes);
    // An information table writes its lines in the theme colour in force; the print page's has none.
    if (!informationTable.isEmpty()) {
        const int themed = pixelsNear(picture, &f->window, FOUND(f->widget(informationTable)),
                                      ThemeColorSingleton::instance()->getColor(), 8);
        QVERIFY2(informationRows ? themed > 100 : themed == 0, qPrintable(QString::number(themed)));
    }
    if (page == "page_es_comms_setup") {
        // The channel selector names the port shown; the legend names the message classes in their colours, its
        // blue lightened until it reads on the black.
        QCOMPARE(FOUND(f->button("ComNumber_btn"))->text(), QString("CU NMEA 1"));
        const QWidget* comms = FOUND(f->widget(page));
        const QList<QPair<QString, QColor>> legend = {{"label_49", QColor(0, 128, 0)},
                                                      {"label_50", QColor(49, 49, 255)},
                                                      {"label_52", QColor(215, 215, 0)},
                                                      {"label_53", QColor(255, 69, 0)}};
        for (const auto& entry : legend) {
            const QWidget* label = comms->findChild<QWidget*>(entry.first);
            QVERIFY2(label && label->isVisible(), qPrintable(entry.first));
            const int drawn = pixelsNear(picture, &f->window, label, entry.second, 8);
            QVERIFY2(drawn > 20, qPrintable(entry.first + ": " + QString::number(drawn)));
        }
    }
}

void TestEsSetupScreenshots::runtimePageSetup_data()
{
    QTest::addColumn<QString>("pageButton");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QStringList>("otherPageButtons");
    QTest::newRow("runtime_setup_page_a")
        << "page_a_btn" << "A" << QStringList{"page_b_btn", "page_c_btn"};
    QTest::newRow("runtime_setup_page_c")
        << "page_c_btn" << "C" << QStringList{"page_a_btn", "page_b_btn"};
}

// The live runtime pages lent to the setup as its preview; given back before the case ends.
void TestEsSetupScreenshots::runtimePageSetup()
{
    QFETCH(QString, pageButton);
    QFETCH(QString, page);
    QFETCH(QStringList, otherPageButtons);
    open("es_runtime_setup_btn");
    FOUND(f->button(pageButton))->click();
    save(QTest::currentDataTag());
    QVERIFY(FOUND(f->button(pageButton))->isChecked());
    verifyRuntimePageSetup(page, otherPageButtons);
    leave();
    f->shortPressConfig();
    QVERIFY(!f->window.getRuntimeScreens()->isInSetupPreview());
    f->shortPressConfig();
    QCOMPARE(FOUND(f->stack("stacked_basescreen"))->currentIndex(), 0);
}

void TestEsSetupScreenshots::verifyRuntimePageSetup(const QString& page, const QStringList& otherPageButtons)
{
    QCOMPARE(f->text("title_label_right"), QString("ES Runtime Setup"));
    verifyTextsFit(&f->window);
    verifyShown("es_runtime_setup",
                {"es_rt_holder", "runtime_screens", "echogram_color_bar", "page_a_btn", "page_b_btn", "page_c_btn",
                 "ls_st_ShowPage_RuntimeScreenSetup" + page + "_btn",
                 "ls_st_ShowMarks_RuntimeScreenSetup" + page + "_btn"});
    // The preview lies in its holder, clear of the settings column.
    QWidget* holder = FOUND(f->widget("es_rt_holder"));
    QCOMPARE(FOUND(f->widget("runtime_screens"))->parentWidget(), holder);
    QVERIFY(areaIn(&f->window, holder).right() < 510);

    // The rows start dark; the page buttons not chosen are light grey inside their grey rim, the chosen one
    // stands out from them.
    NamedSamples probes = {{page == "A" ? "label_54" : "label_104", {140, 4}, darkRow},
                     {page == "A" ? "label_52" : "label_72", {140, 4}, lightRow}};
    for (const QString& other : otherPageButtons)
        probes << NamedSample{other, {55, 6}, QColor(195, 195, 195)};
    verifySamplesBelow("es_runtime_setup", probes);
    const QWidget* chosen =
        FOUND(f->widget("es_runtime_setup"))->findChild<QWidget*>(page == "A" ? "page_a_btn" : "page_c_btn");
    QVERIFY(picture.pixelColor(chosen->mapTo(&f->window, QPoint(55, 6))) != QColor(195, 195, 195));
    // The scale's captions, grey on black, lie under the preview and beside the bar.
    const QWidget* screen = FOUND(f->widget("es_runtime_setup"));
    for (const char* name : {"label_weak", "label_strength", "label_strong"}) {
        const QWidget* caption = screen->findChild<QWidget*>(name);
        QVERIFY2(caption && caption->isVisible(), name);
        QVERIFY2(f->window.rect().contains(areaIn(&f->window, caption)), name);
        const int grey = pixelsNear(picture, &f->window, caption, QColor(150, 150, 150), 8);
        QVERIFY2(grey > 20, qPrintable(QString("%1: %2").arg(name).arg(grey)));
    }

    // The colour scale shows the palette of the page being set up, weak on the left, strong on the right,
    // inside its dark grey frame.
    const QWidget* bar = FOUND(f->widget("echogram_color_bar"));
    const int echoColour = ESDataClass::instance()->getLocalSetup()->getRuntimeScreenSetup(page)->getEchoColour();
    const QVector<QRgb> palette = ESDataClass::instance()->getColorPalettes()->getColorTable(echoColour);
    QCOMPARE(palette.size(), 256);
    const QPoint origin = bar->mapTo(&f->window, QPoint(0, 0));
    const int inner = bar->width() - 4;
    for (int entry : {5, 128, 250}) {
        const int x = 2 + (2 * entry + 1) * inner / (2 * 255);
        QCOMPARE(picture.pixelColor(origin + QPoint(x, bar->height() / 2)), QColor(palette.at(entry)));
    }
    QCOMPARE(picture.pixelColor(origin + QPoint(0, bar->height() / 2)), QColor(80, 80, 80));
}

void TestEsSetupScreenshots::loggingPages()
{
    open("es_logging_setup_btn");
    save("logging_navigation");
    verifyLoggingNavigation();
    FOUND(f->button("communications_setup_btn"))->click();
    FOUND(f->button("error_nav_btn"))->click();
    save("logging_communications_error");
    verifyLoggingErrors();
    FOUND(f->button("input_nav_btn"))->click();
    f->shortPressConfig();
    leave();
}

void TestEsSetupScreenshots::verifyLoggingNavigation()
{
    verifyTextsFit(&f->window);
    // The two menu buttons are 380 wide from x 421, so their last column lies just past the screen's edge.
    for (const char* name : {"history_setup_btn", "communications_setup_btn"}) {
        const QWidget* button = FOUND(f->widget(name));
        QVERIFY2(button->isVisible(), name);
        const QRect area = areaIn(&f->window, button);
        QVERIFY2(area.left() == 421 && f->window.rect().adjusted(0, 0, 1, 0).contains(area), name);
    }
    verifySamplesBelow("es_logging_setup", {{"history_setup_btn", {6, 6}, lightRow},
                                      {"communications_setup_btn", {6, 6}, darkRow},
                                      {"", {200, 300}, Qt::black}});
}

void TestEsSetupScreenshots::verifyLoggingErrors()
{
    QCOMPARE(f->text("title_label_right"), QString("Communications Logging"));
    QVERIFY(FOUND(f->button("error_nav_btn"))->isChecked());
    verifyTextsFit(&f->window);
    verifyShown("es_logging_setup",
                {"es_st_LogToDevice_CommonLoggingSetup_btn", "input_nav_btn", "output_nav_btn", "error_nav_btn",
                 "es_st_Nmea1_ErrorLoggingSetup_btn", "es_st_Nmea2_ErrorLoggingSetup_btn",
                 "es_st_Nmea3_ErrorLoggingSetup_btn", "es_st_NmeaUdp_ErrorLoggingSetup_btn",
                 "es_st_UdpNmeaDatagram_ErrorLoggingSetup_btn", "es_st_UdpBinaryDatagram_ErrorLoggingSetup_btn"});
    // "Log To" stays dark with its rule above the error rows, which go on light, dark, ...; the sub-pages not
    // shown have light grey tabs, the one shown stands out from them.
    verifySamplesBelow("es_logging_setup", {{"label_44", {140, 4}, darkRow},
                                      {"label_44", {140, 62}, QColor(80, 80, 80)},
                                      {"label_34", {140, 4}, lightRow},
                                      {"label1_19", {140, 4}, darkRow},
                                      {"label1_20", {140, 4}, darkRow},
                                      {"input_nav_btn", {55, 6}, QColor(195, 195, 195)},
                                      {"output_nav_btn", {55, 6}, QColor(195, 195, 195)}});
    const QWidget* chosen = FOUND(f->widget("es_logging_setup"))->findChild<QWidget*>("error_nav_btn");
    QVERIFY(picture.pixelColor(chosen->mapTo(&f->window, QPoint(55, 6))) != QColor(195, 195, 195));
}

void TestEsSetupScreenshots::simulationStrip()
{
    f->window.showSimulationControl();
    save("simulation_strip");
    // The setup menu's start page lies below: its system menu is collapsed to nothing in this configuration, so
    // the texts checked are those of the strip, the menu column and the header.
    verifyTextsFit(FOUND(f->widget("simulation_control_widget")));
    for (const char* name :
         {"stacked_setup_menus", "system_standby_btn", "config_button", "title_label_left", "title_label_right"})
        verifyTextsFit(FOUND(f->widget(name)));
    verifyShown("custom_layout", {"simulation_control_widget", "lbl_speed", "btn_1x", "btn_50x", "btn_speedUp",
                                  "btn_slowDown", "btn_logOnOff"});
    // The strip lies in a row of its own under the header's right part, beside the alert panel's images, the
    // design 30 pixels taller by the row: the screens below begin under it.
    const QWidget* strip = FOUND(f->widget("simulation_control_widget"));
    QCOMPARE(areaIn(&f->window, strip), QRect(480, 32, 320, 28));
    QCOMPARE(areaIn(&f->window, FOUND(f->widget("stacked_basescreen"))).top(), 60);
    // The main window's sheet makes the whole strip white, its own sheet's black and grey faces included: the
    // speed read-out and the buttons write the theme's colour darkened until it reads on the white.
    const QColor text = CustomColorDefinitions::readableOn(
        CustomColorDefinitions::getColor(ThemeColorSingleton::instance()->getColorEnum()), Qt::white);
    QVERIFY(pixelsNear(picture, &f->window, FOUND(f->widget("lbl_speed")), text, 8) > 10);
    QVERIFY(pixelsNear(picture, &f->window, FOUND(f->widget("lbl_speed")), Qt::white, 0) > 100);
    for (const char* name : {"btn_1x", "btn_50x", "btn_speedUp", "btn_slowDown", "btn_logOnOff"}) {
        const int green = pixelsNear(picture, &f->window, FOUND(f->widget(name)), text, 40);
        QVERIFY2(green > 5, qPrintable(QString("%1: %2").arg(name).arg(green)));
    }
}

QTEST_MAIN(TestEsSetupScreenshots)
#include "tst_essetupscreenshots.moc"
