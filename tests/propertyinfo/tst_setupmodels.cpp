/*
 * Drives option lists and typed values of the setup screens with mouse clicks and keyboard
 * entries, and checks what the user sees, what the settings hold and which records are logged. The
 * tests share one ModelWiring, built once in initTestCase, whose value list, keyboard, login pad
 * and dialog live on from test to test; init and cleanup therefore put back the login, the depth
 * unit, the auto functions and the open screens. A typical test finds a bound button by its object
 * name, presses it, works the screen that opens, then compares setting, button text and records.
 */
#include <QtTest>

#include <QListWidget>

#include <memory>

#include "EventualWait.h"
#include "../support/UnitFrames.h"
#include "DescriptorFixtures.h"
#include "ModelWiring.h"
#include "NamedChild.h"
#include "data/ESAlertSetup.h"
#include "data/ValidatedObject.h"
#include "propertyinfo/EnumPropertyInfo.h"
#include "propertyinfo/ValuePropertyInfo.h"

using namespace DescriptorFixtures;

namespace {

// Callers use the result at once without a null check, so both names must match an existing option
// list.
EnumPropertyInfo* optionList(const QString& property, const QString& group)
{
    return ESDataInfoClass::instance()->getSetupDataInfo()->getEnumPropertyInfo(property, group);
}

// The lookup gives the general descriptor type; the cast turns it into null when the setting is of
// another kind, such as an option list.
ValuePropertyInfo* valueSetting(const QString& prefix, const QString& property, const QString& group)
{
    return qobject_cast<ValuePropertyInfo*>(ESDataInfoClass::instance()->getSetupPropertyInfo(prefix, property, group));
}

// Validity is kept by the source object under the property's name, not by the descriptor. The
// source objects outlive a single test, so a caller that marks a setting invalid has to mark it
// valid again.
void setValid(PropertyInfo* info, bool valid)
{
    qobject_cast<ValidatedObject*>(info->getSourceObject())->setPropertyValid(info->getName(), valid);
}

// Compares the label's picture with the resource pixel by pixel. The resource is first converted
// to the label's format, since images in different formats count as different. The null check
// matters because two null images are equal: without it an empty label would match a resource path
// that fails to load.
bool showsIcon(CustomDialog* dialog, const QString& resource)
{
    const QLabel* icon = namedChild<QLabel>(dialog, "icon_label");
    if (!icon)
        return false;
    const QImage shown = icon->pixmap(Qt::ReturnByValue).toImage();
    return !shown.isNull() && shown == QImage(resource).convertToFormat(shown.format());
}

} // namespace

// A settings object with one protected option list that opens only on a long press.
// Record: Type_Setup,SingleProperty,LongPressBox,Level=<index>
class LongPressBox : public SetupSerializableClass
{
    Q_OBJECT
    Q_PROPERTY(int Level MEMBER level NOTIFY LevelChanged)
public:
    // The setting has to start valid: a press on an invalid one is ignored, as invalidValueIgnored
    // shows, and the list would not open.
    LongPressBox() : SetupSerializableClass(nullptr, QStringLiteral("LongPressBox")) { initPropertyValidity(true); }
    // A write through the property system emits LevelChanged when the number differs; assigning
    // the member directly notifies nobody.
    int level = 0;
signals:
    void LevelChanged(int);
};

// The setup screens' models behind bound buttons: stepping and picking option lists, the auto-functions
// question, the service login, and typing values on the keyboard.
class TestSetupModels : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void shortPressSteps_data();
    void shortPressSteps();
    void longPressOpensTheValueList();
    void invalidValueIgnored_data();
    void invalidValueIgnored();
    void autoFunctionsQuestion();
    void autoButtonOfTheValueList();
    void protectedListAsksForLogin();
    void onlyLongPressListAsksForLoginFirst();

    void enteredValueChecked();
    void backspaceOnEmptyEntry();
    void leavingWritesNothing_data();
    void leavingWritesNothing();
    void keyboardLayouts_data();
    void keyboardLayouts();
    void addressOutsideTheApprovedRanges();

private:
    // Gone with the test object, before the application: the window's echogram views stop their render
    // threads, which would otherwise run on past the application and paint without it.
    std::unique_ptr<ModelWiring> wiring;
    // Replaced before each test, so counts start at zero. Declared after wiring and therefore
    // destroyed before it.
    std::unique_ptr<RecordLog> records;
};

