#include <QAbstractButton>
#include <QButtonGroup>
#include <QEvent>
#include <QImage>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>

#include "EchosounderSetupScreenFixture.h"
#include "NamedChild.h"
#include "setup/ESSetupSetupScreen.h"
#include "setup/TransducerSelectWidget.h"

// The vessel plan with the channel labels: as the echosounder setup screen holds it (edit mode), where two
// presses move a label and write the channel's position, and on its own as a picker.
class TestTransducerSelectWidget : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void places();
    void labelsAtTheDefaults();
    void presses_data();
    void presses();
    void disconnectedChannelLeavesThePlan();
    void receivedPositionsShownOnceAFrame_data();
    void receivedPositionsShownOnceAFrame();
    void receivedWhileHiddenShownWhenShown();
    void pickerReportsTheMarkedChannel();

private:
    QScopedPointer<ESSetupSetupScreen> screen;
    TransducerSelectWidget* plan = nullptr;
};

namespace {
QButtonGroup* placesOf(QWidget* widget)
{
    return namedChild<QButtonGroup>(widget, "transducerButtons");
}

// The places carrying the label, by object name.
QStringList placesReading(QWidget* widget, const QString& label)
{
    QStringList names;
    QButtonGroup* places = placesOf(widget);
    if (!places)
        return names;
    for (QAbstractButton* button : places->buttons()) {
        if (button->text() == label)
            names << button->objectName();
    }
    return names;
}

QAbstractButton* placeReading(QWidget* widget, const QString& label)
{
    const QStringList names = placesReading(widget, label);
    return names.size() == 1 ? namedChild<QAbstractButton>(widget, names.first()) : nullptr;
}

// Counts the style sheets being applied again: to the whole plan, and to single places (a label move restyles
// the two places whose labels changed, whose colours go by their labels).
class RestyleCounter : public QObject
{
public:
    explicit RestyleCounter(QWidget* plan)
        : plan(plan)
    {
        plan->installEventFilter(this);
        for (QAbstractButton* place : plan->findChildren<QAbstractButton*>())
            place->installEventFilter(this);
    }
    int ofPlan = 0;
    int ofPlaces = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::StyleChange)
            ++(watched == plan ? ofPlan : ofPlaces);
        return false;
    }

private:
    QWidget* plan;
};

// The colour a place shows beside its text, inside its rounded border.
QColor placeColour(QAbstractButton* place)
{
    return place->grab().toImage().pixelColor(8, place->height() / 2);
}

int checkedPlaces(QWidget* widget)
{
    int checked = 0;
    QButtonGroup* places = placesOf(widget);
    if (!places)
        return checked;
    for (QAbstractButton* button : places->buttons())
        checked += button->isChecked() ? 1 : 0;
    return checked;
}
} // namespace

void TestTransducerSelectWidget::initTestCase()
{
    screen.reset(new ESSetupSetupScreen);
    plan = NAMED_CHILD(TransducerSelectWidget, screen.data(), "holder_widget");
    NAMED_CHILD(QStackedWidget, screen.data(), "stacked_es_st_setup")->setCurrentIndex(2);
    screen->show();
    QVERIFY(QTest::qWaitForWindowExposed(screen.data()));
}

void TestTransducerSelectWidget::init()
{
    restoreTransducerDefaults();
}

void TestTransducerSelectWidget::cleanupTestCase()
{
    screen.reset();
}

void TestTransducerSelectWidget::places()
{
    QButtonGroup* group = FOUND(placesOf(plan));
    QVERIFY(!group->exclusive());
    QStringList names;
    for (QAbstractButton* button : group->buttons())
        names << button->objectName();
    QCOMPARE(names, (QStringList{"Aft_2_btn", "Fwd_2_btn", "Strb_2_btn", "Aft_1_btn", "Port_1_btn", "Port_2_btn",
                                 "Fwd_1_btn", "Strb_1_btn"}));
    for (const char* spare : {"Fwd_3_btn", "Strb_3_btn", "Port_3_btn", "Aft_3_btn"})
        QVERIFY2(NAMED_CHILD(QWidget, plan, spare)->isHidden(), spare);
    QVERIFY(NAMED_CHILD(QWidget, plan, "close_btn")->isHidden());
}

// Wherever the first refresh puts a label, it stands at its channel's place.
void TestTransducerSelectWidget::labelsAtTheDefaults()
{
    const QStringList ones = placesReading(plan, "1");
    const QStringList twos = placesReading(plan, "2");
    QCOMPARE(ones.size(), 1);
    QVERIFY2(ones.first().startsWith("Fwd"), qPrintable(ones.first()));
    QCOMPARE(twos.size(), 1);
    QVERIFY2(twos.first().startsWith("Aft"), qPrintable(twos.first()));
    QCOMPARE(checkedPlaces(plan), 0);
}

