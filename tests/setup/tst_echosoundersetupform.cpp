/*
 * Builds the setup form and the picker form on plain widgets and compares them with tables written
 * out here: row places, colours, button names and the settings those names stand for. generalRows
 * describes the General page row by row, while the transducer pages are derived from the row table
 * the screen itself uses. The data slots turn both into test rows, and each test builds its own
 * form, so no form state carries over. The colour test also stores channel positions in the
 * settings before it shows the picker.
 */
#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTest>

#include <iterator>

#include "EchosounderSetupScreenFixture.h"
#include "FormOnWidget.h"
#include "NamedChild.h"
#include "forms/ESSetupSetupRows.h"
#include "setup/TransducerSelectWidget.h"
#include "ui_ESSetupSetupScreen.h"
#include "ui_TransducerSelectWidget.h"

// The echosounder setup screen's form and the transducer picker's form, built on bare widgets.

static const char* const darkRow = "background-color:rgb(149, 149, 149);";
// Both strings are compared with the caption's style sheet as text, so a change of spacing in the
// form fails as surely as a change of colour.
static const char* const lightRow = "background-color:rgb(206, 206, 206);";

namespace {

const int rowHeight = 64;

// The rows of the General page as the form lays them out: each caption with its button.
struct GeneralRow {
    const char* label;
    int y, width;
    const char* shade;
    const char* button;
    // Measured from the top of the page, as y is: label_main_1 starts at 64 and its button at 80,
    // 16 pixels into the row.
    int buttonY;
};

// Listed from top to bottom, with the shades alternating by place. The number in a label's name is
// not its place: label_main_19 lies between label_main_9 and label_main_10. SetupRestore_btn is
// the one button here named outside the es_st_ pattern, so settingButtons leaves it out.
const GeneralRow generalRows[] = {
    {"label_main_0", 0, 300, darkRow, "es_st_AutoFunctions_OptionsSetup_btn", 11},
    {"label_main_1", 64, 272, lightRow, "es_st_VesselImage_OptionsSetup_btn", 80},
    {"label_main_2", 128, 272, darkRow, "es_st_SpeedOfSound_OptionsSetup_btn", 138},
    {"label_main_3", 192, 272, lightRow, "es_st_UserDefinedSpeedOfSound_OptionsSetup_btn", 202},
    {"label_main_4", 256, 272, darkRow, "es_st_ScalesDepth_OptionsSetup_btn", 266},
    {"label_main_5", 320, 272, lightRow, "es_st_ScalesSpeed_OptionsSetup_btn", 330},
    {"label_main_6", 384, 300, darkRow, "es_st_PowerPercentage_TransducerSetup1_btn", 396},
    {"label_main_7", 448, 291, lightRow, "es_st_CombinedGain_TransducerSetup1_btn", 460},
    {"label_main_8", 512, 300, darkRow, "es_st_PowerPercentage_TransducerSetup2_btn", 524},
    {"label_main_9", 576, 291, lightRow, "es_st_CombinedGain_TransducerSetup2_btn", 588},
    {"label_main_19", 640, 272, darkRow, "es_st_PingingMultiplexed_TestScreenSetup_btn", 652},
    {"label_main_10", 704, 272, lightRow, "es_st_SetupSave_OptionsSetup_btn", 714},
    {"label_main_11", 768, 272, darkRow, "SetupRestore_btn", 778},
    {"label_main_12", 832, 272, lightRow, "es_st_SwitchChannelBasedOnDepth_OptionsSetup_btn", 843},
    {"label_main_13", 896, 300, darkRow, "es_st_SwitchToDeepWaterTransAtRange_OptionsSetup_btn", 907},
    {"label_main_14", 960, 272, lightRow, "es_st_SwitchToShallowWaterTransAtRange_OptionsSetup_btn", 971},
    {"label_main_15", 1024, 272, darkRow, "es_st_Acoustics_OptionsSetup_btn", 1034},
    {"label_main_16", 1024, 272, darkRow, "es_st_TranscieverHardwareVersion_OptionsSetup_btn_s", 1034},
    {"label_main_17", 1088, 272, lightRow, "es_st_TranscieverFirmwareVersion_OptionsSetup_btn_s", 1098},
    {"label_main_18", 1152, 272, darkRow, "es_st_TransceiverSerialNumber_OptionsSetup_btn_s", 1162},
};

// The "Acoustics" row shares its place with the hardware version's and lies above it.
const char* const acousticsButton = "es_st_Acoustics_OptionsSetup_btn";

// Gives 1024 with the table as it stands. Without an Acoustics row the result would be -1, which
// matches no row's y, so rowsLieWhereTheTableSays_data would then expect a press to reach the
// row's own button throughout.
int acousticsRowY()
{
    for (const GeneralRow& row : generalRows)
        if (QString(row.button) == acousticsButton)
            return row.y;
    return -1;
}

// The bottom of the lowest row of the General page.
int generalRowsBottom()
{
    // The lowest row starts at 1152, which gives 1216. Multiplying the number of entries by the
    // row height would give 1280, because two of the twenty entries share the place at 1024.
    int bottom = 0;
    for (const GeneralRow& row : generalRows)
        bottom = qMax(bottom, row.y + rowHeight);
    return bottom;
}

// A transducer page has a row for each entry of the generator's table, which the screen's copy of it holds (in
// the screen's order of the rows, forms/ESSetupSetupRows.h); the form's order of them is the generator's own.
const int transducerRows = int(std::size(EsSetupSetupRows::transducerRows));

// Every setting button of the form: its name, the property and the settings it names.
QList<QStringList> settingButtons()
{
    // Property and settings are spelled out beside the name instead of being cut from it, so
    // settingButtonsNameTheirSettings compares these names with something independent of them.
    QList<QStringList> buttons = {
        {"es_st_AutoFunctions_OptionsSetup_btn", "AutoFunctions", "OptionsSetup"},
        {"es_st_VesselImage_OptionsSetup_btn", "VesselImage", "OptionsSetup"},
        {"es_st_SpeedOfSound_OptionsSetup_btn", "SpeedOfSound", "OptionsSetup"},
        {"es_st_UserDefinedSpeedOfSound_OptionsSetup_btn", "UserDefinedSpeedOfSound", "OptionsSetup"},
        {"es_st_ScalesDepth_OptionsSetup_btn", "ScalesDepth", "OptionsSetup"},
        {"es_st_ScalesSpeed_OptionsSetup_btn", "ScalesSpeed", "OptionsSetup"},
        {"es_st_PowerPercentage_TransducerSetup1_btn", "PowerPercentage", "TransducerSetup1"},
        {"es_st_CombinedGain_TransducerSetup1_btn", "CombinedGain", "TransducerSetup1"},
        {"es_st_PowerPercentage_TransducerSetup2_btn", "PowerPercentage", "TransducerSetup2"},
        {"es_st_CombinedGain_TransducerSetup2_btn", "CombinedGain", "TransducerSetup2"},
        {"es_st_PingingMultiplexed_TestScreenSetup_btn", "PingingMultiplexed", "TestScreenSetup"},
        {"es_st_SetupSave_OptionsSetup_btn", "SetupSave", "OptionsSetup"},
        {"es_st_SwitchChannelBasedOnDepth_OptionsSetup_btn", "SwitchChannelBasedOnDepth", "OptionsSetup"},
        {"es_st_SwitchToDeepWaterTransAtRange_OptionsSetup_btn", "SwitchToDeepWaterTransAtRange", "OptionsSetup"},
        {"es_st_SwitchToShallowWaterTransAtRange_OptionsSetup_btn", "SwitchToShallowWaterTransAtRange",
         "OptionsSetup"},
        {"es_st_Acoustics_OptionsSetup_btn", "Acoustics", "OptionsSetup"},
        {"es_st_TranscieverHardwareVersion_OptionsSetup_btn_s", "TranscieverHardwareVersion", "OptionsSetup"},
        {"es_st_TranscieverFirmwareVersion_OptionsSetup_btn_s", "TranscieverFirmwareVersion", "OptionsSetup"},
        {"es_st_TransceiverSerialNumber_OptionsSetup_btn_s", "TransceiverSerialNumber", "OptionsSetup"},
    };
    for (const QString channel : {"1", "2"})
        for (const EsSetupSetupRows::TransducerRow& row : EsSetupSetupRows::transducerRows) {
            const QString settings = "TransducerSetup" + channel;
            buttons.append({"es_st_" + QString(row.property) + "_" + settings + "_btn", row.property, settings});
        }
    return buttons;
}

} // namespace

