#include <QtTest>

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

} // namespace

// Start-up cost of the descriptors: the root built over the data tree, then the first refresh of the setup
// and local-settings trees. The root is built once per run, so one measurement is taken.
class BenchESDataInfoClass : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { ESDataClass::instance(); }
    void buildAndRefresh()
    {
        ESDataInfoClass* root = nullptr;
        QBENCHMARK_ONCE {
            root = ESDataInfoClass::instance();
            root->getSetupDataInfo()->updateAllGUIs();
            root->getLocalSettingsDataInfo()->updateAllGUIs();
        }
        qInfo("updateGUI calls: %d",
              refreshesOf(root->getSetupDataInfo()) + refreshesOf(root->getLocalSettingsDataInfo()));
    }
};

QTEST_MAIN(BenchESDataInfoClass)
#include "bench_esdatainfoclass.moc"
