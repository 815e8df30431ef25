/*
 * Checks the widget tree that setupUi builds on a plain QWidget, with no screen logic attached.
 * One form is created before the first test and every slot reads that same form, so a slot that
 * changed a widget would alter what later slots see. Table-driven slots take their rows from the
 * function of the same name ending in _data and look widgets up by object name, while the others
 * sweep the tree for rules that span many widgets. Captions are found by position, through the
 * button that lies on them.
 */
#include <QAbstractScrollArea>
#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QStackedWidget>
#include <QtTest>

#include "NamedChild.h"
#include "ui_ESDiagnosticsSetupScreen.h"

#include "DiagnosticsFixtures.h"


namespace {
// Style sheets are compared as exact strings, so light and pingingLight are separate constants
// although they set the same colour: only the first ends in a semicolon.
const QString light = QStringLiteral("background-color:rgb(206, 206, 206);");
const QString pingingLight = QStringLiteral("background-color:rgb(206, 206, 206)");
const QString dark = QStringLiteral("background-color:rgb(149, 149, 149);");
// Also the mark by which headerCount recognises a section header, so even a changed line break in
// the form alters that count.
const QString headerStyle = QStringLiteral("QLabel{\nbackground-color:rgb(109, 109, 109);\n}\n");
const QString pageButtonStyle = QStringLiteral(
    "QPushButton{\nborder: 2px solid rgb(140, 140, 140);\nborder-radius: 7px;\n}\n\nQPushButton:!checked{\n"
    "background-color: rgb(195, 195, 195);\n}\nQPushButton:WindowsHover{\ncolor:rgb(250,250,250);\n}\n"
    "/*selector=*=s*//*theme1:background-color*/");
// Left-to-right order of the bar. objects_data pairs this list by index with its texts and x
// positions, so a new or moved entry has to change all three together.
const QStringList barButtons = {"page_simulation_btn", "page_scope_btn", "page_sensor_btn",
                                "page_pinging_btn", "page_auto_functions_btn", "page_advanced_btn"};

// The 64-high caption under a button: the sibling label whose rectangle holds the button.
QLabel* captionOf(QPushButton* button)
{
    // Sibling rectangles share the parent's coordinates, which makes the containment test valid.
    // The whole button must fit: one occupying y 331 to 370 lies inside a caption occupying 320 to
    // 383. The height test keeps out the 31-high section headers.
    for (QObject* sibling : button->parent()->children()) {
        auto* label = qobject_cast<QLabel*>(sibling);
        if (label && label->height() == 64 && label->geometry().contains(button->geometry()))
            return label;
    }
    // Null means that no label of that height surrounds the button; settingButtons turns it into a
    // failure that names the button.
    return nullptr;
}

// Both widgets must have the same parent. Qt paints children in list order, so the one with the
// later index lies on top.
bool stacksAbove(const QWidget* upper, const QWidget* lower)
{
    const QObjectList& siblings = upper->parent()->children();
    return siblings.indexOf(const_cast<QWidget*>(upper)) > siblings.indexOf(const_cast<QWidget*>(lower));
}

// The search is recursive and covers pages that are not current. The one button left out shares
// the prefix but starts with a frequency as its text, not with the "-" of the other setting
// buttons.
QList<QPushButton*> settingButtons(const QWidget& form)
{
    QList<QPushButton*> buttons;
    for (QPushButton* button : form.findChildren<QPushButton*>(QRegularExpression("^es_st_"))) {
        if (button->objectName() != "es_st_TransducerPartNumber_btn")
            buttons.append(button);
    }
    return buttons;
}
} // namespace

