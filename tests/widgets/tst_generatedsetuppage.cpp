/*
 * Builds the generated settings page from the Q_CLASSINFO entries of small settings objects and
 * checks the widgets that come out. Each test makes its own settings object and page, calls init()
 * with a size and the shown and hidden lists, and then looks the labels and buttons up among the
 * page's children. Nothing is shared between the tests. The expected numbers rest on rows 64
 * pixels high, stacked without gaps.
 */
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>

#include "NamedChild.h"
#include "data/LocalSerializableClass.h"
#include "data/SetupSerializableClass.h"
#include "widgets/SerializableBasedGenericSetup.h"

// Four settings as a junction-box object declares them; the same four as local settings.
class PortSettings : public SetupSerializableClass
{
    Q_OBJECT
    Q_CLASSINFO("Baud", "type=enum name=Baud enumList=4800;38400")
    Q_CLASSINFO("InputEnabled", "type=enum name=InputEnabled nameToDisplay=Input_Enabled enumList=Off;On")
    Q_CLASSINFO("Talker_Id", "type=value name=Talker_Id isNumeric=false")
    Q_CLASSINFO("Output", "type=enum labelText=Sent_Sentences name=Output nameToDisplay=Output_Set enumList=A;B")
public:
    // The name given here becomes part of each button's object name: "NmeaPort1Setup" and the
    // setting Baud give es_st_Baud_NmeaPort1Setup_btn.
    explicit PortSettings(const QString& name) : SetupSerializableClass(nullptr, name) {}
};

class LocalPortSettings : public LocalSerializableClass
{
    Q_OBJECT
    Q_CLASSINFO("Baud", "type=enum name=Baud enumList=4800;38400")
public:
    // Uses the same object name as the tests give PortSettings, so the button names of the two
    // differ only in their prefix, ls_ against es_.
    LocalPortSettings() : LocalSerializableClass(nullptr, "NmeaPort1Setup") {}
};

// The page's rows: geometry, greys, button names, labels, the content width and the rows that hidden and shown
// lists leave.
class TestGeneratedSetupPage : public QObject
{
    Q_OBJECT
private slots:
    void fourRows();
    void contentWidth_data();
    void contentWidth();
    void rowsByLists_data();
    void rowsByLists();
    void localSettingsButtonNames();
};

namespace {

// Even rows are dark and odd rows light. The tests compare these strings whole with styleSheet(),
// so even a changed space makes them fail.
const QString darkRow = "background-color:rgb(149, 149, 149);";
const QString lightRow = "background-color:rgb(206, 206, 206);";

// The label texts in row order, read from the geometry.
QStringList labelsByRow(SerializableBasedGenericSetup& page)
{
    QList<QLabel*> labels = page.findChildren<QLabel*>();
    // findChildren() follows the object tree, not the screen, so the labels are sorted by their y
    // before their order means anything.
    std::sort(labels.begin(), labels.end(), [](QLabel* a, QLabel* b) { return a->y() < b->y(); });
    QStringList texts;
    for (int row = 0; row < labels.size(); ++row) {
        // A label that is not at 64 times its index adds an extra text, so the comparison fails
        // and says where. A third label at y 192 instead of 128 gives "(gap before Sent Sentences
        // at y 192)" if that is its text.
        if (labels.at(row)->y() != row * 64)
            texts.append(QString("(gap before %1 at y %2)").arg(labels.at(row)->text()).arg(labels.at(row)->y()));
        texts.append(labels.at(row)->text());
    }
    return texts;
}

} // namespace

void TestGeneratedSetupPage::fourRows()
{
    PortSettings settings("NmeaPort1Setup");
    SerializableBasedGenericSetup page;
    // Four rows need 4 * 64 = 256 pixels, so a height of 300 holds them all and the labels keep
    // the full width of 291.
    page.init(&settings, QSize(291, 300), {}, {});
    const QStringList names{"Baud", "InputEnabled", "Talker_Id", "Output"};
    // Shows which entry names a row: labelText wins over nameToDisplay (Output), nameToDisplay
    // over name (InputEnabled), and name is the last resort (Talker_Id). Underscores become spaces
    // in the label, while the button's object name keeps them.
    const QStringList texts{"Baud", "Input Enabled", "Talker Id", "Sent Sentences"};
    auto* content = FOUND(page.findChild<QScrollArea*>())->widget();
    for (int row = 0; row < 4; ++row) {
        auto* button = NAMED_CHILD(QPushButton, &page, "es_st_" + names.at(row) + "_NmeaPort1Setup_btn");
        QCOMPARE(button->parentWidget(), content);
        // The button starts 11 pixels below the top of its row, so row 2 has it at 11 + 128 = 139.
        QCOMPARE(button->geometry(), QRect(165, 11 + 64 * row, 100, 40));
        QCOMPARE(button->font().pointSize(), 11);
        QVERIFY(button->text().isEmpty());
        // Labels are found by their position. The pointer stays null if no label starts at this
        // row's y, which the check after the loop catches before the label is used.
        QLabel* label = nullptr;
        for (QLabel* candidate : content->findChildren<QLabel*>())
            label = candidate->y() == 64 * row ? candidate : label;
        QVERIFY(label);
        QCOMPARE(label->geometry(), QRect(0, 64 * row, 291, 64));
        QCOMPARE(label->text(), texts.at(row));
        QCOMPARE(label->styleSheet(), row % 2 == 0 ? darkRow : lightRow);
        QCOMPARE(label->font().pointSize(), 14);
        QCOMPARE(label->indent(), 10);
    }
    QCOMPARE(content->size(), QSize(291, 256));
    QCOMPARE(page.getButtonName("Baud"), QString("es_st_Baud_NmeaPort1Setup_btn"));
}

