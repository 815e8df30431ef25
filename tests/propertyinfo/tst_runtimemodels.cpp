/*
 * Qt Test cases for runtime screen buttons that find their setting through their object name. A
 * case presses a button or changes a setting, then checks the button's labels, the screens that
 * open, the saved settings text and the records sent. initTestCase builds one ModelWiring and adds
 * buttons to its window; the cases share both, along with the descriptor singletons, so a setting
 * changed in one case stays changed for the next unless it is put back. init logs out and starts a
 * new record log before a case or data row, and cleanup hides the pop-up screens after it.
 */
#include <QtTest>

#include <QListWidget>

#include <memory>

#include "ButtonFrames.h"
#include "DescriptorFixtures.h"
#include "EventualWait.h"
#include "ModelWiring.h"
#include "NamedChild.h"
#include "data/ESAlertSetup.h"
#include "data/EsTransducerSetup.h"
#include "nmea/SignalEmitter.h"
#include "propertyinfo/BottomBarsModelInterface.h"
#include "propertyinfo/ButtonInfoContainer.h"
#include "propertyinfo/EnumPropertyInfo.h"
#include "propertyinfo/RuntimeEnumPropertyInfo.h"
#include "propertyinfo/RuntimeModelInterface.h"
#include "propertyinfo/ValuePropertyInfo.h"
#include "widgets/RuntimeScreenButton.h"

using namespace DescriptorFixtures;

namespace {

// Page choices and the selected connector are looked up in this local tree. The alarm, gain and
// automatic function settings come from getSetupDataInfo() instead.
SetupDataInfo* localTree()
{
    return ESDataInfoClass::instance()->getLocalSettingsDataInfo();
}

// The property and page pair matches the middle of a button's name: "Information1" and "A" give
// the choice Information1 in RuntimeScreenSetupA, which
// es_rt_Information1_RuntimeScreenSetupA_btn_1 is bound by.
EnumPropertyInfo* pageChoice(const QString& property, const QString& page)
{
    return localTree()->getEnumPropertyInfo(property, "RuntimeScreenSetup" + page);
}

EnumPropertyInfo* selectedConnector()
{
    return localTree()->getEnumPropertyInfo("SelectedConnectorOnRuntimeScreen", "OtherLocalSettings");
}

// Shown by Information1 on page A. Cases that change it set it back to 10, the value
// whatTheButtonsShow and pressWithinAFrameActsOnTheLast expect to find.
ValuePropertyInfo* alarmShallow()
{
    return ESDataInfoClass::instance()->getSetupDataInfo()->getValuePropertyInfo("AlarmShallow", "AlertSetup");
}

// What a button shows once the frame of the changes told to it ends.
QString title(RuntimeScreenButton* button)
{
    ButtonFrames::end(button);
    const QLabel* label = namedChild<QLabel>(button, "text_label");
    // A button without the label gives an empty text, so the comparison in the caller fails
    // instead of the test crashing on a null pointer.
    return label ? label->text() : QString();
}

// Ends the button's frame before reading, as title does. The result is the label's source text, so
// the italic tags around a unit are part of what the cases compare.
QString value(RuntimeScreenButton* button)
{
    ButtonFrames::end(button);
    const QLabel* label = namedChild<QLabel>(button, "value_label");
    return label ? label->text() : QString();
}

bool singleMode(RuntimeScreenButton* button)
{
    ButtonFrames::end(button);
    const QPushButton* up = namedChild<QPushButton>(button, "up_btn");
    const QPushButton* single = namedChild<QPushButton>(button, "single_btn");
    // isHidden tells whether the button itself was hidden, whatever its parents' state, so the
    // mode can be read even on a page that is not on screen. A missing button gives false.
    return up && single && up->isHidden() && !single->isHidden();
}

// Clicks the shown option button with the text; false when there is none.
bool clickOption(LongPressMenuScreen* screen, const QString& text)
{
    for (QPushButton* button : screen->findChildren<QPushButton*>()) {
        // The text must match exactly, with its leading space and line break. isVisible also needs
        // the screen itself to be shown, so callers call show() first; an option button left
        // hidden is passed over.
        if (button->isVisible() && button->text() == text) {
            QTest::mouseClick(button, Qt::LeftButton);
            // Leaves the loop right after the click, so nothing more is read from buttons the
            // click may have changed.
            return true;
        }
    }
    return false;
}

} // namespace

