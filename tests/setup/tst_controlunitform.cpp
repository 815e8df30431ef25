/*
 * Pins the layout that the generated form code builds: object names, parents, places, texts, style
 * sheets and stacking order. Each case builds a fresh form on its own widget, so no case depends
 * on another. The data tables hold one row per widget, and the texts and styles are compared
 * character by character. An intended change in the Designer form therefore needs the matching
 * change here.
 */
#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTest>

#include "FormOnWidget.h"
#include "NamedChild.h"
#include "ui_DuR210Setup.h"

// The Designer form of the display unit's setup, as setupUi builds it.
class TestControlUnitForm : public QObject
{
    Q_OBJECT
private slots:
    void pages();
    void navigationButtons_data();
    void navigationButtons();
    void rows_data();
    void rows();
    void generalColumnShowsWithoutScrollBars();
    void dimmingPage();
    void presetPages_data();
    void presetPages();
    void networkInformation();
};

namespace {
// Light and dark alternate from row to row, so a row added in the middle of a column swaps the
// shade of those below it.
const QString light = "background-color:rgb(206, 206, 206);";
const QString dark = "background-color:rgb(149, 149, 149);";
// The line breaks and blanks inside the two style strings are part of the comparison.
const QString upperStyle = "QPushButton{\nbackground-color:rgb(206, 206, 206);\nborder:solid 2 px rgb(0, 255, 0);\n"
                           "color:rgb(0, 0, 0);\n\n}\nQPushButton:WindowsHover{\ncolor:rgb(250, 250, 250);\n}";
const QString lowerStyle = "QPushButton{\nbackground-color:rgb(149, 149, 149);\ncolor:rgb(0, 0, 0);\n"
                           "border-style: transparent\n\n\n}\nQPushButton:WindowsHover{\ncolor:rgb(250, 250, 250);\n}";

// A row label or setting button: its parent, place, text and, for a label, its shade and indent.
void addRow(const char* tag, const QString& name, const QString& parent, QPoint place, const QString& text,
            const QString& shade = QString(), int indent = 5)
{
    // A button row keeps the default shade and indent; rows() returns or moves on before comparing
    // them for anything but a label.
    QTest::newRow(tag) << name << parent << place << text << shade << indent;
}
} // namespace

void TestControlUnitForm::pages()
{
    FormOnWidget<Ui_DuR210Setup> built;
    QWidget* screen = &built.widget;
    // setupUi names a widget that has no name yet, so the plain host widget takes over the form's
    // name.
    QCOMPARE(screen->objectName(), QString("DuR210Setup"));
    QCOMPARE(screen->size(), QSize(800, 447));
    QCOMPARE(screen->windowTitle(), QString("Form"));
    QCOMPARE(screen->styleSheet(), QString());

    QStackedWidget* stack = built.form.stackedWidget;
    QCOMPARE(stack->parentWidget(), screen);
    QCOMPARE(stack->geometry(), QRect(0, 0, 800, 447));
    QCOMPARE(stack->baseSize(), QSize(800, 447));
    // The order is the stack index, so index 1 is the general page that another case makes current
    // by number. The same names end the control unit paths in the list of setup screens.
    const QStringList pages = {"page_navigate", "page_cu_setup_setup", "page_cu_remotedimming_setup",
                               "page_cu_network_setup"};
    // The title of a page travels in its accessible name; the navigation page has none.
    const QStringList titles = {"", "General Display Setup", "Remote Dimming Setup", "Network Setup"};
    QCOMPARE(stack->count(), 4);
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(stack->widget(i)->objectName(), pages[i]);
        QCOMPARE(stack->widget(i)->accessibleName(), titles[i]);
    }
    // The form must start on the navigation page, whatever page was current when it was last saved
    // in Designer.
    QCOMPARE(stack->currentIndex(), 0);
    QCOMPARE(built.form.page_cu_setup_setup->minimumSize(), QSize(800, 447));
    QCOMPARE(built.form.page_cu_remotedimming_setup->minimumSize(), QSize(800, 447));
    for (QGroupBox* box : screen->findChildren<QGroupBox*>())
        QCOMPARE(box->title(), QString());
}

