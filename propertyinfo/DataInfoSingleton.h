#ifndef DATAINFOSINGLETON_H
#define DATAINFOSINGLETON_H

#include <QObject>

class AbstractDataInfoClass;

// The descriptor root of the system selected in the setup menu; the echosounder's is the only one.
class DataInfoSingleton : public QObject
{
    Q_OBJECT
public:
    static DataInfoSingleton* instance();

    AbstractDataInfoClass* getDataInfo() const { return dataInfo; }
    // A name containing "es" (any case) selects the echosounder's root; others leave the root as it is.
    void changeCurrentSystem(const QString& systemName);
    // Selects the given root, which the program never does: lets a test start from a root other than the one
    // the constructor selects.
    void replaceRootForTest(AbstractDataInfoClass* root) { dataInfo = root; }

private:
    explicit DataInfoSingleton(QObject* parent);

    AbstractDataInfoClass* dataInfo;
};

#endif // DATAINFOSINGLETON_H