// The runtime pages' information and bottom-bar buttons bound by their names: what they show, how presses
// step, pick or edit the setting shown, the long-press options screen, and the transducer connector.
class TestRuntimeModels : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    // Qt Test runs these slots in the order declared, and whatTheButtonsShow checks starting
    // values such as 10.0 and 15 min, so it stands before the cases that step or edit them. A
    // _data slot supplies the rows for the case it is named after, which runs once a row with init
    // and cleanup around it.
    void bindingByName();
    void whatTheButtonsShow_data();
    void whatTheButtonsShow();
    void oneWayListAfterARebinding();
    void bottomBarSteps();
    void singleBottomBarStepsBack();
    void valueOpensTheKeyboardAtOnce();
    void longPressOnARuntimeValue();
    void protectedSettingAsksForLogin();
    void optionsScreenActions_data();
    void optionsScreenActions();
    void optionsScreenOnAProtectedSetting_data();
    void optionsScreenOnAProtectedSetting();
    void choosingTheShownInformation();
    void pressWithinAFrameActsOnTheLast();
    void connectorFollowing();

private:
    RuntimeScreenButton* pageButton(const QString& name) const;

    // Gone with the test object, before the application: the window's echogram views stop their render
    // threads, which would otherwise run on past the application and paint without it.
    std::unique_ptr<ModelWiring> wiring;
    // Replaced by init, so a case counts only records sent since it began. Declared after wiring
    // and therefore destroyed before it.
    std::unique_ptr<RecordLog> records;
};

RuntimeScreenButton* TestRuntimeModels::pageButton(const QString& name) const
{
    return namedChild<RuntimeScreenButton>(&wiring->window, name);
}

void TestRuntimeModels::initTestCase()
{
    wiring = std::make_unique<ModelWiring>();
    QWidget* layout = NAMED_CHILD(QWidget, &wiring->window, "custom_layout");
    QList<RuntimeScreenButton*> information;
    // Three of these names match page choices. Information9 and the bare es_rt_Information match
    // none and show that such buttons are left unbound.
    for (const char* name : {"es_rt_Information1_RuntimeScreenSetupA_btn_1", "es_rt_Information4_RuntimeScreenSetupA_btn_1",
                             "es_rt_Information5_RuntimeScreenSetupA_btn_1", "es_rt_Information9_RuntimeScreenSetupA_btn_1",
                             "es_rt_Information"}) {
        // The layout widget owns the button, and since it lies inside the window, pageButton can
        // find the button by name.
        auto* button = new RuntimeScreenButton(layout);
        button->setObjectName(name);
        information << button;
    }
    QList<RuntimeScreenButton*> bottomBars;
    // Pages A and C both get a BottomBar2, because connectorFollowing compares how the two react
    // to a change of connector.
    for (const char* name : {"es_rt_BottomBar2_RuntimeScreenSetupA_btn_1", "es_rt_BottomBar3_RuntimeScreenSetupA_btn_1",
                             "es_rt_BottomBar2_RuntimeScreenSetupC_btn_3"}) {
        auto* button = new RuntimeScreenButton(layout);
        button->setObjectName(name);
        bottomBars << button;
    }
    // The buttons must have their object names by now, since the names decide what they are bound
    // to.
    ModelInterfaceContainer::instance()->createRuntimeButtonInfos(information);
    ModelInterfaceContainer::instance()->createBottomBarInfos(bottomBars);
    ModelWiring::refreshAllDescriptors();
}

void TestRuntimeModels::init()
{
    // Undoes the login of protectedSettingAsksForLogin, so the cases on a protected setting start
    // logged out. It comes before the new log is made, so nothing sent by logging out is counted
    // in it.
    wiring->logOut();
    records = std::make_unique<RecordLog>();
}

void TestRuntimeModels::cleanup()
{
    // The casts give the list one element type, as the screens are of different classes. Qt Test
    // calls cleanup after a failed case too, so a screen left open does not upset the isHidden
    // checks of the next one.
    for (QWidget* screen : {static_cast<QWidget*>(wiring->pad), static_cast<QWidget*>(wiring->keyboardScreen),
                            static_cast<QWidget*>(wiring->dialog()), static_cast<QWidget*>(wiring->valueList),
                            static_cast<QWidget*>(wiring->optionsScreen)})
        screen->hide();
}

