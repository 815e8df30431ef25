/*
 * Builds the main window once, leaves it on the side where the setup menu is, and checks the
 * echosounder setup pages in it by object name, position, text and binding. The tests share that
 * window, so those that open a page through openPage go back through leaveSetupPage to put the
 * setup stack at index 0 for the next one. A second, bare instance of the generated form supplies
 * values the running window changes, such as font point sizes and the page shown first. Expected
 * values come mostly from the _data functions, whose rows Qt Test feeds one by one to the test of
 * the same name.
 */
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTest>

#include "../screens/MainWindowFixture.h"
#include "InformationTableRows.h"
#include "FormOnWidget.h"
#include "NamedChild.h"
#include "data/ESDataClass.h"
#include "data/ESOtherSettings.h"
#include "data/ESSetup.h"
#include "data/ESSetupSetup.h"
#include "data/ESTransducerSelectSetup.h"
#include "data/EsTransducerSetup.h"
#include "data/SerializableClass.h"
#include "data/SerializationController.h"
#include "nmea/SignalEmitter.h"
#include "propertyinfo/ESDataInfoClass.h"
#include "propertyinfo/SetupPropertyInfo.h"
#include "setup/ESLoggingSetupScreen.h"
#include "setup/ESSetupSetupScreen.h"
#include "setup/EsSetupScreens.h"
#include "ui_EsSetupScreens.h"
#include "widgets/CustomDialog.h"

// The echosounder setup pages as the main window holds them, on this build's identity ("HDX200", "WINDOWS"):
// their form, the tables and port pages they build, the channel selector, and what the setup menu binds.
class TestEsSetupPages : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs the slots in the order they are declared here, with initTestCase first and
    // cleanupTestCase last. A slot ending in _data is not a test itself but fills the table of the
    // test before the suffix, so the two names must change together.
    void initTestCase();
    void cleanupTestCase();
    void stackOfPages();
    void pagesInOrder_data();
    void pagesInOrder();
    void hostedScreens_data();
    void hostedScreens();
    void formAloneStartsOnTheJunctionBoxPage();
    void settingRows_data();
    void settingRows();
    void junctionBoxButtonsInCreationOrder();
    void communicationPageWidgets_data();
    void communicationPageWidgets();
    void portPages_data();
    void portPages();
    void informationTables_data();
    void informationTables();
    void bindingPass();
    void channelSelector();
    void nextComNumber_data();
    void nextComNumber();
    void questionOnTheWindowsMessageBox();
    void titlesRelayed_data();
    void titlesRelayed();

private:
    void openPage(const char* menuButton);
    void leaveSetupPage();

    QScopedPointer<MainWindow> f;
    // The form set up on a plain widget, without the code of EsSetupScreens and without the
    // window's scaling.
    QScopedPointer<FormOnWidget<Ui::EsSetupScreens>> form;
    // Found in the window's widget tree and not owned here; it can be used only between
    // initTestCase and cleanupTestCase.
    EsSetupScreens* pages = nullptr;
};

namespace {
// Shades of the setting rows: counted from 0, even rows take the light one and odd rows the dark
// one. They are compared as raw text, so spaces and the closing semicolon count.
const QString light = "background-color:rgb(206, 206, 206);";
const QString dark = "background-color:rgb(149, 149, 149);";

// Collects the buttons at any depth below the parent, because findChildren searches recursively
// unless told otherwise. The names follow the order of the child lists, so comparing the result
// with a list checks the order of the buttons as well as their presence.
QStringList buttonNames(const QWidget* parent)
{
    QStringList names;
    for (const QPushButton* button : parent->findChildren<QPushButton*>())
        names << button->objectName();
    return names;
}

// Composes button names from the property and the settings object and keeps the order of the
// properties. For example, "Baud" with "NmeaPort1Setup" gives "es_st_Baud_NmeaPort1Setup_btn".
QStringList portButtons(const QString& object, const QStringList& properties)
{
    QStringList names;
    for (const QString& property : properties)
        names << "es_st_" + property + "_" + object + "_btn";
    return names;
}

// The three arguments are the same parts that make up a button name: "es", "Baud" and
// "NmeaPort1Setup" belong to es_st_Baud_NmeaPort1Setup_btn. The callers use the result without a
// null check, so the setting asked for has to exist.
SetupPropertyInfo* descriptor(const QString& prefix, const QString& property, const QString& group)
{
    return ESDataInfoClass::instance()->getSetupPropertyInfo(prefix, property, group);
}
} // namespace