void TestControlUnitForm::navigationButtons_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("y");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("style");
    // The places step by the button height of 88, so 0, 88 and 176 follow each other without a
    // gap. The styles alternate: the first and third button share one, the middle one has the
    // other.
    QTest::newRow("screen") << "cu_setup_setup_btn" << 0 << "SCREEN SETUP" << upperStyle;
    QTest::newRow("remote dimming") << "cu_remotedimming_setup_btn" << 88 << "REMOTE DIMMING SETUP" << lowerStyle;
    QTest::newRow("network") << "cu_network_setup_btn" << 176 << "NETWORK SETUP" << upperStyle;
}

void TestControlUnitForm::navigationButtons()
{
    QFETCH(QString, name);
    QFETCH(int, y);
    QFETCH(QString, text);
    QFETCH(QString, style);
    FormOnWidget<Ui_DuR210Setup> built;
    auto* button = NAMED_CHILD(QPushButton, &built.widget, name);
    QCOMPARE(button->parentWidget(), built.form.page_navigate);
    // The column is flush with the right edge of the screen: 420 + 380 = 800.
    QCOMPARE(button->geometry(), QRect(420, y, 380, 88));
    QCOMPARE(button->text(), text);
    QCOMPARE(button->styleSheet(), style);
    QCOMPARE(button->font().pointSize(), 22);
    QButtonGroup* group = built.form.navigation_btn_group;
    QCOMPARE(group->parent(), &built.widget);
    QCOMPARE(button->group(), group);
    // A button group returns its buttons in the order they were added, so this also pins the order
    // in the form.
    const QStringList order = {"cu_setup_setup_btn", "cu_remotedimming_setup_btn", "cu_network_setup_btn"};
    QCOMPARE(group->buttons().size(), 3);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(group->buttons().at(i)->objectName(), order[i]);
}

