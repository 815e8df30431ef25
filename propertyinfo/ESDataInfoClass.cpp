#include "propertyinfo/ESDataInfoClass.h"

#include "data/ESDataClass.h"
#include "data/ESBottomBars.h"
#include "data/ESLocalSetup.h"
#include "data/ESRuntime.h"
#include "data/ESSetup.h"
#include "propertyinfo/BottomBarsDataInfo.h"
#include "propertyinfo/RuntimeDataInfo.h"
#include "propertyinfo/SetupDataInfo.h"

namespace {
ESDataInfoClass* root = nullptr;
}

ESDataInfoClass* ESDataInfoClass::instance()
{
    if (!root)
        new ESDataInfoClass(nullptr);
    return root;
}

ESDataInfoClass::ESDataInfoClass(QObject* parent)
    : AbstractDataInfoClass(parent)
{
    // Known before the trees exist, so that a lookup made while they are built finds this root (and, until
    // its tree is there, nothing) instead of building a second one.
    root = this;
    createDataInfos();
}

void ESDataInfoClass::createDataInfos()
{
    ESDataClass* data = ESDataClass::instance();
    setupDataInfo = new SetupDataInfo(data->getSetup(), nullptr);
    localSettingsDataInfo = new SetupDataInfo(data->getLocalSetup(), nullptr);
    runtimeDataInfo = new RuntimeDataInfo(data->getRuntime(), setupDataInfo, localSettingsDataInfo, nullptr);
    bottomBarsDataInfo = new BottomBarsDataInfo(data->getBottomBars(), setupDataInfo, localSettingsDataInfo, nullptr);
}
