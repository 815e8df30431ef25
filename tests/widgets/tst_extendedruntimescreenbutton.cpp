/*
 * Exercises ExtendedRuntimeScreenButton through its public calls and its named child widgets, and
 * reads the effects from outside: geometry and fonts against an unscaled RuntimeScreenButton,
 * label texts, connection counts, and signals on the emitter that the setup descriptors share.
 * Descriptors come from two sources: setting looks up registered ones by name, while ChannelSetup
 * together with an option list gives a test a private value that it can change. click presses a
 * push area, the bound descriptor announces it on the emitter, and EmitterLog turns the signals
 * into strings to compare.
 */
#include <memory>

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "NamedChild.h"
#include "WidgetChecks.h"
#include "data/ESDataClass.h"
#include "data/ESRuntime.h"
#include "data/SetupSerializableClass.h"
#include "nmea/SignalEmitter.h"
#include "propertyinfo/ESDataInfoClass.h"
#include "propertyinfo/EnumPropertyInfo.h"
#include "propertyinfo/RuntimePropertyInfo.h"
#include "propertyinfo/ValuePropertyInfo.h"
#include "widgets/ExtendedRuntimeScreenButton.h"

// The runtime button bound straight to a setup descriptor: scaling against the design face, the push areas
// that drive the descriptor, the texts that follow it and a binding that ends with the button.
class TestExtendedRuntimeScreenButton : public QObject
{
    Q_OBJECT
private slots:
    void zeroSizeKeepsDesign();
    // Qt Test calls a slot ending in _data before the slot it is named after, then runs that slot
    // once per row.
    void scaling_data();
    void scaling();
    void pushAreasDriveTheDescriptor_data();
    void pushAreasDriveTheDescriptor();
    void textsFollowTheDescriptor_data();
    void textsFollowTheDescriptor();
    void bindingTwiceConnectsOnce();
    void deletedButtonLeavesNoBinding();
    void runtimeDescriptorIsShownButNotBound();
};

// A channel setting of the junction box; every write announces the value.
// Record: Type_Setup,SingleProperty,ChannelSetup,Gain=<index>
class ChannelSetup : public SetupSerializableClass
{
    Q_OBJECT
    Q_PROPERTY(int Gain READ getGain WRITE setGain NOTIFY GainChanged)
public:
    ChannelSetup() : SetupSerializableClass(nullptr, QStringLiteral("ChannelSetup")) { initPropertyValidity(true); }
    int getGain() const { return gain; }
    // Stores the value without a range check and emits even if it is unchanged. Callers keep to 0,
    // 1 and 2, the indexes of the three options in gainMetadata.
    void setGain(int value) { gain = value; emit GainChanged(value); }
signals:
    void GainChanged(int value);

private:
    int gain = 0;
};

// An option list that tells how many label connections and push areas it holds.
class CountedOptions : public EnumPropertyInfo
{
    Q_OBJECT
public:
    using EnumPropertyInfo::EnumPropertyInfo;
    // receivers() is protected in QObject, which is why a subclass is needed to count. The count
    // covers whatever is connected to the signal, so tests compare it with a number taken before
    // binding. The signature is matched as text at run time, not by the compiler.
    int nameReceivers() const { return receivers(SIGNAL(displayedNameChanged(QString))); }
    int textReceivers() const { return receivers(SIGNAL(textChanged(QString))); }
    // Sums the forward and the reverse push areas; one button bound to a two-way list adds 2.
    int boundButtons() const { return int(additionalButtons.size() + reverseButtons.size()); }
};

