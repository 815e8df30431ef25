/*
 * Measures two costs with QtTest: one pass of the shared validity timer over many live values, and
 * parsing one text field into an int, float or string value. The timer is stopped before the
 * data-driven tests run, and validityTick() then emits its timeout by hand, so a pass is timed
 * without waiting for an interval. Both tests also check results, so a row whose values lapse or
 * whose text gives another code fails rather than only reporting a time.
 */
#include <memory>
#include <vector>

#include <QDoubleValidator>
#include <QIntValidator>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QtTest>

#include "data/ValidatedFloatProperty.h"
#include "data/ValidatedIntProperty.h"
#include "data/ValidatedStringProperty.h"

// Cost of the shared validity tick over many live values, and of reading one received field per kind.
// Run by hand: bench_validatedvalues [-iterations N | -callgrind | ...]
class BenchValidatedValues : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void validityTick_data();
    void validityTick();
    void fromString_data();
    void fromString();
};

void BenchValidatedValues::initTestCase()
{
    ValidatedIntProperty first(nullptr, nullptr, 0, 0, true, 0);
    // Stopped after a value has been constructed, so that a tick from the event loop does not add
    // to a measurement.
    ValidatedProperty::validityTimer()->stop();
}

void BenchValidatedValues::validityTick_data()
{
    QTest::addColumn<int>("count");
    QTest::newRow("1000 live values") << 1000;
    QTest::newRow("20000 live values") << 20000;
}

void BenchValidatedValues::validityTick()
{
    QFETCH(int, count);
    // Parent of every value made below; leaving the function deletes them, so the 20000 row does
    // not also carry the first row's 1000.
    QObject owner;
    // A third of each kind, all valid; the limit is far enough that none lapses while measured.
    const int limit = 1000000000;
    for (int i = 0; i < count; ++i) {
        switch (i % 3) {
        case 0: (new ValidatedIntProperty(&owner, nullptr, 0, 0, true, limit))->setValue(i); break;
        case 1: (new ValidatedFloatProperty(&owner, nullptr, 0, 0, true, limit, 0, 0, 1))->setValue(i); break;
        default: (new ValidatedStringProperty(&owner, nullptr, 0, 0, true, limit))->setValue("A"); break;
        }
    }
    QTimer* timer = ValidatedProperty::validityTimer();
    // A direct call runs the connected slots in this thread before it returns, so the whole pass
    // falls inside the measurement.
    QBENCHMARK {
        QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection);
    }
    const auto values = owner.findChildren<ValidatedProperty*>();
    QCOMPARE(values.size(), count);
    QVERIFY(values.first()->isValid());
}

void BenchValidatedValues::fromString_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("withValidator");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("code");
    QTest::newRow("int") << "int" << false << "123" << 0;
    QTest::newRow("int, fixed length and range") << "int fixed" << true << "045" << 0;
    QTest::newRow("int, not a number") << "int" << false << "abc" << 2;
    QTest::newRow("float") << "float" << false << "12.5" << 0;
    QTest::newRow("float, digit rules and range") << "float digits" << true << "4807.55" << 0;
    // Three digits stand before the point where fromString() asks for four, hence code 3;
    // "4807.55" above has four and two and gives 0.
    QTest::newRow("float, wrong digit count") << "float digits" << true << "807.55" << 3;
    QTest::newRow("text") << "string" << false << "ABCD" << 0;
    QTest::newRow("text, pattern") << "string" << true << "A" << 0;
    QTest::newRow("empty field") << "string" << true << "" << 1;
}

void BenchValidatedValues::fromString()
{
    QFETCH(QString, kind);
    QFETCH(bool, withValidator);
    QFETCH(QString, text);
    QFETCH(int, code);
    const QLocale english(QLocale::English);
    std::unique_ptr<ValidatedProperty> value;
    QValidator* validator = nullptr;
    if (kind.startsWith("int")) {
        if (withValidator)
            validator = new QIntValidator(0, 359, nullptr);
        // "int fixed" passes 3, which "045" meets with its leading zero; plain "int" passes 0.
        value = std::make_unique<ValidatedIntProperty>(nullptr, validator, kind == "int fixed" ? 3 : 0, 0, true, 10);
    } else if (kind.startsWith("float")) {
        if (withValidator) {
            auto* range = new QDoubleValidator(0, 9999, 1000, nullptr);
            range->setNotation(QDoubleValidator::StandardNotation);
            validator = range;
        }
        const bool digits = kind == "float digits";
        value = std::make_unique<ValidatedFloatProperty>(nullptr, validator, 0, 0, true, 10, digits ? 4 : 0,
                                                         digits ? 2 : 0, 1);
    } else {
        if (withValidator)
            validator = new QRegularExpressionValidator(QRegularExpression("[AV]{1,1}"), nullptr);
        value = std::make_unique<ValidatedStringProperty>(nullptr, validator, 0, 0, true, 10);
    }
    if (validator) {
        // The English locale makes "." the decimal point whatever the system locale is.
        validator->setLocale(english);
        // The validator was created without a parent because the value did not exist yet; from
        // here it is deleted with the value.
        validator->setParent(value.get());
    }
    // Checked before timing: on a mismatch QCOMPARE returns, and the loop is not measured.
    QCOMPARE(value->fromString(text), code);
    QBENCHMARK {
        value->fromString(text);
    }
}

QTEST_GUILESS_MAIN(BenchValidatedValues)
#include "bench_validatedvalues.moc"
