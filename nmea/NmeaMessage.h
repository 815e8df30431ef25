#ifndef NMEAMESSAGE_H
#define NMEAMESSAGE_H

#include <QObject>
#include <QString>

class QValidator;

// Base of the sentence classes. A sentence class declares one Qt property per field, each holding a
// pointer to a validated value, with one metadata entry per property named like it, in the same order:
//   Q_PROPERTY(ValidatedFloatProperty* Depth MEMBER Depth)
//   Q_CLASSINFO("Depth", "type=float validator=0;10000 validityLimit=5")
// and calls initializeProperties() from its constructor.
class NmeaMessage : public QObject
{
    Q_OBJECT
public:
    explicit NmeaMessage(QObject* parent = nullptr);

    // Creates the validated value of every field from its metadata text; metadata errors are thrown.
    void initializeProperties();
    // A range validator ("float", "int": "min;max") or a pattern validator ("string"); null for an empty text.
    static QValidator* createValidator(const QString& type, const QString& validatorText);
    // Gives the comma-separated fields in order to the fields of the sentence. Returns 0, or 6 for an
    // invalid value and 4 for a wrong field length (the parse stops there).
    int deserializeParamaters(const QString& sentenceText);
};

#endif // NMEAMESSAGE_H
