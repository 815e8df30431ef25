/*
 * Checks a table model that turns result texts of the form old_new_grade_comment into rows of four
 * cells. The tests feed a fresh model through setResult(), which takes a channel, a low-or-high
 * flag, a frequency, a position and the text, and then read rows, titles, colours and
 * hasUnacceptableResult() back. The model keeps the stored cells and the presence of a row apart:
 * a text can remove its row or leave the cells alone, and clearResults() drops the rows but not
 * their cells. Several tests therefore depend on the order of their calls.
 */
#include <QBrush>
#include <QColor>
#include <QSignalSpy>
#include <QTest>

#include "CalibrationFixture.h"
#include "diagnostics/SnrCalibrationResultsModel.h"

using CalibrationFixture::headerTexts;
using CalibrationFixture::rowTexts;

// The graded result rows of the SNR calibration: parsing, grading, row order and the answers of the model.
class TestSnrCalibrationResultsModel : public QObject
{
    Q_OBJECT
private slots:
    void newModelIsEmpty();
    // Qt Test does not run a slot ending in _data as a test: it fills a table, and the slot of the
    // same name without the suffix then runs once for every row of it.
    void parsedRow_data();
    void parsedRow();
    void notGradedRemovesTheRow_data();
    void notGradedRemovesTheRow();
    void notGradedWithoutRowAddsNone();
    void rowsOrderedByChannelThenHighFirst();
    void rowTitleIsPositionSlashFrequency();
    void secondGradedTextReplacesTheRow();
    void otherChannelsShareTheSecondChannelsSlots();
    void everySetResultResetsOnce();
    void shortTextChangesOnlyTheTitle();
    void clearedRowComesBackWithItsOldTexts();
    void roles_data();
    void roles();
    void outsideTheRowsIsInvalid();
};

namespace {
// Reaches cells that the views never ask for.
class ProbedModel : public SnrCalibrationResultsModel
{
public:
    ProbedModel()
        : SnrCalibrationResultsModel(nullptr)
    {
    }
    // createIndex() is protected in Qt's model base and checks no bounds, so a cell such as (-1,
    // 0) or (0, 4) reaches data() as asked instead of being turned into an invalid index first.
    QModelIndex cell(int row, int column) const { return createIndex(row, column); }
};

// Column 2 is Status, the column whose background carries the grade. Taking only the colour drops
// the brush style, so parsedRow() checks the style by itself.
QColor statusBackground(const QAbstractItemModel& model, int row)
{
    return model.data(model.index(row, 2), Qt::BackgroundRole).value<QBrush>().color();
}
} // namespace

void TestSnrCalibrationResultsModel::newModelIsEmpty()
{
    SnrCalibrationResultsModel model(nullptr);
    QCOMPARE(model.columnCount(), 4);
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(headerTexts(&model, Qt::Horizontal), QStringList({"Old SNR", "New SNR", "Status", "Comment"}));
    // The sections run from 0 to 3, so 4 is the first one past the end.
    QVERIFY(!model.headerData(4, Qt::Horizontal).isValid());
    QVERIFY(!model.hasUnacceptableResult());
}

