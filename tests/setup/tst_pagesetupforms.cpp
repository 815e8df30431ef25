/*
 * Pins down what three form headers build: object names, texts, geometry, stacking, button groups
 * and the slots connected by name. The tests build their forms afresh, on a plain widget or on a
 * small owner class whose slots record their calls, so no state passes from one test to the next.
 * Long name lists and row tables hold the expected values. The row tests compare a label and its
 * button with the table, then bring up their page and ask which widget lies at the button's
 * centre, which catches a button covered by something else.
 */
#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>

#include "FormOnWidget.h"
#include "NamedChild.h"
#include "setup/SimulationControlWidget.h"
#include "ui_ESLoggingSetupScreen.h"
#include "ui_ESRuntimeSetupScreen.h"
#include "ui_SimulationControlWidget.h"
#include "widgets/ColorBar.h"

// The forms of the simulation strip, the runtime-page setup screen and the logging setup screen.

static const char* const darkRow = "background-color:rgb(149, 149, 149);";
// Both row styles are compared character by character with styleSheet(), so a different spacing in
// the form fails the row tests even where the colour is the same.
static const char* const lightRow = "background-color:rgb(206, 206, 206);";

// The strip's owner as far as its form needs one: the five slots that the form connects by name.
class StripOwner : public QWidget
{
    Q_OBJECT
public:
    // Passing this object to setupUi lets Qt pair a slot called on_NAME_clicked with the child
    // called NAME. The slot names below are therefore part of the test: renaming one breaks its
    // connection at run time, not at compile time.
    StripOwner() { form.setupUi(this); }
    Ui_SimulationControlWidget form;
    // Holds the button names in click order. The test compares the whole list, so a slot that runs
    // twice fails as well as one that does not run.
    QStringList calls;
public slots:
    void on_btn_1x_clicked() { calls << "btn_1x"; }
    void on_btn_50x_clicked() { calls << "btn_50x"; }
    void on_btn_speedUp_clicked() { calls << "btn_speedUp"; }
    void on_btn_slowDown_clicked() { calls << "btn_slowDown"; }
    void on_btn_logOnOff_clicked() { calls << "btn_logOnOff"; }
};

// The logging screen's owner as far as its form needs one: the page slot connected by name.
class LoggingOwner : public QWidget
{
    Q_OBJECT
public:
    LoggingOwner() { form.setupUi(this); }
    Ui_ESLoggingSetupScreen form;
    // Members are constructed before the constructor's body runs, so this list is ready while
    // setupUi builds the form and would also record a page change that reached the slot too early.
    QList<int> pagesShown;
public slots:
    void on_stacked_es_logging_setup_currentChanged(int index) { pagesShown << index; }
};

// Renders the widget with its children into an image and reads one pixel. The point counts image
// pixels, which match widget coordinates when the device pixel ratio is 1.
static QColor pixelOf(QWidget* widget, const QPoint& point)
{
    return widget->grab().toImage().pixelColor(point);
}

class TestPageSetupForms : public QObject
{
    Q_OBJECT
private slots:
    void stripLayoutAndTexts();
    // Qt Test calls the slot ending in _data first and then runs its partner once for each row
    // added there, so the two names have to stay in step.
    void stripButtonsReachTheirSlots_data();
    void stripButtonsReachTheirSlots();
    void stripOwnerBuildsItsForm();

    void runtimeFormTopLevel();
    void runtimePageButtons();
    void runtimeRows_data();
    void runtimeRows();

    void loggingFormTopLevel();
    void loggingPageSlotOnlyAfterBuilding();
    void loggingRows_data();
    void loggingRows();
    void loggingLogToRowOverEverySubPage_data();
    void loggingLogToRowOverEverySubPage();
};

void TestPageSetupForms::stripLayoutAndTexts()
{
    FormOnWidget<Ui_SimulationControlWidget> built;
    QCOMPARE(built.widget.objectName(), QString("SimulationControlWidget"));
    QCOMPARE(built.widget.size(), QSize(457, 30));
    QHBoxLayout* layout = built.form.horizontalLayout;
    QCOMPARE(built.widget.layout(), layout);
    QCOMPARE(layout->spacing(), 1);
    QCOMPARE(layout->contentsMargins(), QMargins(1, 1, 1, 1));
    // The two lists run in parallel and give the order from left to right: entry i is the name and
    // the text of layout item i.
    const QStringList names = {"lbl_speed", "btn_1x", "btn_50x", "btn_speedUp", "btn_slowDown", "btn_logOnOff"};
    const QStringList texts = {"SPEED", "SET 1 X", "SET 50 X", ">>", "<<", "LOG ON/OFF"};
    QCOMPARE(layout->count(), 6);
    for (int i = 0; i < 6; ++i) {
        QWidget* item = layout->itemAt(i)->widget();
        QCOMPARE(item->objectName(), names[i]);
        // Stretch 0 and no alignment leave the widths to the widgets' own size hints and policies,
        // so a stretch added to one control would show up here.
        QCOMPARE(layout->stretch(i), 0);
        QCOMPARE(layout->itemAt(i)->alignment(), Qt::Alignment());
        QCOMPARE(item->font().pointSize(), 10);
        // Read as a property because the first item is a label and the others are buttons; both
        // classes have a text property, so no cast is needed.
        QCOMPARE(item->property("text").toString(), texts[i]);
    }
    QCOMPARE(built.form.lbl_speed->alignment(), Qt::AlignCenter);
}

