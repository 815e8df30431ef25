/*
 * Checks that the auxiliary state page has its labels and lamps in place and that the four lamps
 * show the low four bits of a state value. Values reach a widget either directly through
 * auxStatesReceived() or through the process-wide communication information, and lampsOn() reads
 * the result back by comparing each lamp's pixmap with the two LED images. The communication
 * information keeps its last value from one test function to the next, and Qt Test runs the
 * functions in the order of their declaration.
 */
#include <QLabel>
#include <QTest>

#include "NamedChild.h"
#include "WidgetChecks.h"
#include "data/ESCommunicationInformation.h"
#include "data/ESDataClass.h"
#include "widgets/AuxStatesDisplayingWidget.h"

namespace {
// In bit order: bit 0 lights the first name, bit 3 the last. lampsOn() reports in this order too,
// so expected lists must keep it.
const QStringList lamps = {"auxOutput1Status", "auxOutput2Status", "auxOutput3RelayStatus", "auxInput4Status"};

QImage image(const QString& path)
{
    // QImage's comparison fails for images of different formats, so both sides are brought to the
    // same one.
    return QImage(path).convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// Names of the lamps showing the "on" image; fails on a lamp showing neither image.
QStringList lampsOn(AuxStatesDisplayingWidget* widget)
{
    QStringList on;
    for (const QString& name : lamps) {
        const QLabel* lamp = namedChild<QLabel>(widget, name);
        if (!lamp)
            return {};
        const QImage shown = lamp->pixmap(Qt::ReturnByValue).toImage().convertToFormat(
            QImage::Format_ARGB32_Premultiplied);
        if (shown == image(":/Resources/led_on.png"))
            on << name;
        else if (shown != image(":/Resources/led_off.png"))
            on << name + " shows neither image";
    }
    return on;
}
}

class TestAuxStatesDisplayingWidget : public QObject
{
    Q_OBJECT
private slots:
    void form_data();
    void form();
    void allLampsOnUntilFirstState();
    void lampsFollowBits_data();
    void lampsFollowBits();
    void followsCommunicationInformation();
};

void TestAuxStatesDisplayingWidget::form_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("pointSize");
    QTest::newRow("label_4") << "label_4" << "Aux Pin:" << 16;
    QTest::newRow("label_6") << "label_6" << "State:" << 16;
    QTest::newRow("label") << "label" << "Aux Output 1" << 12;
    QTest::newRow("label_3") << "label_3" << "Aux Output 2" << 12;
    QTest::newRow("label_5") << "label_5" << "Aux Output 3 Relay" << 12;
    QTest::newRow("label_7") << "label_7" << "Aux Input 4" << 12;
}

void TestAuxStatesDisplayingWidget::form()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(int, pointSize);
    AuxStatesDisplayingWidget widget;
    QCOMPARE(widget.size(), QSize(300, 250));
    auto* label = NAMED_CHILD(QLabel, &widget, name);
    QCOMPARE(label->text(), text);
    QCOMPARE(label->font().pointSize(), pointSize);
    QCOMPARE(label->textInteractionFlags(), Qt::NoTextInteraction);
    for (const QString& lamp : lamps) {
        auto* led = NAMED_CHILD(QLabel, &widget, lamp);
        QCOMPARE(led->size(), QSize(30, 30));
        QVERIFY(led->hasScaledContents());
    }
}

// Until the junction box has sent its states, every lamp is lit; a page made once states have arrived (the setup
// menu is built after the window's first painting) shows the latest at once, as a page made before them does.
void TestAuxStatesDisplayingWidget::allLampsOnUntilFirstState()
{
    ESCommunicationInformation* information = ESDataClass::instance()->communicationInformation;
    AuxStatesDisplayingWidget before;
    // The information is shared by the whole process; once a state has been set on it, a new
    // widget no longer starts with all lamps lit.
    if (!information->hasAuxStates())
        QCOMPARE(lampsOn(&before), lamps);
    // 2 is binary 0010, bit 1 alone. The first widget has to follow the change, the second has to
    // take the stored value when it is made.
    information->setAuxStates(2);
    AuxStatesDisplayingWidget after;
    QCOMPARE(lampsOn(&before), QStringList{"auxOutput2Status"});
    QCOMPARE(lampsOn(&after), QStringList{"auxOutput2Status"});
}

void TestAuxStatesDisplayingWidget::lampsFollowBits_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QStringList>("on");
    QTest::newRow("0") << 0 << QStringList();
    // 5 is binary 0101: bits 0 and 2, the first and third lamps.
    QTest::newRow("5") << 5 << QStringList{"auxOutput1Status", "auxOutput3RelayStatus"};
    QTest::newRow("8") << 8 << QStringList{"auxInput4Status"};
    QTest::newRow("15") << 15 << lamps;
    // Bit 4 belongs to no lamp, so 16 reads like 0.
    QTest::newRow("16") << 16 << QStringList();
}

void TestAuxStatesDisplayingWidget::lampsFollowBits()
{
    QFETCH(int, value);
    QFETCH(QStringList, on);
    AuxStatesDisplayingWidget widget;
    widget.auxStatesReceived(value);
    QCOMPARE(lampsOn(&widget), on);
}

void TestAuxStatesDisplayingWidget::followsCommunicationInformation()
{
    AuxStatesDisplayingWidget first;
    AuxStatesDisplayingWidget second;
    // 5 differs from the 2 set earlier and from all lamps lit, so neither widget can pass on what
    // it showed when it was made.
    ESDataClass::instance()->communicationInformation->setAuxStates(5);
    const QStringList expected{"auxOutput1Status", "auxOutput3RelayStatus"};
    QCOMPARE(lampsOn(&first), expected);
    QCOMPARE(lampsOn(&second), expected);
}

QTEST_MAIN(TestAuxStatesDisplayingWidget)
#include "tst_auxstatesdisplayingwidget.moc"
