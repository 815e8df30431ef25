/*
 * Checks how descriptors bind push buttons: a main one, additional ones and reverse ones, each
 * connected once however often it is added, and let go when it is removed or deleted. A click is
 * announced through a signal emitter that the descriptors share, so the tests spy on that emitter
 * instead of on the descriptor. For each test init builds a fresh two-option descriptor over the
 * Choice property of a box that stays, and the box's changes drive the button texts.
 */
#include <QtTest>

#include <QPushButton>

#include "DescriptorFixtures.h"
#include "data/ESDataClass.h"
#include "data/ESLocalSetup.h"
#include "propertyinfo/EnumPropertyInfo.h"
#include "propertyinfo/ValuePropertyInfo.h"

using namespace DescriptorFixtures;

// The spies keep signal arguments as QVariant, and these declarations let a descriptor pointer be
// stored in one and compared.
Q_DECLARE_METATYPE(EnumPropertyInfo*)
Q_DECLARE_METATYPE(ValuePropertyInfo*)

class TestSetupPropertyInfo : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void setButtonShowsTextAndBindsOnce();
    void setButtonNullUnbinds();
    void deletedButtonsAreLetGo();
    void additionalButtonBoundOnce();
    void additionalButtonFollowsTextWhenAsked_data();
    void additionalButtonFollowsTextWhenAsked();
    void removingButtons();
    void pressesAnnounceKindAndDirection();
    void localSourceMarksSettingLocal();

private:
    // A whole click, so a bound button announces one press and one release.
    void press(QPushButton& button) { QTest::mouseClick(&button, Qt::LeftButton); }

    // Declared before the descriptor that points to it and therefore destroyed after it.
    TestBox box;
    std::unique_ptr<EnumPropertyInfo> options;
    std::unique_ptr<QSignalSpy> enumPresses;
    std::unique_ptr<QSignalSpy> enumReleases;
};

void TestSetupPropertyInfo::initTestCase()
{
    // Done before the first spy is made: QSignalSpy can record an argument only if its type is
    // registered by name.
    qRegisterMetaType<EnumPropertyInfo*>();
    qRegisterMetaType<ValuePropertyInfo*>();
    qRegisterMetaType<EnumButtonDir>();
}

void TestSetupPropertyInfo::init()
{
    // Set before the descriptor exists, so that each test starts at index 0, shown as ON.
    box.setChoice(0);
    options = std::make_unique<EnumPropertyInfo>("name=Choice enumList=ON;off", &box);
    enumPresses = std::make_unique<QSignalSpy>(SetupPropertyInfo::getSignalEmitter(),
                                               &SignalEmitter::signalButtonOfEnumPropertyInfoPressed);
    enumReleases = std::make_unique<QSignalSpy>(SetupPropertyInfo::getSignalEmitter(),
                                                &SignalEmitter::signalButtonOfEnumPropertyInfoReleased);
}

// Each test's buttons die with the test; the descriptor goes with it too.
void TestSetupPropertyInfo::cleanup()
{
    // Left alive, the old descriptor would still be tied to the box when init sets Choice for the
    // next test.
    options.reset();
}

void TestSetupPropertyInfo::setButtonShowsTextAndBindsOnce()
{
    QPushButton button("design text");
    options->setButton(&button);
    QCOMPARE(button.text(), QString("ON "));
    QCOMPARE(options->getButton(), &button);
    box.setChoice(1);
    // Binding the same button again brings its text up to date but must not connect it a second
    // time, or the one click below would count as two.
    options->setButton(&button);
    QCOMPARE(button.text(), QString("off "));
    press(button);
    QCOMPARE(enumPresses->count(), 1);
    QCOMPARE(enumReleases->count(), 1);
}

void TestSetupPropertyInfo::setButtonNullUnbinds()
{
    QPushButton button;
    options->setButton(&button);
    options->setButton(nullptr);
    QCOMPARE(options->getButton(), nullptr);
    press(button);
    box.setChoice(1);
    QCOMPARE(enumPresses->count(), 0);
    // Choice is 1 by now, yet the button keeps the text it had when it was unbound.
    QCOMPARE(button.text(), QString("ON "));
}

// Settings outlive the screens that show them: a change after a screen has gone must not reach its buttons.
void TestSetupPropertyInfo::deletedButtonsAreLetGo()
{
    auto* main = new QPushButton;
    auto* extra = new QPushButton;
    options->setButton(main);
    options->addAdditionalButton(extra, true);
    delete main;
    delete extra;
    QCOMPARE(options->getButton(), nullptr);
    // With a pointer to a deleted button still in the descriptor, this change would write a text
    // into freed memory.
    box.setChoice(1);
    QCOMPARE(options->getText(), QString("off "));

    QPushButton next;
    options->addAdditionalButton(&next, false);
    press(next);
    QCOMPARE(enumPresses->count(), 1);
    // The list of additional buttons still works after the deletion: the new button is found and
    // removed, so the next click leaves the count at 1.
    options->removeAdditionalButton(&next);
    press(next);
    QCOMPARE(enumPresses->count(), 1);
}

