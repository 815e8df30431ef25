#ifndef DATASINGLETON_H
#define DATASINGLETON_H

#include <QObject>
#include <QString>

class AbstractDataClass;

// Holds the data class of the system whose data is in use; in this program always the echosounder's.
class DataSingleton : public QObject
{
    Q_OBJECT
public:
    static DataSingleton* instance();

    AbstractDataClass* data() const { return dataClass; }
    // Binds the echosounder's data class when the system name contains "es" in any letter case;
    // any other name leaves the binding as it is.
    void selectDataClass(const QString& system);
    // Binds the given data class, which the program never does: lets a test start from a binding other than
    // the one the constructor makes.
    void replaceBindingForTest(AbstractDataClass* data) { dataClass = data; }

private:
    DataSingleton();

    AbstractDataClass* dataClass = nullptr;
};

#endif // DATASINGLETON_H
