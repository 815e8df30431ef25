#ifndef SNRCALIBRATIONRESULT_H
#define SNRCALIBRATIONRESULT_H

#include <QString>

// The grade that the junction box gives a channel's calibration; NA (not graded) shows no row.
struct SnrCalibrationGrade {
    enum Value : int { Good = 0, Decent = 1, Poor = 2, Unacceptable = 3, NA = 4 };
};

// One channel and frequency of an SNR calibration, parsed from the junction box's result text:
//   oldSnr_newSnr_gradeLetter_comment   e.g. 37.0_00.0_U_Bottom.lost   ("." in the comment is a blank)
struct SnrCalibrationResult {
    SnrCalibrationResult(const QString& frequency, const QString& position, const QString& resultStr);

    // Takes the labels; a text of fewer than four fields leaves the parsed fields as they were.
    void update(const QString& frequency, const QString& position, const QString& resultStr);

    QString frequency;
    QString position;
    QString oldSnr;
    QString newSnr;
    QString statusText;
    QString comment;
    int status = SnrCalibrationGrade::NA;
};

#endif // SNRCALIBRATIONRESULT_H