namespace {

// Spaces separate the entries, so the display name is written with an underscore and appears as
// "Gain Level". The semicolons split the options, giving index 0 Low, 1 Mid and 2 High.
const QString gainMetadata = "name=Gain nameToDisplay=Gain_Level enumList=Low;Mid;High";

PropertyInfo* setting(const QString& name)
{
    // An empty name in a data row stands for "no descriptor", and the null pointer passed on
    // unbinds the button.
    if (name.isEmpty())
        return nullptr;
    // AlarmShallow is looked up in AlertSetup and other names in OptionsSetup; a row that uses a
    // setting from a further group needs a case here.
    const QString group = name == "AlarmShallow" ? "AlertSetup" : "OptionsSetup";
    PropertyInfo* info = ESDataInfoClass::instance()->getSetupPropertyInfo("es", name, group);
    // Aborts the run on an unknown name, since a null result would be taken for an unbinding and
    // rows that expect no announcement would pass for the wrong reason.
    if (!info)
        qFatal("no setting %s", qPrintable(name));
    return info;
}

// What the setup descriptors announce on their emitter, in order: "press"/"release", the setting and, for
// option lists, the direction.
struct EmitterLog {
    QStringList entries;
    QList<QMetaObject::Connection> connections;
    EmitterLog()
    {
        SignalEmitter* emitter = SetupPropertyInfo::getSignalEmitter();
        // The outer lambda fixes the word "press" or "release" and returns the slot itself. The
        // slots capture this, so a log must stay where it was built: a copy would hold the same
        // connections, but the entries would still go to the first object.
        auto enumEntry = [this](const char* what) {
            return [this, what](EnumPropertyInfo* info, EnumButtonDir dir) {
                entries << QString("%1 %2 %3").arg(what, info->getName(), dir == Forward ? "Forward" : "Reverse");
            };
        };
        auto valueEntry = [this](const char* what) {
            return [this, what](ValuePropertyInfo* info) { entries << QString("%1 %2").arg(what, info->getName()); };
        };
        // These connections have no receiver object that could end them, so the handles are kept
        // for the destructor.
        connections << QObject::connect(emitter, &SignalEmitter::signalButtonOfEnumPropertyInfoPressed, enumEntry("press"))
                    << QObject::connect(emitter, &SignalEmitter::signalButtonOfEnumPropertyInfoReleased, enumEntry("release"))
                    << QObject::connect(emitter, &SignalEmitter::signalButtonOfValuePropertyInfoPressed, valueEntry("press"))
                    << QObject::connect(emitter, &SignalEmitter::signalButtonOfValuePropertyInfoReleased, valueEntry("release"));
    }
    // The emitter outlives the log. Without the disconnect, a click in a later row would write
    // into the entries of a destroyed log.
    ~EmitterLog()
    {
        for (const QMetaObject::Connection& connection : connections)
            QObject::disconnect(connection);
    }
};

// A mouse click sends a press and then a release to the child with this object name, so a bound
// area yields two log entries.
void click(ExtendedRuntimeScreenButton& button, const QString& area)
{
    QTest::mouseClick(NAMED_CHILD(QPushButton, &button, area), Qt::LeftButton);
}

} // namespace

void TestExtendedRuntimeScreenButton::zeroSizeKeepsDesign()
{
    RuntimeScreenButton design;
    // A size of 0 x 0 means "do not scale", so the button must match the design face child by
    // child.
    ExtendedRuntimeScreenButton button(QSize(0, 0));
    QCOMPARE(button.size(), QSize(170, 63));
    QCOMPARE(button.baseSize(), QSize(170, 63));
    for (QWidget* child : design.findChildren<QWidget*>()) {
        auto* kept = NAMED_CHILD(QWidget, &button, child->objectName());
        QCOMPARE(kept->geometry(), child->geometry());
        QCOMPARE(kept->font(), child->font());
    }
}