// The picker's owner as far as its form needs one: the slot that the form connects by name.
class PickerOwner : public QWidget
{
    Q_OBJECT
public:
    // The by-name connection looks for slots in the meta-object of the widget passed to setupUi,
    // so that has to be this object, and the class needs Q_OBJECT and the slot's exact name.
    PickerOwner() { form.setupUi(this); }
    Ui_TransducerSelectWidget form;
    int closeClicks = 0;
public slots:
    void on_close_btn_clicked() { ++closeClicks; }
};

class TestEchosounderSetupForm : public QObject
{
    Q_OBJECT
private slots:
    void pagesTextsAndStartState();
    // Qt Test runs a _data slot first to fill the table, then calls the slot without the suffix
    // once per row.
    void settingButtonsNameTheirSettings_data();
    void settingButtonsNameTheirSettings();
    void everySettingButtonIsListed();
    void rowsLieWhereTheTableSays_data();
    void rowsLieWhereTheTableSays();
    void pickerHolderCarriesTheBlueStyle();
    void transducerTabsAreExclusive();

    void pickerForm();
    void pickerCloseButtonReachesItsOwner();
    void pickerButtonColours_data();
    void pickerButtonColours();
};

void TestEchosounderSetupForm::pagesTextsAndStartState()
{
    FormOnWidget<Ui_ESSetupSetupScreen> built;
    QWidget* screen = &built.widget;
    QCOMPARE(screen->objectName(), QString("ESSetupSetupScreen"));
    QCOMPARE(screen->size(), QSize(802, 447));
    QCOMPARE(screen->windowTitle(), QString("Form"));

    QStackedWidget* stack = built.form.stacked_es_st_setup;
    QCOMPARE(stack->count(), 3);
    // The index in these lists is the page's number in the stack. Other tests here switch to page
    // 2 by number to reach the transducer rows and the picker, so the order matters beyond this
    // check.
    const QStringList titles = {"ES Setup", "General Setup", "Transducer Setup"};
    const QStringList pages = {"page_navigate", "page_a", "page_b"};
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(stack->widget(i)->objectName(), pages[i]);
        QCOMPARE(stack->widget(i)->accessibleDescription(), titles[i]);
    }
    QCOMPARE(stack->currentIndex(), 1);
    QCOMPARE(built.form.transducerStack->currentIndex(), 0);
    QCOMPARE(built.form.transducerStack->widget(0)->objectName(), QString("pageA"));
    QCOMPARE(built.form.transducerStack->widget(1)->objectName(), QString("pageB"));
    QVERIFY(built.form.transducer_1_navigation_btn->isChecked());
    QVERIFY(!built.form.transducer_2_navigation_btn->isChecked());

    QCOMPARE(built.form.main_setup_btn->text(), QString("MAIN SETUP"));
    QCOMPARE(built.form.transducer_setup_btn->text(), QString("TRANSDUCER SETUP"));
    QCOMPARE(built.form.reset_btn->text(), QString("Reset"));
    QCOMPARE(built.form.transducer_1_navigation_btn->text(), QString("Transducer 1"));
    QCOMPARE(built.form.transducer_2_navigation_btn->text(), QString("Transducer 2"));
    QCOMPARE(built.form.SetupRestore_btn->text(), QString("_"));
    QCOMPARE(built.form.label_main_3->text(), QString("User Defined \nSpeed of Sound"));
    QCOMPARE(built.form.label_trans2_8->text(), QString("Sensor Frequency \nLow"));
    for (QPushButton* button : screen->findChildren<QPushButton*>(QRegularExpression("es_st_")))
        QVERIFY2(button->text().isEmpty(), qPrintable(button->objectName()));
    QVERIFY(built.form.boat_plan_image_label->text().isEmpty());
    QVERIFY(built.form.boat_plan_image_label->pixmap(Qt::ReturnByValue).isNull());
    QVERIFY(built.form.boat_side_image_label->hasScaledContents());

    // The lists are compared in order, so the transducer button has to come before the main one in
    // the group.
    QCOMPARE(built.form.es_st_page_btn_group->buttons(),
             (QList<QAbstractButton*>{built.form.transducer_setup_btn, built.form.main_setup_btn}));
    QCOMPARE(built.form.es_st_page_btn_group->parent(), screen);
    QCOMPARE(built.form.transducer_navigation_btn_group->buttons().size(), 2);

    QScrollArea* area = built.form.scrollArea_2;
    QCOMPARE(area->geometry(), QRect(510, 0, 291, 384));
    QCOMPARE(area->widget(), built.form.scrollAreaWidgetContents_2);
    QCOMPARE(area->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    // The contents keep their own size instead of being fitted to the view: 1216 pixels of rows in
    // an area 384 high, so the page scrolls.
    QVERIFY(!area->widgetResizable());
    // The General page's rows all lie within their box, which the screen cuts to the rows it shows.
    QCOMPARE(built.form.scrollAreaWidgetContents_2->geometry(), QRect(0, 0, 271, generalRowsBottom()));
    QCOMPARE(built.form.grpBox_page_a->geometry(), QRect(0, 0, 291, generalRowsBottom()));
    // So do a transducer page's, one row a table entry.
    for (QWidget* box : {static_cast<QWidget*>(built.form.scrollAreaWidgetContents_3),
                         static_cast<QWidget*>(built.form.grpBox_page_b),
                         static_cast<QWidget*>(built.form.transducerStack)})
        QCOMPARE(box->geometry(), QRect(0, 0, 272, transducerRows * rowHeight));
    QCOMPARE(built.form.reset_btn->geometry(), QRect(590, 390, 141, 51));
    QCOMPARE(built.form.transducer_2_navigation_btn->geometry(), QRect(132, 390, 110, 41));
    QCOMPARE(built.form.transducer_2_navigation_btn->font().pointSize(), 13);
    QCOMPARE(built.form.transducer_2_navigation_btn->font().weight(), 50);
}