void TestEsSetupPages::initTestCase()
{
    f.reset(new MainWindow);
    f->window.initialize();
    f->show();
    pages = FOUND(f->widget<EsSetupScreens>("es_setup_screens"));
    form.reset(new FormOnWidget<Ui::EsSetupScreens>);
    // Index 0 of the base stack is the side with the setup menu. The press switches sides, so it
    // is sent only when the window is not there yet; sent without the condition it could leave the
    // setup instead.
    if (FOUND(f->stack("stacked_basescreen"))->currentIndex() != 0)
        f->shortPressConfig();
}

// Once the window is gone, pages no longer points to a live widget, so nothing may use it after
// this slot.
void TestEsSetupPages::cleanupTestCase()
{
    form.reset();
    f.reset();
}

// Goes from the setup menu to a page by clicking its menu button, and needs the setup stack at
// index 0 to begin with. A failed check returns from this helper only: the failure is recorded,
// but the calling test carries on with its next line.
void TestEsSetupPages::openPage(const char* menuButton)
{
    QCOMPARE(FOUND(f->setupSystems())->currentIndex(), 0);
    FOUND(f->button(menuButton))->click();
    QVERIFY(FOUND(f->setupSystems())->currentIndex() != 0);
}

// One short press leads from an open page back to the menu. A test that stops at a failed check
// before this call leaves its page open, and the next openPage then fails at its first comparison,
// so look at the earliest failure first.
void TestEsSetupPages::leaveSetupPage()
{
    f->shortPressConfig();
    QCOMPARE(FOUND(f->setupSystems())->currentIndex(), 0);
}

void TestEsSetupPages::stackOfPages()
{
    QStackedWidget* stack = FOUND(f->stack("stacked_es_setup"));
    QCOMPARE(pages->getStackedWidget(), stack);
    QCOMPARE(stack->parentWidget(), pages);
    QCOMPARE(stack->geometry(), QRect(0, 0, 801, 448));
    QCOMPARE(stack->minimumSize(), QSize(800, 440));
    QCOMPARE(stack->accessibleName(), QString("ES System Setup"));
    // Matches the twelve rows of pagesInOrder_data, indices 0 to 11; a page added to the stack
    // needs a row there and a new count here.
    QCOMPARE(stack->count(), 12);
}

// The index is part of what is tested, so inserting a page in the middle shifts the rows after it
// and makes them fail, even where the pages themselves are unchanged.
void TestEsSetupPages::pagesInOrder_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QSize>("minimum");
    QTest::addColumn<QString>("title");
    const QSize full(800, 440);
    // The value QWidget::minimumSize() reports when no minimum has been set.
    const QSize none(0, 0);
    QTest::newRow("runtime") << 0 << "page_es_runtime_setup" << full << "ES Runtime Setup";
    QTest::newRow("alert") << 1 << "page_es_alert_setup" << full << "ES Alert Setup";
    QTest::newRow("diagnostics") << 2 << "page_es_diagnostics_setup" << full << "ES Diagnostics Setup";
    QTest::newRow("echosounder") << 3 << "page_es_es_setup" << full << "ES Setup";
    QTest::newRow("communications") << 4 << "page_es_comms_setup" << full << "ES Communications Setup";
    QTest::newRow("logging") << 5 << "page_es_logging_setup" << none << "";
    QTest::newRow("auxiliary") << 6 << "page_es_aux_setup" << full << "";
    QTest::newRow("history") << 7 << "page_es_history_setup" << full << "ES History Screen";
    QTest::newRow("junction box") << 8 << "page_es_kx70_setup" << full << "KX70 Setup";
    QTest::newRow("windows screen") << 9 << "page_es_windowsscreen_setup" << none << "Windows Screen Setup";
    QTest::newRow("environmental") << 10 << "page_es_enviromentaltestscreen_setup" << none << "";
    QTest::newRow("print") << 11 << "page_es_print_setup" << none << "Print Setup";
}