void TestPageSetupForms::stripButtonsReachTheirSlots_data()
{
    QTest::addColumn<QString>("button");
    // The button's name serves as the row's tag and as its value, and it is also the string that
    // the matching slot records.
    for (const char* name : {"btn_1x", "btn_50x", "btn_speedUp", "btn_slowDown", "btn_logOnOff"})
        QTest::newRow(name) << name;
}

void TestPageSetupForms::stripButtonsReachTheirSlots()
{
    QFETCH(QString, button);
    StripOwner owner;
    owner.show();
    QTest::mouseClick(NAMED_CHILD(QPushButton, &owner, button), Qt::LeftButton);
    // Comparing with a list of one name proves two things at once: the click reached the slot of
    // this very button, and it did so a single time.
    QCOMPARE(owner.calls, QStringList{button});
}

// Uses the real strip class in place of StripOwner, to show that its constructor sets up the same
// form. The five buttons are those that StripOwner has slots for.
void TestPageSetupForms::stripOwnerBuildsItsForm()
{
    SimulationControlWidget strip;
    QCOMPARE(strip.objectName(), QString("SimulationControlWidget"));
    QCOMPARE(NAMED_CHILD(QLabel, &strip, "lbl_speed")->text(), QString("SPEED"));
    QCOMPARE(strip.findChildren<QPushButton*>().size(), 5);
}

// Declaration order of the runtime-page setup form's members.
static const QStringList runtimeMembers = QString(
    "page_a_btn stacked_es_rt_setup page_a scrollArea_2 scrollAreaWidgetContents_A grpBox_RuntimeScreenSetupA "
    "label_37 label_40 label_41 label_42 ls_st_MarkTypeToShow_RuntimeScreenSetupA_btn "
    "ls_st_DigitalFontSize_RuntimeScreenSetupA_btn ls_st_DepthValue_RuntimeScreenSetupA_btn label_43 "
    "ls_st_Information5_RuntimeScreenSetupA_btn label_44 ls_st_Information3_RuntimeScreenSetupA_btn "
    "ls_st_Information_RuntimeScreenSetupA_btn label_45 ls_st_Information1_RuntimeScreenSetupA_btn label_46 "
    "ls_st_Information4_RuntimeScreenSetupA_btn label_47 label_48 ls_st_Information2_RuntimeScreenSetupA_btn "
    "ls_st_BottomBar1_RuntimeScreenSetupA_btn label_49 ls_st_BottomBar3_RuntimeScreenSetupA_btn label_50 label_51 "
    "ls_st_BottomBar2_RuntimeScreenSetupA_btn ls_st_BottomBars_RuntimeScreenSetupA_btn label_88 "
    "ls_st_PicSpeed_RuntimeScreenSetupA_btn label_89 ls_st_EchoColour_RuntimeScreenSetupA_btn label_52 "
    "ls_st_ShowMarks_RuntimeScreenSetupA_btn ls_st_ShowPage_RuntimeScreenSetupA_btn label_54 page_b scrollArea_3 "
    "scrollAreaWidgetContents_4 grpBox_RuntimeScreenSetupB label_69 label_73 label_74 "
    "ls_st_MarkTypeToShow_RuntimeScreenSetupB_btn ls_st_DigitalFontSize_RuntimeScreenSetupB_btn "
    "ls_st_DepthValue_RuntimeScreenSetupB_btn label_75 ls_st_Information5_RuntimeScreenSetupB_btn label_76 "
    "ls_st_Information3_RuntimeScreenSetupB_btn ls_st_Information_RuntimeScreenSetupB_btn label_77 "
    "ls_st_Information1_RuntimeScreenSetupB_btn label_78 ls_st_Information4_RuntimeScreenSetupB_btn label_79 "
    "label_80 ls_st_Information2_RuntimeScreenSetupB_btn ls_st_BottomBar1_RuntimeScreenSetupB_btn label_81 "
    "ls_st_BottomBar3_RuntimeScreenSetupB_btn label_82 label_83 label_84 ls_st_BottomBar2_RuntimeScreenSetupB_btn "
    "ls_st_BottomBars_RuntimeScreenSetupB_btn label_86 ls_st_EchoColour_RuntimeScreenSetupB_btn label_87 "
    "ls_st_PicSpeed_RuntimeScreenSetupB_btn ls_st_ShowMarks_RuntimeScreenSetupB_btn label_38 label_53 "
    "ls_st_ShowPage_RuntimeScreenSetupB_btn page scrollArea_4 scrollAreaWidgetContents_5 grpBox_RuntimeScreenSetupC "
    "label_72 label_91 label_92 label_93 ls_st_ShowMarks_RuntimeScreenSetupC_btn "
    "ls_st_EchogramSplit_RuntimeScreenSetupC_btn ls_st_DigitalFontSize_RuntimeScreenSetupC_btn "
    "ls_st_DepthValue_RuntimeScreenSetupC_btn label_94 ls_st_Information5_RuntimeScreenSetupC_btn label_95 "
    "ls_st_Information3_RuntimeScreenSetupC_btn ls_st_Information_RuntimeScreenSetupC_btn label_96 "
    "ls_st_Information1_RuntimeScreenSetupC_btn label_97 ls_st_Information4_RuntimeScreenSetupC_btn label_98 "
    "label_99 ls_st_Information2_RuntimeScreenSetupC_btn ls_st_BottomBar1_RuntimeScreenSetupC_btn label_100 "
    "ls_st_BottomBar3_RuntimeScreenSetupC_btn label_101 label_102 label_103 ls_st_BottomBar2_RuntimeScreenSetupC_btn "
    "ls_st_BottomBars_RuntimeScreenSetupC_btn label_104 ls_st_ShowPage_RuntimeScreenSetupC_btn label_105 "
    "ls_st_EchoColour_RuntimeScreenSetupC_btn label_106 ls_st_PicSpeed_RuntimeScreenSetupC_btn "
    "ls_st_MarkTypeToShow_RuntimeScreenSetupC_btn label_70 page_b_btn es_rt_holder page_c_btn echogram_color_bar "
    "label_weak label_strength label_strong es_rt_st_btn_group es_runtime_setup_enum_btn_group")
                                                    .split(' ');