void TestControlUnitForm::rows_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QPoint>("place");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shade");
    QTest::addColumn<int>("indent");
    // Rows of this column are 64 high and a button starts 10 below the top of its row: the third
    // row lies at 2 * 64 = 128 and its button at 138.
    const QString general = "grpBox_es_runtime_setup_5";
    addRow("language", "label_69", general, {0, 0}, "Language*", light);
    addRow("language button", "ls_st_Language_DisplaySetup_btn", general, {165, 10}, "En");
    addRow("alarm sounder", "label_65", general, {0, 64}, "Alarm Sounder", dark);
    addRow("alarm sounder button", "ls_st_AlarmSounder_DisplaySetup_btn", general, {165, 74}, "Off");
    addRow("button click", "label_66", general, {0, 128}, "Button Click", light);
    addRow("button click button", "ls_st_ButtonBeep_DisplaySetup_btn", general, {165, 138}, "Off");
    addRow("loop test", "label_63", general, {0, 192}, "NMEA Loop Test", dark);
    addRow("loop test button", "es_st_NMEALoopTest_OtherSettings_btn", general, {165, 202}, "Start");
    addRow("sounder test", "label_67", general, {0, 256}, "Sounder Test", light);
    addRow("sounder test button", "ls_st_SounderTest_DisplaySetup_btn", general, {165, 266}, "Off");
    addRow("alarm sfi", "label_68", general, {0, 320}, "Alarm SFI", dark);
    addRow("alarm sfi button", "AlarmSFI_alternative_btn", general, {165, 330}, "Start");
    // The blank before the line break belongs to the text, here and in the other labels of two
    // lines.
    addRow("calibration", "label_70", general, {0, 384}, "Calibrate \nTouch Screen", light);
    addRow("calibration button", "ls_st_CalibrateTouchScreen_DisplaySetup_btn", general, {165, 394}, "Calibrate");

    // This column starts with dark, unlike the general one, and its fifth row is dark again; the
    // colour rows that follow in the stacked pages go on with light.
    const QString dimming = "grpBox_es_page";
    addRow("operation mode", "label_76", dimming, {0, 0}, "Operation Mode", dark);
    addRow("operation mode button", "ls_st_OperationMode_DimmingSetup_btn", dimming, {165, 10}, "RX");
    addRow("ignore percentage", "label_79", dimming, {0, 64}, "Ignore % Value \nin DDC", light);
    addRow("ignore percentage button", "ls_st_IgnorePercentageInDdc_DimmingSetup_btn", dimming, {165, 74}, "Yes");
    addRow("dimming preset", "label_77", dimming, {0, 128}, "Current Dimming \nPreset", dark);
    addRow("dimming preset button", "ls_st_DimmingPresetEnum_DimmingSetup_btn", dimming, {165, 138}, "Day");
    addRow("colour preset", "label_78", dimming, {0, 192}, "Current Color \nPreset", light);
    addRow("colour preset button", "ls_st_ColorPaletteEnum_DimmingSetup_btn", dimming, {165, 202}, "Twilight");
    addRow("dimming value", "lbl_current_dimming_value", dimming, {0, 256}, "Current Dimming \nValue", dark);
    addRow("dimming value button", "ls_st_CurrentBrightnessPercentage_DimmingSetup_btn", dimming, {165, 266}, "50%");

    // The places here do not follow the even grid: the labels start at 1, 65, 129 and 192, and the
    // buttons lie 10 or 11 below them. The labels are also indented by 10 instead of 5.
    const QString network = "grpBox_cu_other_setup";
    addRow("ip", "label_25", network, {0, 1}, "IP", light, 10);
    addRow("ip button", "es_st_IP_KX70Setup_btn_s2", network, {165, 12}, "-/-");
    addRow("local sfi", "label_26", network, {0, 65}, "Local SFI", dark, 10);
    addRow("local sfi button", "es_st_LocalSFI_KX70Setup_btn_s2", network, {165, 76}, "-/-");
    addRow("system name", "label_SystemName", network, {0, 129}, "System Name", light, 10);
    addRow("system name button", "es_st_SystemName_KX70Setup_btn_s2", network, {165, 139}, "-/-");
    addRow("group", "label_27", network, {0, 192}, "Group", dark, 10);
    addRow("group button", "es_st_Group_KX70Setup_btn_2", network, {165, 203}, "NAVD");
}

void TestControlUnitForm::rows()
{
    QFETCH(QString, name);
    QFETCH(QString, parent);
    QFETCH(QPoint, place);
    QFETCH(QString, text);
    QFETCH(QString, shade);
    QFETCH(int, indent);
    FormOnWidget<Ui_DuR210Setup> built;
    auto* widget = NAMED_CHILD(QWidget, &built.widget, name);
    QCOMPARE(widget->parentWidget()->objectName(), parent);
    QCOMPARE(widget->pos(), place);
    // The type of the widget decides which checks apply; a label is done after this block, and
    // anything else has to be a button.
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        // The label spans the full width of 291, and the button at 165 with its width of 100 lies
        // within it, which is why the stacking order matters below.
        QCOMPARE(label->size(), QSize(291, 64));
        QCOMPARE(label->font().pointSize(), 14);
        QCOMPARE(label->indent(), indent);
        QCOMPARE(label->styleSheet(), shade);
        QCOMPARE(label->text(), text);
        return;
    }
    auto* button = qobject_cast<QPushButton*>(widget);
    QVERIFY(button);
    QCOMPARE(button->size(), QSize(100, 40));
    QCOMPARE(button->font().pointSize(), 11);
    QCOMPARE(button->styleSheet(), QString());
    QCOMPARE(button->text(), text);
    // These three buttons show a current value and are disabled in the form. They are recognised
    // by a part of the object name, so a new display-only button has to be added here.
    const bool displayOnly = name.contains("DimmingPresetEnum") || name.contains("ColorPaletteEnum")
                             || name.contains("CurrentBrightnessPercentage");
    QCOMPARE(button->isEnabled(), !displayOnly);
    // A button lies above the label of its row, so that a press reaches it.
    QCOMPARE(widget->parentWidget()->childAt(button->geometry().center()), button);
}