void TestGeneratedSetupPage::contentWidth_data()
{
    QTest::addColumn<int>("areaHeight");
    QTest::addColumn<int>("width");
    // The content is 256 high. An area one pixel lower cannot hold it and the content becomes 16
    // narrower, 291 - 16 = 275; at exactly 256 it fits and keeps the full width.
    QTest::newRow("255 high") << 255 << 275;
    QTest::newRow("256 high") << 256 << 291;
    QTest::newRow("400 high") << 400 << 291;
}

void TestGeneratedSetupPage::contentWidth()
{
    QFETCH(int, areaHeight);
    QFETCH(int, width);
    PortSettings settings("NmeaPort1Setup");
    SerializableBasedGenericSetup page;
    page.init(&settings, QSize(291, areaHeight), {}, {});
    auto* area = FOUND(page.findChild<QScrollArea*>());
    QCOMPARE(area->size(), QSize(291, areaHeight));
    // With the horizontal bar off, content wider than the space left could not be scrolled into
    // view, which is why its width has to follow the height.
    QCOMPARE(area->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(area->widget()->size(), QSize(width, 256));
}

void TestGeneratedSetupPage::rowsByLists_data()
{
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("hidden");
    QTest::addColumn<QStringList>("rows");
    // An empty shown list sets no restriction: the rows come in the order of declaration, less the
    // hidden ones.
    QTest::newRow("second hidden") << QStringList() << QStringList{"InputEnabled"}
                                   << QStringList{"Baud", "Talker Id", "Sent Sentences"};
    // A filled shown list both selects the rows and sets their order, here against the order of
    // declaration.
    QTest::newRow("shown order") << QStringList{"Output", "Baud"} << QStringList()
                                 << QStringList{"Sent Sentences", "Baud"};
    QTest::newRow("shown with a hidden name") << QStringList{"Talker_Id", "Baud", "InputEnabled"}
                                              << QStringList{"InputEnabled"} << QStringList{"Talker Id", "Baud"};
    // A name without a declaration is passed over and takes up no row, so Output moves up to y 0.
    QTest::newRow("shown name the object lacks") << QStringList{"Parity", "Output"} << QStringList()
                                                 << QStringList{"Sent Sentences"};
    QTest::newRow("hidden name not declared") << QStringList() << QStringList{"Parity"}
                                              << QStringList{"Baud", "Input Enabled", "Talker Id", "Sent Sentences"};
}

void TestGeneratedSetupPage::rowsByLists()
{
    QFETCH(QStringList, shown);
    QFETCH(QStringList, hidden);
    QFETCH(QStringList, rows);
    PortSettings settings("NmeaPort1Setup");
    SerializableBasedGenericSetup page;
    page.init(&settings, QSize(291, 400), shown, hidden);
    QCOMPARE(labelsByRow(page), rows);
    QCOMPARE(page.findChildren<QPushButton*>().size(), rows.size());
    // The content shrinks with the rows that are left: two rows give a height of 128.
    QCOMPARE(FOUND(page.findChild<QScrollArea*>())->widget()->height(), 64 * rows.size());
}

void TestGeneratedSetupPage::localSettingsButtonNames()
{
    LocalPortSettings settings;
    SerializableBasedGenericSetup page;
    page.init(&settings, QSize(291, 400), {}, {});
    QVERIFY(page.findChild<QPushButton*>("ls_st_Baud_NmeaPort1Setup_btn"));
    QCOMPARE(page.findChildren<QPushButton*>().size(), 1);
}

// Widgets need the QApplication that this macro creates. The moc file is included below because
// the Q_OBJECT classes are defined in this source file.
QTEST_MAIN(TestGeneratedSetupPage)
#include "tst_generatedsetuppage.moc"