void TestTransducerSelectWidget::presses_data()
{
    QTest::addColumn<QString>("first");   // a label, or "free" for an empty place
    QTest::addColumn<bool>("expire");     // the mark runs out between the presses
    QTest::addColumn<QString>("second");  // a label, a free place's name, or "" for no second press
    QTest::addColumn<QString>("position1");
    QTest::addColumn<QString>("place1");
    QTest::addColumn<QString>("place2");
    QTest::newRow("label moved to a free place") << "1" << false << "Port_1_btn" << "Port" << "Port" << "Aft";
    QTest::newRow("labels swapped") << "1" << false << "2" << "Fwd" << "Aft" << "Fwd";
    QTest::newRow("mark run out") << "1" << true << "Port_1_btn" << "Fwd" << "Fwd" << "Aft";
    QTest::newRow("free place, nothing marked") << "free" << false << "" << "Fwd" << "Fwd" << "Aft";
}

void TestTransducerSelectWidget::presses()
{
    QFETCH(QString, first);
    QFETCH(bool, expire);
    QFETCH(QString, second);
    QSignalSpy connectors(plan, &TransducerSelectWidget::selectedConnector);
    QSignalSpy positions1(channelSetup(1), &EsTransducerSetup::PositionChanged);
    QSignalSpy positions2(channelSetup(2), &EsTransducerSetup::PositionChanged);

    QAbstractButton* pressed = first == "free" ? plan->findChild<QAbstractButton*>("Port_2_btn")
                                               : placeReading(plan, first);
    QVERIFY(pressed);
    QTest::mouseClick(pressed, Qt::LeftButton);
    if (first == "free") {
        QVERIFY(!pressed->isChecked());
        QCOMPARE(connectors.count(), 0);
    } else {
        QVERIFY(pressed->isChecked());
        QCOMPARE(connectors.count(), 1);
        QCOMPARE(connectors.at(0).at(0).toString(), first);
    }
    if (expire) {
        auto* timer = NAMED_CHILD(QTimer, plan, "selectionTimer");
        QVERIFY(timer->isActive());
        QCOMPARE(timer->interval(), 2000);
        timer->stop();
        QMetaObject::invokeMethod(timer, "timeout");
        QVERIFY(!pressed->isChecked());
    }
    if (!second.isEmpty()) {
        QAbstractButton* target = second.size() == 1 ? placeReading(plan, second)
                                                     : plan->findChild<QAbstractButton*>(second);
        QVERIFY(target);
        QTest::mouseClick(target, Qt::LeftButton);
    }

    QTEST(channelEnum("Position", 1)->getCurrentValueToDisplay(), "position1");
    QCOMPARE(channelEnum("Position", 2)->getCurrentValueToDisplay(), QString("Aft"));
    const bool moved = second.size() > 1 && !expire;
    QCOMPARE(positions1.count(), moved ? 1 : 0);
    if (moved)
        QCOMPARE(positions1.at(0).at(0).toInt(), 2);
    QCOMPARE(positions2.count(), 0);
    QVERIFY(placeReading(plan, "1"));
    QVERIFY(placeReading(plan, "2"));
    QFETCH(QString, place1);
    QFETCH(QString, place2);
    QVERIFY2(placeReading(plan, "1")->objectName().startsWith(place1), qPrintable(placeReading(plan, "1")->objectName()));
    QVERIFY2(placeReading(plan, "2")->objectName().startsWith(place2), qPrintable(placeReading(plan, "2")->objectName()));
    QCOMPARE(connectors.count(), first == "free" ? 0 : 1);
    QCOMPARE(checkedPlaces(plan), 0);
}

void TestTransducerSelectWidget::disconnectedChannelLeavesThePlan()
{
    channelEnum("Position", 2)->setCurrentValueToDisplay("Not_Connected");
    QCOMPARE(placesReading(plan, "2"), QStringList());
    QCOMPARE(placesReading(plan, "1").size(), 1);
}

void TestTransducerSelectWidget::receivedPositionsShownOnceAFrame_data()
{
    QTest::addColumn<QStringList>("received"); // channel 2's positions, all within one frame; it stood aft
    QTest::addColumn<int>("moves");            // label moves and renamings in all
    QStringList alternating;
    for (int i = 0; i < 500; ++i)
        alternating << "Port" << "Aft";
    QTest::newRow("one change") << QStringList{"Port"} << 1;
    QTest::newRow("alternating, last back where it stood") << alternating << 2;
    QTest::newRow("alternating, last as shown at once") << (alternating << "Port") << 1;
}