void TestEchosounderSetupForm::settingButtonsNameTheirSettings_data()
{
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("settings");
    for (const QStringList& button : settingButtons())
        QTest::newRow(qPrintable(button.at(0))) << button.at(1) << button.at(2);
}

void TestEchosounderSetupForm::settingButtonsNameTheirSettings()
{
    QFETCH(QString, property);
    QFETCH(QString, settings);
    FormOnWidget<Ui_ESSetupSetupScreen> built;
    const QString name = QTest::currentDataTag();
    QPushButton* button = NAMED_CHILD(QPushButton, &built.widget, name);
    // es_st_SetupSave_OptionsSetup_btn gives es, st, SetupSave, OptionsSetup and btn. A _btn_s
    // ending only adds a field after the ones that are checked.
    const QStringList fields = button->objectName().split('_');
    QCOMPARE(fields[0], QString("es"));
    QCOMPARE(fields[2], property);
    QCOMPARE(fields[3], settings);
}

// The form has the listed setting buttons and no others: a row added to the form is listed above.
void TestEchosounderSetupForm::everySettingButtonIsListed()
{
    FormOnWidget<Ui_ESSetupSetupScreen> built;
    QStringList inForm;
    for (QPushButton* button : built.widget.findChildren<QPushButton*>(QRegularExpression("es_st_")))
        inForm << button->objectName();
    QStringList listed;
    for (const QStringList& button : settingButtons())
        listed << button.at(0);
    // findChildren follows the widget tree and the list follows the tables, so both are sorted
    // before comparing. Sorted lists, unlike sets, also show a name that occurs twice.
    inForm.sort();
    listed.sort();
    QCOMPARE(inForm, listed);
}