void TestControlUnitForm::generalColumnShowsWithoutScrollBars()
{
    FormOnWidget<Ui_DuR210Setup> built;
    QScrollArea* area = built.form.scrollArea_3;
    QCOMPARE(area->geometry(), QRect(510, 0, 291, 448));
    QCOMPARE(area->widget(), built.form.scrollAreaWidgetContents_4);
    QCOMPARE(area->widget()->geometry(), QRect(0, 0, 291, 448));
    QCOMPARE(built.form.grpBox_es_runtime_setup_5->geometry(), QRect(0, 0, 291, 448));
    // Seven rows of 64 make 448, exactly the height of the scroll area, so an eighth row would no
    // longer fit without scrolling.
    QCOMPARE(built.form.grpBox_es_runtime_setup_5->geometry().height(), 7 * 64);
    QCOMPARE(area->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(area->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    // The area leaves the size of its contents alone, so the geometry set in the form is what
    // counts.
    QVERIFY(!area->widgetResizable());
    QVERIFY(area->isEnabled());
    // The general page has to be current before the window shows: on a hidden page the scroll bars
    // would be invisible in any case, and the checks below would prove nothing.
    built.form.stackedWidget->setCurrentIndex(1);
    built.widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&built.widget));
    QVERIFY(!area->verticalScrollBar()->isVisible());
    QVERIFY(!area->horizontalScrollBar()->isVisible());

    QWidget* panel = built.form.info_widget_display;
    // The class name is read from the meta object, so the test needs no header of the promoted
    // class. A plain QWidget in its place would fail here.
    QCOMPARE(panel->metaObject()->className(), "InformationWidget");
    QCOMPARE(panel->parentWidget(), built.form.page_cu_setup_setup);
    QCOMPARE(panel->geometry(), QRect(10, 10, 481, 371));
    QCOMPARE(panel->minimumSize(), QSize(481, 371));
    QCOMPARE(panel->baseSize(), QSize(481, 371));
}