// The first position received after a quiet frame is shown at once, the last of a flood when the frame ends, and
// one that leaves the plan and the names as they are costs nothing; the setting holds every value at once.
void TestTransducerSelectWidget::receivedPositionsShownOnceAFrame()
{
    QFETCH(QStringList, received);
    QFETCH(int, moves);
    EnumPropertyInfo* position = channelEnum("Position", 2);
    RestyleCounter restyles(plan);
    QSignalSpy renamings(position, &PropertyInfo::displayedNameChanged);

    for (const QString& value : received) {
        position->setCurrentValueToDisplay(value);
        QCOMPARE(position->getCurrentValueToDisplay(), value);
        QCOMPARE(localEnum("ShowPage", "RuntimeScreenSetupB")->getCurrentValueToDisplay(), QString("ON"));
    }
    QVERIFY2(placeReading(plan, "2")->objectName().startsWith(received.first()),
             qPrintable(placeReading(plan, "2")->objectName()));
    QCOMPARE(position->getNameSuffix(), received.first());
    QCOMPARE(restyles.ofPlaces, 2);
    QCOMPARE(renamings.count(), 1);

    endPositionFrames();
    QVERIFY2(placeReading(plan, "2")->objectName().startsWith(received.last()),
             qPrintable(placeReading(plan, "2")->objectName()));
    QCOMPARE(position->getNameSuffix(), received.last());
    QCOMPARE(position->getDisplayedName(), "Position " + received.last());
    QCOMPARE(restyles.ofPlaces, 2 * moves);
    QCOMPARE(restyles.ofPlan, 0);
    QCOMPARE(renamings.count(), moves);
    QVERIFY(placeReading(plan, "1")->objectName().startsWith("Fwd"));
    QCOMPARE(checkedPlaces(plan), 0);
    // Each place shows the colour of what it holds in the setup form: a label's blue, a free place's grey.
    for (QAbstractButton* place : placesOf(plan)->buttons()) {
        const QColor shown = placeColour(place);
        const QColor expected = place->text().isEmpty() ? QColor(131, 131, 131) : QColor(85, 32, 232);
        QVERIFY2(shown == expected, qPrintable(place->objectName() + " shows " + shown.name()));
    }
}

// While another setup page is open the plan is hidden: received positions move no label and restyle nothing
// until it is shown, and then it shows the last one.
void TestTransducerSelectWidget::receivedWhileHiddenShownWhenShown()
{
    auto* pages = NAMED_CHILD(QStackedWidget, screen.data(), "stacked_es_st_setup");
    EnumPropertyInfo* position = channelEnum("Position", 2);
    pages->setCurrentIndex(1);
    QVERIFY(!plan->isVisible());
    RestyleCounter restyles(plan);
    for (int i = 0; i < 100; ++i)
        position->setCurrentValueToDisplay(i % 2 == 0 ? "Port" : "Strb");
    QCOMPARE(position->getCurrentValueToDisplay(), QString("Strb"));
    QVERIFY2(placeReading(plan, "2")->objectName().startsWith("Aft"), qPrintable(placeReading(plan, "2")->objectName()));
    QCOMPARE(restyles.ofPlaces, 0);

    pages->setCurrentIndex(2);
    QVERIFY(plan->isVisible());
    QVERIFY2(placeReading(plan, "2")->objectName().startsWith("Strb"), qPrintable(placeReading(plan, "2")->objectName()));
    QCOMPARE(restyles.ofPlaces, 2);
    QVERIFY(placeReading(plan, "1")->objectName().startsWith("Fwd"));
    QCOMPARE(checkedPlaces(plan), 0);
}

// Out of edit mode a press marks a labelled place, and closing reports its channel and place.
void TestTransducerSelectWidget::pickerReportsTheMarkedChannel()
{
    TransducerSelectWidget picker;
    picker.setEditMode(false);
    refreshDescriptorTrees();
    picker.show();
    QVERIFY(QTest::qWaitForWindowExposed(&picker));
    QSignalSpy reports(&picker, &TransducerSelectWidget::selectedTransducer);
    QSignalSpy connectors(&picker, &TransducerSelectWidget::selectedConnector);
    QAbstractButton* one = placeReading(&picker, "1");
    QVERIFY(one);
    QVERIFY(one->objectName().startsWith("Fwd"));
    QTest::mouseClick(one, Qt::LeftButton);
    QVERIFY(one->isChecked());

    auto* close = NAMED_CHILD(QAbstractButton, &picker, "close_btn");
    QVERIFY(close->isVisible());
    QTest::mouseClick(close, Qt::LeftButton);
    QVERIFY(!picker.isVisible());
    QCOMPARE(reports.count(), 1);
    QCOMPARE(reports.at(0).at(0).toString(), QString("1"));
    QCOMPARE(reports.at(0).at(1).toString(), QString("Fwd"));
    QVERIFY(one->isChecked());
    QCOMPARE(connectors.count(), 0);
}

QTEST_MAIN(TestTransducerSelectWidget)
#include "tst_transducerselectwidget.moc"