void TestEsSetupPages::pagesInOrder()
{
    QFETCH(int, index);
    QWidget* page = FOUND(f->stack("stacked_es_setup"))->widget(index);
    // QTEST compares with the column named in its second argument, taken from the current row, so
    // the column names in the _data function and here must agree.
    QTEST(page->objectName(), "page");
    QTEST(page->minimumSize(), "minimum");
    QTEST(page->accessibleName(), "title");
}

void TestEsSetupPages::hostedScreens_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QRect>("geometry");
    QTest::newRow("runtime") << "es_runtime_setup" << "ESRuntimeSetupScreen" << "page_es_runtime_setup" << QRect(0, 0, 800, 447);
    QTest::newRow("diagnostics") << "es_diagnostics_setup" << "ESDiagnosticsSetupScreen" << "page_es_diagnostics_setup"
                                 << QRect(0, 0, 800, 447);
    QTest::newRow("echosounder") << "es_setup_setup" << "ESSetupSetupScreen" << "page_es_es_setup" << QRect(0, 0, 800, 447);
    QTest::newRow("logging") << "es_logging_setup" << "ESLoggingSetupScreen" << "page_es_logging_setup" << QRect(0, 0, 800, 447);
    QTest::newRow("history") << "es_history_screen" << "ESHistoryScreen" << "page_es_history_setup" << QRect(0, 0, 800, 448);
    QTest::newRow("environmental") << "enviromental_test_widget" << "EviromentalTestScreen"
                                   << "page_es_enviromentaltestscreen_setup" << QRect(0, 0, 800, 447);
}

void TestEsSetupPages::hostedScreens()
{
    QFETCH(QString, screen);
    QFETCH(QString, page);
    QWidget* hosted = FOUND(f->widget(screen));
    QWidget* host = FOUND(f->widget(page));
    // The meta-object gives the class the widget has at run time, so a plain QWidget standing
    // under the right object name would still fail.
    QTEST(QString(hosted->metaObject()->className()), "className");
    // The page must have the hosted screen as its one direct child. The search is for QObject, so
    // a layout or a timer parented to the page would break this as much as a second widget.
    QCOMPARE(host->findChildren<QObject*>(QString(), Qt::FindDirectChildrenOnly), QList<QObject*>{hosted});
    // The screens lie on pages of the stack; a hidden page reports the form's geometry unchanged.
    QTEST(hosted->geometry(), "geometry");
    if (screen == "enviromental_test_widget")
        QCOMPARE(hosted->styleSheet(), QString());
}

void TestEsSetupPages::formAloneStartsOnTheJunctionBoxPage()
{
    QCOMPARE(form->widget.objectName(), QString("EsSetupScreens"));
    QCOMPARE(form->widget.size(), QSize(800, 448));
    QCOMPARE(form->form.stacked_es_setup->currentWidget()->objectName(), QString("page_es_kx70_setup"));
    // The form brings the communications stack without pages; the seven that portPages finds in
    // the window are added by code at run time.
    QCOMPARE(form->form.stackedCommunicationsWidget->count(), 0);
    QCOMPARE(form->form.stackedCommunicationsWidget->baseSize(), QSize(292, 448));
}

