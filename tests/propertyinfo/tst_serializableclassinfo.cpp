/*
 * Checks two static functions that work on a descriptor's metadata line, a run of blank-separated
 * key=value tokens: one reads the value of the type token, the other returns the line with that
 * token cut out. The rows of each test come from the _data function of the same name, so a new
 * case is a new row. A line without a usable type token makes the reader throw, but comes back
 * unchanged from the remover.
 */
#include <functional>

#include <QtTest>

#include "propertyinfo/SerializableClassInfo.h"

namespace {
using ErrorText = const char*;
}

class TestSerializableClassInfo : public QObject
{
    Q_OBJECT
private slots:
    void propertyInfoType_data();
    void propertyInfoType();
    void missingTypeThrows_data();
    void missingTypeThrows();
    void removePropertyInfoType_data();
    void removePropertyInfoType();
};

void TestSerializableClassInfo::propertyInfoType_data()
{
    QTest::addColumn<QString>("metadata");
    QTest::addColumn<QString>("type");
    QTest::newRow("enum") << "type=enum name=None enumList=_ isLocal=true" << "enum";
    QTest::newRow("type not first") << "name=HistoryRangeValue type=valueFromEnum unit=m" << "valueFromEnum";
    QTest::newRow("any case") << "name=X TYPE=runtimeSetupInfoEnum" << "runtimeSetupInfoEnum";
    QTest::newRow("first one wins") << "type=value name=X type=enum" << "value";
    // The part between the first and the second = counts, so the x is dropped.
    QTest::newRow("value ends at the second =") << "type=enumWithDifferentUnits=x name=X" << "enumWithDifferentUnits";
}

void TestSerializableClassInfo::propertyInfoType()
{
    QFETCH(QString, metadata);
    QFETCH(QString, type);
    QCOMPARE(SerializableClassInfo::propertyInfoType(metadata), type);
}

void TestSerializableClassInfo::missingTypeThrows_data()
{
    QTest::addColumn<QString>("metadata");
    QTest::newRow("no type token") << "name=X nameToDisplay=Y";
    QTest::newRow("type without =") << "type name=X";
    QTest::newRow("empty") << "";
}

void TestSerializableClassInfo::missingTypeThrows()
{
    QFETCH(QString, metadata);
    // The alias makes the pointer type one name, because the macro puts its own const and & around
    // it.
    QVERIFY_EXCEPTION_THROWN(SerializableClassInfo::propertyInfoType(metadata), ErrorText);
    // The macro proves just the thrown type, so the call is repeated to compare the text. What is
    // thrown is a plain const char*, which a handler for std::exception would miss.
    try {
        SerializableClassInfo::propertyInfoType(metadata);
    } catch (const char* text) {
        QCOMPARE(QString(text), QString("no type specified for property info (SerializableClassInfo::propertyInfoType())"));
    }
}

void TestSerializableClassInfo::removePropertyInfoType_data()
{
    QTest::addColumn<QString>("metadata");
    QTest::addColumn<QString>("rest");
    QTest::newRow("first") << "type=enum name=X enumList=a;b" << "name=X enumList=a;b";
    QTest::newRow("inside, any case") << "name=X TYPE=value validator=int;0;1" << "name=X validator=int;0;1";
    QTest::newRow("only the first") << "type=value name=X type=enum" << "name=X type=enum";
    // One blank goes with the token: of the three around type=enum two stay, and so does the one
    // at the end.
    QTest::newRow("blanks kept") << "name=X  type=enum unit=m " << "name=X  unit=m ";
    QTest::newRow("no type") << "name=X unit=m" << "name=X unit=m";
}

void TestSerializableClassInfo::removePropertyInfoType()
{
    QFETCH(QString, metadata);
    QFETCH(QString, rest);
    QCOMPARE(SerializableClassInfo::removePropertyInfoType(metadata), rest);
}

// Only strings are handled, so an application object without a display will do.
QTEST_GUILESS_MAIN(TestSerializableClassInfo)
#include "tst_serializableclassinfo.moc"