void TestPageSetupForms::runtimeFormTopLevel()
{
    FormOnWidget<Ui_ESRuntimeSetupScreen> built;
    QWidget* screen = &built.widget;
    QCOMPARE(screen->objectName(), QString("ESRuntimeSetupScreen"));
    QCOMPARE(screen->size(), QSize(800, 447));
    // Guards the list itself: a name dropped from it would merely shorten the loop below, which
    // would still pass. A doubled space would show here too, since split keeps the empty part
    // between the two spaces.
    QCOMPARE(runtimeMembers.size(), 127);
    // The search is for QObject, not QWidget, because the list ends with two button groups, which
    // are objects without being widgets. It goes through nested children, so names inside the
    // scroll areas are found as well.
    for (const QString& name : runtimeMembers)
        QVERIFY2(screen->findChild<QObject*>(name), qPrintable(name));

    QStackedWidget* stack = built.form.stacked_es_rt_setup;
    QCOMPARE(stack->count(), 3);
    QCOMPARE(stack->widget(0)->objectName(), QString("page_a"));
    QCOMPARE(stack->widget(1)->objectName(), QString("page_b"));
    QCOMPARE(stack->widget(2)->objectName(), QString("page"));
    QCOMPARE(stack->currentIndex(), 0);
    QCOMPARE(built.form.page_a->minimumSize(), QSize(800, 440));
    // The third page sets no minimum of its own, unlike page_a above.
    QCOMPARE(built.form.page->minimumSize(), QSize(0, 0));

    QCOMPARE(built.form.scrollAreaWidgetContents_A->size(), QSize(271, 1086));
    QCOMPARE(built.form.scrollAreaWidgetContents_4->size(), QSize(271, 1086));
    // Page C has one row more than pages A and B, and a row is 64 pixels high: 1086 + 64 = 1150. A
    // row added to a page has to raise these numbers by the same step.
    QCOMPARE(built.form.scrollAreaWidgetContents_5->size(), QSize(271, 1150));
    QCOMPARE(built.form.grpBox_RuntimeScreenSetupC->geometry(), QRect(0, 0, 291, 1150));
    QCOMPARE(built.form.scrollArea_4->geometry(), QRect(510, 0, 291, 447));
    QCOMPARE(built.form.scrollArea_4->widget(), built.form.scrollAreaWidgetContents_5);

    QCOMPARE(built.form.es_rt_holder->geometry(), QRect(0, 10, 501, 331));
    QCOMPARE(built.form.es_rt_holder->accessibleDescription(), QString("Runtime Setup Screen"));
    // The form supplies just the empty holder; whatever is displayed in it has to be put there by
    // code outside the form.
    QVERIFY(built.form.es_rt_holder->children().isEmpty());
    // The cast gives null if the form placed some other widget under this name, so it checks the
    // class and not just the presence of the bar.
    auto* bar = qobject_cast<ColorBar*>(built.form.echogram_color_bar);
    QVERIFY(bar);
    QCOMPARE(bar->geometry(), QRect(70, 365, 361, 20));
    QCOMPARE(built.form.label_strength->geometry(), QRect(190, 340, 140, 24));
    QCOMPARE(built.form.label_strength->text(), QString("Signal Strength"));
    QCOMPARE(built.form.label_weak->text(), QString("Weak"));
    QCOMPARE(built.form.label_strong->font().pointSize(), 12);
    QCOMPARE(built.form.page_c_btn->text(), QString("Both"));
    QCOMPARE(built.form.page_c_btn->geometry(), QRect(244, 397, 110, 41));

    // The page buttons, the holder and the colour bar are siblings of the page stack and share the
    // screen with it. Their place relative to the stack decides whether they are seen and can be
    // clicked, so the complete order is fixed here.
    QCOMPARE(stackingOrder(screen),
             (QStringList{"stacked_es_rt_setup", "page_b_btn", "page_a_btn", "es_rt_holder", "page_c_btn",
                          "echogram_color_bar", "label_weak", "label_strength", "label_strong"}));
}

