#include <QTest>
#include <QWidget>

#include "../setup/EchosounderSetupScreenFixture.h"
#include "NamedChild.h"
#include "propertyinfo/SetupPropertyInfo.h"
#include "screens/ChannelPositionFollower.h"

// The runtime pages' switching and the channels' setting names follow the positions without any setup page
// built: what a main window shows before its setup menu exists.
class TestChannelPositionFollower : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void oneFollowerForAll();
    void positionSwitchesRuntimePages_data();
    void positionSwitchesRuntimePages();

private:
    // As the main window keeps it.
    QWidget owner;
};

namespace {
QString showPage(const QString& letter)
{
    return localEnum("ShowPage", "RuntimeScreenSetup" + letter)->getCurrentValueToDisplay();
}
} // namespace

void TestChannelPositionFollower::initTestCase()
{
    QVERIFY(ChannelPositionFollower::keep(&owner));
}

void TestChannelPositionFollower::init()
{
    restoreTransducerDefaults();
}

// A screen that needs the follower while another keeps it (the setup page in the main window) finds that one:
// no position is followed twice.
void TestChannelPositionFollower::oneFollowerForAll()
{
    QObject second;
    ChannelPositionFollower* follower = ChannelPositionFollower::keep(&owner);
    QCOMPARE(ChannelPositionFollower::keep(&second), follower);
    QCOMPARE(follower->parent(), &owner);
}

void TestChannelPositionFollower::positionSwitchesRuntimePages_data()
{
    QTest::addColumn<int>("channel");
    QTest::addColumn<QString>("position");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("suffix");
    QTest::newRow("channel 2 disconnected") << 2 << "Not_Connected" << "off" << "Aft";
    QTest::newRow("channel 2 moved to port") << 2 << "Port" << "ON" << "Port";
    QTest::newRow("channel 1 moved to starboard") << 1 << "Strb" << "ON" << "Strb";
}

void TestChannelPositionFollower::positionSwitchesRuntimePages()
{
    QFETCH(int, channel);
    QFETCH(QString, position);
    QFETCH(QString, shown);
    QFETCH(QString, suffix);
    const QString ownPage = channel == 1 ? "A" : "B";
    const QString otherPage = channel == 1 ? "B" : "A";
    // Two changes within a frame: the last is shown when the frame ends.
    channelEnum("Position", channel)->setCurrentValueToDisplay(position == "Aft" ? "Port" : "Aft");
    channelEnum("Position", channel)->setCurrentValueToDisplay(position);
    endPositionFrames();
    QCOMPARE(showPage(ownPage), shown);
    QCOMPARE(showPage("C"), shown);
    QCOMPARE(showPage(otherPage), QString("ON"));
    SetupDataInfo* descriptors = ESDataInfoClass::instance()->getSetupDataInfo();
    const QString group = "TransducerSetup" + QString::number(channel);
    QCOMPARE(FOUND(descriptors->getSetupPropertyInfo("Draft", group))->getNameSuffix(), suffix);
    QCOMPARE(channelEnum("Position", channel)->getDisplayedName(), "Position " + suffix);
    // The runtime pages' range never carries one.
    QCOMPARE(FOUND(descriptors->getSetupPropertyInfo("Range", group))->getNameSuffix(), QString());
}

QTEST_MAIN(TestChannelPositionFollower)
#include "tst_channelpositionfollower.moc"