void TestExtendedRuntimeScreenButton::scaling_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("throughConstructor");
    QTest::addColumn<double>("sx");
    QTest::addColumn<double>("sy");
    QTest::addColumn<double>("fontScale");
    QTest::newRow("340 x 126") << QSize(340, 126) << false << 2.0 << 2.0 << 2.0;
    QTest::newRow("340 x 126 when built") << QSize(340, 126) << true << 2.0 << 2.0 << 2.0;
    // The font follows the smaller factor: 340 / 170 = 2 across, 63 / 63 = 1 down, so the points
    // stay as designed although the areas double in width.
    QTest::newRow("340 x 63, wider only") << QSize(340, 63) << false << 2.0 << 1.0 << 1.0;
    // 85 x 1.5 = 127.5 and 63 x 0.5 = 31.5: pixels and points are cut, not rounded.
    QTest::newRow("255 x 31, cut toward zero") << QSize(255, 31) << true << 1.5 << 31.0 / 63 << 31.0 / 63;
}

void TestExtendedRuntimeScreenButton::scaling()
{
    QFETCH(QSize, size);
    QFETCH(bool, throughConstructor);
    QFETCH(double, sx);
    QFETCH(double, sy);
    QFETCH(double, fontScale);
    RuntimeScreenButton design;
    // Scaling in the constructor and scaling later through resizeToSize must lead to the same
    // result, so the 340 x 126 case runs both ways.
    ExtendedRuntimeScreenButton button(throughConstructor ? size : QSize(0, 0));
    if (!throughConstructor)
        button.resizeToSize(size);
    // The button's base size stays at the design size after scaling, unlike that of its children,
    // whose base size is checked below against their scaled size.
    QCOMPARE(button.baseSize(), QSize(170, 63));
    const QList<QWidget*> children = design.findChildren<QWidget*>();
    // Keeps the loop from passing on an empty list, and makes a child added to or removed from the
    // design face show up here.
    QCOMPARE(children.size(), 7);
    for (QWidget* child : children) {
        const QRect was = child->geometry();
        // Position and size are cut separately. For down_btn, at x 85 and 85 wide, a factor of 1.5
        // gives 127 for both, so its right edge ends at 254 in a button 255 wide.
        const QRect expected(int(was.x() * sx), int(was.y() * sy), int(was.width() * sx), int(was.height() * sy));
        auto* scaled = NAMED_CHILD(QWidget, &button, child->objectName());
        QCOMPARE(scaled->geometry(), expected);
        QCOMPARE(scaled->baseSize(), expected.size());
        QCOMPARE(scaled->font().pointSize(), int(child->font().pointSize() * fontScale));
    }
    // Fixed numbers for the doubled size, so that these results do not depend on what the design
    // object reports.
    if (size == QSize(340, 126)) {
        QCOMPARE(button.titleFont().pointSize(), 24);
        QCOMPARE(button.valueFont().pointSize(), 60);
        QCOMPARE(NAMED_CHILD(QWidget, &button, "down_btn")->geometry(), QRect(170, 0, 170, 126));
    }
}