void TestSetupPropertyInfo::additionalButtonBoundOnce()
{
    QPushButton button("own");
    options->addAdditionalButton(&button, false);
    // The second call has no effect at all, not even through its different showText: the button
    // keeps its own text.
    options->addAdditionalButton(&button, true);
    press(button);
    QCOMPARE(enumPresses->count(), 1);
    QCOMPARE(button.text(), QString("own"));
}

void TestSetupPropertyInfo::additionalButtonFollowsTextWhenAsked_data()
{
    QTest::addColumn<bool>("showText");
    QTest::addColumn<QStringList>("texts");
    // The three texts are read after binding, after Choice becomes 1 and after one further step,
    // which wraps from the last of the two options back to index 0.
    QTest::newRow("showText") << true << QStringList{"ON ", "off ", "ON "};
    QTest::newRow("own text") << false << QStringList{"own", "own", "own"};
}

void TestSetupPropertyInfo::additionalButtonFollowsTextWhenAsked()
{
    QFETCH(bool, showText);
    QFETCH(QStringList, texts);
    QPushButton button("own");
    options->addAdditionalButton(&button, showText);
    QStringList seen{button.text()};
    box.setChoice(1);
    seen.append(button.text());
    options->setNextValue(false);
    seen.append(button.text());
    QCOMPARE(seen, texts);
}

void TestSetupPropertyInfo::removingButtons()
{
    QPushButton never;
    QPushButton added;
    QPushButton reverse;
    options->addAdditionalButton(&added, true);
    // Removing a button that was never added must leave the added one connected.
    options->removeAdditionalButton(&never);
    press(added);
    QCOMPARE(enumPresses->count(), 1);

    options->removeAdditionalButton(&added);
    options->addReverseButton(&reverse);
    options->removeReverseButton(&reverse);
    // A repeated removal finds nothing and is harmless.
    options->removeReverseButton(&reverse);
    press(added);
    press(reverse);
    box.setChoice(1);
    QCOMPARE(enumPresses->count(), 1);
    QCOMPARE(added.text(), QString("ON "));
}

void TestSetupPropertyInfo::pressesAnnounceKindAndDirection()
{
    QPushButton main;
    QPushButton reverse;
    options->setButton(&main);
    options->addReverseButton(&reverse);
    // Added twice on purpose: a second connection would put a third entry into the lists compared
    // below.
    options->addReverseButton(&reverse);
    press(main);
    press(reverse);
    // One inner list for each emission, holding its arguments. Press and release carry the same
    // ones, so both spies are compared with this list.
    const QList<QList<QVariant>> expected{
        {QVariant::fromValue(options.get()), QVariant::fromValue(Forward)},
        {QVariant::fromValue(options.get()), QVariant::fromValue(Reverse)},
    };
    QCOMPARE(emitted(*enumPresses), expected);
    QCOMPARE(emitted(*enumReleases), expected);

    ValuePropertyInfo value("name=Count validator=uint;0;10", &box);
    QSignalSpy valuePresses(SetupPropertyInfo::getSignalEmitter(), &SignalEmitter::signalButtonOfValuePropertyInfoPressed);
    QSignalSpy valueReleases(SetupPropertyInfo::getSignalEmitter(), &SignalEmitter::signalButtonOfValuePropertyInfoReleased);
    QPushButton valueButton;
    value.setButton(&valueButton);
    press(valueButton);
    QCOMPARE(emitted(valuePresses), (QList<QList<QVariant>>{{QVariant::fromValue(&value)}}));
    QCOMPARE(emitted(valueReleases), (QList<QList<QVariant>>{{QVariant::fromValue(&value)}}));
    // The count stays at the two clicks from above. A value descriptor has its own pair of
    // signals, which carry no direction because there is nothing to step through.
    QCOMPARE(enumPresses->count(), 2);
}

void TestSetupPropertyInfo::localSourceMarksSettingLocal()
{
    QVERIFY(!options->isLocal());
    options->setSourceObject(&box);
    QVERIFY(!options->isLocal());
    // The metadata given in init says nothing about being local; the flag turns true because the
    // new source object belongs to the local setup.
    QObject* local = ESDataClass::instance()->getLocalSetup()->getOtherLocalSettings();
    options->setSourceObject(local);
    QCOMPARE(options->getSourceObject(), local);
    QVERIFY(options->isLocal());
}

QTEST_MAIN(TestSetupPropertyInfo)
#include "tst_setuppropertyinfo.moc"
