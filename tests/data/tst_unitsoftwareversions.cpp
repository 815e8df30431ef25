#include <QtTest>

#include "data/UnitSoftwareVersions.h"

// The version texts travel to the other unit and are compared with the stored setup; they must not drift.
class TestUnitSoftwareVersions : public QObject
{
    Q_OBJECT
private slots:
    void versionTexts()
    {
        QCOMPARE(junctionBoxSoftwareVersion(), QStringLiteral("PX-R340_1.0.7.0"));
        QCOMPARE(displayUnitSoftwareVersion(), QStringLiteral("PX-R320_1.0.7.0"));
    }
};

QTEST_GUILESS_MAIN(TestUnitSoftwareVersions)
#include "tst_unitsoftwareversions.moc"
