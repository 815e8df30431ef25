/*
 * Turns one underscore-separated result text into display texts and a grade. The labels are taken
 * first, then the text is split and, if it has enough fields, its grade letter is looked up in a
 * small table.
 */
#include "diagnostics/SnrCalibrationResult.h"

#include <QStringList>

SnrCalibrationResult::SnrCalibrationResult(const QString& frequency, const QString& position,
                                           const QString& resultStr)
{
    update(frequency, position, resultStr);
}

void SnrCalibrationResult::update(const QString& newFrequency, const QString& newPosition,
                                  const QString& resultStr)
{
    frequency = newFrequency;
    position = newPosition;
    const QStringList fields = resultStr.split(QLatin1Char('_'), Qt::KeepEmptyParts, Qt::CaseSensitive);
    if (fields.size() < 4)
        return;
    oldSnr = fields.at(0);
    newSnr = fields.at(1);
    static const struct {
        const char* letter;
        const char* text;
        SnrCalibrationGrade::Value grade;
    } grades[] = {{"G", "Good", SnrCalibrationGrade::Good},
                  {"D", "Decent", SnrCalibrationGrade::Decent},
                  {"P", "Poor", SnrCalibrationGrade::Poor},
                  {"U", "Unacceptable", SnrCalibrationGrade::Unacceptable}};
    // Set before the search, so that a letter outside the table, such as "N", ends as NA instead
    // of keeping the previous grade. The match is exact: "g" is not "G".
    statusText = QStringLiteral("NA");
    status = SnrCalibrationGrade::NA;
    for (const auto& grade : grades) {
        if (fields.at(2) == QLatin1String(grade.letter)) {
            statusText = QString::fromLatin1(grade.text);
            status = grade.grade;
            break;
        }
    }
    comment = fields.at(3);
    comment.replace(QLatin1Char('.'), QLatin1Char(' '));
}