// Each row gives a text, the four cells expected from it, the Status colour with its alpha, and
// whether the model then reports an unacceptable result; of the four grades only U does.
void TestSnrCalibrationResultsModel::parsedRow_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<QColor>("background");
    QTest::addColumn<bool>("unacceptable");

    QTest::newRow("unacceptable") << "37.0_00.0_U_Bottom.lost"
                                  << QStringList({"37.0", "00.0", "Unacceptable", "Bottom lost"})
                                  << QColor(255, 0, 0, 90) << true;
    QTest::newRow("decent") << "37.0_39.5_D_Low.signal"
                            << QStringList({"37.0", "39.5", "Decent", "Low signal"}) << QColor(255, 255, 102, 35)
                            << false;
    QTest::newRow("poor") << "37.0_30.1_P_x" << QStringList({"37.0", "30.1", "Poor", "x"})
                          << QColor(255, 128, 0, 75) << false;
    // The text ends in an underscore, so the fourth field exists but is empty. It still counts as
    // a complete text and makes a row with an empty comment.
    QTest::newRow("good") << "37.0_45.0_G_" << QStringList({"37.0", "45.0", "Good", ""}) << QColor(0, 0, 0, 0)
                          << false;
    // Split at the underscores this gives six fields. The comment is the fourth, "first", and the
    // U in sixth place does not act as a grade.
    QTest::newRow("fields after the fourth ignored")
        << "1.0_2.0_G_first_second_U" << QStringList({"1.0", "2.0", "Good", "first"}) << QColor(0, 0, 0, 0) << false;
    // Empty fields keep their place: were they dropped, x would move to Old SNR and only three
    // fields would remain.
    QTest::newRow("empty first field") << "_x_G_c" << QStringList({"", "x", "Good", "c"}) << QColor(0, 0, 0, 0)
                                       << false;
    // Each dot of the comment becomes one space, so a..b.c gets two spaces after the a, while 3.25
    // and 4.75 keep their decimal points.
    QTest::newRow("dots of the comment only") << "3.25_4.75_P_a..b.c"
                                              << QStringList({"3.25", "4.75", "Poor", "a  b c"})
                                              << QColor(255, 128, 0, 75) << false;
}

void TestSnrCalibrationResultsModel::parsedRow()
{
    QFETCH(QString, text);
    QFETCH(QStringList, cells);
    QFETCH(QColor, background);
    QFETCH(bool, unacceptable);

    SnrCalibrationResultsModel model(nullptr);
    model.setResult(1, true, "200 kHz", "Fwd ", text);
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(rowTexts(&model, 0), cells);
    QCOMPARE(statusBackground(model, 0), background);
    // A default QBrush has no pattern, so this tells the transparent brush of a Good row from no
    // brush at all.
    QCOMPARE(model.data(model.index(0, 2), Qt::BackgroundRole).value<QBrush>().style(), Qt::SolidPattern);
    QCOMPARE(model.hasUnacceptableResult(), unacceptable);
}

void TestSnrCalibrationResultsModel::notGradedRemovesTheRow_data()
{
    QTest::addColumn<QString>("grade");
    // A grade must be exactly one of the known capitals: N is none of them, g differs in case,
    // Good is longer, and the empty one leaves two underscores in a row. The empty grade cannot
    // name its data row, hence the substitute name.
    for (const char* grade : {"N", "g", "Good", ""})
        QTest::newRow(*grade ? grade : "empty") << QString(grade);
}

void TestSnrCalibrationResultsModel::notGradedRemovesTheRow()
{
    QFETCH(QString, grade);
    SnrCalibrationResultsModel model(nullptr);
    model.setResult(1, true, "200 kHz", "Fwd ", "37.0_00.0_U_Bottom.lost");
    model.setResult(2, false, "50 kHz", "Aft ", "37.0_40.0_G_Ok");
    // Four fields without a known grade take away the row of channel 1, and with it the only U.
    // The row of channel 2 stays and moves up to row 0.
    model.setResult(1, true, "200 kHz", "Fwd ", "37.0_37.0_" + grade + "_Bottom.lost");
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(headerTexts(&model, Qt::Vertical), QStringList({"Aft / 50 kHz"}));
    QVERIFY(!model.hasUnacceptableResult());
}

void TestSnrCalibrationResultsModel::notGradedWithoutRowAddsNone()
{
    SnrCalibrationResultsModel model(nullptr);
    model.setResult(2, true, "50 kHz", "Aft ", "37.0_37.0_N_Bottom.lost");
    QCOMPARE(model.rowCount(), 0);
}