void TestPageSetupForms::runtimePageButtons()
{
    FormOnWidget<Ui_ESRuntimeSetupScreen> built;
    built.widget.show();
    QVERIFY(built.form.page_a_btn->isChecked());
    QVERIFY(built.form.es_rt_st_btn_group->exclusive());
    QCOMPARE(built.form.es_rt_st_btn_group->buttons().size(), 3);
    // page_a_btn is checked from the start. Since the group is exclusive, checking page_b_btn has
    // to uncheck it without any code of the test's own.
    QTest::mouseClick(built.form.page_b_btn, Qt::LeftButton);
    QVERIFY(built.form.page_b_btn->isChecked());
    QVERIFY(!built.form.page_a_btn->isChecked());
    QVERIFY(!built.form.page_c_btn->isChecked());

    QStringList options;
    for (QAbstractButton* button : built.form.es_runtime_setup_enum_btn_group->buttons()) {
        options << button->objectName();
        // With no button checkable, the group has no checked member to keep track of; it can serve
        // to gather the clicks of its buttons in one place.
        QVERIFY(!button->isCheckable());
    }
    // The group returns its buttons in the order they were added. Sorting both lists makes this a
    // check of membership, so a reordered form still passes.
    options.sort();
    QStringList expected;
    // Two pages with 13 properties give 26 names. Page C has no button in this group, and neither
    // do the show page, show marks, echo colour and picture speed buttons of pages A and B.
    for (const QString page : {"A", "B"})
        for (const QString property : {"MarkTypeToShow", "DigitalFontSize", "DepthValue", "Information",
                                       "Information1", "Information2", "Information3", "Information4", "Information5",
                                       "BottomBars", "BottomBar1", "BottomBar2", "BottomBar3"})
            expected << "ls_st_" + property + "_RuntimeScreenSetup" + page + "_btn";
    expected.sort();
    QCOMPARE(options, expected);
    // Pages A and B have 17 setting buttons each and page C has 18, which makes 52. Half of them
    // are in the group checked above.
    QCOMPARE(settingButtonNames(&built.widget, "ls_st_").size(), 52);
}