void TestEchosounderSetupForm::rowsLieWhereTheTableSays_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("shade");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("buttonX");
    QTest::addColumn<int>("buttonY");
    QTest::addColumn<QString>("hit");  // what a press on the button's centre reaches
    // The General page's buttons all start at x 165. Two rows lie at 1024 with their buttons at
    // the same place, so for both of them the button on top, the Acoustics one, is expected under
    // a press; elsewhere it is the row's own button.
    for (const GeneralRow& row : generalRows)
        QTest::newRow(row.label) << row.label << row.y << row.width << row.shade << row.button << 165 << row.buttonY
                                 << (row.y == acousticsRowY() ? acousticsButton : row.button);
    // A transducer row's button is the one setting button of its page that lies on the row, 10 to 12 pixels below
    // its top (the form's own places, which the screen evens out): an empty button and -1 for its place.
    for (int channel = 1; channel <= 2; ++channel)
        for (int r = 0; r < transducerRows; ++r) {
            // label_trans2_8 is the ninth row of the second channel's page: it starts at 512 and,
            // having an even number, is dark.
            const QString label = QString("label_trans%1_%2").arg(channel).arg(r);
            QTest::newRow(qPrintable(label)) << label << rowHeight * r << 272 << QString(r % 2 ? lightRow : darkRow)
                                             << QString() << -1 << -1 << QString();
        }
}