void TestRuntimeModels::bindingByName()
{
    ButtonInfoContainer* runtimeInfos = RuntimeModelInterface::instance()->getButtonInfoContainer();
    // The main window has registered the fifteen information buttons of its runtime pages; the buttons made
    // here take over the names they share with them, and a name that names no page choice adds nothing.
    QList<QByteArray> names = runtimeInfos->dynamicPropertyNames();
    QCOMPARE(names.size(), 15);
    for (const char* name : {"Information1_RuntimeScreenSetupA", "Information4_RuntimeScreenSetupA",
                             "Information5_RuntimeScreenSetupA"})
        QVERIFY2(names.contains(name), name);
    QVERIFY(!names.contains("Information9_RuntimeScreenSetupA"));
    // The info object is a child of the button it serves, so its parent tells which of two buttons
    // with the same name holds the registration: here the one made by this test.
    QCOMPARE(runtimeInfos->property("Information4_RuntimeScreenSetupA").value<RuntimeButtonInfo*>()->parent(),
             pageButton("es_rt_Information4_RuntimeScreenSetupA_btn_1"));
    auto* info = runtimeInfos->property("Information1_RuntimeScreenSetupA").value<RuntimeButtonInfo*>();
    QVERIFY(info);
    QCOMPARE(info->getSetupName(), QString("Information1_RuntimeScreenSetupA"));
    // Compares pointers, so the button must be bound to the shared descriptor itself and not to
    // another with the same values. The cast gives QCOMPARE two operands of one type.
    QCOMPARE(info->getPropertyInfo(), static_cast<PropertyInfo*>(alarmShallow()));
    // The type name must lead to the same id as the C++ pointer type, or a lookup by name and the
    // value() conversions used here would disagree. For the abstract base it is enough that the
    // name is registered.
    QCOMPARE(QMetaType::type("RuntimeButtonInfo *"), qMetaTypeId<RuntimeButtonInfo*>());
    QCOMPARE(QMetaType::type("BottomBarInfo *"), qMetaTypeId<BottomBarInfo*>());
    QVERIFY(QMetaType::type("AbstractButtonInfo *") != QMetaType::UnknownType);

    names = BottomBarsModelInterface::instance()->getButtonInfoContainer()->dynamicPropertyNames();
    QCOMPARE(names.size(), 9);
    for (const char* name : {"BottomBar2_RuntimeScreenSetupA", "BottomBar3_RuntimeScreenSetupA",
                             "BottomBar2_RuntimeScreenSetupC"})
        QVERIFY2(names.contains(name), name);
    QCOMPARE(QVariant(BottomBarsModelInterface::instance()->getButtonInfoContainer()->property(
                 "BottomBar3_RuntimeScreenSetupA")).userType(), qMetaTypeId<BottomBarInfo*>());

    // A button whose name names no page choice reacts to nothing.
    QSignalSpy presses(AbstractButtonInfo::getSignalEmitter(), &SignalEmitter::signalRuntimeButtonPressed);
    RuntimeScreenButton* unbound = FOUND(pageButton("es_rt_Information9_RuntimeScreenSetupA_btn_1"));
    // No binding has chosen a mode for this button, so the case switches it to the single button
    // before pressing that.
    unbound->setSingleButtonMode(true);
    shortPress(NAMED_CHILD(QPushButton, unbound, "single_btn"));
    QCOMPARE(presses.count(), 0);
    QCOMPARE(records->count(), 0);
    QVERIFY(wiring->keyboardScreen->isHidden());
}

void TestRuntimeModels::whatTheButtonsShow_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("single");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("value");
    // Expected integrityOk property of the value label: false for the runtime value that has not
    // been received, which shows -/- in place of a number.
    QTest::addColumn<bool>("integrity");
    QTest::newRow("value setting") << "es_rt_Information1_RuntimeScreenSetupA_btn_1" << true
                                   << "<i>Alarm</i> Shallow (Keel) " << "10.0 <i>m</i>" << true;
    QTest::newRow("runtime value not received") << "es_rt_Information4_RuntimeScreenSetupA_btn_1" << true
                                                << "<i>DPTH</i> Blw Surface " << "-/-" << false;
    QTest::newRow("option list") << "es_rt_BottomBar2_RuntimeScreenSetupA_btn_1" << false << "PIC <i>Speed</i> "
                                 << "15 <i>min</i> " << true;
}