// Builds 52 rows from parallel arrays. The index is the row on the screen, so an entry inserted in
// one array has to be inserted at the same place in the others that cover that page. The label
// numbers follow no order: row 0 of page A is label_54, row 1 is label_52.
void TestPageSetupForms::runtimeRows_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("row");
    // Line breaks and the blank before one of them belong to the expected text, because the
    // captions are compared exactly.
    const char* const captions[] = {"Show Page", "Show Marks", "Mark Type\nTo Show", "Digital Font \nSize",
                                    "Depth Value", "Echogram Colour", "Picture Speed", "Info Buttons",
                                    "Information 1", "Information 2", "Information 3", "Information 4",
                                    "Information 5", "Bottom Bars", "Bottom Bar 1", "Bottom Bar 2", "Bottom Bar 3"};
    const char* const properties[] = {"ShowPage", "ShowMarks", "MarkTypeToShow", "DigitalFontSize", "DepthValue",
                                      "EchoColour", "PicSpeed", "Information", "Information1", "Information2",
                                      "Information3", "Information4", "Information5", "BottomBars", "BottomBar1",
                                      "BottomBar2", "BottomBar3"};
    const char* const labelsA[] = {"label_54", "label_52", "label_37", "label_40", "label_41", "label_89",
                                   "label_88", "label_42", "label_46", "label_45", "label_47", "label_48",
                                   "label_43", "label_44", "label_49", "label_51", "label_50"};
    const char* const labelsB[] = {"label_53", "label_38", "label_69", "label_73", "label_74", "label_86",
                                   "label_87", "label_78", "label_77", "label_79", "label_80", "label_75",
                                   "label_76", "label_81", "label_83", "label_82", "label_84"};
    // One entry longer than the other arrays, for the extra row; label_91 at index 3 belongs to
    // it.
    const char* const labelsC[] = {"label_104", "label_72", "label_70", "label_91", "label_92", "label_93",
                                   "label_105", "label_106", "label_97", "label_96", "label_98", "label_99",
                                   "label_94", "label_95", "label_100", "label_102", "label_101", "label_103"};
    // The label names double as row tags. They differ across the three pages, so a failure names
    // one row of one page.
    for (int r = 0; r < 17; ++r) {
        QTest::newRow(labelsA[r]) << labelsA[r] << captions[r]
                                  << QString("ls_st_%1_RuntimeScreenSetupA_btn").arg(properties[r]) << r;
        QTest::newRow(labelsB[r]) << labelsB[r] << captions[r]
                                  << QString("ls_st_%1_RuntimeScreenSetupB_btn").arg(properties[r]) << r;
    }
    // Page C has the echogram split in row 3, so the rows after it sit one lower.
    for (int r = 0; r < 18; ++r) {
        // Maps a row of page C to the shared arrays. Row 2 keeps index 2, row 4 takes index 3 (the
        // digital font size) and the last row, 17, takes index 16. For row 3 the result is 2, but
        // the two lines below do not use it.
        const int shared = r < 3 ? r : r - 1;
        const QString property = r == 3 ? "EchogramSplit" : properties[shared];
        const QString caption = r == 3 ? "Echogram Split" : captions[shared];
        QTest::newRow(labelsC[r]) << labelsC[r] << caption
                                  << QString("ls_st_%1_RuntimeScreenSetupC_btn").arg(property) << r;
    }
}

void TestPageSetupForms::runtimeRows()
{
    QFETCH(QString, label);
    QFETCH(QString, caption);
    QFETCH(QString, button);
    QFETCH(int, row);
    FormOnWidget<Ui_ESRuntimeSetupScreen> built;
    auto* text = NAMED_CHILD(QLabel, &built.widget, label);
    auto* setting = NAMED_CHILD(QPushButton, &built.widget, button);
    // Ends the test before a null pointer is used, should either lookup have failed.
    QVERIFY(text && setting);
    QCOMPARE(text->text(), caption);
    // Rows follow one another without gaps: row 3 starts at 64 * 3 = 192 and ends where row 4
    // begins, at 256.
    QCOMPARE(text->geometry(), QRect(0, 64 * row, 291, 64));
    // The shade follows from the row number: even rows are dark and odd ones light. Page C's extra
    // row therefore swaps the shade of the captions after it compared with pages A and B.
    QCOMPARE(text->styleSheet(), QString(row % 2 ? lightRow : darkRow));
    QCOMPARE(text->font().pointSize(), 14);
    QCOMPARE(text->indent(), 10);
    // The button lies on top of its label: it spans x from 156 to 268 within the label's 291
    // pixels. In row 2 it spans y from 138 to 178, inside the band from 128 to 192.
    QCOMPARE(setting->geometry(), QRect(156, 64 * row + 10, 112, 40));
    QCOMPARE(setting->font().pointSize(), 11);
    QVERIFY(!setting->isCheckable());
    QVERIFY(setting->text().isEmpty());

    // The page letter follows the 18 characters of "RuntimeScreenSetup". A name ending in
    // RuntimeScreenSetupB_btn yields "B", whose position 1 in "ABC" is the index of page_b in the
    // stack.
    const QString page = button.mid(button.indexOf("RuntimeScreenSetup") + 18, 1);
    built.form.stacked_es_rt_setup->setCurrentIndex(QString("ABC").indexOf(page));
    built.widget.show();
    // childAt returns the topmost visible child at a point, so the page has to be current and
    // shown first. The label covers this point too and would be returned if it were stacked above
    // its button.
    QWidget* reached = setting->parentWidget()->childAt(setting->geometry().center());
    QVERIFY(reached);
    QCOMPARE(reached->objectName(), button);
}

