#include <QtTest>

#include <QLabel>
#include <QTableWidget>

#include "ButtonFrames.h"
#include "NamedChild.h"
#include "data/ESDataClass.h"
#include "data/ESRuntime.h"
#include "data/ValidatedObject.h"
#include "propertyinfo/ESDataInfoClass.h"
#include "propertyinfo/ModelInterfaceContainer.h"
#include "propertyinfo/PropertyInfo.h"
#include "widgets/InformationWidget.h"
#include "widgets/RuntimeScreenButton.h"

// One runtime value change (DepthSurface read by the data model from a received record) through its
// descriptor, the button infos, three runtime buttons and a visible information panel line that show it
// (target: at most 100 us per change, with one valueChanged and one textChanged of the descriptor per change).
class BenchRuntimeButton : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        ESDataClass::instance();
        QList<RuntimeScreenButton*> shown;
        for (const char* name : {"es_rt_Information4_RuntimeScreenSetupA_btn_1",
                                 "es_rt_Information4_RuntimeScreenSetupB_btn_2",
                                 "es_rt_Information4_RuntimeScreenSetupC_btn_3"}) {
            auto* button = new RuntimeScreenButton(&window);
            button->setObjectName(name);
            shown << button;
        }
        ModelInterfaceContainer::instance()->createRuntimeButtonInfos(shown);
        buttons = shown;
        depth = ESDataInfoClass::instance()->getRuntimePropertyInfo("DepthSurface");
        QVERIFY(depth);
        // Valid, so that every change shows a new number rather than the same "-/-".
        qobject_cast<ValidatedObject*>(depth->getSourceObject())->setPropertyValid("DepthSurface", true);
        panel = new InformationWidget(&window);
        panel->addInformation(depth);
        window.show();
        QVERIFY(panel->isVisible());
    }

    void oneSignalOfEachPerChange()
    {
        QSignalSpy values(depth, &PropertyInfo::valueChanged);
        QSignalSpy texts(depth, &PropertyInfo::textChanged);
        const int changes = 100;
        for (int i = 0; i < changes; ++i)
            receive();
        QCOMPARE(values.count(), changes);
        QCOMPARE(texts.count(), changes);
        // The buttons keep the last value at once and show it when their frame ends.
        for (RuntimeScreenButton* button : buttons) {
            QCOMPARE(button->value(), depth->getText());
            ButtonFrames::end(button);
            QCOMPARE(NAMED_CHILD(QLabel, button, "value_label")->text(), depth->getText().replace(" m", " <i>m</i>"));
        }
        QCOMPARE(FOUND(panel->findChild<QTableWidget*>())->item(0, 2)->text(), depth->getText());
    }

    void valueChange()
    {
        QBENCHMARK {
            receive();
        }
    }

private:
    // A new value each time, so that every record is a change.
    void receive()
    {
        ++step;
        const QString record = QString("Type_Runtime,SingleProperty,ESRuntime,DepthSurface=%1").arg(10.0 + (step % 500) * 0.1, 0, 'f', 1);
        if (!ESDataClass::instance()->getRuntime()->deserializeSingleProperty(record))
            qFatal("record refused");
    }

    QWidget window;
    QList<RuntimeScreenButton*> buttons;
    InformationWidget* panel = nullptr;
    PropertyInfo* depth = nullptr;
    int step = 0;
};

QTEST_MAIN(BenchRuntimeButton)
#include "bench_runtimebutton.moc"
