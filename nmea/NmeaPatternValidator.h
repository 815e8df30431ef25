#ifndef NMEAPATTERNVALIDATOR_H
#define NMEAPATTERNVALIDATOR_H

#include <QRegularExpressionValidator>
#include <QString>

// The pattern validator of a sentence field. A pattern that admits exactly one character out of a set
// ("M{1,1}", "[NS]{1,1}", "[AEMSV]{1,1}", "T", "[AV]") is checked by a character test that accepts exactly
// what the pattern accepts; every other pattern by its regular expression.
class NmeaPatternValidator : public QRegularExpressionValidator
{
    Q_OBJECT
public:
    explicit NmeaPatternValidator(const QString& pattern, QObject* parent = nullptr);

    State validate(QString& input, int& position) const override;

    // The characters of a one-character pattern, or empty for any other pattern.
    static QString oneCharacterSet(const QString& pattern);

private:
    QString characters;
};

#endif // NMEAPATTERNVALIDATOR_H