namespace {

// The setting buttons beside the caption that lie wholly on its row.
QList<QPushButton*> buttonsOnTheRow(QLabel* caption)
{
    // Button and caption are siblings, as only direct children of the caption's parent are
    // searched, so their geometries share one coordinate system. A button that sticks out of the
    // row by a single pixel is not counted.
    QList<QPushButton*> found;
    for (QPushButton* button : caption->parentWidget()->findChildren<QPushButton*>(QRegularExpression("^es_st_"),
                                                                                  Qt::FindDirectChildrenOnly))
        if (caption->geometry().contains(button->geometry()))
            found << button;
    return found;
}

} // namespace

void TestEchosounderSetupForm::rowsLieWhereTheTableSays()
{
    QFETCH(QString, label);
    QFETCH(int, y);
    QFETCH(int, width);
    QFETCH(QString, shade);
    QFETCH(QString, button);
    QFETCH(int, buttonX);
    QFETCH(int, buttonY);
    QFETCH(QString, hit);
    FormOnWidget<Ui_ESSetupSetupScreen> built;
    auto* caption = NAMED_CHILD(QLabel, &built.widget, label);
    QVERIFY(caption);
    QCOMPARE(caption->geometry(), QRect(0, y, width, 64));
    QCOMPARE(caption->styleSheet(), shade);
    QCOMPARE(caption->font().pointSize(), 14);
    QCOMPARE(caption->indent(), 10);
    QPushButton* setting = nullptr;
    // An empty name comes from the transducer rows. The button is then found by its place, must be
    // the only one on the row, and its own name becomes the one expected under the press. buttonX
    // and buttonY stay unused.
    if (button.isEmpty()) {
        const QList<QPushButton*> onTheRow = buttonsOnTheRow(caption);
        QCOMPARE(onTheRow.size(), 1);
        setting = onTheRow.first();
        hit = setting->objectName();
        QVERIFY2(setting->y() - y >= 10 && setting->y() - y <= 12, qPrintable(QString::number(setting->y())));
        QCOMPARE(setting->size(), QSize(100, 40));
    } else {
        setting = NAMED_CHILD(QPushButton, &built.widget, button);
        QVERIFY(setting);
        QCOMPARE(setting->geometry(), QRect(buttonX, buttonY, 100, 40));
    }
    QCOMPARE(setting->font().pointSize(), 11);
    QVERIFY(setting->styleSheet().isEmpty());
    QCOMPARE(setting->parentWidget(), caption->parentWidget());

    // A press on the button's centre must reach the button, not the caption under it; the form's row box holds
    // every row.
    const bool transducerRow = label.startsWith("label_trans");
    built.form.stacked_es_st_setup->setCurrentIndex(transducerRow ? 2 : 1);
    built.form.transducerStack->setCurrentIndex(label.startsWith("label_trans2") ? 1 : 0);
    // childAt passes over hidden children, so the row's page has to be the current one and the
    // form shown before the point is looked up.
    built.widget.show();
    QWidget* rows = setting->parentWidget();
    // A widget's geometry is given in its parent's coordinates, which are what childAt takes. For
    // the Acoustics button at 165, 1034, which is 100 by 40, the point is 214, 1053.
    QWidget* reached = rows->childAt(setting->geometry().center());
    QVERIFY(reached);
    QCOMPARE(reached->objectName(), hit);
}