void TestControlUnitForm::dimmingPage()
{
    FormOnWidget<Ui_DuR210Setup> built;
    QCOMPARE(built.form.holder_widget->geometry(), QRect(0, 0, 800, 447));
    QWidget* dimming = built.form.dimming_setup_screen;
    QCOMPARE(dimming->metaObject()->className(), "DimmingSetupScreen");
    QCOMPARE(dimming->parentWidget(), built.form.holder_widget);
    QCOMPARE(dimming->geometry(), QRect(0, 0, 800, 447));

    QScrollArea* area = built.form.scrollarea_dimming_screen;
    QCOMPARE(area->geometry(), QRect(510, 0, 291, 448));
    // Unlike the general column this one may scroll: its contents are 512 high in an area of 448,
    // which leaves one row of 64 out of view.
    QCOMPARE(area->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    QCOMPARE(area->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QVERIFY(!area->widgetResizable());
    QCOMPARE(area->widget(), built.form.scrollareacontents_dimming_screen);
    // The scroll area places its widget at its own scroll position.
    QCOMPARE(area->widget()->size(), QSize(271, 512));
    QCOMPARE(built.form.grpBox_es_page->geometry(), QRect(0, 0, 291, 1088));
    QStackedWidget* colours = built.form.EchoColor_buttons_stacked_widget;
    QCOMPARE(colours->parentWidget(), built.form.grpBox_es_page);
    // The stack begins below the five fixed rows, 5 * 64 = 320, and holds three more, 3 * 64 =
    // 192; together they fill the 512 of the contents.
    QCOMPARE(colours->geometry(), QRect(0, 320, 291, 192));
    // One page per dimming preset, in this order; the names are built from the preset again in
    // presetPages().
    const QStringList pages = {"page_Day", "page_Twilight", "page_Night", "page_Off"};
    QCOMPARE(colours->count(), 4);
    for (int i = 0; i < 4; ++i)
        QCOMPARE(colours->widget(i)->objectName(), pages[i]);
    QCOMPARE(colours->currentWidget()->objectName(), QString("page_Day"));
}

void TestControlUnitForm::presetPages_data()
{
    QTest::addColumn<QString>("preset");
    for (const char* preset : {"Day", "Twilight", "Night", "Off"})
        QTest::newRow(preset) << preset;
}

void TestControlUnitForm::presetPages()
{
    QFETCH(QString, preset);
    FormOnWidget<Ui_DuR210Setup> built;
    QWidget* page = NAMED_CHILD(QWidget, &built.widget, "page_" + preset);
    // Three labels and three buttons. Only direct children count, so an additional widget on one
    // of the pages is noticed although no name is looked up for it.
    QCOMPARE(page->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly).size(), 6);
    // A page takes the size of its stack when the stack is laid out; the form is not shown here.
    page->resize(page->parentWidget()->size());
    const QStringList letters = {"A", "B", "C"};
    // The texts go by row and not by preset: the placeholders are the same on all four pages.
    const QStringList buttonTexts = {"RX", "Day", "Twilight"};
    for (int row = 0; row < 3; ++row) {
        // For the second row of the night page this gives "Label_Page_B_EchogramColor_Night", and
        // the button below is "ls_st_EchogramColorPageB_NightDimmingSetup_btn".
        auto* label = NAMED_CHILD(QLabel, page, "Label_Page_" + letters[row] + "_EchogramColor_" + preset);
        QCOMPARE(label->geometry(), QRect(0, 64 * row, 291, 64));
        QCOMPARE(label->text(), "Page " + letters[row] + " \nEchogram Color");
        QCOMPARE(label->styleSheet(), row == 1 ? dark : light);
        auto* button = NAMED_CHILD(QPushButton, page, "ls_st_EchogramColorPage" + letters[row] + "_" + preset
                                                    + "DimmingSetup_btn");
        // The grid of the general column, counted from the top of the page: the third row lies at
        // 128 and its button at 138.
        QCOMPARE(button->geometry(), QRect(165, 64 * row + 10, 100, 40));
        QCOMPARE(button->text(), buttonTexts[row]);
        QVERIFY(button->isEnabled());
        // The button must be the topmost widget at its centre, or the label of the row would take
        // the press.
        QCOMPARE(page->childAt(button->geometry().center()), button);
    }
}

void TestControlUnitForm::networkInformation()
{
    FormOnWidget<Ui_DuR210Setup> built;
    QCOMPARE(built.form.grpBox_cu_other_setup->geometry(), QRect(509, 0, 291, 255));
    QWidget* panel = built.form.info_widget_network;
    QCOMPARE(panel->metaObject()->className(), "InformationWidget");
    QCOMPARE(panel->parentWidget(), built.form.page_cu_network_setup);
    // The panel has the same place and size as the one on the general page. It ends at 10 + 481 =
    // 491, left of the column of settings that begins at 509.
    QCOMPARE(panel->geometry(), QRect(10, 10, 481, 371));
    QCOMPARE(panel->minimumSize(), QSize(481, 371));
    QCOMPARE(panel->baseSize(), QSize(481, 371));
}

// Widgets need an application object, which this macro creates before it runs the cases.
QTEST_MAIN(TestControlUnitForm)
#include "tst_controlunitform.moc"
