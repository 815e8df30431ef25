#include <QDir>
#include <QFile>
#include <QMetaProperty>
#include <QSignalSpy>
#include <QTest>

#include <climits>

#include "../echogram/PrintFixture.h"
#include "CentralTestSystem.h"
#include "data/ESOptionsSetup.h"
#include "data/ESRuntimeScreenSetup.h"
#include "data/ESSetupSetup.h"
#include "data/SerializableClass.h"
#include "data/SerializationController.h"
#include "data/SettingMetadataText.h"
#include "nmea/SignalEmitter.h"
#include "widgets/NetworkSelectWidget.h"

// An option setting that a record, a stored setup or a settings file sets beyond its options: the value is
// stored as it came, nothing is sent back, and the whole system, with the runtime pages' echograms and a
// print strip running on pings, goes on and ends without a throw.
class TestSettingsBeyondOptions : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void startsOnStoredFiles();
    void valueBeyondOptions_data();
    void valueBeyondOptions();
    void cleanupTestCase();

private:
    CentralTestSystem* central = nullptr;
    WidgetProbe* strip = nullptr;
};

namespace {

struct OptionSetting {
    SerializableClass* owner;
    QString path; // object names from the top of the tree down to the owner, joined by ","
    QString name;
    int optionCount;
};

bool isOptionSetting(const QMetaObject* meta, const char* name)
{
    QString type;
    return SettingMetadataText::findValue(SettingMetadataText::classInfoText(*meta, name), "type=", &type)
           && type.startsWith("enum", Qt::CaseInsensitive);
}

int optionCount(const QMetaObject* meta, const char* name)
{
    QString options;
    SettingMetadataText::findValue(SettingMetadataText::classInfoText(*meta, name), "enumList=", &options);
    return options.split(';').size();
}

void collect(SerializableClass* object, const QString& path, QList<OptionSetting>& found)
{
    const QMetaObject* meta = object->metaObject();
    for (int i = 1; i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        auto* child = qobject_cast<SerializableClass*>(property.read(object).value<QObject*>());
        if (child)
            collect(child, path + "," + child->objectName(), found);
        else if (property.userType() == QMetaType::Int && isOptionSetting(meta, property.name()))
            found.append({object, path, property.name(), optionCount(meta, property.name())});
    }
}

QList<OptionSetting> optionSettings(SerializableClass* root)
{
    QList<OptionSetting> found;
    collect(root, root->objectName(), found);
    return found;
}

void writeFile(const QString& path, const QByteArray& text)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

const QString storedFolder = QStringLiteral("Setup_Files/HDX 200/");

ESOptionsSetup* options()
{
    return ESDataClass::instance()->getSetup()->getSetupSetup()->OptionsSetup();
}

ESRuntimeScreenSetup* pageA()
{
    return ESDataClass::instance()->getLocalSetup()->getRuntimeScreenSetup(QStringLiteral("A"));
}

// Pings on both channels, the frames that take received settings ended, and the print strip cut.
void runEchograms(WidgetProbe* strip)
{
    for (int channel = 0; channel < 2; ++channel)
        PrintFixture::pings(channel, 6);
    strip->endFrame();
    QCoreApplication::processEvents();
    strip->finishStrip(nullptr);
    PrintFixture::pings(0, 2);
    QCoreApplication::processEvents();
}

// The records of the setting itself that went out to the junction box.
QStringList sentFor(const QSignalSpy& sent, const QString& path, const QString& name)
{
    QStringList texts;
    for (const QList<QVariant>& arguments : sent) {
        const QString text = arguments.at(0).toString();
        if (text.startsWith("Type_Setup,SingleProperty," + path + "," + name + "=")
            || text.startsWith("Type_Setup,SingleProperty," + path + "," + name + "("))
            texts << text;
    }
    return texts;
}

// Properties that hold no setting of their own: the calibration commands fire on 1 and keep 0, and the
// remote dimming indexes mirror their preset letters.
bool keepsTheValue(const QString& path, const QString& name)
{
    if (path.endsWith(",SnrCalibSetup"))
        return !QStringList({"InitCalib", "Start", "Cancel", "AcceptCalib", "GoToManualDepthEntry"}).contains(name);
    if (path.endsWith(",DimmingSetup"))
        return name != "ColorPaletteEnum" && name != "DimmingPresetEnum";
    return true;
}

} // namespace