// Declaration order of the logging setup form's members.
static const QStringList loggingMembers = QString(
    "stacked_es_logging_setup page_navigate communications_setup_btn history_setup_btn page_history scrollArea_2 "
    "scrollAreaWidgetContents_2 grpBox_page_a es_st_LogToDevice_HistorySetup_btn "
    "es_st_RawDataLogging_HistorySetup_btn es_st_Mode_HistorySetup_btn es_st_MarksPdfLogging_HistorySetup_btn "
    "label_53 label_69 es_st_EchogramPdfLogging_HistorySetup_btn label_71 es_st_LongTermLogging_HistorySetup_btn "
    "label_72 label_70 label_50 page_communications output_nav_btn input_nav_btn comms_stacked_widget page_input "
    "scrollArea_5 scrollAreaWidgetContents_5 grpBox_es_page_3 label1_9 es_st_NmeaUdp_InputLoggingSetup_btn label_40 "
    "es_st_Nmea3_InputLoggingSetup_btn label1_15 es_st_Nmea1_InputLoggingSetup_btn label1_17 "
    "es_st_Nmea2_InputLoggingSetup_btn page_output scrollArea_7 scrollAreaWidgetContents_7 grpBox_es_page_5 "
    "label1_10 es_st_NmeaUdp_OutputLoggingSetup_btn label_42 es_st_Nmea3_OutputLoggingSetup_btn label1_16 "
    "es_st_Nmea1_OutputLoggingSetup_btn label1_21 es_st_Nmea2_OutputLoggingSetup_btn page_error scrollArea_6 "
    "scrollAreaWidgetContents_6 grpBox_es_page_4 es_st_Nmea1_ErrorLoggingSetup_btn "
    "es_st_UdpNmeaDatagram_ErrorLoggingSetup_btn es_st_NmeaUdp_ErrorLoggingSetup_btn "
    "es_st_Nmea2_ErrorLoggingSetup_btn label1_18 label1_19 label_38 label_34 label_41 label1_20 "
    "es_st_UdpBinaryDatagram_ErrorLoggingSetup_btn es_st_Nmea3_ErrorLoggingSetup_btn error_nav_btn "
    "es_st_LogToDevice_CommonLoggingSetup_btn label_44 logging_stp_btn_group comms_nav_btn_group")
                                                    .split(' ');

void TestPageSetupForms::loggingFormTopLevel()
{
    FormOnWidget<Ui_ESLoggingSetupScreen> built;
    QWidget* screen = &built.widget;
    QCOMPARE(screen->objectName(), QString("ESLoggingSetupScreen"));
    QCOMPARE(screen->size(), QSize(800, 447));
    QCOMPARE(loggingMembers.size(), 69);
    for (const QString& name : loggingMembers)
        QVERIFY2(screen->findChild<QObject*>(name), qPrintable(name));

    QStackedWidget* stack = built.form.stacked_es_logging_setup;
    const QStringList titles = {"Logging Setup", "History Logging", "Communications Logging"};
    QCOMPARE(stack->count(), 3);
    // The pages are told apart by their accessible descriptions, in stack order: menu, history,
    // communications.
    for (int i = 0; i < 3; ++i)
        QCOMPARE(stack->widget(i)->accessibleDescription(), titles[i]);
    // A freshly built form starts on the communications page with its first sub-page, and
    // input_nav_btn is checked to match.
    QCOMPARE(stack->currentIndex(), 2);
    QCOMPARE(built.form.comms_stacked_widget->currentIndex(), 0);
    QCOMPARE(built.form.comms_stacked_widget->widget(2)->objectName(), QString("page_error"));
    QVERIFY(built.form.input_nav_btn->isChecked());
    QCOMPARE(built.form.error_nav_btn->text(), QString("Input Error"));
    QCOMPARE(built.form.history_setup_btn->text(), QString("HISTORY"));
    QVERIFY(!built.form.history_setup_btn->isCheckable());
    QCOMPARE(built.form.logging_stp_btn_group->buttons().size(), 2);

    // The 20 buttons in the table of loggingRows_data plus the common "Log To" button, which
    // belongs to no sub-page, make 21.
    QCOMPARE(settingButtonNames(screen, "es_st_").size(), 21);
    // Splitting at the underscores gives es, st, the property, the group and btn. Both buttons
    // carry the property LogToDevice, so the group in field 3 is what tells them apart; an
    // additional underscore in a name would shift these fields.
    const QStringList history = built.form.es_st_LogToDevice_HistorySetup_btn->objectName().split('_');
    const QStringList common = built.form.es_st_LogToDevice_CommonLoggingSetup_btn->objectName().split('_');
    QCOMPARE(history[2], QString("LogToDevice"));
    QCOMPARE(history[3], QString("HistorySetup"));
    QCOMPARE(common[2], QString("LogToDevice"));
    QCOMPARE(common[3], QString("CommonLoggingSetup"));

    QCOMPARE(built.form.label_44->geometry(), QRect(509, 0, 291, 64));
    QCOMPARE(built.form.label_44->text(), QString("Log To"));
    QCOMPARE(built.form.es_st_LogToDevice_CommonLoggingSetup_btn->geometry(), QRect(674, 11, 100, 40));
    QCOMPARE(built.form.scrollArea_2->geometry(), QRect(510, 0, 291, 386));
    QCOMPARE(built.form.scrollAreaWidgetContents_2->size(), QSize(291, 384));
    // The sub-pages begin at 64, right under the "Log To" row. A scroll area is two pixels higher
    // than its rows: 4 * 64 + 2 = 258 for input and output, 6 * 64 + 2 = 386 for the errors.
    QCOMPARE(built.form.scrollArea_5->geometry(), QRect(510, 64, 291, 258));
    QCOMPARE(built.form.scrollArea_7->geometry(), QRect(510, 64, 291, 258));
    QCOMPARE(built.form.scrollArea_6->geometry(), QRect(510, 64, 291, 386));
    QCOMPARE(built.form.grpBox_es_page_4->size(), QSize(291, 384));
    // The "Log To" label and its button are siblings of the sub-page stack and have to come after
    // it, or the sub-pages could cover them.
    QCOMPARE(stackingOrder(built.form.page_communications),
             (QStringList{"comms_stacked_widget", "output_nav_btn", "input_nav_btn", "error_nav_btn", "label_44",
                          "es_st_LogToDevice_CommonLoggingSetup_btn"}));

    screen->show();
    QTest::mouseClick(built.form.output_nav_btn, Qt::LeftButton);
    QVERIFY(built.form.output_nav_btn->isChecked());
    QVERIFY(!built.form.input_nav_btn->isChecked());
    QVERIFY(!built.form.error_nav_btn->isChecked());
}