void TestRuntimeModels::whatTheButtonsShow()
{
    QFETCH(QString, button);
    QFETCH(bool, single);
    QFETCH(QString, title);
    QFETCH(QString, value);
    QFETCH(bool, integrity);
    RuntimeScreenButton* shown = FOUND(pageButton(button));
    QCOMPARE(singleMode(shown), single);
    // The fetched variables title and value hide the helpers of the same names, so the helpers
    // need the leading colons.
    QCOMPARE(::title(shown), title);
    QCOMPARE(::value(shown), value);
    QCOMPARE(NAMED_CHILD(QLabel, shown, "value_label")->property("integrityOk"), QVariant(integrity));
}

// "AutoFunctions" steps one way only: up and down buttons at construction, the single button once rebound.
void TestRuntimeModels::oneWayListAfterARebinding()
{
    auto* bar = new RuntimeScreenButton(NAMED_CHILD(QWidget, &wiring->window, "custom_layout"));
    bar->setObjectName("es_rt_BottomBar3_RuntimeScreenSetupB_btn_2");
    ModelInterfaceContainer::instance()->createBottomBarInfos({bar});
    QCOMPARE(::title(bar), QString("<i>Auto</i> Functions "));
    QVERIFY(!singleMode(bar));
    // The change of connector rebinds the bar and brings the single button. Going back to index 0
    // rebinds it again, and the mode has to stay.
    selectedConnector()->setCurrentIndex(1);
    QVERIFY(singleMode(bar));
    selectedConnector()->setCurrentIndex(0);
    QVERIFY(singleMode(bar));
    QCOMPARE(::title(bar), QString("<i>Auto</i> Functions "));
}

void TestRuntimeModels::bottomBarSteps()
{
    RuntimeScreenButton* bar = FOUND(pageButton("es_rt_BottomBar2_RuntimeScreenSetupA_btn_1"));
    shortPress(NAMED_CHILD(QPushButton, bar, "up_btn"));
    QCOMPARE(::value(bar), QString("30 <i>min</i> "));
    QCOMPARE(records->count(), 0);
    // The saved number is the option's index: in the list checked below, 15 min is at 2 and 30 min
    // at 3, so one step up saves PicSpeed=3. This is a local setting, so it is saved but no record
    // is sent.
    QVERIFY(ModelWiring::savedSettings("CU_RuntimeScreenSetupA.txt").contains("PicSpeed=3"));
    shortPress(NAMED_CHILD(QPushButton, bar, "down_btn"));
    QCOMPARE(::value(bar), QString("15 <i>min</i> "));

    longPress(NAMED_CHILD(QPushButton, bar, "up_btn"));
    // Polls up to the time limit, since the list need not be open the moment longPress returns.
    // The value is checked again below because a long press must open the list without also
    // stepping from 15 to 30 min.
    QTRY_VERIFY_WITH_TIMEOUT(wiring->valueList->isVisible(), eventualWaitMs);
    QCOMPARE(listRows(NAMED_CHILD(QListWidget, wiring->valueList, "listWidget")),
             (QStringList{"5 min", "10 min", "15 min", "30 min", "1 hr", "12 hr", "24 hr"}));
    QCOMPARE(::value(bar), QString("15 <i>min</i> "));
    QTest::mouseClick(NAMED_CHILD(QPushButton, wiring->valueList, "cancel_btn_2"), Qt::LeftButton);
}

void TestRuntimeModels::singleBottomBarStepsBack()
{
    EnumPropertyInfo* autoFunctions =
        ESDataInfoClass::instance()->getSetupDataInfo()->getEnumPropertyInfo("AutoFunctions", "OptionsSetup");
    autoFunctions->setCurrentIndex(0);
    selectedConnector()->setCurrentIndex(0);
    // Drops what the two index changes above may have recorded, so the list compared below holds
    // just what the press sent.
    records->clear();
    RuntimeScreenButton* bar = FOUND(pageButton("es_rt_BottomBar3_RuntimeScreenSetupA_btn_1"));
    QVERIFY(singleMode(bar));
    shortPress(NAMED_CHILD(QPushButton, bar, "single_btn"));
    // From index 0 the press leads to index 1, which is shown as "off" and sent as
    // AutoFunctions=1.
    QCOMPARE(autoFunctions->getCurrentValueToDisplay(), QString("off"));
    QCOMPARE(::value(bar), QString("<i>off</i> "));
    QCOMPARE(records->records(), QStringList{"Type_Setup,SingleProperty,ESSetup,SetupSetup,OptionsSetup,AutoFunctions=1"});
    autoFunctions->setCurrentIndex(0);
}

