/*
 * Checks the state an echogram widget starts with, the buffer it takes for a channel and its
 * reaction to another depth unit. The buffers and the unit option come from the ESDataClass
 * singleton, which all tests here share, so the unit test sets the option itself before it makes
 * its widget.
 */
#include <QtTest>

#include "data/ESDataClass.h"
#include "data/ESOptionsSetup.h"
#include "data/ESSetup.h"
#include "data/ESSetupSetup.h"
#include "echogram/AbstractEchogramDrawingWidget.h"
#include "echogram/MultipleES_TransducersBuffer.h"

// What the echogram widgets share: marking, the attached echo buffer and the depth unit watch.
class TestEchogramDrawingWidget : public QObject
{
    Q_OBJECT
private slots:
    void newWidget();
    void setChannelAttachesTenMinuteBuffer();
    void unitChangeClearsKnownValues();
};

namespace {

// Smallest concrete widget: it stubs the range slot, makes the unit check public and exposes the
// three flags in a fixed order for comparing.
class DrawingWidget : public AbstractEchogramDrawingWidget
{
public:
    using AbstractEchogramDrawingWidget::checkIfUnitChanged;
    void slotChangeDepthRange(int) override {}
    QList<bool> flags() const { return {draftKnown, offsetKnown, rangeApplied}; }
};

ESOptionsSetup* options()
{
    return ESDataClass::instance()->getSetup()->getSetupSetup()->OptionsSetup();
}

} // namespace

void TestEchogramDrawingWidget::newWidget()
{
    DrawingWidget widget;
    QCOMPARE(widget.accessibleDescription(), QString("ExcludeFromCL"));
    QVERIFY(widget.testAttribute(Qt::WA_OpaquePaintEvent));
    QCOMPARE(widget.getDataBuffer(), nullptr);
}

void TestEchogramDrawingWidget::setChannelAttachesTenMinuteBuffer()
{
    MultipleES_TransducersBuffer* hub = ESDataClass::instance()->getTransducersBuffer();
    DrawingWidget widget;
    widget.setChannel(1);
    QCOMPARE(widget.getChannel(), 1);
    QVERIFY(widget.getDataBuffer());
    QCOMPARE(widget.getDataBuffer(), hub->getBuffer(1, "10 min"));
    // Another channel or time range has a buffer of its own, so a mixed-up key can't pass.
    QVERIFY(widget.getDataBuffer() != hub->getBuffer(0, "10 min"));
    QVERIFY(widget.getDataBuffer() != hub->getBuffer(1, "5 min"));
}

void TestEchogramDrawingWidget::unitChangeClearsKnownValues()
{
    options()->setScalesDepth(0);
    DrawingWidget widget;
    // The widget already knows the unit in force when it was made, so the first check reports no
    // change.
    QVERIFY(!widget.checkIfUnitChanged());
    QCOMPARE(widget.flags(), (QList<bool>{true, true, true}));

    options()->setScalesDepth(1);
    QVERIFY(widget.checkIfUnitChanged());
    QCOMPARE(widget.flags(), (QList<bool>{false, false, false}));
    // A change is reported once; the check doesn't set the cleared flags again.
    QVERIFY(!widget.checkIfUnitChanged());
    QCOMPARE(widget.flags(), (QList<bool>{false, false, false}));
    options()->setScalesDepth(0);
}

QTEST_MAIN(TestEchogramDrawingWidget)
#include "tst_echogramdrawingwidget.moc"