void TestEchosounderSetupForm::pickerHolderCarriesTheBlueStyle()
{
    FormOnWidget<Ui_ESSetupSetupScreen> built;
    // The cast gives null for a plain QWidget, so this fails if the form builds the holder as
    // anything but the picker class.
    auto* picker = qobject_cast<TransducerSelectWidget*>(built.form.holder_widget);
    QVERIFY(picker);
    QCOMPARE(picker->objectName(), QString("holder_widget"));
    QCOMPARE(picker->parentWidget(), built.form.page_b);
    QCOMPARE(picker->geometry(), QRect(0, 0, 800, 480));
    // Only the opening of the sheet is compared; pickerButtonColours checks the colours that
    // buttons end up with on screen.
    QVERIFY(picker->styleSheet().startsWith("QPushButton{\nbackground-color: rgb(131, 131, 131);"));
    QVERIFY(picker->findChild<QPushButton*>("Fwd_1_btn"));
}

void TestEchosounderSetupForm::transducerTabsAreExclusive()
{
    FormOnWidget<Ui_ESSetupSetupScreen> built;
    built.form.stacked_es_st_setup->setCurrentIndex(2);
    built.widget.show();
    QPushButton* first = built.form.transducer_1_navigation_btn;
    QPushButton* second = built.form.transducer_2_navigation_btn;
    QTest::mouseClick(second, Qt::LeftButton);
    QVERIFY(second->isChecked());
    QVERIFY(!first->isChecked());
    // A second click on the checked tab must not release it, as it would an ordinary checkable
    // button; otherwise neither transducer tab would be checked.
    QTest::mouseClick(second, Qt::LeftButton);
    QVERIFY(second->isChecked());
    QVERIFY(!first->isChecked());
}

void TestEchosounderSetupForm::pickerForm()
{
    FormOnWidget<Ui_TransducerSelectWidget> built;
    QWidget* picker = &built.widget;
    QCOMPARE(picker->objectName(), QString("TransducerSelectWidget"));
    QCOMPARE(picker->size(), QSize(800, 450));
    QCOMPARE(picker->windowTitle(), QString("Form"));
    QCOMPARE(picker->styleSheet(), QString("background-color: rgb(0, 0, 0);"));

    // This is the order in which the group returns its buttons, not an order by place on the boat,
    // and the comparison below depends on it.
    const QStringList connectors = {"Aft_2_btn", "Fwd_2_btn", "Strb_2_btn", "Aft_1_btn",  "Port_1_btn", "Port_2_btn",
                                    "Fwd_1_btn", "Strb_1_btn", "Fwd_3_btn", "Strb_3_btn", "Port_3_btn", "Aft_3_btn"};
    QButtonGroup* group = built.form.transducerButtons;
    QVERIFY(!group->exclusive());
    QCOMPARE(group->parent(), picker);
    QStringList inGroup;
    for (QAbstractButton* button : group->buttons()) {
        inGroup << button->objectName();
        QCOMPARE(button->size(), QSize(51, 51));
        QCOMPARE(button->font().pointSize(), 18);
        QVERIFY(button->isCheckable());
    }
    QCOMPARE(inGroup, connectors);
    // In an exclusive group, checking the second connector would release the first.
    built.form.Port_1_btn->setChecked(true);
    built.form.Aft_2_btn->setChecked(true);
    QVERIFY(built.form.Port_1_btn->isChecked());

    for (QAbstractButton* button : group->buttons()) {
        // The form itself carries channel numbers on two connectors, 2 on Fwd_2_btn and 1 on
        // Strb_2_btn; the rest are blank. Two rows of pickerButtonColours rely on these texts.
        const QString expected = button == built.form.Fwd_2_btn ? "2" : button == built.form.Strb_2_btn ? "1" : "";
        QCOMPARE(button->text(), expected);
    }
    QVERIFY(built.form.Fwd_1_btn->isDefault());
    QVERIFY(!built.form.Fwd_2_btn->isDefault());
    QCOMPARE(built.form.Strb_1_btn->geometry(), QRect(297, 173, 51, 51));
    QCOMPARE(built.form.Port_3_btn->geometry(), QRect(153, 246, 51, 51));

    QCOMPARE(built.form.boat_image_label->geometry(), QRect(30, -1, 431, 421));
    QVERIFY(built.form.boat_image_label->hasScaledContents());
    QPushButton* close = built.form.close_btn;
    QCOMPARE(close->geometry(), QRect(369, -15, 33, 29));
    QVERIFY(!group->buttons().contains(close));
    QVERIFY(!close->isCheckable());
    QVERIFY(close->text().isEmpty());
    QCOMPARE(close->styleSheet(), QString("image: url(:/Resources/warning.png);\nbackground-color: transparent;\n"
                                          "border-color: transparent;\nborder: 10px"));
    // A matching style sheet text does not show that the image exists, so the resource is loaded
    // here to prove that it is built in and readable.
    QVERIFY(!QImage(":/Resources/warning.png").isNull());
    const QStringList stacking = stackingOrder(picker);
    QCOMPARE(stacking.first(), QString("boat_image_label"));
    QCOMPARE(stacking.last(), QString("close_btn"));
    // Fourteen is the twelve connectors, the boat image and the close button, so a widget added to
    // the form has to be counted here.
    QCOMPARE(stacking.size(), 14);
}