void TestEsSetupPages::settingRows_data()
{
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QRect>("labelGeometry");
    QTest::addColumn<QString>("shade");
    QTest::addColumn<int>("points");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QRect>("buttonGeometry");

    // Holds what differs between the rows of one list. The button's y is written out because the
    // spacing is not regular: on the alert page the step of 64 from 11 would give 523 for the
    // ninth row, where the button is at 525.
    struct Row {
        const char* label;
        const char* caption;
        const char* button;
        int buttonY;
    };
    // Adds one list of rows, with label position and shade worked out from the place in the list,
    // so the rows must stay in their order on the page. The fourth junction-box row, for instance,
    // has i = 3 and labelY0 = 1: its label is at y = 1 + 64 * 3 = 193 and, 3 being odd, has the
    // dark shade.
    auto add = [&](const char* page, const char* parent, const QList<Row>& rows, int labelX, int labelY0, int buttonX,
                   int buttonW) {
        for (int i = 0; i < rows.size(); ++i) {
            const Row& row = rows.at(i);
            // One label is set a point smaller than the rest of the rows.
            const int points = QString(row.label) == "label_62" ? 13 : 14;
            // The format makes a tag such as "alert label_38", which tells in the test log which
            // page and row failed.
            QTest::addRow("%s %s", page, row.label)
                << parent << row.label << row.caption << QRect(labelX, labelY0 + 64 * i, 291, 64) << (i % 2 ? dark : light)
                << points << row.button << QRect(buttonX, row.buttonY, buttonW, 40);
        }
    };
    add("alert", "grpBox_es_alert_setup",
        {{"label_38", "Alarm Shallow\n(Keel)", "es_st_AlarmShallow_AlertSetup_btn_3", 11},
         {"label_39", "Alert Deep\n(Keel)", "es_st_AlertDeep_AlertSetup_btn_3", 75},
         {"label_40", "Alert Type", "es_st_AlertType_AlertSetup_btn_3", 139},
         {"label_41", "Escalation time", "es_st_EscalationTime_AlertSetup_btn_3", 203},
         {"label_42", "Alarm Shallow ID", "es_st_AlarmShallowID_AlertSetup_btn_3", 267},
         {"label_56", "Warning \nDeep ID", "es_st_AlertDeepID_AlertSetup_btn_3", 331},
         {"label_60", "Warning Sensor\nComms ID", "es_st_AlertSensorCommsID_AlertSetup_btn_3", 395},
         {"label_61", "Warning Power \nFail/Reduction ID", "es_st_AlertPowerFailureID_AlertSetup_btn_3", 459},
         {"label_63", "Warning Display\nComms ID", "es_st_AlertDisplayCommsID_AlertSetup_btn_3", 525},
         {"label_31", "Alarm SFI", "es_st_AlarmSFI_AlertSetup_btn_3", 587},
         {"label_62", "Warning\nEscalation type ", "es_st_WarningEscType_AlertSetup_btn_4", 651}},
        0, 0, 165, 100);
    add("auxiliary", "grpBox_es_aux_setup",
        {{"label_19", "Aux 1 Output", "es_st_AuxOutput1_AUXSetup_btn", 9},
         {"label_20", "Aux 2 Output", "es_st_AuxOutput2_AUXSetup_btn", 73},
         {"label_21", "Aux 3 Relay", "es_st_AuxOutput3Relay_AUXSetup_btn", 137},
         {"label_22", "Aux 4 Input", "es_st_AuxInput4_AUXSetup_btn", 201},
         {"label_23", "Shallow Limit", "es_st_ShallowLimit_AUXSetup_btn", 265},
         {"label_24", "Deep Limit", "es_st_DeepLimit_AUXSetup_btn", 329}},
        0, 0, 155, 125);
    add("junction box", "grpBox_es_kx70_setup",
        {{"label_25", "IP", "es_st_IP_KX70Setup_btn_s", 12},
         {"label_26", "Local SFI", "es_st_LocalSFI_KX70Setup_btn_s", 76},
         {"label_27", "Group", "es_st_Group_KX70Setup_btn", 140},
         {"label_30", "System Name", "es_st_SystemName_KX70Setup_btn_s", 203}},
        0, 1, 165, 100);
    // The rows of this page and the print page lie directly on the page and not in a group box, so
    // their x is counted from the page's left edge. The button at 674 is 674 - 509 = 165 into the
    // row, the same offset as in the alert list.
    add("windows screen", "page_es_windowsscreen_setup",
        {{"label_47", "Local SFI", "WindowsLocalSfi_alternative_btn", 11},
         {"label_48", "Paired SFI", "WindowsPairedSfi_alternative_btn", 75}},
        509, 0, 674, 100);
    add("print", "page_es_print_setup",
        {{"label_54", "Printing", "es_st_PrintingOnOff_KX70Setup_btn", 11},
         {"label_51", "Printer", "es_st_Printer_KX70Setup_btn", 75},
         {"label_36", "Print Echogram \nand/or Marks", "es_st_PrintEchoMarks_KX70Setup_btn", 139},
         {"label_35", "Print Channel", "es_st_PrintChannel_KX70Setup_btn", 203}},
        509, 0, 674, 100);
}