void TestSetupModels::initTestCase()
{
    wiring = std::make_unique<ModelWiring>();
    ModelWiring::refreshAllDescriptors();
}

// Each test starts in metres: the descriptors take the reset depth unit now, not when the frame that the last
// test's change opened ends (40 ms later, which a fast build does not wait for).
void TestSetupModels::init()
{
    wiring->logOut();
    optionList("ScalesDepth", "OptionsSetup")->setCurrentIndex(0);
    UnitFrames::settle();
    // Index 0 is ON, the state in which a press on an automatic list asks a question first. Tests
    // that need the auto functions off set index 1 themselves.
    optionList("AutoFunctions", "OptionsSetup")->setCurrentIndex(0);
    // Made last, so that a record caused by the resets above is not counted by the test.
    records = std::make_unique<RecordLog>();
}

// Runs after a failed check too, which leaves the test function at once. Later tests expect each
// of these screens to be hidden until their own press opens it.
void TestSetupModels::cleanup()
{
    wiring->pad->hide();
    wiring->keyboardScreen->hide();
    wiring->dialog()->hide();
    wiring->valueList->hide();
}

void TestSetupModels::shortPressSteps_data()
{
    QTest::addColumn<bool>("reverse");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("record");
    // The start is m, index 0. One step forward gives ft, index 1; one step back passes the start
    // of the three options and lands on the last, fm, index 2.
    QTest::newRow("forward") << false << "ft " << "Type_Setup,SingleProperty,ESSetup,SetupSetup,OptionsSetup,ScalesDepth=1";
    QTest::newRow("reverse wraps") << true << "fm "
                                   << "Type_Setup,SingleProperty,ESSetup,SetupSetup,OptionsSetup,ScalesDepth=2";
}

void TestSetupModels::shortPressSteps()
{
    QFETCH(bool, reverse);
    QFETCH(QString, shown);
    QFETCH(QString, record);
    QPushButton* main = FOUND(wiring->setupButton("es_st_ScalesDepth_OptionsSetup_btn"));
    // A button shows the value, a blank and the unit. This setting has no unit of its own, so its
    // text ends in the blank.
    QCOMPARE(main->text(), QString("m "));
    // A local button may have a parent here: it is destroyed first and takes itself out of the
    // parent's children.
    QPushButton reverseButton(main->parentWidget());
    optionList("ScalesDepth", "OptionsSetup")->addReverseButton(&reverseButton);

    shortPress(reverse ? &reverseButton : main);
    QCOMPARE(main->text(), shown);
    QCOMPARE(records->records(), QStringList{record});
    QVERIFY(wiring->valueList->isHidden());
    // The descriptor outlives this function, so it has to let go of the local button before the
    // end of the scope.
    optionList("ScalesDepth", "OptionsSetup")->removeReverseButton(&reverseButton);
}

void TestSetupModels::longPressOpensTheValueList()
{
    QPushButton* main = FOUND(wiring->setupButton("es_st_ScalesDepth_OptionsSetup_btn"));
    QSignalSpy closed(wiring->valueList, &SetupLongPressScreen::closed);
    longPress(main);
    // Polled up to a limit, because opening depends on how long the button has been held and not
    // on the press alone.
    QTRY_VERIFY_WITH_TIMEOUT(wiring->valueList->isVisible(), eventualWaitMs);
    QCOMPARE(NAMED_CHILD(QLabel, wiring->valueList, "title_label_2")->text(),
             QString("Select value for Scales Depth :"));
    auto* list = NAMED_CHILD(QListWidget, wiring->valueList, "listWidget");
    QCOMPARE(listRows(list), (QStringList{"m", "ft", "fm"}));
    // This list has no automatic mode to offer; autoButtonOfTheValueList covers one that has.
    QVERIFY(NAMED_CHILD(QPushButton, wiring->valueList, "auto_btn")->isHidden());
    // The release after the long press steps nothing.
    QCOMPARE(main->text(), QString("m "));
    QCOMPARE(records->count(), 0);

    // Row 2 is fm, and the row number is what the record carries as ScalesDepth=2.
    list->setCurrentRow(2);
    QTest::mouseClick(NAMED_CHILD(QPushButton, wiring->valueList, "ok_btn"), Qt::LeftButton);
    QCOMPARE(optionList("ScalesDepth", "OptionsSetup")->getCurrentIndex(), 2);
    QCOMPARE(records->records(),
             QStringList{"Type_Setup,SingleProperty,ESSetup,SetupSetup,OptionsSetup,ScalesDepth=2"});
    QCOMPARE(closed.count(), 1);

    // The same screen opened by another user no longer reaches this setting.
    emit wiring->valueList->valueChanged("ft");
    // A connection left over from the first opening would have moved the index to 1, the place of
    // ft.
    QCOMPARE(optionList("ScalesDepth", "OptionsSetup")->getCurrentIndex(), 2);
    QCOMPARE(records->count(), 1);
}