// Adding pages and choosing the initial one also emits currentChanged. The empty list shows that
// none of this reached the slot during construction, so an owner's slot does not run on a
// half-built form.
void TestPageSetupForms::loggingPageSlotOnlyAfterBuilding()
{
    LoggingOwner owner;
    QVERIFY(owner.pagesShown.isEmpty());
    // Differs from the initial index 2 on purpose: setting the index that is already current emits
    // no signal.
    owner.form.stacked_es_logging_setup->setCurrentIndex(1);
    QCOMPARE(owner.pagesShown, QList<int>{1});
}

void TestPageSetupForms::loggingRows_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("shade");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("buttonOffset");
    QTest::addColumn<int>("page");  // of the communications stack, -1 for the history page
    // The rows below are filled in by position, so the order of these members must match the order
    // of the values.
    struct Row {
        int page, row;
        const char *caption, *label, *shade, *button;
    };
    // The shade is written out because it does not depend on the row number alone. History starts
    // dark, while the communications sub-pages start light: the dark "Log To" row stands above
    // their first row, and the shades go on alternating from there.
    const Row rows[] = {
        {-1, 0, "Log To", "label_72", darkRow, "es_st_LogToDevice_HistorySetup_btn"},
        {-1, 1, "History \nLogging", "label_53", lightRow, "es_st_LongTermLogging_HistorySetup_btn"},
        {-1, 2, "Echogram PDF \nLogging", "label_50", darkRow, "es_st_EchogramPdfLogging_HistorySetup_btn"},
        {-1, 3, "Marks PDF \nLogging", "label_69", lightRow, "es_st_MarksPdfLogging_HistorySetup_btn"},
        {-1, 4, "Logging Mode\n(History, PDF)", "label_70", darkRow, "es_st_Mode_HistorySetup_btn"},
        {-1, 5, "Raw Data\nLogging", "label_71", lightRow, "es_st_RawDataLogging_HistorySetup_btn"},
        {0, 0, "NMEA 1 Input", "label1_15", lightRow, "es_st_Nmea1_InputLoggingSetup_btn"},
        {0, 1, "NMEA 2 Input", "label1_17", darkRow, "es_st_Nmea2_InputLoggingSetup_btn"},
        {0, 2, "NMEA 3 Input", "label_40", lightRow, "es_st_Nmea3_InputLoggingSetup_btn"},
        {0, 3, "NMEA UDP\nInput", "label1_9", darkRow, "es_st_NmeaUdp_InputLoggingSetup_btn"},
        {1, 0, "NMEA 1 Output", "label1_16", lightRow, "es_st_Nmea1_OutputLoggingSetup_btn"},
        {1, 1, "NMEA 2 Output", "label1_21", darkRow, "es_st_Nmea2_OutputLoggingSetup_btn"},
        {1, 2, "NMEA 3 Output", "label_42", lightRow, "es_st_Nmea3_OutputLoggingSetup_btn"},
        {1, 3, "NMEA UDP\nOutput", "label1_10", darkRow, "es_st_NmeaUdp_OutputLoggingSetup_btn"},
        {2, 0, "NMEA 1 Input\nErrors", "label_34", lightRow, "es_st_Nmea1_ErrorLoggingSetup_btn"},
        {2, 1, "NMEA 2 Input\nErrors", "label1_19", darkRow, "es_st_Nmea2_ErrorLoggingSetup_btn"},
        {2, 2, "NMEA 3 Input\nErrors", "label_38", lightRow, "es_st_Nmea3_ErrorLoggingSetup_btn"},
        {2, 3, "NMEA UDP Input\nErrors", "label1_18", darkRow, "es_st_NmeaUdp_ErrorLoggingSetup_btn"},
        {2, 4, "UDP NMEA\nDatagram Errors", "label_41", lightRow, "es_st_UdpNmeaDatagram_ErrorLoggingSetup_btn"},
        {2, 5, "UDP Binary\nDatagram Errors", "label1_20", darkRow, "es_st_UdpBinaryDatagram_ErrorLoggingSetup_btn"},
    };
    // History buttons sit 11 pixels below the top of their row and the communications ones 12, so
    // row 2 puts them at 139 and 140.
    for (const Row& r : rows)
        QTest::newRow(r.label) << r.label << r.caption << r.shade << r.button << r.row << (r.page < 0 ? 11 : 12)
                               << r.page;
}