void TestEsSetupPages::settingRows()
{
    QFETCH(QString, parent);
    QFETCH(QString, label);
    QFETCH(QString, button);
    QWidget* row = FOUND(f->widget(parent));
    // Direct children only, for the label and for the button: the expected geometry is relative to
    // the parent named in the row, and a widget moved into a container between them would have
    // other coordinates.
    auto* caption = row->findChild<QLabel*>(label, Qt::FindDirectChildrenOnly);
    auto* value = row->findChild<QPushButton*>(button, Qt::FindDirectChildrenOnly);
    QVERIFY(caption && value);
    QTEST(caption->text(), "caption");
    QTEST(caption->geometry(), "labelGeometry");
    QTEST(caption->styleSheet(), "shade");
    QCOMPARE(caption->indent(), 10);
    QTEST(value->geometry(), "buttonGeometry");
    QCOMPARE(value->styleSheet(), QString());
    // The window's scaling turns fonts into pixel sizes: the point sizes are those of the form itself.
    QTEST(NAMED_CHILD(QLabel, NAMED_CHILD(QWidget, &form->widget, parent), label)->font().pointSize(), "points");
    // Parent first and then child, as for the label above, so that the name is looked for only
    // inside the group or page the row belongs to.
    QCOMPARE(NAMED_CHILD(QPushButton, NAMED_CHILD(QWidget, &form->widget, parent), button)->font().pointSize(), 11);
}

// The order IP, Local SFI, Group, System Name matters beyond this test: on the HDX100 under
// Windows the same four buttons are expected as Unused_btn_jb_setup_0 to Unused_btn_jb_setup_3 in
// this order.
void TestEsSetupPages::junctionBoxButtonsInCreationOrder()
{
    QCOMPARE(buttonNames(FOUND(f->widget("grpBox_es_kx70_setup"))),
             (QStringList{"es_st_IP_KX70Setup_btn_s", "es_st_LocalSFI_KX70Setup_btn_s", "es_st_Group_KX70Setup_btn",
                          "es_st_SystemName_KX70Setup_btn_s"}));
    QCOMPARE(FOUND(f->widget("scrollAreaWidgetContents_8"))->size(), QSize(271, 704));
    // The height is two pixels short of four rows of 64, while the auxiliary group below is
    // exactly six rows, 6 * 64 = 384.
    QCOMPARE(FOUND(f->widget("grpBox_es_kx70_setup"))->geometry(), QRect(510, 0, 291, 254));
    QCOMPARE(FOUND(f->widget("grpBox_es_aux_setup"))->geometry(), QRect(509, 0, 291, 384));
}

void TestEsSetupPages::communicationPageWidgets_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<int>("points");
    QTest::addColumn<QString>("style");
    // The style sheets are compared character by character, including the line breaks and the
    // missing space in "80,80", so tidying one in the form means changing it here too.
    QTest::newRow("channel") << "label_44" << "Channel" << QRect(509, 0, 291, 64) << 14
                             << "background-color:rgb(206, 206, 206);\nborder-bottom: 4px solid rgb(80, 80,80);";
    QTest::newRow("valid") << "label_49" << "Valid message" << QRect(20, 390, 231, 20) << 12
                           << "background-color:transparent;\ncolor:green;";
    // The blue lightened until it reads on the page's black.
    QTest::newRow("unrecognized") << "label_50" << "Unrecognized message" << QRect(290, 390, 211, 20) << 12
                                  << "* {background-color:transparent;\ncolor:blue;}\nQLabel{color:#3131ff;}";
    QTest::newRow("invalid data") << "label_52" << "Message with invalid data" << QRect(20, 420, 231, 20) << 12
                                  << "background-color:transparent;\ncolor:rgb(215, 215, 0);";
    QTest::newRow("error") << "label_53" << "Message with error" << QRect(290, 420, 211, 20) << 12
                           << "background-color:transparent;\ncolor:rgb(255, 69, 0);";
}