void TestSetupModels::invalidValueIgnored_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("hold");
    // The rows cover the different ways a valid press could go: stepping, the value list, the
    // auto-functions question, the keyboard and the login pad. With an invalid setting none of
    // them may start.
    QTest::newRow("option list, short") << "es_st_ScalesDepth_OptionsSetup_btn" << false;
    QTest::newRow("option list, long") << "es_st_ScalesDepth_OptionsSetup_btn" << true;
    QTest::newRow("automatic option list") << "es_st_CombinedGain_TransducerSetup1_btn" << false;
    QTest::newRow("value") << "es_st_AlarmShallow_AlertSetup_btn" << false;
    QTest::newRow("protected value") << "es_st_Draft_TransducerSetup1_btn" << false;
}

void TestSetupModels::invalidValueIgnored()
{
    QFETCH(QString, button);
    QFETCH(bool, hold);
    QPushButton* bound = FOUND(wiring->setupButton(button));
    // For example es_st_AlarmShallow_AlertSetup_btn splits into es, st, AlarmShallow, AlertSetup
    // and btn: part 0 is the prefix, part 2 the property, part 3 the group. This works as long as
    // the names themselves contain no underscore.
    const QStringList parts = button.split('_');
    PropertyInfo* info = ESDataInfoClass::instance()->getSetupPropertyInfo(parts[0], parts[2], parts[3]);
    setValid(info, false);
    // Read after the setting has become invalid, so the comparison below sees the effect of the
    // press and not that of the changed validity.
    const QString before = info->getText();
    if (hold)
        longPress(bound);
    else
        shortPress(bound);
    QCOMPARE(info->getText(), before);
    QCOMPARE(records->count(), 0);
    // The screens are of different classes; the casts give the braced list one element type to
    // loop over.
    for (QWidget* screen : {static_cast<QWidget*>(wiring->valueList), static_cast<QWidget*>(wiring->keyboardScreen),
                            static_cast<QWidget*>(wiring->pad), static_cast<QWidget*>(wiring->dialog())})
        QVERIFY2(screen->isHidden(), qPrintable(screen->metaObject()->className()));
    // The source object is shared with the following rows, and the second row uses the same button
    // as the first.
    setValid(info, true);
}

// While the auto functions are on, a press on an automatic list asks before it does anything.
// Cancel leaves both settings alone. OK turns the auto functions off but does not step the gain as
// well: the user has to press again for that.
void TestSetupModels::autoFunctionsQuestion()
{
    EnumPropertyInfo* autoFunctions = optionList("AutoFunctions", "OptionsSetup");
    EnumPropertyInfo* gain = optionList("CombinedGain", "TransducerSetup1");
    QCOMPARE(autoFunctions->getCurrentValueToDisplay(), QString("ON"));
    // The gain is not reset by init, so the test works relative to the index it finds and puts
    // that back at the end.
    const int gainBefore = gain->getCurrentIndex();
    QPushButton* bound = FOUND(wiring->setupButton("es_st_CombinedGain_TransducerSetup1_btn"));

    shortPress(bound);
    QVERIFY(wiring->dialog()->isVisible());
    QCOMPARE(wiring->dialogText(), QString("Do you want to turn off the auto functions?"));
    QVERIFY(showsIcon(wiring->dialog(), ":/Resources/question"));
    QTest::mouseClick(FOUND(wiring->dialogButton("cancel_btn")), Qt::LeftButton);
    QCOMPARE(autoFunctions->getCurrentIndex(), 0);
    QCOMPARE(records->count(), 0);

    shortPress(bound);
    QVERIFY(wiring->dialog()->isVisible());
    QTest::mouseClick(FOUND(wiring->dialogButton("ok_btn")), Qt::LeftButton);
    QCOMPARE(autoFunctions->getCurrentIndex(), 1);
    QCOMPARE(records->records(), QStringList{"Type_Setup,SingleProperty,ESSetup,SetupSetup,OptionsSetup,AutoFunctions=1"});
    QCOMPARE(gain->getCurrentIndex(), gainBefore);

    // The dialog asked for another purpose: its Yes is no longer an answer to the question.
    autoFunctions->setCurrentIndex(0);
    // Emptied after the direct index change, so that just a record caused by the dialog would be
    // counted.
    records->clear();
    wiring->dialog()->showDialog("Something else?", "q", 0);
    QTest::mouseClick(FOUND(wiring->dialogButton("ok_btn")), Qt::LeftButton);
    QCOMPARE(autoFunctions->getCurrentIndex(), 0);
    QCOMPARE(records->count(), 0);

    // With the auto functions off the press goes through.
    autoFunctions->setCurrentIndex(1);
    records->clear();
    shortPress(bound);
    QVERIFY(wiring->dialog()->isHidden());
    // The list has twelve options: index 4 steps to 5, and index 11 wraps to 0.
    QCOMPARE(gain->getCurrentIndex(), (gainBefore + 1) % 12);
    gain->setCurrentIndex(gainBefore);
}

