/*
 * Checks when the question about the TVG value opens, what each answer writes and which records
 * leave. One handler, one box and the setup tree of the ESDataClass singleton serve all the cases,
 * so init() and cleanup() put the shared state back around each. A case acts by writing a setting,
 * feeding a record through receive() or pressing a button on the box, and then compares sent()
 * with the exact records in their order.
 */
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "NamedChild.h"
#include "data/DataSingleton.h"
#include "data/ESDataClass.h"
#include "data/ESOptionsSetup.h"
#include "data/ESOtherSettings.h"
#include "data/ESSetup.h"
#include "data/ESSetupSetup.h"
#include "data/ESTransducerSelectSetup.h"
#include "data/EsTransducerSetup.h"
#include "data/SerializableClass.h"
#include "data/SerializationController.h"
#include "nmea/SignalEmitter.h"
#include "setup/AutoTvgDialogHandler.h"
#include "widgets/CustomDialog.h"

// The auto-TVG question on a message box of its own, driven through the settings as the junction box and the
// setup buttons drive them; what leaves for the junction box is read where every setting record leaves.
class TestAutoTvgQuestion : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void withoutMessageBoxTheStateIsFollowedOnly();
    // Qt Test runs the slots in the order of declaration. This case needs the connection to be
    // still pending, so a case that applies a complete setup must not come before it.
    void pairingAtStartAsksThroughTheCompleteSetup();
    void switchingAutoFunctionsOn_data();
    void switchingAutoFunctionsOn();
    void switchingAutoFunctionsOffAsksNothing();
    void closedStateFromAnotherUnitHidesTheQuestion();
    void laterQuestionOnTheBoxReachesOnlyItsAsker();
    void repeatedOpenedStateConnectsOnce();

private:
    // Takes the path of an incoming record, in contrast to the direct setter calls in the cases,
    // which act as a change made on this unit.
    void receive(const QString& record) { SerializationController::instance()->deserializeData(record); }
    void setTvgs(int first, int second);
    void applyCompleteSetup(bool expectFreshConnection);
    void press(const char* button);
    QStringList sent() const;

    // The pointers into the setup tree are fetched once in initTestCase() and belong to the
    // singleton, so values written by one case are still there in the next.
    ESSetup* setup = nullptr;
    ESOptionsSetup* options = nullptr;
    ESOtherSettings* other = nullptr;
    EsTransducerSetup* channel1 = nullptr;
    EsTransducerSetup* channel2 = nullptr;
    CustomDialog* dialog = nullptr;
    AutoTvgDialogHandler* handler = nullptr;
    // Renewed by init() for each case and empty after cleanup(); sent() and records->clear() may
    // be used only in between.
    QScopedPointer<QSignalSpy> records;
};

namespace {
// The 65 here and in the two TVG records below is the value given to setRecommendedTvg(); they
// must change together.
const QString question = "Recommended TVG value for Auto mode is 65%. Do you want to change TVG to 65%?";
const QString opened = "Type_Setup,SingleProperty,ESSetup,OtherSettings,AutoTvgDialog=1";
const QString closed = "Type_Setup,SingleProperty,ESSetup,OtherSettings,AutoTvgDialog=0";
const QString tvg1 = "Type_Setup,SingleProperty,ESSetup,SetupSetup,TransducerSelectSetup,TransducerSetup1,TvgPercentage=65";
const QString tvg2 = "Type_Setup,SingleProperty,ESSetup,SetupSetup,TransducerSelectSetup,TransducerSetup2,TvgPercentage=65";
// On is 0 and off is 1, the reverse of what a flag would suggest.
const int autoOn = 0;
const int autoOff = 1;
} // namespace

void TestAutoTvgQuestion::initTestCase()
{
    DataSingleton::instance()->selectDataClass("ES");
    setup = ESDataClass::instance()->getSetup();
    options = setup->getSetupSetup()->OptionsSetup();
    other = setup->getOtherSettings();
    channel1 = setup->getSetupSetup()->TransducerSelectSetup()->TransducerSetup1();
    channel2 = setup->getSetupSetup()->TransducerSelectSetup()->TransducerSetup2();
    handler = new AutoTvgDialogHandler(this);
    handler->setSetup(setup);
    handler->setRecommendedTvg(65);
    dialog = new CustomDialog;
    dialog->resize(800, 480);
}

void TestAutoTvgQuestion::init()
{
    // Qt Test already knows the name of the coming case when init() runs, so that one case gets a
    // null box. The name is compared as text and has to follow a renaming of the slot.
    const bool withDialog = QByteArray(QTest::currentTestFunction()) != "withoutMessageBoxTheStateIsFollowedOnly";
    handler->setCustomDialog(withDialog ? dialog : nullptr);
    // Switching off first makes a later write of autoOn a real change; a repeated value asks
    // nothing.
    options->setAutoFunctions(autoOff);
    other->setAutoTvgDialog(0);
    dialog->hide();
    // The spy starts after the resets above, so their records do not count in the case.
    records.reset(new QSignalSpy(SerializableClass::signalEmitter(), &SignalEmitter::signalEmitString));
}