void TestRuntimeModels::valueOpensTheKeyboardAtOnce()
{
    RuntimeScreenButton* information = FOUND(pageButton("es_rt_Information1_RuntimeScreenSetupA_btn_1"));
    // Only the press is sent before the check, which proves that the keyboard does not wait for
    // the release. The release follows later so the button is not left held down.
    QTest::mousePress(NAMED_CHILD(QPushButton, information, "single_btn"), Qt::LeftButton);
    QVERIFY(wiring->keyboardScreen->isVisible());
    QCOMPARE(NAMED_CHILD(QLabel, wiring->keyboardScreen, "caption_label")->text(),
             QString("Enter Alarm Shallow (Keel) :"));
    QTest::mouseRelease(NAMED_CHILD(QPushButton, information, "single_btn"), Qt::LeftButton);
    wiring->type({"2", "5", "Enter"});
    // The typed 25 is sent as 25.0, in a single record: the whole list is compared, so a second
    // one would fail the case.
    QCOMPARE(records->records(), QStringList{"Type_Setup,SingleProperty,ESSetup,AlertSetup,AlarmShallow=25.0"});
    QCOMPARE(::value(information), QString("25.0 <i>m</i>"));
    alarmShallow()->setValue("10");
}

void TestRuntimeModels::longPressOnARuntimeValue()
{
    RuntimeScreenButton* information = FOUND(pageButton("es_rt_Information4_RuntimeScreenSetupA_btn_1"));
    const QString before = ::value(information);
    longPress(NAMED_CHILD(QPushButton, information, "single_btn"));
    // A received value has nothing to edit, so none of the four screens may open. The class name
    // in the message tells which one did.
    for (QWidget* screen : {static_cast<QWidget*>(wiring->valueList), static_cast<QWidget*>(wiring->keyboardScreen),
                            static_cast<QWidget*>(wiring->optionsScreen), static_cast<QWidget*>(wiring->pad)})
        QVERIFY2(screen->isHidden(), screen->metaObject()->className());
    QCOMPARE(::value(information), before);
    QCOMPARE(records->count(), 0);
}

void TestRuntimeModels::protectedSettingAsksForLogin()
{
    RuntimeScreenButton* draft = FOUND(pageButton("es_rt_Information5_RuntimeScreenSetupA_btn_1"));
    // Channel 1's settings carry its position, set by the transducer page once the descriptors were shown.
    QCOMPARE(::title(draft), QString("Draft <i>Fwd</i>"));
    // While logged out, the press opens the login pad in place of the keyboard. The same press is
    // repeated after the login and must then reach the keyboard.
    shortPress(NAMED_CHILD(QPushButton, draft, "single_btn"));
    QVERIFY(wiring->pad->isVisible());
    QVERIFY(wiring->keyboardScreen->isHidden());

    wiring->logIn();
    QVERIFY(wiring->pad->isHidden());
    shortPress(NAMED_CHILD(QPushButton, draft, "single_btn"));
    QVERIFY(wiring->keyboardScreen->isVisible());
    QCOMPARE(NAMED_CHILD(QLabel, wiring->keyboardScreen, "caption_label")->text(), QString("Enter Draft Fwd:"));
    wiring->type({"Cancel"});
    QCOMPARE(records->count(), 0);
}

void TestRuntimeModels::optionsScreenActions_data()
{
    QTest::addColumn<QString>("option");
    // An empty record means that nothing may be sent, as for the modify row, which only opens the
    // keyboard.
    QTest::addColumn<QString>("record");
    QTest::addColumn<bool>("keyboard");
    QTest::newRow("default") << " Set to \n Default Value :10"
                             << "Type_Setup,SingleProperty,ESSetup,AlertSetup,AlarmShallow=10.0" << false;
    QTest::newRow("reset") << " Reset Value" << "Type_Setup,SingleProperty,ESSetup,AlertSetup,AlarmShallow=0.0" << false;
    QTest::newRow("modify") << " Modify Value" << "" << true;
}