// Settings files from an earlier run hold a depth and a speed unit, an echogram source and colour and a
// picture speed beyond their options: they are read at the start as they are. The echogram colour is also that of
// the dimming preset in force (Day), which the start gives the runtime pages.
void TestSettingsBeyondOptions::initTestCase()
{
    PrintFixture::removeFolders();
    writeFile(storedFolder + "JB_OptionsSetup.txt", "ScalesDepth=5,ScalesSpeed=7");
    writeFile(storedFolder + "CU_RuntimeScreenSetupA.txt", "Echogram1=2147483647,Echogram2=-1,EchoColour=9,PicSpeed=99");
    writeFile(storedFolder + "CU_DayDimmingSetup.txt", "EchogramColorPageA=9,EchogramColorPageB=9,EchogramColorPageC=9");
    central = new CentralTestSystem(2);
    central->constructCentralBaseClass("lo");
    PrintFixture::setUp();
    strip = new WidgetProbe(0);
    // With speeds and a depth received, each strip converts its speeds and follows the received ranges.
    for (const QString pair : {"SpeedGPS=12.5", "SpeedSOGLog=11.5", "SpeedSTWLog=10.5", "DepthTransducerCh1=12.3"})
        SerializationController::instance()->deserializeData("Type_Runtime,SingleProperty,ESRuntime," + pair);
}

void TestSettingsBeyondOptions::startsOnStoredFiles()
{
    QCOMPARE(QFileInfo(options()->filePath()).absoluteFilePath(),
             QFileInfo(storedFolder + "JB_OptionsSetup.txt").absoluteFilePath());
    QCOMPARE(options()->ScalesDepth(), 5);
    QCOMPARE(options()->ScalesSpeed(), 7);
    QCOMPARE(pageA()->getEchogram1(), INT_MAX);
    QCOMPARE(pageA()->getEchogram2(), -1);
    QCOMPARE(pageA()->getEchoColour(), 9);

    runEchograms(strip);
    // The strip reads the depth unit as metres and the speed unit as knots.
    QCOMPARE(strip->strips().last().unitText, QString("m"));
    QCOMPARE(strip->strips().last().navigationInfo.sogGps, QString("12.5 kn"));
}

void TestSettingsBeyondOptions::valueBeyondOptions_data()
{
    QTest::addColumn<QObject*>("owner");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("byRecord");

    const QList<QPair<SerializableClass*, bool>> trees = {
        {ESDataClass::instance()->getSetup(), true},
        {ESDataClass::instance()->getLocalSetup(), false},
    };
    for (const auto& tree : trees) {
        for (const OptionSetting& setting : optionSettings(tree.first)) {
            const QList<QPair<QString, int>> values = {
                {"one beyond", setting.optionCount}, {"-1", -1}, {"INT_MAX", INT_MAX}};
            for (const auto& value : values) {
                const QString row = setting.path + "," + setting.name + " " + value.first;
                if (tree.second)
                    QTest::newRow(qPrintable(row + " by record"))
                        << static_cast<QObject*>(setting.owner) << setting.path << setting.name << value.second << true;
                QTest::newRow(qPrintable(row + " from its file"))
                    << static_cast<QObject*>(setting.owner) << setting.path << setting.name << value.second << false;
            }
        }
    }
}

void TestSettingsBeyondOptions::valueBeyondOptions()
{
    QFETCH(QObject*, owner);
    QFETCH(QString, path);
    QFETCH(QString, name);
    QFETCH(int, value);
    QFETCH(bool, byRecord);
    auto* settings = static_cast<SerializableClass*>(owner);
    const QByteArray property = name.toLatin1();
    const QVariant before = settings->property(property);

    QSignalSpy sent(SerializableClass::signalEmitter(), &SignalEmitter::signalEmitString);
    const QString pair = name + "=" + QString::number(value);
    if (byRecord) {
        SerializationController::instance()->deserializeData("Type_Setup,SingleProperty," + path + "," + pair);
    } else {
        writeFile(settings->filePath(), pair.toLatin1());
        settings->loadFromFile(QStringList());
    }
    const bool kept = keepsTheValue(path, name);
    if (kept)
        QCOMPARE(settings->property(property).toInt(), value);
    runEchograms(strip);
    if (kept)
        QCOMPARE(settings->property(property).toInt(), value);
    QCOMPARE(sentFor(sent, path, name), QStringList());

    QFile::remove(settings->filePath());
    settings->setProperty(property, before);
    QCoreApplication::processEvents();
}

// The program ends with units beyond their options: the strip in hand is finished and everything goes.
void TestSettingsBeyondOptions::cleanupTestCase()
{
    SerializationController::instance()->deserializeData(
        "Type_Setup,SingleProperty,ESSetup,SetupSetup,OptionsSetup,ScalesDepth=5");
    SerializationController::instance()->deserializeData(
        "Type_Setup,SingleProperty,ESSetup,SetupSetup,OptionsSetup,ScalesSpeed=2147483647");
    runEchograms(strip);
    delete strip;
    strip = nullptr;
    // The network chooser is the main function's: it goes after the central object, as there.
    NetworkSelectWidget* chooser = central->getNetworkSelectWidget();
    delete central;
    central = nullptr;
    delete chooser;
    PrintFixture::removeFolders();
}

QTEST_MAIN(TestSettingsBeyondOptions)
#include "tst_settingsbeyondoptions.moc"