void TestEsSetupPages::communicationPageWidgets()
{
    QFETCH(QString, label);
    auto* legend = FOUND(f->widget("page_es_comms_setup"))->findChild<QLabel*>(label, Qt::FindDirectChildrenOnly);
    QVERIFY(legend);
    QTEST(legend->text(), "caption");
    QTEST(legend->geometry(), "geometry");
    QTEST(NAMED_CHILD(QLabel, NAMED_CHILD(QWidget, &form->widget, "page_es_comms_setup"), label)->font().pointSize(),
          "points");
    QTEST(legend->styleSheet(), "style");
    QCOMPARE(legend->indent(), 10);
    // This check and the next do not depend on the current row; they are simply repeated for each
    // of the five rows.
    QCOMPARE(FOUND(f->button("ComNumber_btn"))->geometry(), QRect(674, 11, 100, 40));
    QCOMPARE(FOUND(f->widget("ES_CommunicationInformationWifget"))->geometry(), QRect(20, 5, 400, 380));
}

void TestEsSetupPages::portPages_data()
{
    QTest::addColumn<int>("channel");
    QTest::addColumn<QStringList>("buttons");
    // The lists give the buttons in the order they have on the page. InputEnabled comes first
    // where it is present, and only the three additional ports have it.
    const QStringList fromBaud = {"Baud", "DPT", "PTLVDPT", "DBS", "DBK", "DBT", "Alarm"};
    const QStringList all = QStringList{"InputEnabled"} + fromBaud;
    QTest::newRow("NMEA 1") << 0 << portButtons("NmeaPort1Setup", fromBaud);
    QTest::newRow("NMEA 2") << 1 << portButtons("NmeaPort2Setup", fromBaud);
    QTest::newRow("NMEA 3") << 2 << portButtons("NmeaPort3Setup", fromBaud);
    // mid(1) drops the first entry, Baud, and leaves the six from DPT to Alarm.
    QTest::newRow("UDP") << 3 << portButtons("UdpPortSetup", fromBaud.mid(1));
    QTest::newRow("CU NMEA 1") << 4 << portButtons("AdditionalNmeaPort1Setup", all);
    QTest::newRow("CU NMEA 2") << 5 << portButtons("AdditionalNmeaPort2Setup", {"InputEnabled", "Baud"});
    QTest::newRow("CU NMEA 3") << 6 << portButtons("AdditionalNmeaPort3Setup", all);
}

void TestEsSetupPages::portPages()
{
    QFETCH(int, channel);
    QStackedWidget* ports = FOUND(f->stack("stackedCommunicationsWidget"));
    QCOMPARE(ports->count(), 7);
    QWidget* page = ports->widget(channel);
    const QList<QWidget*> generated = page->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    // A port page holds one generated widget, and that widget has the same size whether it carries
    // the two buttons of CU NMEA 2 or the eight of CU NMEA 1.
    QCOMPARE(generated.size(), 1);
    QCOMPARE(generated.first()->size(), QSize(292, 384));
    QTEST(buttonNames(page), "buttons");
}

void TestEsSetupPages::informationTables_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QStringList>("names");
    // Nine names, although the alert form has eleven setting rows: the display comms ID and the
    // warning escalation type are not in the table. The wording differs as well, "Alert Deep ID"
    // here against "Warning \nDeep ID" on the label.
    QTest::newRow("alert") << "info_widget_alert"
                           << QStringList{"Alarm Shallow (Keel)", "Alert Deep (Keel)", "Alert Type", "Escalation Time",
                                          "Alarm Shallow ID", "Alert Deep ID", "Alert Sensor Comms ID",
                                          "Alert Power Failure ID", "Alarm SFI"};
    QTest::newRow("junction box") << "info_widget_jb_setup"
                                  << QStringList{"IP Address", "Local SFI", "Group", "System Name", "Serial Number",
                                                 "MAC Address", "Software Version", "Hardware Version",
                                                 "Firmware Version", "Transceiver Serial", "Internal Logging Memory",
                                                 "USB Logging Memory", "SD Logging Memory"};
    QTest::newRow("windows screen") << "info_widget_windowsscreen" << QStringList();
    QTest::newRow("print") << "info_widget_print" << QStringList();
}

void TestEsSetupPages::informationTables()
{
    QFETCH(QString, table);
    QTEST(shownNames(FOUND(f->widget(table))), "names");
}

