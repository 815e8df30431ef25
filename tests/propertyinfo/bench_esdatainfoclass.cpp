#include <QtTest>

#include <QElapsedTimer>

#include "data/ESDataClass.h"
#include "propertyinfo/ESDataInfoClass.h"
#include "propertyinfo/PropertyInfo.h"
#include "propertyinfo/SetupDataInfo.h"

namespace {

// The descriptor refreshes one updateAllGUIs() makes on the info.
int refreshesOf(SerializableClassInfo* info)
{
    if (!info->hasChildInfos()) {
        int descriptors = 0;
        for (const QByteArray& name : info->dynamicPropertyNames())
            descriptors += info->getPropertyInfo(QString::fromLatin1(name), info->objectName()) ? 1 : 0;
        return descriptors;
    }
    int total = 0;
    for (SerializableClassInfo* child : info->getChildInfos())
        total += refreshesOf(child);
    return total;
}

void refreshSetupAndLocalTrees()
{
    ESDataInfoClass::instance()->getSetupDataInfo()->updateAllGUIs();
    ESDataInfoClass::instance()->getLocalSettingsDataInfo()->updateAllGUIs();
}

} // namespace

// Start-up cost of the descriptors: the root built over a built data tree, then the first refresh of the
// setup and local-settings trees (target: under 100 ms). The root exists once per run, so the start-up is
// timed once; the refresh alone is measured repeatedly.
class BenchESDataInfoClass : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        ESDataClass::instance();
        QElapsedTimer timer;
        timer.start();
        ESDataInfoClass::instance();
        refreshSetupAndLocalTrees();
        qInfo("root built and refreshed: %lld ms", static_cast<long long>(timer.elapsed()));
        ESDataInfoClass* root = ESDataInfoClass::instance();
        qInfo("updateGUI calls per refresh: %d",
              refreshesOf(root->getSetupDataInfo()) + refreshesOf(root->getLocalSettingsDataInfo()));
    }
    void refresh()
    {
        QBENCHMARK {
            refreshSetupAndLocalTrees();
        }
    }
};

QTEST_MAIN(BenchESDataInfoClass)
#include "bench_esdatainfoclass.moc"