void TestRuntimeModels::optionsScreenActions()
{
    QFETCH(QString, option);
    QFETCH(QString, record);
    QFETCH(bool, keyboard);
    // Starts from 20 so that both the default of 10 and the reset to 0 change the value.
    alarmShallow()->setValue("20");
    RuntimeScreenButton* information = FOUND(pageButton("es_rt_Information1_RuntimeScreenSetupA_btn_1"));
    // setOptions below is given only texts, so this press is what ties the options screen to the
    // button. The keyboard it opens is cancelled, and the log is cleared of everything up to here.
    shortPress(NAMED_CHILD(QPushButton, information, "single_btn"));
    wiring->type({"Cancel"});
    records->clear();

    // Options are separated by semicolons. Reset is added to the setting's own long-press options
    // so that its row finds a button to click.
    wiring->optionsScreen->setOptions(alarmShallow()->getLongPress() + ";Reset", alarmShallow()->getDisplayedName());
    wiring->optionsScreen->show();
    QVERIFY(clickOption(wiring->optionsScreen, option));
    QVERIFY(wiring->optionsScreen->isHidden());
    // A list built from an empty record would hold one empty string and differ from an empty list,
    // hence the separate branch.
    QCOMPARE(records->records(), record.isEmpty() ? QStringList() : QStringList{record});
    QCOMPARE(wiring->keyboardScreen->isVisible(), keyboard);
    alarmShallow()->setValue("10");
}

void TestRuntimeModels::optionsScreenOnAProtectedSetting_data()
{
    QTest::addColumn<QString>("option");
    QTest::newRow("default") << " Set to \n Default Value :3";
    QTest::newRow("reset") << " Reset Value";
    QTest::newRow("modify") << " Modify Value";
}

void TestRuntimeModels::optionsScreenOnAProtectedSetting()
{
    QFETCH(QString, option);
    RuntimeScreenButton* draft = FOUND(pageButton("es_rt_Information5_RuntimeScreenSetupA_btn_1"));
    const QString before = ::value(draft);
    shortPress(NAMED_CHILD(QPushButton, draft, "single_btn"));
    // Closes the pad opened by the press, so that the pad found visible below was opened by the
    // option click.
    wiring->pad->hide();

    // Gives three buttons: Change becomes Modify Value, Default:3 becomes the default button
    // ending in :3, and Reset becomes Reset Value. While logged out, each must ask for the login
    // and leave the setting as it was.
    wiring->optionsScreen->setOptions("Change;Default:3;Reset", "Draft");
    wiring->optionsScreen->show();
    QVERIFY(clickOption(wiring->optionsScreen, option));
    QVERIFY(wiring->pad->isVisible());
    QVERIFY(wiring->keyboardScreen->isHidden());
    QVERIFY(wiring->optionsScreen->isHidden());
    QCOMPARE(records->count(), 0);
    QCOMPARE(::value(draft), before);
}

void TestRuntimeModels::choosingTheShownInformation()
{
    RuntimeScreenButton* information = FOUND(pageButton("es_rt_Information1_RuntimeScreenSetupA_btn_1"));
    shortPress(NAMED_CHILD(QPushButton, information, "single_btn"));
    wiring->type({"Cancel"});

    // Emits the options screen's signal directly, as if DepthKeel had been picked there. The
    // button pressed above is the one that changes, and the choice is saved as Information1=1.
    emit wiring->optionsScreen->informationChanged("DepthKeel");
    QCOMPARE(::title(information), QString("<i>DPTH</i> Blw Keel "));
    QCOMPARE(::value(information), QString("-/-"));
    QVERIFY(ModelWiring::savedSettings("CU_RuntimeScreenSetupA.txt").contains("Information1=1"));
    QCOMPARE(NAMED_CHILD(QLabel, wiring->optionsScreen, "title_label")->text(),
             QString("DPTH Blw Keel  cannot be changed."));

    // The old setting no longer reaches the button.
    alarmShallow()->setValue("30");
    QCOMPARE(::title(information), QString("<i>DPTH</i> Blw Keel "));
    QCOMPARE(::value(information), QString("-/-"));

    // Choosing the alarm again shows 30.0, the value set while the button was bound to something
    // else, so binding reads the current value.
    pageChoice("Information1", "A")->setCurrentValue("AlarmShallow");
    QCOMPARE(::value(information), QString("30.0 <i>m</i>"));
    alarmShallow()->setValue("10");
}