void TestSnrCalibrationResultsModel::rowsOrderedByChannelThenHighFirst()
{
    SnrCalibrationResultsModel model(nullptr);
    // The rows arrive in the reverse of their final order. The model puts channel 1 before channel
    // 2 and, within a channel, the flag false (high) before true (low).
    model.setResult(2, true, "low2", "b", "1_1_G_c");
    model.setResult(1, false, "high1", "a", "1_1_D_c");
    model.setResult(1, true, "low1", "a", "1_1_U_c");
    QCOMPARE(headerTexts(&model, Qt::Vertical), QStringList({"a/ high1", "a/ low1", "b/ low2"}));
    // The U was given to low1, which ends in row 1, so the cells are placed together with their
    // title.
    QCOMPARE(model.data(model.index(1, 2)).toString(), QString("Unacceptable"));
}

void TestSnrCalibrationResultsModel::rowTitleIsPositionSlashFrequency()
{
    SnrCalibrationResultsModel model(nullptr);
    model.setResult(1, true, "200 kHz", "Fwd ", "37.0_00.0_U_Bottom.lost");
    // The model adds only a slash and a space; the space before the slash comes with the position
    // text "Fwd ".
    QCOMPARE(model.headerData(0, Qt::Vertical).toString(), QString("Fwd / 200 kHz"));
}

void TestSnrCalibrationResultsModel::secondGradedTextReplacesTheRow()
{
    SnrCalibrationResultsModel model(nullptr);
    model.setResult(2, false, "50 kHz", "Aft ", "37.0_00.0_U_Bottom.lost");
    // The channel and the flag alone identify a row, so another frequency and position rename it
    // instead of adding a second one, and the U of the first text no longer counts.
    model.setResult(2, false, "38 kHz", "Port ", "37.0_41.0_G_Fine");
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(rowTexts(&model, 0), QStringList({"37.0", "41.0", "Good", "Fine"}));
    QCOMPARE(headerTexts(&model, Qt::Vertical), QStringList({"Port / 38 kHz"}));
    QVERIFY(!model.hasUnacceptableResult());
}

// A third channel number gets a row of its own but writes into the second channel's slot, so both rows
// show the last text given to either.
void TestSnrCalibrationResultsModel::otherChannelsShareTheSecondChannelsSlots()
{
    SnrCalibrationResultsModel model(nullptr);
    model.setResult(3, true, "f3", "p3 ", "1.0_2.0_G_three");
    model.setResult(2, true, "f2", "p2 ", "5.0_6.0_D_two");
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(rowTexts(&model, 0), QStringList({"5.0", "6.0", "Decent", "two"}));
    QCOMPARE(rowTexts(&model, 1), rowTexts(&model, 0));
    QCOMPARE(headerTexts(&model, Qt::Vertical), QStringList({"p2 / f2", "p2 / f2"}));
    // Channel 1 has slots of its own, so its text leaves the titles of the two sharing rows as
    // they were.
    model.setResult(1, true, "f1", "p1 ", "7.0_8.0_P_one");
    QCOMPARE(headerTexts(&model, Qt::Vertical), QStringList({"p1 / f1", "p2 / f2", "p2 / f2"}));
}

void TestSnrCalibrationResultsModel::everySetResultResetsOnce()
{
    SnrCalibrationResultsModel model(nullptr);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    // The texts cover a new row, the same text again, a text with too few fields, the removal of
    // the row and a removal when no row is left. Each costs exactly one full reset, even where
    // nothing changes.
    const QStringList texts = {"37.0_00.0_U_Bottom.lost", "37.0_00.0_U_Bottom.lost", "00.0_N_00.0",
                               "37.0_37.0_N_Bottom.lost", "37.0_37.0_N_Bottom.lost"};
    for (int i = 0; i < texts.size(); ++i) {
        model.setResult(1, true, "200 kHz", "Fwd ", texts.at(i));
        QCOMPARE(resets.count(), i + 1);
    }
    model.clearResults();
    QCOMPARE(resets.count(), texts.size() + 1);
    QCOMPARE(inserted.count(), 0);
    QCOMPARE(changed.count(), 0);
}