void TestEsSetupPages::bindingPass()
{
    // The button's name ends in "_btn_3" and the descriptor for AlarmShallow still holds it, so
    // the binding has to cope with a number after "_btn".
    QCOMPARE(descriptor("es", "AlarmShallow", "AlertSetup")->getButton(),
             FOUND(f->button("es_st_AlarmShallow_AlertSetup_btn_3")));
    SetupPropertyInfo* baud = descriptor("es", "Baud", "NmeaPort1Setup");
    // Searched below port page 0, so the button found is the one the port page built for this
    // channel.
    QCOMPARE(baud->getButton(), FOUND(f->stack("stackedCommunicationsWidget"))->widget(0)->findChild<QPushButton*>("es_st_Baud_NmeaPort1Setup_btn"));
    QCOMPARE(baud->getButton()->text(), baud->getText());
    // The setting has a descriptor, but the page of NMEA 1 has no button for it, so the
    // descriptor's button stays null. Code that walks the descriptors has to allow for that.
    QVERIFY(!descriptor("es", "InputEnabled", "NmeaPort1Setup")->getButton());

    // On this product the two Windows-screen buttons keep the names and texts of the form and no
    // display setting holds them; the HDX100 under Windows is the case where they are bound.
    QPushButton* localSfi = FOUND(f->button("WindowsLocalSfi_alternative_btn"));
    QCOMPARE(localSfi->text(), QString("0.5 m"));
    QVERIFY(descriptor("ls", "LocalSFI", "DisplaySetup")->getButton() != localSfi);
    QVERIFY(descriptor("ls", "PairedSFI", "DisplaySetup")->getButton() != FOUND(f->button("WindowsPairedSfi_alternative_btn")));
    QWidget* printPage = FOUND(f->widget("page_es_print_setup"));
    // isVisibleTo tells whether the button would show if the print page were shown. isVisible
    // would be false for any widget on a page that is not the current one.
    QVERIFY(FOUND(f->button("es_st_PrintChannel_KX70Setup_btn"))->isVisibleTo(printPage));
    QVERIFY(FOUND(f->widget("label_35"))->isVisibleTo(printPage));
}

void TestEsSetupPages::channelSelector()
{
    openPage("es_comms_setup_btn");
    QStackedWidget* ports = FOUND(f->stack("stackedCommunicationsWidget"));
    // "label" is too common a name to look up in the whole window, so the search starts at the
    // monitor widget.
    QLabel* monitorTitle = FOUND(f->widget("ES_CommunicationInformationWifget"))->findChild<QLabel*>("label");
    QVERIFY(monitorTitle);
    QCOMPARE(FOUND(f->button("ComNumber_btn"))->text(), QString("NMEA 1"));
    QCOMPARE(ports->currentIndex(), 0);

    const QStringList expected = {"NMEA 2", "NMEA 3", "UDP", "CU NMEA 1", "CU NMEA 2", "CU NMEA 3", "NMEA 1"};
    for (int press = 0; press < expected.size(); ++press) {
        // The n-th press leads to channel n, and the seventh wraps round: press = 6 gives (6 + 1)
        // % 7 = 0, which is NMEA 1 again. The loop therefore ends on the channel it started from.
        const int channel = (press + 1) % 7;
        // A new spy for each press, so that the count below covers this press alone.
        QSignalSpy sent(SerializableClass::signalEmitter(), &SignalEmitter::signalEmitString);
        QTest::mouseClick(FOUND(f->button("ComNumber_btn")), Qt::LeftButton);
        QCOMPARE(FOUND(f->button("ComNumber_btn"))->text(), expected.at(press));
        QCOMPARE(ports->currentIndex(), channel);
        // The added space closes the channel name, so a longer name that merely begins the same
        // way does not pass.
        QVERIFY2(monitorTitle->text().startsWith(expected.at(press) + " "), qPrintable(monitorTitle->text()));
        QStringList channelRecords;
        // Other strings may go out over the same signal during a press, so only those that mention
        // ChannelNumber are kept; there must be exactly one, and it must end in the new channel.
        for (const QList<QVariant>& record : sent)
            if (record.first().toString().contains("ChannelNumber"))
                channelRecords << record.first().toString();
        QCOMPARE(channelRecords.size(), 1);
        QVERIFY2(channelRecords.first().endsWith("ChannelNumber=" + QString::number(channel)),
                 qPrintable(channelRecords.first()));
    }
    leaveSetupPage();
}