// The question state is shared by every unit: a case that leaves it open would open the next case's box.
void TestAutoTvgQuestion::cleanup()
{
    records.reset();
    other->setAutoTvgDialog(0);
    dialog->hide();
}

void TestAutoTvgQuestion::setTvgs(int first, int second)
{
    channel1->setTvgPercentage(first);
    channel2->setTvgPercentage(second);
}

void TestAutoTvgQuestion::applyCompleteSetup(bool expectFreshConnection)
{
    // The spy must exist before the record is fed in: the signal comes during receive(), and the
    // count is read straight after it.
    QSignalSpy finished(SerializationController::instance(), &SerializationController::finishedDeserializingCompleteSetup);
    // The setup is fed its own serialized form, so the values stay as the case set them while the
    // whole path of a complete setup runs.
    receive(setup->serialize());
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.first().first().toBool(), expectFreshConnection);
}

void TestAutoTvgQuestion::press(const char* button)
{
    auto* found = NAMED_CHILD(QPushButton, dialog, button);
    // A hidden button fails here, so a press also shows that the box is open.
    QVERIFY(found && found->isVisible());
    QTest::mouseClick(found, Qt::LeftButton);
}

QStringList TestAutoTvgQuestion::sent() const
{
    QStringList texts;
    // The signal's first argument is the record text; the order of the list is the order of
    // sending.
    for (const QList<QVariant>& record : *records)
        texts << record.first().toString();
    return texts;
}

// Before the window hands its message box over, the shared state is still followed and answered.
void TestAutoTvgQuestion::withoutMessageBoxTheStateIsFollowedOnly()
{
    // With 65 and 40 a question is due, but there is no box to ask on, so the state stays open and
    // nothing is sent.
    setTvgs(65, 40);
    receive(opened);
    QCOMPARE(sent(), QStringList());
    QVERIFY(!dialog->isVisible());

    // With both channels at 65 there is nothing to ask, and the handler answers the opened state
    // by closing it, with or without a box.
    setTvgs(65, 65);
    receive(opened);
    QCOMPARE(sent(), QStringList{closed});
    QCOMPARE(other->AutoTvgDialog(), 0);
}

void TestAutoTvgQuestion::pairingAtStartAsksThroughTheCompleteSetup()
{
    QVERIFY(SerializationController::instance()->isConnectingToJb());
    setTvgs(65, 40);
    // While the connection is pending, switching on stays silent; the question waits for the
    // complete setup below.
    options->setAutoFunctions(autoOn);
    QCOMPARE(sent(), QStringList());
    QVERIFY(!dialog->isVisible());

    // The first complete setup is the new connection; it carries the auto functions switched on.
    applyCompleteSetup(true);
    QVERIFY(!SerializationController::instance()->isConnectingToJb());
    QVERIFY(dialog->isVisible());
    QCOMPARE(sent(), QStringList{opened});

    // A complete setup on the connection already made asks nothing, though it writes the auto functions on again.
    press("cancel_btn");
    // Drops the opened record and those of the answer, so that the next comparison sees only what
    // the second setup causes.
    records->clear();
    applyCompleteSetup(false);
    QVERIFY(!dialog->isVisible());
    QCOMPARE(sent(), QStringList());
    // The bare signal, without any setting being written, must not ask either when it reports no
    // new connection.
    emit SerializationController::instance()->finishedDeserializingCompleteSetup(false);
    QVERIFY(!dialog->isVisible());
    QCOMPARE(sent(), QStringList());
    // The same value written again is no switching on either.
    options->setAutoFunctions(autoOn);
    QCOMPARE(sent(), QStringList());
}

void TestAutoTvgQuestion::switchingAutoFunctionsOn_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    // An empty answer stands for a row in which no box may open, so nothing is pressed.
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QStringList>("expectedRecords");
    QTest::addColumn<int>("expectedFirst");
    QTest::addColumn<int>("expectedSecond");

    QTest::newRow("second channel off, yes") << 65 << 40 << "ok_btn" << QStringList{opened, tvg1, tvg2, closed} << 65 << 65;
    QTest::newRow("second channel off, no") << 65 << 40 << "cancel_btn" << QStringList{opened, closed} << 65 << 40;
    // Yes writes both channels, not only the one that is off: from 50 and 65 both TVG records
    // leave and the result is 65 and 65.
    QTest::newRow("first channel off, yes") << 50 << 65 << "ok_btn" << QStringList{opened, tvg1, tvg2, closed} << 65 << 65;
    // No opened record leaves in this row, but the closed one leaves twice.
    QTest::newRow("both already at 65") << 65 << 65 << QString() << QStringList{closed, closed} << 65 << 65;
}