void TestSnrCalibrationResultsModel::shortTextChangesOnlyTheTitle()
{
    SnrCalibrationResultsModel model(nullptr);
    model.setResult(1, false, "50 kHz", "Fwd ", "37.0_00.0_U_Bottom.lost");
    // Three fields are too few for a result, so the N in the middle is not read as a grade and
    // does not remove the row.
    model.setResult(1, false, "38 kHz", "Aft ", "00.0_N_00.0");
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(rowTexts(&model, 0), QStringList({"37.0", "00.0", "Unacceptable", "Bottom lost"}));
    QCOMPARE(headerTexts(&model, Qt::Vertical), QStringList({"Aft / 38 kHz"}));
    // A slot that never held a graded text stays without a row.
    model.setResult(1, true, "200 kHz", "Fwd ", "00.0_N_00.0");
    QCOMPARE(model.rowCount(), 1);
}

void TestSnrCalibrationResultsModel::clearedRowComesBackWithItsOldTexts()
{
    SnrCalibrationResultsModel model(nullptr);
    model.setResult(2, true, "50 kHz", "Aft ", "37.0_38.0_P_Weak");
    model.clearResults();
    QCOMPARE(model.rowCount(), 0);
    QVERIFY(!model.hasUnacceptableResult());
    // This text carries no result, yet it shows the row again, because the slot still holds the
    // cells stored before clearResults(): 37.0 and 38.0 appear under the new title.
    model.setResult(2, true, "24 kHz", "Strb ", "00.0_N_00.0");
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(rowTexts(&model, 0), QStringList({"37.0", "38.0", "Poor", "Weak"}));
    QCOMPARE(headerTexts(&model, Qt::Vertical), QStringList({"Strb / 24 kHz"}));
}

void TestSnrCalibrationResultsModel::roles_data()
{
    QTest::addColumn<int>("role");
    QTest::addColumn<QVariant>("expected");
    // 132 is Qt::AlignCenter, the sum of AlignHCenter (4) and AlignVCenter (128).
    QTest::newRow("alignment") << int(Qt::TextAlignmentRole) << QVariant(132);
    for (int role : {int(Qt::DecorationRole), int(Qt::EditRole), int(Qt::ToolTipRole), int(Qt::FontRole),
                     int(Qt::ForegroundRole), int(Qt::UserRole)})
        QTest::newRow(qPrintable("role " + QString::number(role))) << role << QVariant();
}

void TestSnrCalibrationResultsModel::roles()
{
    QFETCH(int, role);
    QFETCH(QVariant, expected);
    SnrCalibrationResultsModel model(nullptr);
    model.setResult(1, true, "200 kHz", "Fwd ", "37.0_00.0_D_Bottom.lost");
    model.setResult(2, false, "50 kHz", "Aft ", "37.0_00.0_U_Bottom.lost");
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 4; ++column)
            QCOMPARE(model.data(model.index(row, column), role), expected);
    }
    // The headers answer none of these roles, not even the alignment that the cells do answer.
    QCOMPARE(model.headerData(0, Qt::Vertical, role), QVariant());
    QCOMPARE(model.headerData(0, Qt::Horizontal, role), QVariant());
}

void TestSnrCalibrationResultsModel::outsideTheRowsIsInvalid()
{
    ProbedModel model;
    model.setResult(1, true, "200 kHz", "Fwd ", "37.0_00.0_U_Bottom.lost");
    QCOMPARE(model.data(model.cell(0, 4)), QVariant());
    // Row 1 is one past the single row, 9 lies far past it and -1 before it. The alignment is the
    // same for the cells of all rows, so it could easily be answered without a check of the row.
    for (int row : {1, 9, -1}) {
        for (int role : {int(Qt::DisplayRole), int(Qt::TextAlignmentRole), int(Qt::BackgroundRole)})
            QCOMPARE(model.data(model.cell(row, 0), role), QVariant());
        QCOMPARE(model.headerData(row, Qt::Vertical), QVariant());
    }
    // Cells other than "Status" are transparent whatever the grade.
    QCOMPARE(model.data(model.cell(0, 0), Qt::BackgroundRole).value<QBrush>().color(), QColor(0, 0, 0, 0));
}

QTEST_MAIN(TestSnrCalibrationResultsModel)
#include "tst_snrcalibrationresultsmodel.moc"