// The choice changed and changed back within one frame: the button shows the passing choice until the frame
// ends, but it is bound to the last one at once, and so is a press.
void TestRuntimeModels::pressWithinAFrameActsOnTheLast()
{
    RuntimeScreenButton* information = FOUND(pageButton("es_rt_Information1_RuntimeScreenSetupA_btn_1"));
    // Reading the title this way also ends any open frame, so holdOpen starts from a settled
    // button.
    QCOMPARE(::title(information), QString("<i>Alarm</i> Shallow (Keel) "));
    ButtonFrames::holdOpen(information);
    // From here the labels are read directly, because the title and value helpers would end the
    // frame that has to stay open.
    const QLabel* titleLabel = NAMED_CHILD(QLabel, information, "text_label");
    const auto shownTitle = [titleLabel] { return titleLabel->text(); };

    pageChoice("Information1", "A")->setCurrentValue("DepthKeel");
    pageChoice("Information1", "A")->setCurrentValue("AlarmShallow");
    QCOMPARE(shownTitle(), QString("<i>DPTH</i> Blw Keel "));
    // The button's own title() and value() give plain text for the setting it is now bound to,
    // while the label still shows the first change.
    QCOMPARE(information->title(), QString("Alarm Shallow (Keel) "));
    QCOMPARE(information->value(), QString("10.0 m"));
    QTest::mousePress(NAMED_CHILD(QPushButton, information, "single_btn"), Qt::LeftButton);
    QVERIFY(wiring->keyboardScreen->isVisible());
    QCOMPARE(NAMED_CHILD(QLabel, wiring->keyboardScreen, "caption_label")->text(),
             QString("Enter Alarm Shallow (Keel) :"));
    QTest::mouseRelease(NAMED_CHILD(QPushButton, information, "single_btn"), Qt::LeftButton);
    wiring->type({"Cancel"});

    ButtonFrames::end(information);
    QCOMPARE(shownTitle(), QString("<i>Alarm</i> Shallow (Keel) "));
    QCOMPARE(NAMED_CHILD(QLabel, information, "value_label")->text(), QString("10.0 <i>m</i>"));
}

void TestRuntimeModels::connectorFollowing()
{
    EnumPropertyInfo* transducer1Gain =
        ESDataInfoClass::instance()->getSetupDataInfo()->getEnumPropertyInfo("CombinedGain", "TransducerSetup1");
    EnumPropertyInfo* transducer2Gain =
        ESDataInfoClass::instance()->getSetupDataInfo()->getEnumPropertyInfo("CombinedGain", "TransducerSetup2");
    ButtonInfoContainer* bars = BottomBarsModelInterface::instance()->getButtonInfoContainer();
    // Both bars choose CombinedGain, which exists in TransducerSetup1 and TransducerSetup2.
    // Connector index 0 stands for the first and 1 for the second; the bar on page C follows it,
    // and the one on page A stays with the first.
    auto* barA = bars->property("BottomBar2_RuntimeScreenSetupA").value<BottomBarInfo*>();
    auto* barC = bars->property("BottomBar2_RuntimeScreenSetupC").value<BottomBarInfo*>();
    // A name that was not registered gives a null pointer here, and the case stops before using
    // it.
    QVERIFY(barA && barC);
    pageChoice("BottomBar2", "A")->setCurrentValue("CombinedGain");
    pageChoice("BottomBar2", "C")->setCurrentValue("CombinedGain");
    selectedConnector()->setCurrentIndex(0);
    QCOMPARE(barC->getPropertyInfo(), static_cast<PropertyInfo*>(transducer1Gain));
    QCOMPARE(barA->getPropertyInfo(), static_cast<PropertyInfo*>(transducer1Gain));

    selectedConnector()->setCurrentIndex(1);
    QCOMPARE(barC->getPropertyInfo(), static_cast<PropertyInfo*>(transducer2Gain));
    QCOMPARE(barA->getPropertyInfo(), static_cast<PropertyInfo*>(transducer1Gain));

    selectedConnector()->setCurrentIndex(0);
    QCOMPARE(barC->getPropertyInfo(), static_cast<PropertyInfo*>(transducer1Gain));
    // Page A goes back to PicSpeed, the choice whatTheButtonsShow and bottomBarSteps count on.
    pageChoice("BottomBar2", "A")->setCurrentValue("PicSpeed");
    pageChoice("BottomBar2", "C")->setCurrentValue("PicSpeed");
}

// The generated main creates the application first and the test object after it, so the object and
// the window it owns are destroyed while the application still exists. The moc output is included
// below because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestRuntimeModels)
#include "tst_runtimemodels.moc"