void TestExtendedRuntimeScreenButton::pushAreasDriveTheDescriptor_data()
{
    QTest::addColumn<QString>("boundBefore");
    QTest::addColumn<QString>("bound");
    QTest::addColumn<QString>("area");
    QTest::addColumn<QStringList>("announced");
    const QStringList forward{"press ScalesDepth Forward", "release ScalesDepth Forward"};
    const QStringList alarm{"press AlarmShallow", "release AlarmShallow"};
    // A two-way list answers on its halves, left for forward and right for reverse; a one-way list
    // or a value answers on the whole face. The other areas must stay silent, which an empty list
    // expresses.
    QTest::newRow("two-way list, left half") << "" << "ScalesDepth" << "up_btn" << forward;
    QTest::newRow("two-way list, right half")
        << "" << "ScalesDepth" << "down_btn" << QStringList{"press ScalesDepth Reverse", "release ScalesDepth Reverse"};
    QTest::newRow("two-way list, face") << "" << "ScalesDepth" << "single_btn" << QStringList();
    QTest::newRow("one-way list, face")
        << "" << "AutoFunctions" << "single_btn" << QStringList{"press AutoFunctions Forward", "release AutoFunctions Forward"};
    QTest::newRow("one-way list, left half") << "" << "AutoFunctions" << "up_btn" << QStringList();
    QTest::newRow("value, face") << "" << "AlarmShallow" << "single_btn" << alarm;
    QTest::newRow("value, right half") << "" << "AlarmShallow" << "down_btn" << QStringList();
    // From here on the button is bound twice in a row. The second binding must withdraw the push
    // areas of the first, or a click on a half would still announce ScalesDepth.
    QTest::newRow("list then value, left half") << "ScalesDepth" << "AlarmShallow" << "up_btn" << QStringList();
    QTest::newRow("list then value, right half") << "ScalesDepth" << "AlarmShallow" << "down_btn" << QStringList();
    QTest::newRow("list then value, face") << "ScalesDepth" << "AlarmShallow" << "single_btn" << alarm;
    QTest::newRow("value then list, face") << "AlarmShallow" << "ScalesDepth" << "single_btn" << QStringList();
    QTest::newRow("value then list, left half") << "AlarmShallow" << "ScalesDepth" << "up_btn" << forward;
    QTest::newRow("list then nothing, left half") << "ScalesDepth" << "" << "up_btn" << QStringList();
    QTest::newRow("list then nothing, right half") << "ScalesDepth" << "" << "down_btn" << QStringList();
}

void TestExtendedRuntimeScreenButton::pushAreasDriveTheDescriptor()
{
    QFETCH(QString, boundBefore);
    QFETCH(QString, bound);
    QFETCH(QString, area);
    QFETCH(QStringList, announced);
    ExtendedRuntimeScreenButton button(QSize(0, 0));
    button.setPropertyInfo(setting(boundBefore), true, true);
    button.setPropertyInfo(setting(bound), true, true);
    // The setting is looked up again, so this relies on the lookup returning the same object for
    // the same name.
    QCOMPARE(button.propertyInfo(), setting(bound));
    // Created after both bindings, so the log holds nothing but what the click announces.
    EmitterLog log;
    click(button, area);
    QCOMPARE(log.entries, announced);
}

void TestExtendedRuntimeScreenButton::textsFollowTheDescriptor_data()
{
    QTest::addColumn<bool>("showName");
    QTest::addColumn<bool>("showValue");
    QTest::newRow("name and value") << true << true;
    QTest::newRow("value only") << false << true;
    QTest::newRow("name only") << true << false;
}

void TestExtendedRuntimeScreenButton::textsFollowTheDescriptor()
{
    QFETCH(bool, showName);
    QFETCH(bool, showValue);
    // The order of declaration matters: locals are destroyed in reverse, so the button goes first,
    // then the descriptor it was bound to, then the object that holds the value.
    ChannelSetup channel;
    EnumPropertyInfo gain(gainMetadata, &channel);
    ExtendedRuntimeScreenButton button(QSize(0, 0));
    // Texts set by hand beforehand show that a label whose flag is false is left alone by the
    // binding.
    button.setTitle("Before");
    button.setValue("12");
    auto* title = NAMED_CHILD(QLabel, &button, "text_label");
    auto* value = NAMED_CHILD(QLabel, &button, "value_label");

    button.setPropertyInfo(&gain, showName, showValue);
    // The trailing space is part of the displayed name. The suffix comes after it, so "1" turns
    // "Gain Level " into "Gain Level 1" below.
    QCOMPARE(title->text(), showName ? QString("Gain Level ") : QString("Before"));
    QCOMPARE(value->text(), showValue ? QString("Low ") : QString("12"));

    gain.setNameSuffix("1");
    // Index 2 selects the third option, High, and the change has to reach the label through the
    // binding, without another call on the button.
    channel.setGain(2);
    QCOMPARE(title->text(), showName ? QString("Gain Level 1") : QString("Before"));
    QCOMPARE(value->text(), showValue ? QString("High ") : QString("12"));

    // Unbound: the labels keep their last texts.
    button.setPropertyInfo(nullptr, showName, showValue);
    // Read after the unbinding, so the comparisons below cover just the two changes that follow. A
    // connection left behind would show suffix 2 or the option Mid.
    const QString shownTitle = title->text();
    const QString shownValue = value->text();
    gain.setNameSuffix("2");
    channel.setGain(1);
    QCOMPARE(title->text(), shownTitle);
    QCOMPARE(value->text(), shownValue);
}