void TestAutoTvgQuestion::switchingAutoFunctionsOn()
{
    QFETCH(int, first);
    QFETCH(int, second);
    QFETCH(QString, answer);
    setTvgs(first, second);
    // Created after setTvgs(), so the spies count only what the answer changes.
    QSignalSpy changed1(channel1, &EsTransducerSetup::TvgPercentageChanged);
    QSignalSpy changed2(channel2, &EsTransducerSetup::TvgPercentageChanged);

    options->setAutoFunctions(autoOn);
    if (!answer.isEmpty()) {
        QVERIFY(dialog->isVisible());
        QCOMPARE(NAMED_CHILD(QLabel, dialog, "label")->text(), question);
        QCOMPARE(NAMED_CHILD(QPushButton, dialog, "ok_btn")->text(), QString("Yes"));
        QCOMPARE(NAMED_CHILD(QPushButton, dialog, "cancel_btn")->text(), QString("No"));
        QCOMPARE(sent(), QStringList{opened});
        press(qPrintable(answer));
    }

    QVERIFY(!dialog->isVisible());
    QTEST(sent(), "expectedRecords");
    QTEST(channel1->TvgPercentage(), "expectedFirst");
    QTEST(channel2->TvgPercentage(), "expectedSecond");
    QCOMPARE(other->AutoTvgDialog(), 0);
    const bool applied = sent().contains(tvg1);
    // One signal per channel is expected even where the value was 65 before, as for channel 1 in
    // the row that starts from 65 and 40.
    QCOMPARE(changed1.count(), applied ? 1 : 0);
    QCOMPARE(changed2.count(), applied ? 1 : 0);
    if (applied) {
        QCOMPARE(changed1.first().first().toInt(), 65);
        QCOMPARE(changed2.first().first().toInt(), 65);
    }
}

void TestAutoTvgQuestion::switchingAutoFunctionsOffAsksNothing()
{
    setTvgs(65, 40);
    options->setAutoFunctions(autoOn);
    // The question has to be answered first, or the box would still be visible in the check at the
    // end.
    press("cancel_btn");
    records->clear();

    options->setAutoFunctions(autoOff);
    QCOMPARE(sent(), QStringList());
    QVERIFY(!dialog->isVisible());
}

void TestAutoTvgQuestion::closedStateFromAnotherUnitHidesTheQuestion()
{
    setTvgs(65, 40);
    options->setAutoFunctions(autoOn);
    QVERIFY(dialog->isVisible());
    records->clear();

    receive(closed);
    QVERIFY(!dialog->isVisible());
    // A close from outside counts as no answer: channel 2 keeps its 40, and nothing is sent back.
    QCOMPARE(channel1->TvgPercentage(), 65);
    QCOMPARE(channel2->TvgPercentage(), 40);

    // Another screen asks on the same box: its Yes no longer reaches the auto-TVG question.
    int otherAnswers = 0;
    QMetaObject::Connection asker = connect(dialog, &CustomDialog::okButtonClicked, this, [&otherAnswers] { ++otherAnswers; });
    dialog->showDialog("Another question?", "q");
    press("ok_btn");
    // The lambda holds a reference to a local counter, so the connection must end before the case
    // returns.
    disconnect(asker);
    QCOMPARE(otherAnswers, 1);
    QCOMPARE(channel2->TvgPercentage(), 40);
    QCOMPARE(sent(), QStringList());
}

void TestAutoTvgQuestion::laterQuestionOnTheBoxReachesOnlyItsAsker()
{
    setTvgs(65, 40);
    options->setAutoFunctions(autoOn);
    press("ok_btn");
    QCOMPARE(sent(), (QStringList{opened, tvg1, tvg2, closed}));
    records->clear();
    // Moved off 65 again, because a stray Yes to the old question could not be seen if both
    // channels still had that value.
    channel2->setTvgPercentage(40);

    int yes = 0;
    int no = 0;
    QMetaObject::Connection onYes = connect(dialog, &CustomDialog::okButtonClicked, this, [&yes] { ++yes; });
    QMetaObject::Connection onNo = connect(dialog, &CustomDialog::cancelButtonClicked, this, [&no] { ++no; });
    dialog->showDialog("Another question?", "q");
    // Both buttons are tried, since the first question had a connection to each of them to give
    // up.
    press("cancel_btn");
    dialog->showDialog("Another question?", "q");
    press("ok_btn");
    disconnect(onYes);
    disconnect(onNo);

    QCOMPARE(yes, 1);
    QCOMPARE(no, 1);
    QCOMPARE(sent(), QStringList());
    QCOMPARE(channel2->TvgPercentage(), 40);
    QCOMPARE(other->AutoTvgDialog(), 0);
}

void TestAutoTvgQuestion::repeatedOpenedStateConnectsOnce()
{
    setTvgs(65, 40);
    // The second record arrives while the question is already open. A second connection to the box
    // would make the single Yes below send each record twice.
    receive(opened);
    receive(opened);
    QVERIFY(dialog->isVisible());

    press("ok_btn");
    QCOMPARE(sent().count(tvg1), 1);
    QCOMPARE(sent().count(tvg2), 1);
    QCOMPARE(sent().count(closed), 1);
}

QTEST_MAIN(TestAutoTvgQuestion)
#include "tst_autotvgquestion.moc"
