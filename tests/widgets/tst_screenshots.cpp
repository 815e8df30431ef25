#include <QDir>
#include <QPushButton>
#include <QTest>

#include "data/ESCommunicationInformation.h"
#include "data/ESDataClass.h"
#include "data/ESLocalSetup.h"
#include "data/ESRuntime.h"
#include "data/SetupSerializableClass.h"
#include "data/ValidatedObject.h"
#include "echogram/EchogramColorPalettes.h"
#include "propertyinfo/ESDataInfoClass.h"
#include "propertyinfo/SetupPropertyInfo.h"
#include "widgets/ColorBar.h"
#include "widgets/DimmingSetupScreen.h"
#include "widgets/SerializableBasedGenericSetup.h"
#include "widgets/AuxStatesDisplayingWidget.h"
#include "widgets/CustomDialog.h"
#include "widgets/DisplayButton.h"
#include "widgets/ExtendedRuntimeScreenButton.h"
#include "widgets/InformationWidget.h"
#include "widgets/OutlinedTextLabel.h"
#include "widgets/SystemResetDialog.h"

// Renders the toolkit's dialogs and small widgets offscreen into PNG files in the working folder, to be
// looked at by eye. Run by hand in a folder of your choice.
class TestScreenshots : public QObject
{
    Q_OBJECT
private slots:
    void screenshots_data();
    void screenshots();
};

// Four settings of a serial port, for a generated page.
class PortSettings : public SetupSerializableClass
{
    Q_OBJECT
    Q_CLASSINFO("Baud", "type=enum name=Baud enumList=4800;38400")
    Q_CLASSINFO("InputEnabled", "type=enum name=InputEnabled nameToDisplay=Input_Enabled enumList=Off;On")
    Q_CLASSINFO("TalkerId", "type=value name=TalkerId nameToDisplay=Talker_Id isNumeric=false")
    Q_CLASSINFO("Output", "type=enum name=Output labelText=Sent_Sentences enumList=A;B")
public:
    PortSettings() : SetupSerializableClass(nullptr, "NmeaPort1Setup") {}
};

namespace {
QWidget* build(const QString& name)
{
    if (name == "dimming_night") {
        ESDataClass::instance()->getLocalSetup()->getDimmingSetup()->setDimmingPreset("N");
        auto* page = new DimmingSetupScreen;
        page->show();
        return page;
    }
    if (name == "color_bar") {
        auto* bar = new ColorBar;
        bar->setStyleSheet("background-color:black;");
        bar->resize(261, 16);
        bar->setColorsVector(ESDataClass::instance()->getColorPalettes()->getColorTable(1));
        return bar;
    }
    if (name == "generated_page") {
        static PortSettings settings;
        auto* page = new SerializableBasedGenericSetup;
        page->init(&settings, QSize(291, 300), {}, {});
        for (QPushButton* button : page->findChildren<QPushButton*>())
            button->setText("38400");
        return page;
    }
    if (name == "information_panel") {
        // Three lines; the display supply is above its limits.
        ESDataInfoClass* root = ESDataInfoClass::instance();
        for (const char* name : {"DepthSurface", "Cu24V"})
            qobject_cast<ValidatedObject*>(root->getRuntimePropertyInfo(name)->getSourceObject())->setPropertyValid(name, true);
        for (const char* record : {"DepthSurface=12.4", "Cu24V=30.5"})
            ESDataClass::instance()->getRuntime()->deserializeSingleProperty(QString("Type_Runtime,SingleProperty,ESRuntime,") + record);
        auto* panel = new InformationWidget;
        panel->setBaseSize(481, 371);
        panel->resize(481, 371);
        for (PropertyInfo* info : {root->getRuntimePropertyInfo("DepthSurface"),
                                   static_cast<PropertyInfo*>(root->getSetupPropertyInfo("es", "AlarmShallow", "AlertSetup")),
                                   root->getRuntimePropertyInfo("Cu24V")}) {
            info->updateGUI();
            panel->addInformation(info);
        }
        panel->show();
        return panel;
    }
    if (name == "bound_button") {
        auto* button = new ExtendedRuntimeScreenButton(QSize(340, 126));
        button->resize(340, 126);
        // As on a runtime page: the push areas only frame the title and the value below them.
        button->setStyleSheet("QPushButton { background-color: transparent; border: 1px solid rgb(120, 120, 120); }"
                              "QLabel { color: rgb(82, 255, 96); }");
        button->setSingleButtonMode(false);
        button->setPropertyInfo(ESDataInfoClass::instance()->getSetupPropertyInfo("es", "ScalesDepth", "OptionsSetup"),
                                true, true);
        return button;
    }
    if (name == "dialog_question" || name == "dialog_warning") {
        auto* dialog = new CustomDialog;
        dialog->resize(800, 480);
        if (name == "dialog_question")
            dialog->showDialog("Do you want to turn off the auto functions?", "q");
        else
            dialog->showDialog("Wrong password!", "x");
        return dialog;
    }
    if (name == "restart_dialog") {
        auto* dialog = new SystemResetDialog;
        dialog->resize(800, 480);
        return dialog;
    }
    if (name == "aux_lamps_5") {
        auto* lamps = new AuxStatesDisplayingWidget;
        ESDataClass::instance()->communicationInformation->setAuxStates(5);
        return lamps;
    }
    if (name == "display_selected" || name == "display_not_selected") {
        auto* tile = new DisplayButton(nullptr, QSize(160, 120));
        tile->setSelected(name == "display_selected");
        return tile;
    }
    auto* label = new OutlinedTextLabel;
    QFont font;
    font.setPixelSize(30);
    label->setTextFont(font);
    label->setTextColor(QColor(82, 255, 96));
    label->setOutlineColor(Qt::black);
    label->setOutlineWidth(2);
    label->setBackgroundColor(QColor(40, 40, 40, 200));
    label->setText("12.5 <i>m</i>");
    label->adjustSizeToText("888.8 m");
    return label;
}
}

void TestScreenshots::screenshots_data()
{
    QTest::addColumn<QString>("name");
    for (const char* name : {"dialog_question", "dialog_warning", "restart_dialog", "aux_lamps_5",
                             "display_selected", "display_not_selected", "outlined_label", "dimming_night",
                             "color_bar", "generated_page", "information_panel", "bound_button"})
        QTest::newRow(name) << QString(name);
}

void TestScreenshots::screenshots()
{
    QFETCH(QString, name);
    QScopedPointer<QWidget> widget(build(name));
    QImage image(widget->size(), QImage::Format_ARGB32);
    image.fill(QColor(70, 90, 110));
    // Without its window background: the message dialog is transparent outside its frame.
    widget->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    const QString file = QDir::current().filePath(name + ".png");
    QVERIFY(image.save(file));
    QCOMPARE(QImage(file).size(), widget->size());
}

QTEST_MAIN(TestScreenshots)
#include "tst_screenshots.moc"