void TestSetupModels::autoButtonOfTheValueList()
{
    EnumPropertyInfo* autoFunctions = optionList("AutoFunctions", "OptionsSetup");
    // Starts from off so that the Auto button has something to change: index 1 goes to 0, which
    // shows as ON.
    autoFunctions->setCurrentIndex(1);
    records->clear();
    QPushButton* bound = FOUND(wiring->setupButton("es_st_CombinedGain_TransducerSetup1_btn"));
    longPress(bound);
    QTRY_VERIFY_WITH_TIMEOUT(wiring->valueList->isVisible(), eventualWaitMs);
    auto* autoButton = NAMED_CHILD(QPushButton, wiring->valueList, "auto_btn");
    QVERIFY(autoButton->isVisible());
    QTest::mouseClick(autoButton, Qt::LeftButton);
    QCOMPARE(autoFunctions->getCurrentValueToDisplay(), QString("ON"));
    QCOMPARE(records->records(), QStringList{"Type_Setup,SingleProperty,ESSetup,SetupSetup,OptionsSetup,AutoFunctions=0"});
}

void TestSetupModels::protectedListAsksForLogin()
{
    EnumPropertyInfo* escalation = optionList("EscalationTime", "AlertSetup");
    // Index 3 shows as 4 min and index 4 as 5 min, so the step further down is recorded as
    // EscalationTime=4.
    escalation->setCurrentIndex(3);
    records->clear();
    QPushButton* bound = FOUND(wiring->setupButton("es_st_EscalationTime_AlertSetup_btn"));
    QCOMPARE(bound->text(), QString("4 min"));

    shortPress(bound);
    QVERIFY(wiring->pad->isVisible());
    QVERIFY(wiring->pad->getKeyboard()->isVisible());
    QCOMPARE(bound->text(), QString("4 min"));
    QCOMPARE(records->count(), 0);

    wiring->logIn();
    QVERIFY(wiring->pad->isHidden());
    // The press that brought up the login is dropped, not kept for later. Had it been carried out
    // after the login, this press would already be the second step and the text would be past 5
    // min.
    shortPress(bound);
    QCOMPARE(bound->text(), QString("5 min"));
    QCOMPARE(records->records(), QStringList{"Type_Setup,SingleProperty,ESSetup,AlertSetup,EscalationTime=4"});

    // The login ends with the pad's logout, four hours later.
    wiring->logOut();
    shortPress(bound);
    QVERIFY(wiring->pad->isVisible());
    QCOMPARE(bound->text(), QString("5 min"));
    QCOMPARE(records->count(), 1);
    escalation->setCurrentIndex(3);
}

