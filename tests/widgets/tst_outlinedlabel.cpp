#include <QTest>

#include "widgets/OutlinedLabel.h"

namespace {

// Gives the label's property its value number `value` (0, 1 or 2).
void giveProperty(OutlinedLabel& label, const QString& property, int value)
{
    if (property == "text") {
        label.setText(QStringList{"10 ", "30 ", "5 "}.at(value));
    } else if (property == "colour") {
        QPalette palette = label.palette();
        palette.setColor(QPalette::WindowText, QList<QColor>{QColor(82, 255, 96), QColor(215, 190, 0), Qt::white}.at(value));
        label.setPalette(palette);
    } else if (property == "font") {
        QFont font = label.font();
        font.setPixelSize(30 - 4 * value);
        label.setFont(font);
    } else if (property == "alignment") {
        label.setAlignment(QList<Qt::Alignment>{Qt::AlignRight | Qt::AlignVCenter, Qt::AlignCenter,
                                                Qt::AlignLeft | Qt::AlignTop}.at(value));
    } else if (property == "size") {
        label.resize(100 - 12 * value, 49);
    } else {
        label.setContentsMargins(0, 0, 4 * value, 2 * value);
    }
}

const char* const labelProperties[] = {"text", "colour", "font", "alignment", "size", "margins"};

void giveFirstValues(OutlinedLabel& label)
{
    for (const char* property : labelProperties)
        giveProperty(label, property, 0);
}

QImage shown(OutlinedLabel& label)
{
    return label.grab().toImage();
}

// What a label given only that value shows.
QImage freshWith(const QString& property, int value)
{
    OutlinedLabel fresh;
    giveFirstValues(fresh);
    giveProperty(fresh, property, value);
    return shown(fresh);
}

} // namespace

class TestOutlinedLabel : public QObject
{
    Q_OBJECT
private slots:
    void roundOfThreeLooksDrawsEachOnce_data();
    void roundOfThreeLooksDrawsEachOnce();
};

void TestOutlinedLabel::roundOfThreeLooksDrawsEachOnce_data()
{
    QTest::addColumn<QString>("property");
    for (const char* property : labelProperties)
        QTest::newRow(property) << QString(property);
}

// A depth scale shown in each of the three units in turn: each look is drawn once and kept, and each paint shows
// the label as a label given only that value does; a fourth look lets the oldest go.
void TestOutlinedLabel::roundOfThreeLooksDrawsEachOnce()
{
    QFETCH(QString, property);
    const QImage expected[3] = {freshWith(property, 0), freshWith(property, 1), freshWith(property, 2)};
    QVERIFY(expected[0] != expected[1] && expected[1] != expected[2] && expected[0] != expected[2]);

    OutlinedLabel label;
    giveFirstValues(label);
    for (int round = 0; round < 3; ++round) {
        for (int value : {0, 1, 2}) {
            giveProperty(label, property, value);
            QCOMPARE(shown(label), expected[value]);
        }
    }
    QCOMPARE(label.drawings(), 3);
    // Another property changed: no kept drawing is of the new look, and the oldest goes.
    giveProperty(label, property == "text" ? "colour" : "text", 1);
    QCOMPARE(shown(label), [&] {
        OutlinedLabel fresh;
        giveFirstValues(fresh);
        giveProperty(fresh, property, 2);
        giveProperty(fresh, property == "text" ? "colour" : "text", 1);
        return shown(fresh);
    }());
    QCOMPARE(label.drawings(), 4);
    giveProperty(label, property == "text" ? "colour" : "text", 0);
    giveProperty(label, property, 1);
    QCOMPARE(shown(label), expected[1]);
    QCOMPARE(label.drawings(), 4);
    giveProperty(label, property, 0);
    QCOMPARE(shown(label), expected[0]);
    QCOMPARE(label.drawings(), 5);
}

QTEST_MAIN(TestOutlinedLabel)
#include "tst_outlinedlabel.moc"