// The port number is not simply the channel: 2 leads to channel 3, which is UDP in portPages, and
// passes over NMEA 3. The value 3 is outside the accepted range and falls back to channel 0 with a
// debug message.
void TestEsSetupPages::nextComNumber_data()
{
    QTest::addColumn<int>("port");
    QTest::addColumn<int>("channel");
    QTest::addColumn<bool>("complains");
    QTest::newRow("0") << 0 << 0 << false;
    QTest::newRow("1") << 1 << 1 << false;
    QTest::newRow("2") << 2 << 3 << false;
    QTest::newRow("3") << 3 << 0 << true;
}

void TestEsSetupPages::nextComNumber()
{
    QFETCH(int, port);
    QFETCH(bool, complains);
    // Has to be registered before the call. Qt Test also fails the test if the announced message
    // does not arrive, so this checks that the complaint is made, word for word, and does not just
    // silence it.
    if (complains)
        QTest::ignoreMessage(QtDebugMsg, "Wrong port number: EsSetupScreens::getNextComNumber() !");
    QTEST(pages->getNextComNumber(port), "channel");
}

// The auto-TVG question of the pages asks on the window's message box, which the setup menu hands over.
void TestEsSetupPages::questionOnTheWindowsMessageBox()
{
    ESSetup* setup = ESDataClass::instance()->getSetup();
    ESTransducerSelectSetup* transducers = setup->getSetupSetup()->TransducerSelectSetup();
    // Two different percentages, so that the question shows whose value it recommends: the 65% in
    // the text is that of transducer 1.
    transducers->TransducerSetup1()->setTvgPercentage(65);
    transducers->TransducerSetup2()->setTvgPercentage(40);
    CustomDialog* dialog = f->window.getCustomDialog();
    QVERIFY(!dialog->isVisible());

    // The flag arrives as a serialized setting, the way the application receives its data, and the
    // dialog opens as a result of the change from this one call.
    SerializationController::instance()->deserializeData("Type_Setup,SingleProperty,ESSetup,OtherSettings,AutoTvgDialog=1");
    QVERIFY(dialog->isVisible());
    QCOMPARE(NAMED_CHILD(QLabel, dialog, "label")->text(),
             QString("Recommended TVG value for Auto mode is 65%. Do you want to change TVG to 65%?"));

    // Clearing the flag closes the question without an answer. Transducer 2 must then still have
    // its 40%, since nobody agreed to the 65%.
    SerializationController::instance()->deserializeData("Type_Setup,SingleProperty,ESSetup,OtherSettings,AutoTvgDialog=0");
    QVERIFY(!dialog->isVisible());
    QCOMPARE(transducers->TransducerSetup2()->TvgPercentage(), 40);
}

void TestEsSetupPages::titlesRelayed_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("menuButton");
    QTest::newRow("echosounder setup") << "es_setup_setup" << "es_es_setup_btn";
    QTest::newRow("logging setup") << "es_logging_setup" << "es_logging_setup_btn";
}

void TestEsSetupPages::titlesRelayed()
{
    QFETCH(QString, screen);
    QFETCH(QString, menuButton);
    // The temporary behind qPrintable lives until the end of this statement, which is long enough
    // because openPage does not keep the pointer.
    openPage(qPrintable(menuButton));
    // Created after the page is open, so a title sent while opening it is not counted.
    QSignalSpy relayed(pages, &EsSetupScreens::signalRightTitleLabelText);
    const QString title = "Title of " + screen;
    // The title goes from the hosted screen to EsSetupScreens and on to the window's right title
    // label, and the checks below follow both steps. Each screen class has its own signal, so the
    // widget must be fetched with its exact type to emit it.
    if (screen == "es_setup_setup")
        emit FOUND(f->widget<ESSetupSetupScreen>(screen))->signalRightTitleLabelText(title);
    else
        emit FOUND(f->widget<ESLoggingSetupScreen>(screen))->signalRightTitleLabelText(title);
    QCOMPARE(relayed.count(), 1);
    QCOMPARE(relayed.first().first().toString(), title);
    QCOMPARE(f->text("title_label_right"), title);
    leaveSetupPage();
}

// The Q_OBJECT class is defined in this source file and not in a header, so its moc output has to
// be included after it.
QTEST_MAIN(TestEsSetupPages)
#include "tst_essetuppages.moc"