void TestSetupModels::onlyLongPressListAsksForLoginFirst()
{
    // Both objects live on after the test function, so a pointer to the descriptor that the shared
    // models might still hold stays valid. The box is made first and is therefore destroyed after
    // the descriptor that refers to it.
    static LongPressBox box;
    static EnumPropertyInfo info("name=Level nameToDisplay=Level enumList=Low;High onlyLongPress=true isProtected=true",
                                 &box);
    QPushButton* bound = new QPushButton(NAMED_CHILD(QWidget, &wiring->window, "custom_layout"));
    bound->show();
    info.setButton(bound);

    // Press and release are sent separately because this kind of list acts on the press itself,
    // with no hold time. The pad, and after the login the list, must be visible before the
    // release, and the release must neither open nor step anything.
    QTest::mousePress(bound, Qt::LeftButton);
    QVERIFY(wiring->pad->isVisible());
    QVERIFY(wiring->valueList->isHidden());
    QTest::mouseRelease(bound, Qt::LeftButton);
    QVERIFY(wiring->valueList->isHidden());
    QCOMPARE(records->count(), 0);

    wiring->logIn();
    QTest::mousePress(bound, Qt::LeftButton);
    QVERIFY(wiring->valueList->isVisible());
    QCOMPARE(listRows(NAMED_CHILD(QListWidget, wiring->valueList, "listWidget")), (QStringList{"Low", "High"}));
    QTest::mouseRelease(bound, Qt::LeftButton);
    QCOMPARE(info.getCurrentIndex(), 0);
    QTest::mouseClick(NAMED_CHILD(QPushButton, wiring->valueList, "cancel_btn_2"), Qt::LeftButton);
    // The descriptor is static and outlives the button, so it is unbound before the delete.
    info.setButton(nullptr);
    delete bound;
}

void TestSetupModels::enteredValueChecked()
{
    auto* alarm = qobject_cast<ESAlertSetup*>(valueSetting("es", "AlarmShallow", "AlertSetup")->getSourceObject());
    QVERIFY(alarm);
    const double before = alarm->AlarmShallow();
    QPushButton* bound = FOUND(wiring->setupButton("es_st_AlarmShallow_AlertSetup_btn"));

    shortPress(bound);
    QVERIFY(wiring->keyboardScreen->isVisible());
    QCOMPARE(NAMED_CHILD(QLabel, wiring->keyboardScreen, "caption_label")->text(),
             QString("Enter Alarm Shallow (Keel) :"));
    QCOMPARE(wiring->keyboardScreen->getKeyboard()->currentLayoutName(), QString("Numerical"));
    // The unit stands in the line from the start and the digits go in before it: 1, 5 and 0 make
    // 150 m.
    QCOMPARE(wiring->editLine(), QString(" m"));
    wiring->type({"1", "5", "0"});
    QCOMPARE(wiring->editLine(), QString("150 m"));

    // Enter closes the keyboard even when the value is refused. 150 lies above the upper bound of
    // 100, so the setting keeps its number, nothing is recorded, and the typed text is gone at the
    // next opening.
    wiring->type({"Enter"});
    QVERIFY(wiring->dialog()->isVisible());
    QCOMPARE(wiring->dialogText(), QString("Alarm Shallow (Keel)  value must be a real number between 1 and 100!"));
    QVERIFY(showsIcon(wiring->dialog(), ":/Resources/warning"));
    // The warning is no question: the cancel button is the one left to close it.
    QVERIFY(FOUND(wiring->dialogButton("ok_btn"))->isHidden());
    QVERIFY(wiring->keyboardScreen->isHidden());
    QCOMPARE(alarm->AlarmShallow(), before);
    QCOMPARE(records->count(), 0);
    QTest::mouseClick(FOUND(wiring->dialogButton("cancel_btn")), Qt::LeftButton);

    shortPress(bound);
    QCOMPARE(wiring->editLine(), QString(" m"));
    // Zero passes the check that refused 150, even though the warning names 1 as the lower bound.
    // It is stored and recorded with one decimal.
    wiring->type({"0", "Enter"});
    QVERIFY(wiring->keyboardScreen->isHidden());
    QVERIFY(wiring->dialog()->isHidden());
    QCOMPARE(alarm->AlarmShallow(), 0.0);
    QCOMPARE(records->records(), QStringList{"Type_Setup,SingleProperty,ESSetup,AlertSetup,AlarmShallow=0.0"});
    QCOMPARE(bound->text(), QString("0.0 m"));
    // setValue takes text in the shown unit. That is metres here, the unit of the saved number,
    // because init has reset the depth unit.
    valueSetting("es", "AlarmShallow", "AlertSetup")->setValue(QString::number(before));
}

void TestSetupModels::backspaceOnEmptyEntry()
{
    QPushButton* bound = FOUND(wiring->setupButton("es_st_AlarmShallow_AlertSetup_btn"));
    shortPress(bound);
    // The first Backspace removes the 4. The second finds no digit left and must not eat into the
    // unit.
    wiring->type({"4", "Backspace", "Backspace"});
    QCOMPARE(wiring->editLine(), QString(" m"));
    wiring->type({"7"});
    QCOMPARE(wiring->editLine(), QString("7 m"));
    wiring->type({"Cancel"});
    QCOMPARE(records->count(), 0);
}