void TestPageSetupForms::loggingRows()
{
    QFETCH(QString, label);
    QFETCH(QString, caption);
    QFETCH(QString, shade);
    QFETCH(QString, button);
    QFETCH(int, row);
    QFETCH(int, buttonOffset);
    QFETCH(int, page);
    FormOnWidget<Ui_ESLoggingSetupScreen> built;
    auto* text = NAMED_CHILD(QLabel, &built.widget, label);
    auto* setting = NAMED_CHILD(QPushButton, &built.widget, button);
    QVERIFY(text && setting);
    QCOMPARE(text->text(), caption);
    QCOMPARE(text->styleSheet(), shade);
    QCOMPARE(text->geometry(), QRect(0, 64 * row, 291, 64));
    QCOMPARE(text->font().pointSize(), 14);
    QCOMPARE(text->indent(), 10);
    QCOMPARE(setting->geometry(), QRect(165, 64 * row + buttonOffset, 100, 40));
    QCOMPARE(setting->font().pointSize(), 11);
    QVERIFY(!setting->isCheckable());

    // The history page is index 1 of the outer stack. Its rows carry page -1, which qMax turns
    // into sub-page 0, a valid index for the inner stack that is not shown then.
    built.form.stacked_es_logging_setup->setCurrentIndex(page < 0 ? 1 : 2);
    built.form.comms_stacked_widget->setCurrentIndex(qMax(page, 0));
    built.widget.show();
    // Needs the page to be visible, as hidden widgets are passed over, and fails if the label or a
    // neighbour lies above the button.
    QWidget* reached = setting->parentWidget()->childAt(setting->geometry().center());
    QVERIFY(reached);
    QCOMPARE(reached->objectName(), button);
}

void TestPageSetupForms::loggingLogToRowOverEverySubPage_data()
{
    QTest::addColumn<int>("subPage");
    QTest::newRow("input") << 0;
    QTest::newRow("output") << 1;
    QTest::newRow("input errors") << 2;
}

void TestPageSetupForms::loggingLogToRowOverEverySubPage()
{
    QFETCH(int, subPage);
    FormOnWidget<Ui_ESLoggingSetupScreen> built;
    built.form.comms_stacked_widget->setCurrentIndex(subPage);
    built.widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&built.widget));
    QWidget* page = built.form.page_communications;
    // Inside the "Log To" label and left of its button, which starts at 674. The colour is that of
    // darkRow, so a sub-page painted over the row would be noticed.
    QCOMPARE(pixelOf(page, QPoint(600, 30)), QColor(149, 149, 149));
    // Still in the same 64-pixel row but close to its lower edge, where a darker line is expected.
    QCOMPARE(pixelOf(page, QPoint(600, 62)), QColor(80, 80, 80));
    // The centre of the button: 674 + 100 / 2 = 724 and 11 + 40 / 2 = 31.
    QCOMPARE(page->childAt(724, 31), built.form.es_st_LogToDevice_CommonLoggingSetup_btn);
}

QTEST_MAIN(TestPageSetupForms)
#include "tst_pagesetupforms.moc"