void TestEchosounderSetupForm::pickerCloseButtonReachesItsOwner()
{
    PickerOwner owner;
    owner.show();
    // Nothing in this test connects the button, so the count goes up only through the by-name
    // connection. A count of 2 would mean that the slot was connected twice.
    QTest::mouseClick(owner.form.close_btn, Qt::LeftButton);
    QCOMPARE(owner.closeClicks, 1);
}

void TestEchosounderSetupForm::pickerButtonColours_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("text");  // as the owner writes channel numbers; "-" keeps the form's text
    QTest::addColumn<bool>("checked");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("starboard with 1") << "Strb_2_btn" << "-" << false << QColor(68, 230, 50);
    QTest::newRow("fore with 2") << "Fwd_2_btn" << "-" << false << QColor(85, 32, 232);
    QTest::newRow("free aft place") << "Aft_1_btn" << "-" << false << QColor(131, 131, 131);
    QTest::newRow("checked port place") << "Port_1_btn" << "-" << true << QColor(23, 5, 181);
    QTest::newRow("checked starboard with 1") << "Strb_1_btn" << "1" << true << QColor(68, 200, 0);
}

// The picker as the setup form shows it: the form's own holder, which carries the blue style.
void TestEchosounderSetupForm::pickerButtonColours()
{
    QFETCH(QString, button);
    QFETCH(QString, text);
    QFETCH(bool, checked);
    QFETCH(QColor, colour);
    // The plan places the stored channels once it shows: stored where the form draws them, they stay.
    setupEnum("Position", "TransducerSetup1")->setCurrentValueToDisplay("Strb");
    // Strb for channel 1 and Fwd for channel 2 match the form's own numbers on Strb_2_btn and
    // Fwd_2_btn. Other stored places could move the numbers, and with them the colours expected
    // above.
    setupEnum("Position", "TransducerSetup2")->setCurrentValueToDisplay("Fwd");
    FormOnWidget<Ui_ESSetupSetupScreen> built;
    built.form.stacked_es_st_setup->setCurrentIndex(2);
    QWidget* holder = built.form.holder_widget;
    auto* connector = NAMED_CHILD(QPushButton, holder, button);
    if (text != "-")
        connector->setText(text);
    connector->setChecked(checked);
    built.widget.show();
    // The picker places the channels when it is shown, so the picture is taken only once the
    // window is up.
    QVERIFY(QTest::qWaitForWindowExposed(&built.widget));
    const QImage image = holder->grab().toImage();
    // Halfway across and 8 pixels below the top, clear of the number in the middle of the button.
    // For Strb_1_btn, which the form puts at 297, 173 with a width of 51, the point is 322, 181.
    const QPoint probe(connector->x() + connector->width() / 2, connector->y() + 8);
    QCOMPARE(image.pixelColor(probe), colour);
}

QTEST_MAIN(TestEchosounderSetupForm)
#include "tst_echosoundersetupform.moc"