void TestSetupModels::leavingWritesNothing_data()
{
    QTest::addColumn<bool>("timeout");
    QTest::newRow("Cancel") << false;
    QTest::newRow("keyboard timeout") << true;
}

void TestSetupModels::leavingWritesNothing()
{
    QFETCH(bool, timeout);
    const QString before = valueSetting("es", "AlarmShallow", "AlertSetup")->getText();
    QPushButton* bound = FOUND(wiring->setupButton("es_st_AlarmShallow_AlertSetup_btn"));
    shortPress(bound);
    wiring->type({"2", "5"});
    if (timeout) {
        // The running timer proves that the keyboard watches for inactivity. It is then stopped
        // and its signal raised by hand, which spares the test the real waiting time and keeps the
        // timer from firing again. The signal is invoked by name because QTimer's timeout is
        // private and cannot be emitted from outside.
        auto* inactivity = NAMED_CHILD(QTimer, wiring->keyboardScreen->getKeyboard(), "inactivity_timer");
        QVERIFY(inactivity->isActive());
        inactivity->stop();
        QMetaObject::invokeMethod(inactivity, "timeout");
    } else {
        wiring->type({"Cancel"});
    }
    QVERIFY(wiring->keyboardScreen->isHidden());
    QCOMPARE(valueSetting("es", "AlarmShallow", "AlertSetup")->getText(), before);
    QCOMPARE(records->count(), 0);

    // The next opening starts empty.
    shortPress(bound);
    QCOMPARE(wiring->editLine(), QString(" m"));
}

void TestSetupModels::keyboardLayouts_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("layout");
    QTest::newRow("number") << "es_st_AlarmShallow_AlertSetup_btn" << "Numerical";
    QTest::newRow("text") << "es_st_SetupSave_OptionsSetup_btn" << "Alphabetical";
    // An address consists of digits and dots, both of which the numerical layout has to offer.
    QTest::newRow("address") << "ls_st_IP_DisplaySetup_btn" << "Numerical";
}

void TestSetupModels::keyboardLayouts()
{
    QFETCH(QString, button);
    QFETCH(QString, layout);
    // Logged in for each row, since a protected setting would bring up the login pad instead of
    // the keyboard.
    wiring->logIn();
    QPushButton* bound = FOUND(wiring->setupButton(button));
    // The other layout first, so that the opening has to switch.
    wiring->keyboardScreen->getKeyboard()->setLayout(layout == "Numerical" ? "Alphabetical" : "Numerical");
    shortPress(bound);
    QVERIFY(wiring->keyboardScreen->isVisible());
    QCOMPARE(wiring->keyboardScreen->getKeyboard()->currentLayoutName(), layout);
    wiring->type({"Cancel"});
}

void TestSetupModels::addressOutsideTheApprovedRanges()
{
    wiring->logIn();
    QPushButton* bound = FOUND(wiring->setupButton("ls_st_IP_DisplaySetup_btn"));
    shortPress(bound);
    wiring->type({"8", ".", "8", ".", "8", ".", "8", "Enter"});
    QVERIFY(wiring->keyboardScreen->isHidden());
    // The address lies in none of the three ranges and is saved all the same. The dialog informs
    // after the write; it does not refuse the value as the range check in enteredValueChecked
    // does.
    QVERIFY(ModelWiring::savedSettings("CU_DisplaySetup.txt").contains("IP=8.8.8.8"));
    QVERIFY(wiring->dialog()->isVisible());
    QCOMPARE(wiring->dialogText(), QString("Unapproved IP address, approved ranges are:\n(10.0.0.0 - 10.255.255.255),\n"
                                           "(172.16.0.0 - 172.31.255.255),\n(192.168.0.0 - 192.168.255.255)"));
    QVERIFY(showsIcon(wiring->dialog(), ":/Resources/exclamation"));
    QTest::mouseClick(FOUND(wiring->dialogButton("cancel_btn")), Qt::LeftButton);

    shortPress(bound);
    wiring->type({"1", "0", ".", "1", ".", "2", ".", "3", "Enter"});
    QVERIFY(wiring->dialog()->isHidden());
    QCOMPARE(bound->text(), QString("10.1.2.3 "));
}

QTEST_MAIN(TestSetupModels)
#include "tst_setupmodels.moc"