void TestExtendedRuntimeScreenButton::bindingTwiceConnectsOnce()
{
    ChannelSetup channel;
    CountedOptions gain(gainMetadata, &channel);
    // Baselines, because the descriptor may have receivers of its own before a button is bound.
    const int names = gain.nameReceivers();
    const int texts = gain.textReceivers();
    ExtendedRuntimeScreenButton button(QSize(0, 0));
    // The second pass binds the same descriptor again; the counts must stay one above the
    // baseline, with two push areas, and not grow to two and four.
    for (int binding = 0; binding < 2; ++binding) {
        button.setPropertyInfo(&gain, true, true);
        QCOMPARE(gain.nameReceivers(), names + 1);
        QCOMPARE(gain.textReceivers(), texts + 1);
        QCOMPARE(gain.boundButtons(), 2);
    }
    EmitterLog log;
    click(button, "down_btn");
    // An area registered twice could also show up here, as repeated entries for a single click.
    QCOMPARE(log.entries, QStringList({"press Gain Reverse", "release Gain Reverse"}));

    button.setPropertyInfo(nullptr, true, true);
    QCOMPARE(gain.nameReceivers(), names);
    QCOMPARE(gain.textReceivers(), texts);
    QCOMPARE(gain.boundButtons(), 0);
}

// The descriptor lives for the whole run; a button that goes must take its push areas with it, or a later
// button at the same address would be taken for bound and never connected.
void TestExtendedRuntimeScreenButton::deletedButtonLeavesNoBinding()
{
    ChannelSetup channel;
    CountedOptions gain(gainMetadata, &channel);
    // Held by pointer so that the button can be destroyed while the descriptor is still alive to
    // be counted.
    auto button = std::make_unique<ExtendedRuntimeScreenButton>(QSize(340, 126));
    button->setPropertyInfo(&gain, true, true);
    QCOMPARE(gain.boundButtons(), 2);
    button.reset();
    QCOMPARE(gain.boundButtons(), 0);
}

void TestExtendedRuntimeScreenButton::runtimeDescriptorIsShownButNotBound()
{
    ESDataClass::instance();
    RuntimePropertyInfo depth("name=DepthSurface nameToDisplay=Depth unit=m", ESDataClass::instance()->getRuntime());
    ExtendedRuntimeScreenButton button(QSize(0, 0));
    // Has to come before the call that triggers the warning. The text must match exactly, and the
    // test also fails if the warning never appears.
    QTest::ignoreMessage(QtWarningMsg, "A runtime button binds only setup descriptors; DepthSurface is shown but not bound");
    button.setPropertyInfo(&depth, true, true);
    // The texts are compared with what the descriptor itself returns, so the check does not depend
    // on the current depth value.
    QCOMPARE(NAMED_CHILD(QLabel, &button, "text_label")->text(), depth.getDisplayedName());
    QCOMPARE(NAMED_CHILD(QLabel, &button, "value_label")->text(), depth.getText());
    EmitterLog log;
    // The three areas are clicked into one log, which must stay empty because the button
    // registered none of them with the descriptor.
    for (const char* area : {"up_btn", "down_btn", "single_btn"})
        click(button, area);
    QCOMPARE(log.entries, QStringList());
}

// The .moc include below covers the test class as well as ChannelSetup and CountedOptions, which
// also declare Q_OBJECT in this source file.
QTEST_MAIN(TestExtendedRuntimeScreenButton)
#include "tst_extendedruntimescreenbutton.moc"