// Qt Test calls a slot x once for each row that x_data adds. A failed QCOMPARE or QVERIFY returns
// from the slot at once, so later lines may rely on what earlier ones have checked.
class DiagnosticsFormTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the other slots. setupUi creates the children under the bare widget and
    // fills ui with pointers to them, so nothing may use either before this.
    void initTestCase()
    {
        form.reset(new QWidget);
        ui.setupUi(form.data());
    }

    void formItself()
    {
        QCOMPARE(form->objectName(), QString("ESDiagnosticsSetupScreen"));
        QCOMPARE(form->size(), QSize(800, 448));
        QCOMPARE(form->windowTitle(), QString("Form"));
    }

    // An empty text is a filler for widgets that are neither push button nor label, since objects
    // compares text for those two classes alone. A null QRect means that the geometry is not
    // compared.
    void objects_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("parentName");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QString>("text");

        // This local hides the member of the same name, so the rows below receive the form's
        // object name and not the pointer.
        const QString form = "ESDiagnosticsSetupScreen";
        QTest::newRow("page stack") << "stackedWidget" << "QStackedWidget" << form << QRect(0, 0, 800, 440) << "";
        const QStringList barTexts = {"Simulation\nSetup", "Echo Scope", "Sensor setup", "Pinging Setup",
                                      "Auto Functions\nSetup", "Advanced\nSetup"};
        // Listed one by one because the steps differ: the first three are 125 pixels and the last
        // two 124.
        const int barX[] = {11, 136, 261, 386, 510, 634};
        for (int i = 0; i < barButtons.size(); ++i)
            QTest::newRow(qPrintable(barButtons[i])) << barButtons[i] << "QPushButton" << form
                                                     << QRect(barX[i], 388, 120, 50) << barTexts[i];
        QTest::newRow("status label") << "status_label" << "QLabel" << form << QRect(0, 0, 510, 388)
                                      << "TextLabel";
        QTest::newRow("results window") << "test_result_widget" << "TestResultsWidget" << form
                                        << QRect(0, 0, 800, 448) << "";
        QTest::newRow("simulation box") << "grpBox_es_diagnostics_setup" << "QGroupBox" << "page"
                                        << QRect(509, 0, 291, 384) << "";
        QTest::newRow("voltages") << "info_widget" << "InformationWidget" << "page" << QRect(10, 10, 490, 281)
                                  << "";
        QTest::newRow("noise summary") << "info_widget_2" << "InformationWidget" << "page"
                                       << QRect(10, 290, 490, 91) << "";
        // The three buttons of this box at y 203, 267 and 331 are 64 apart, one row each. 203 = 3
        // * 64 + 11, so they sit 11 pixels into the fourth, fifth and sixth rows.
        QTest::newRow("self-test button") << "btn_NoiseSelfTest" << "QPushButton" << "grpBox_es_diagnostics_setup"
                                          << QRect(165, 203, 100, 40) << "Start";
        QTest::newRow("calibration button") << "btn_SnrCalib" << "QPushButton" << "grpBox_es_diagnostics_setup"
                                            << QRect(165, 267, 100, 40) << "Start";
        QTest::newRow("results button") << "btn_ShowResults" << "QPushButton" << "grpBox_es_diagnostics_setup"
                                        << QRect(165, 331, 100, 40) << "Show Results";
        // 704 is eleven rows of 64, one for each of the eleven buttons that frequencyPagesAlike
        // expects on a page. The stack starts at 65, below the row of the frequency selector.
        QTest::newRow("frequency stack") << "transducerStack" << "QStackedWidget" << "grpBox_page_b"
                                         << QRect(0, 65, 272, 704) << "";
        QTest::newRow("frequency selector") << "es_st_TransducerPartNumber_btn" << "QPushButton" << "grpBox_page_b"
                                            << QRect(165, 11, 100, 40) << "200 kHz";
        QTest::newRow("logging button with suffix")
            << "es_st_LoggingToDisk_TestScreenSetup_btn_2" << "QPushButton" << "page_advanced"
            << QRect(680, 334, 100, 40) << "-";
        // The header above ends where 291 + 31 = 322, and the button keeps the usual 11 pixels
        // from there: 333.
        QTest::newRow("pulse-width auto function") << "es_st_PulseWidthAutoFunction_OptionsSetup_btn"
                                                   << "QPushButton" << "page_5" << QRect(165, 333, 100, 40) << "-";
        QTest::newRow("DPT max") << "es_st_DptMax_DiagnosticsSetup_btn" << "QPushButton" << "page_advanced"
                                 << QRect(165, 333, 100, 40) << "-";
        // With the same 11 pixels, a y of 9 puts the top of this row at -2.
        QTest::newRow("first transceiver row from -2") << "es_st_RestartTransceiver_TestScreenSetup_btn"
                                                       << "QPushButton" << "page_2" << QRect(165, 9, 100, 40)
                                                       << "-";
        // Rows of 64 counted from the foot of the scope header, 1220 + 31 = 1251, put the sixth at
        // 1571 and its button at 1582. That row ends at 1635, the contents height given in
        // scrollAreas_data.
        QTest::newRow("last scope colour row") << "es_st_SnrDecentDiff_ScopeSetup_btn" << "QPushButton"
                                               << "grpBox_es_page_3" << QRect(166, 1582, 100, 40) << "-";
        // The stack lays out its own pages, so only their class and parent are checked.
        const QStringList pages = {"page", "page_2", "page_4", "page_5", "page_advanced"};
        for (const QString& page : pages)
            QTest::newRow(qPrintable(page)) << page << "QWidget" << "stackedWidget" << QRect() << "";
        const QStringList frequencyPages = {"pageA", "pageB", "pageC", "pageD", "pageE"};
        for (const QString& page : frequencyPages)
            QTest::newRow(qPrintable(page)) << page << "QWidget" << "transducerStack" << QRect() << "";
    }

    void objects()
    {
        QFETCH(QString, name);
        QFETCH(QString, className);
        QFETCH(QString, parentName);
        QFETCH(QRect, geometry);
        QFETCH(QString, text);
        QWidget* widget = NAMED_CHILD(QWidget, form.data(), name);
        // The meta-object names the class really created, so a row such as InformationWidget fails
        // if the form builds a plain QWidget in its place.
        QCOMPARE(QString(widget->metaObject()->className()), className);
        QCOMPARE(widget->parent()->objectName(), parentName);
        if (!geometry.isNull())
            QCOMPARE(widget->geometry(), geometry);
        if (auto* button = qobject_cast<QPushButton*>(widget))
            QCOMPARE(button->text(), text);
        if (auto* label = qobject_cast<QLabel*>(widget))
            QCOMPARE(label->text(), text);
    }

    // The contents widget is what scrolls, and the box is the group inside it. The two heights are
    // separate columns because the contents height limits the scrolling, whatever the height of
    // the box.
    void scrollAreas_data()
    {
        QTest::addColumn<QString>("area");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QString>("contents");
        QTest::addColumn<int>("contentsHeight");
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("boxHeight");
        QTest::addColumn<int>("horizontalPolicy");

        const int off = Qt::ScrollBarAlwaysOff;
        const int asNeeded = Qt::ScrollBarAsNeeded;
        QTest::newRow("sensor") << "scrollArea_2" << "page_2" << QRect(510, 0, 291, 384)
                                << "scrollAreaWidgetContents_2" << 960 << "grpBox_es_page" << 960 << off;
        // 512 is eight rows of 64, while the box is 1088 high, room for seventeen. A child is
        // clipped to its parent, so scrolling ends after the eighth row.
        QTest::newRow("pinging covers only its eight rows")
            << "scrollArea_3" << "page_4" << QRect(510, 0, 291, 384) << "scrollAreaWidgetContents_3" << 512
            << "grpBox_es_page_2" << 1088 << off;
        QTest::newRow("gain") << "scrollArea_7" << "page_5" << QRect(0, 31, 291, 256)
                              << "scrollAreaWidgetContents_7" << 320 << "grpBox_es_page_5" << 320 << off;
        // The one area whose horizontal bar may appear. Its 768 is the selector row of 64 plus the
        // 704 of the frequency stack.
        QTest::newRow("frequency") << "scrollArea_4" << "page_5" << QRect(510, 0, 291, 384)
                                   << "scrollAreaWidgetContents_4" << 768 << "grpBox_page_b" << 768 << asNeeded;
        QTest::newRow("bottom detection") << "scrollArea_5" << "page_advanced" << QRect(-1, 31, 291, 256)
                                          << "scrollAreaWidgetContents_5" << 1635 << "grpBox_es_page_3" << 1635
                                          << off;
        QTest::newRow("noise detection") << "scrollArea_6" << "page_advanced" << QRect(510, 31, 291, 256)
                                         << "scrollAreaWidgetContents_6" << 640 << "grpBox_es_page_4" << 640
                                         << off;
    }

    void scrollAreas()
    {
        QFETCH(QString, area);
        QFETCH(QString, page);
        QFETCH(QRect, geometry);
        QFETCH(QString, contents);
        QFETCH(int, contentsHeight);
        QFETCH(QString, box);
        QFETCH(int, boxHeight);
        QFETCH(int, horizontalPolicy);
        auto* scroll = NAMED_CHILD(QScrollArea, form.data(), area);
        QCOMPARE(scroll->parent()->objectName(), page);
        QCOMPARE(scroll->geometry(), geometry);
        // A resizable area would size the contents itself, and the fixed contents size checked
        // below would no longer hold.
        QVERIFY(!scroll->widgetResizable());
        QCOMPARE(scroll->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
        QCOMPARE(int(scroll->horizontalScrollBarPolicy()), horizontalPolicy);
        QCOMPARE(scroll->widget()->objectName(), contents);
        QCOMPARE(scroll->widget()->size(), QSize(271, contentsHeight));
        auto* group = NAMED_CHILD(QGroupBox, scroll->widget(), box);
        // The box has to be a direct child, because the rectangle compared next is relative to its
        // parent.
        QCOMPARE(group->parent(), scroll->widget());
        QCOMPARE(group->geometry(), QRect(0, 0, 291, boxHeight));
        QCOMPARE(group->title(), QString());
    }

    // The seven rows belong with the 7 in headerCount: a new header needs a row here and a higher
    // count there.
    void headers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("parentName");
        QTest::addColumn<QRect>("geometry");
        QTest::newRow("gain") << "Gain Auto Function" << "page_5" << QRect(1, 0, 290, 31);
        QTest::newRow("pulse width") << "Pulse Width Auto Function" << "page_5" << QRect(1, 291, 290, 31);
        QTest::newRow("bottom") << "Bottom Detection" << "page_advanced" << QRect(0, 0, 290, 31);
        QTest::newRow("scope colours") << "Scope Color Coding" << "grpBox_es_page_3" << QRect(1, 1220, 290, 31);
        QTest::newRow("DPT max") << "DPT Max" << "page_advanced" << QRect(0, 291, 290, 31);
        QTest::newRow("noise") << "Noise Detection" << "page_advanced" << QRect(510, 0, 290, 31);
        QTest::newRow("logging") << "Logging to Disk" << "page_advanced" << QRect(510, 291, 290, 31);
    }

    void headers()
    {
        QFETCH(QString, text);
        QFETCH(QString, parentName);
        QFETCH(QRect, geometry);
        QList<QLabel*> found;
        for (QLabel* label : form->findChildren<QLabel*>()) {
            // The height tells a header from a 64-high caption that may carry the same words.
            if (label->text() == text && label->height() == 31)
                found.append(label);
        }
        // Stops the slot when nothing matched, so first() is not reached with an empty list, and
        // also catches a header that exists twice.
        QCOMPARE(found.size(), 1);
        QLabel* header = found.first();
        QCOMPARE(header->parent()->objectName(), parentName);
        QCOMPARE(header->geometry(), geometry);
        QCOMPARE(header->styleSheet(), headerStyle);
        QCOMPARE(header->alignment(), Qt::AlignCenter);
        QCOMPARE(header->font().pointSize(), 14);
    }

    // Complements headers, which proves that the listed ones exist: an equal count shows that no
    // further label wears the header style.
    void headerCount()
    {
        int headers = 0;
        for (QLabel* label : form->findChildren<QLabel*>())
            headers += label->styleSheet() == headerStyle ? 1 : 0;
        QCOMPARE(headers, 7);
    }

    void settingButtons()
    {
        // The leading :: picks the free function. Inside the class the plain name means this slot,
        // which takes no argument.
        const QList<QPushButton*> buttons = ::settingButtons(*form);
        QCOMPARE(buttons.size(), 129);
        for (QPushButton* button : buttons) {
            const QString name = button->objectName();
            QVERIFY2(button->text() == "-", qPrintable(name));
            QVERIFY2(button->size() == QSize(100, 40), qPrintable(name));
            QVERIFY2(button->font().pointSize() == 11, qPrintable(name));
            QLabel* caption = captionOf(button);
            // The caption must be known to exist before the next two checks use it.
            QVERIFY2(caption, qPrintable(name));
            // The caption's rectangle holds the whole button, so a caption stacked above would
            // cover it and receive its clicks.
            QVERIFY2(stacksAbove(button, caption), qPrintable(name));
            QVERIFY2(caption->font().pointSize() == 14, qPrintable(name));
        }
    }

    // Pins the starting point that the screen class works from. The simulation button is checked
    // while the current page index is 4; DiagnosticsScreenTest expects the screen itself to move
    // to index 0 and to replace the "200 kHz" text.
    void stateAfterSetup()
    {
        QVERIFY(ui.page_simulation_btn->isChecked());
        QCOMPARE(ui.stackedWidget->currentIndex(), 4);
        QCOMPARE(ui.transducerStack->currentIndex(), 0);
        QCOMPARE(ui.es_st_TransducerPartNumber_btn->text(), QString("200 kHz"));
        QCOMPARE(ui.status_label->text(), QString("TextLabel"));

        const QStringList disabled = {"es_st_RestartTransceiver_TestScreenSetup_btn",
                                      "es_st_TransceiverRebootCounter_TestScreenSetup_btn",
                                      "es_st_HoursSinceCounterReset_TestScreenSetup_btn",
                                      "es_st_HoursSinceTransceiverReboot_TestScreenSetup_btn"};
        // The results window's own insides are its business.
        for (QWidget* widget : form->findChildren<QWidget*>()) {
            if (ui.test_result_widget->isAncestorOf(widget))
                continue;
            // The two sides must differ: a listed widget has to be disabled and an unlisted one
            // enabled. isEnabledTo ignores the state of the form itself but does see a disabled
            // parent in between. Class and parent go into the message because some widgets have no
            // telling name.
            QVERIFY2(widget->isEnabledTo(form.data()) != disabled.contains(widget->objectName()),
                     qPrintable(widget->objectName() + " " + widget->metaObject()->className() + " in "
                                + widget->parent()->objectName()));
        }
    }

    // The scope button stays outside the exclusive group, so pressing it leaves the checked page
    // button as it was. The names are compared in the order the group returns them, which is not
    // the order of the bar.
    void navigationGroup()
    {
        QButtonGroup* group = ui.es_test_navigation_btn_group;
        QVERIFY(group->exclusive());
        QStringList names;
        for (QAbstractButton* button : group->buttons())
            names.append(button->objectName());
        QCOMPARE(names, QStringList({"page_sensor_btn", "page_pinging_btn", "page_auto_functions_btn",
                                     "page_simulation_btn", "page_advanced_btn"}));
        QVERIFY(!ui.page_scope_btn->isCheckable());
        QCOMPARE(ui.page_scope_btn->group(), nullptr);
    }

    // The list runs from bottom to top. The results window is lowest here, and the screen tests
    // expect it above the bar buttons once the screen is built. Children that are not widgets have
    // no place in the stacking and are skipped.
    void stackingOrder()
    {
        const QStringList raised = {"test_result_widget", "status_label", "stackedWidget",
                                    "page_auto_functions_btn", "page_pinging_btn", "page_scope_btn",
                                    "page_sensor_btn", "page_simulation_btn", "page_advanced_btn"};
        QStringList order;
        for (QObject* object : form->children()) {
            if (object->isWidgetType())
                order.append(object->objectName());
        }
        QCOMPARE(order, raised);
    }

    void barLooks()
    {
        for (const QString& name : barButtons) {
            auto* button = NAMED_CHILD(QPushButton, form.data(), name);
            QCOMPARE(button->styleSheet(), pageButtonStyle);
            QCOMPARE(button->font().pointSize(), 13);
            // 50 is the normal weight on the 0 to 99 scale of Qt 5.
            QCOMPARE(button->font().weight(), 50);
        }
    }

    // Neighbouring rows alternate, and most sections begin light. The frequency pages begin dark
    // because the selector row above them is light. With eleven rows, an odd number, their first
    // and last rows share a shade, as the two 24 kHz rows show.
    void rowShades_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("style");
        QTest::newRow("simulation first") << "es_st_SimulateDepth_DiagnosticsSetup_btn" << light;
        QTest::newRow("simulation second") << "es_st_Depth_DiagnosticsSetup_btn" << dark;
        // The button's y of 331 gives (331 - 11) / 64 = 5, an odd index counted from zero, hence
        // dark.
        QTest::newRow("simulation sixth") << "btn_ShowResults" << dark;
        QTest::newRow("transceiver first") << "es_st_RestartTransceiver_TestScreenSetup_btn" << light;
        QTest::newRow("transceiver second") << "es_st_TransceiverRebootCounter_TestScreenSetup_btn" << dark;
        QTest::newRow("sensor first") << "es_st_SensorChannelNumber_TestScreenSetup_btn" << light;
        QTest::newRow("sensor second") << "es_st_SensorOutputPower_TransducerSetup1_btn" << dark;
        QTest::newRow("sensor last") << "es_st_OutputImpMatchCapacitor_TransducerSetup2_btn" << light;
        // Light rows on the pinging page use the string without the semicolon; its dark row uses
        // the common one.
        QTest::newRow("pinging first") << "es_st_PingingSequence_TestScreenSetup_btn" << pingingLight;
        QTest::newRow("pinging second") << "es_st_Ch1PingingOn_TestScreenSetup_btn" << dark;
        QTest::newRow("pinging third") << "es_st_Ch2PingingOn_TestScreenSetup_btn" << pingingLight;
        QTest::newRow("gain first") << "es_st_SignalMaxLowerLimitPercentage_GainSetup_btn" << light;
        QTest::newRow("gain second") << "es_st_SignalMaxUpperLimitPercentage_GainSetup_btn" << dark;
        QTest::newRow("pulse width row") << "es_st_PulseWidthAutoFunction_OptionsSetup_btn" << light;
        QTest::newRow("frequency selector") << "es_st_TransducerPartNumber_btn" << light;
        QTest::newRow("200 kHz first") << "es_st_Depth1_Freq200k210kSetup_btn" << dark;
        QTest::newRow("200 kHz second") << "es_st_Depth2_Freq200k210kSetup_btn" << light;
        QTest::newRow("24 kHz first") << "es_st_Depth1_Freq24kSetup_btn" << dark;
        QTest::newRow("24 kHz last") << "es_st_PulseWidthAtLessThan20m_Freq24kSetup_btn" << dark;
        QTest::newRow("bottom first") << "es_st_BottomDetectionAmplifyShallowestIndex_DiagnosticsSetup_btn" << dark;
        QTest::newRow("bottom second") << "es_st_BottomDetectionRefineInShallow_DiagnosticsSetup_btn" << light;
        QTest::newRow("bottom last") << "es_st_BottomDetectionRefineUsingRawData_DiagnosticsSetup_btn" << dark;
        QTest::newRow("header restarts") << "es_st_SignalMaxGood_ScopeSetup_btn" << light;
        QTest::newRow("after the header") << "es_st_NoiseLevelGood_ScopeSetup_btn" << dark;
        QTest::newRow("DPT max") << "es_st_DptMax_DiagnosticsSetup_btn" << light;
        QTest::newRow("noise first") << "es_st_UseSelfTestResults_DiagnosticsSetup_btn" << light;
        QTest::newRow("noise second") << "es_st_NoiseDetectionMethod_DiagnosticsSetup_btn" << dark;
        QTest::newRow("logging") << "es_st_LoggingToDisk_TestScreenSetup_btn_2" << light;
    }

    void rowShades()
    {
        QFETCH(QString, button);
        QFETCH(QString, style);
        // The shade is set on the caption and not on the button, so the test goes from the button
        // to the label around it.
        QLabel* caption = captionOf(NAMED_CHILD(QPushButton, form.data(), button));
        QVERIFY(caption);
        QCOMPARE(caption->styleSheet(), style);
    }

    // Groups and pages are matched by index, so both lists must stay in the same order.
    void frequencyPagesAlike()
    {
        const QStringList groups = {"Freq200k210kSetup", "Freq50kSetup", "Freq100kSetup", "Freq30k33k38kSetup",
                                    "Freq24kSetup"};
        const QStringList pages = {"pageA", "pageB", "pageC", "pageD", "pageE"};
        for (int i = 0; i < pages.size(); ++i) {
            auto* page = NAMED_CHILD(QWidget, ui.transducerStack, pages[i]);
            // The position matters as well as the name: the screen tests expect each frequency
            // text to go with a fixed page index, 0 for 200/210 kHz.
            QCOMPARE(ui.transducerStack->indexOf(page), i);
            const QList<QPushButton*> buttons = page->findChildren<QPushButton*>();
            QCOMPARE(buttons.size(), 11);
            for (QPushButton* button : buttons) {
                // Catches a button that sits on one page but carries the group of another.
                QVERIFY2(button->objectName().endsWith("_" + groups[i] + "_btn"), qPrintable(button->objectName()));
                QCOMPARE(captionOf(button)->width(), 300);
            }
        }
        // 651 = 10 * 64 + 11, the eleventh and last row of a page.
        QCOMPARE(NAMED_CHILD(QPushButton, form.data(), "es_st_PulseWidthAtLessThan20m_Freq50kSetup_btn")->y(), 651);
        QCOMPARE(captionOf(NAMED_CHILD(QPushButton, form.data(), "es_st_PowerAt50m_Freq100kSetup_btn"))->text(),
                 QString("Power At \nRange 50m"));
    }

    // Object name and caption are both pinned letter for letter, so respelling either one in the
    // form fails here.
    void spellingsKept()
    {
        QVERIFY(form->findChild<QPushButton*>("es_st_NoiseDetectionCutOutBegining_DiagnosticsSetup_btn"));
        QCOMPARE(captionOf(NAMED_CHILD(QPushButton, form.data(), "es_st_NoiseDetectionCutOutBegining_DiagnosticsSetup_btn"))
                     ->text(),
                 QString("Cut Out\nBegining"));
    }

private:
    // Owns the whole tree. The pointers in ui lead into it and are valid only while it lives.
    QScopedPointer<QWidget> form;
    Ui::ESDiagnosticsSetupScreen ui;
};

// Supplies main with the QApplication that widgets need. The moc output is included below because
// the Q_OBJECT class is defined in this source file.
QTEST_MAIN(DiagnosticsFormTest)
#include "tst_diagnosticsform.moc"
