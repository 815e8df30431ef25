#include <QDir>
#include <QScopeGuard>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

#include "EventualWait.h"
#include "../screens/MainWindowFixture.h"
#include "EchosounderSetupScreenFixture.h"
#include "ImageSamples.h"
#include "NamedChild.h"
#include "ScreenChecks.h"
#include "forms/ESSetupSetupRows.h"
#include "setup/ESSetupSetupScreen.h"
#include "setup/VesselPictures.h"
#include "widgets/CustomColorDefinitions.h"
#include "widgets/CustomDialog.h"
#include "widgets/SetupLongPressScreen.h"
#include "widgets/SystemResetDialog.h"

namespace {

// A colour expected at a point of a named widget (the window itself when the name is empty).
// The grey steps of the setting rows, and the fixed colours of the dialogs.
const QColor lightRow(206, 206, 206);
const QColor darkRow(149, 149, 149);
const QColor dialogRim(170, 170, 170);
const QColor dialogButton(130, 130, 130);
const QColor dialogText(82, 255, 96);
// The dialogs' buttons write their green lightened until it reads on their grey.
const QColor dialogButtonText = CustomColorDefinitions::readableOn(dialogText, dialogButton);

// A picture label shows the picture stretched over it: a few points of the label against the same points of
// the picture scaled to the label.
void verifyPicture(const QImage& image, const QWidget* window, const QWidget* label, const QImage& picture)
{
    QVERIFY(label && !picture.isNull());
    const QImage scaled = picture.convertToFormat(QImage::Format_RGB32)
                              .scaled(label->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QPoint origin = label->mapTo(window, QPoint(0, 0));
    for (const QPointF& share :
         {QPointF(0.5, 0.5), QPointF(0.5, 0.25), QPointF(0.25, 0.5), QPointF(0.75, 0.3), QPointF(0.5, 0.9)}) {
        const QPoint at(int(share.x() * label->width()), int(share.y() * label->height()));
        const QColor drawn = image.pixelColor(origin + at);
        QVERIFY2(colourNear(drawn, scaled.pixelColor(at), 6),
                 qPrintable(QString("%1 at %2,%3: %4, picture %5")
                                .arg(label->objectName())
                                .arg(at.x())
                                .arg(at.y())
                                .arg(rgbText(drawn), rgbText(scaled.pixelColor(at)))));
    }
}

// The two large buttons of a navigation page are 380 wide from x 421, so their last column lies just past
// the screen's right edge.
void verifyNavigationButtons(const QWidget* window, const QWidget* scope, const QStringList& names)
{
    for (const QString& name : names) {
        const QWidget* button = scope->findChild<QWidget*>(name);
        QVERIFY2(button && button->isVisible(), qPrintable(name));
        const QRect area = areaIn(window, button);
        QVERIFY2(area.left() == 421 && window->rect().adjusted(0, 0, 1, 0).contains(area), qPrintable(name));
    }
}

} // namespace

// Pictures of the echosounder's own setup screen in the main window, kept to inspect, with the delivered vessel
// pictures: written into the working folder and, when SCREENSHOT_DIR names a folder, there too. Each picture is
// also checked for what a crew member must see on it: every text whole, the widgets inside the screen, the
// vessel pictures, and the documented colours.
class TestEchosounderSetupScreenshots : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void pages();
    void transducerPages_data();
    void transducerPages();
    void savedSetupList();
    void resetDialog();
    void resetDialogScaled();
    void interferenceWarning();

private:
    QPushButton* button(const QString& name) { return namedChild<QPushButton>(screen, name); }
    void save(const QString& name);
    void verifyNavigationPage();
    void verifyGeneralPage();
    void verifyTransducerPage(int channel);
    void verifySetupList();
    void verifyResetDialog(const SystemResetDialog* dialog);
    void verifyWarning();

    QScopedPointer<MainWindow> f;
    ESSetupSetupScreen* screen = nullptr;
    QImage picture;
};

void TestEchosounderSetupScreenshots::initTestCase()
{
    VesselPictures::setFolder(QDir(TEST_DATA_DIR "/../../../Resources/vessel_pictures").absolutePath());
    QVERIFY(QFile::exists(VesselPictures::path("Tanker", "_plan.png")));
    f.reset(new MainWindow);
    f->window.initialize();
    f->show();
    restoreTransducerDefaults();
    setupEnum("VesselImage", "OptionsSetup")->setCurrentValueToDisplay("Tanker");
    screen = FOUND(f->widget<ESSetupSetupScreen>("es_setup_setup"));
    if (FOUND(f->stack("stacked_basescreen"))->currentIndex() != 0)
        f->shortPressConfig();
    FOUND(f->button("es_es_setup_btn"))->click();
}

void TestEchosounderSetupScreenshots::cleanupTestCase()
{
    f.reset();
    VesselPictures::setFolder(QString());
}

void TestEchosounderSetupScreenshots::save(const QString& name)
{
    saveWindowPicture(f->window, name);
    picture = f->window.grab().toImage();
}

void TestEchosounderSetupScreenshots::pages()
{
    save("es_setup_navigation");
    verifyNavigationPage();
    FOUND(button("main_setup_btn"))->click();
    save("es_setup_general_tanker");
    verifyGeneralPage();
    f->shortPressConfig();
}

void TestEchosounderSetupScreenshots::verifyNavigationPage()
{
    QCOMPARE(f->text("title_label_right"), QString("ES Setup"));
    verifyTextsFit(&f->window);
    verifyNavigationButtons(&f->window, screen, {"main_setup_btn", "transducer_setup_btn"});
    verifySamples(picture, &f->window, samplesBelow(&f->window, screen,
                 {{"main_setup_btn", {6, 6}, lightRow}, {"transducer_setup_btn", {6, 6}, darkRow},
                  {"", {200, 300}, Qt::black}}));
}

void TestEchosounderSetupScreenshots::verifyGeneralPage()
{
    QCOMPARE(f->text("title_label_right"), QString("General Setup"));
    verifyTextsFit(&f->window);
    VERIFY_SHOWN_WHOLE(&f->window,
                {"boat_plan_image_label", "boat_side_image_label", "reset_btn", "es_st_AutoFunctions_OptionsSetup_btn",
                 "es_st_VesselImage_OptionsSetup_btn", "es_st_SpeedOfSound_OptionsSetup_btn",
                 "es_st_UserDefinedSpeedOfSound_OptionsSetup_btn", "es_st_ScalesDepth_OptionsSetup_btn",
                 "es_st_ScalesSpeed_OptionsSetup_btn"}, screen);
    QCOMPARE(FOUND(button("es_st_VesselImage_OptionsSetup_btn"))->text().trimmed(), QString("Tanker"));
    verifyPicture(picture, &f->window, FOUND(f->widget("boat_plan_image_label")),
                  VesselPictures::load("Tanker", "_plan.png").toImage());
    verifyPicture(picture, &f->window, FOUND(f->widget("boat_side_image_label")),
                  VesselPictures::load("Tanker", "_side.png").toImage());
    // Rows alternate from dark; the user-defined speed is greyed out while the speed of sound is not
    // "User_Defined"; the reset button has its own grey.
    QVERIFY(options()->SpeedOfSound() != 2);
    QVERIFY(!FOUND(button("es_st_UserDefinedSpeedOfSound_OptionsSetup_btn"))->isEnabled());
    verifySamples(picture, &f->window, samplesBelow(&f->window, screen,
                 {{"label_main_0", {150, 4}, darkRow},
                  {"label_main_1", {150, 4}, lightRow},
                  {"label_main_2", {150, 4}, darkRow},
                  {"es_st_SpeedOfSound_OptionsSetup_btn", {4, 4}, lightRow},
                  {"es_st_UserDefinedSpeedOfSound_OptionsSetup_btn", {4, 4}, QColor(109, 109, 109)},
                  {"reset_btn", {6, 6}, QColor(150, 150, 150)}}));
}

void TestEchosounderSetupScreenshots::transducerPages_data()
{
    QTest::addColumn<QString>("channelButton");
    QTest::addColumn<int>("channel");
    QTest::newRow("transducer_1") << "transducer_1_navigation_btn" << 1;
    QTest::newRow("transducer_2") << "transducer_2_navigation_btn" << 2;
}

void TestEchosounderSetupScreenshots::transducerPages()
{
    QFETCH(QString, channelButton);
    QFETCH(int, channel);
    FOUND(button("transducer_setup_btn"))->click();
    button(channelButton)->click();
    saveWindowPicture(f->window, QString("es_setup_") + QTest::currentDataTag());
    picture = f->window.grab().toImage();
    verifyTransducerPage(channel);
    f->shortPressConfig();
    f->window.getCustomDialog()->hide();
}

void TestEchosounderSetupScreenshots::verifyTransducerPage(int channel)
{
    QCOMPARE(f->text("title_label_right"), QString("Transducer Setup"));
    verifyTextsFit(&f->window);
    const QString group = "TransducerSetup" + QString::number(channel);
    QStringList shown = {"boat_image_label", "transducer_1_navigation_btn", "transducer_2_navigation_btn"};
    // The page shows its first seven screen rows whole before it is scrolled, whichever settings stand there.
    const int rowsShownUnscrolled = 7;
    for (int row = 0; row < rowsShownUnscrolled; ++row)
        shown << "es_st_" + QString(EsSetupSetupRows::transducerRows[row].property) + "_" + group + "_btn";
    const QStringList places = {"Fwd_1_btn", "Fwd_2_btn", "Aft_1_btn", "Aft_2_btn",
                                "Port_1_btn", "Port_2_btn", "Strb_1_btn", "Strb_2_btn"};
    VERIFY_SHOWN_WHOLE(&f->window, shown + places, screen);
    // The other channel's list is not shown; two places per position are offered.
    const QString other = "TransducerSetup" + QString::number(3 - channel);
    QCOMPARE(notShownWhole(&f->window, {"es_st_Position_" + other + "_btn", "Fwd_3_btn", "Aft_3_btn", "Port_3_btn",
                                         "Strb_3_btn"}),
             QStringList({"es_st_Position_" + other + "_btn: hidden", "Fwd_3_btn: hidden", "Aft_3_btn: hidden",
                          "Port_3_btn: hidden", "Strb_3_btn: hidden"}));
    verifyPicture(picture, &f->window, FOUND(f->widget("boat_image_label")),
                  VesselPictures::load("Tanker", "_plan_transducersetup.png").toImage());

    // A place that holds a channel is blue (green on the starboard side), a free place grey; each channel
    // sits at its own position.
    QList<NamedSample> probes = {{"label_trans" + QString::number(channel) + "_0", {150, 4}, darkRow},
                           {"label_trans" + QString::number(channel) + "_1", {150, 4}, lightRow}};
    QStringList labelled;
    for (const QString& place : places) {
        const QPushButton* connector = NAMED_CHILD(QPushButton, screen, place);
        QVERIFY(!connector->isChecked());
        QColor fill(131, 131, 131);
        if (!connector->text().isEmpty()) {
            labelled << connector->text() + "@" + place.section('_', 0, 0);
            fill = place.startsWith("Strb") ? QColor(68, 230, 50) : QColor(85, 32, 232);
        }
        probes << NamedSample{place, {10, 25}, fill};
    }
    labelled.sort();
    QCOMPARE(labelled, QStringList({"1@" + setupEnum("Position", "TransducerSetup1")->getCurrentValueToDisplay(),
                                    "2@" + setupEnum("Position", "TransducerSetup2")->getCurrentValueToDisplay()}));
    // The tab of the channel not shown is light grey, the chosen one stands out from it.
    const QString shownTab = channel == 1 ? "transducer_1_navigation_btn" : "transducer_2_navigation_btn";
    const QString otherTab = channel == 1 ? "transducer_2_navigation_btn" : "transducer_1_navigation_btn";
    QVERIFY(button(shownTab)->isChecked());
    probes << NamedSample{otherTab, {55, 6}, QColor(195, 195, 195)};
    verifySamples(picture, &f->window, samplesBelow(&f->window, screen, probes));
    QVERIFY(picture.pixelColor(button(shownTab)->mapTo(&f->window, QPoint(55, 6))) != QColor(195, 195, 195));
}

void TestEchosounderSetupScreenshots::savedSetupList()
{
    FOUND(button("main_setup_btn"))->click();
    FOUND(button("SetupRestore_btn"))->click();
    options()->setAvailableSetupsList("harbour?north_sea?winter");
    save("es_setup_saved_setup_list");
    verifySetupList();
    NAMED_CHILD(QPushButton, f->window.getSetupLongPressScreen(), "cancel_btn_2")->click();
    f->shortPressConfig();
}

void TestEchosounderSetupScreenshots::verifySetupList()
{
    const SetupLongPressScreen* list = f->window.getSetupLongPressScreen();
    QVERIFY(list->isVisible());
    verifyTextsFit(&f->window);
    VERIFY_SHOWN_WHOLE(&f->window, {"setup_long_press_widget", "title_label_2", "listWidget", "ok_btn", "cancel_btn_2"},
                       list);
    // The saved setups are offered without the "Auto" choice, whose place stays empty.
    QCOMPARE(notShownWhole(list, {"auto_btn"}), QStringList{"auto_btn: hidden"});
    const QListWidget* rows = NAMED_CHILD(QListWidget, list, "listWidget");
    QCOMPARE(rows->count(), 3);
    QList<NamedSample> probes = {{"setup_long_press_widget", {2, 200}, dialogRim},
                           {"cancel_btn_2", {10, 25}, dialogButton},
                           {"ok_btn", {10, 25}, QColor(180, 180, 180)}};
    const QStringList names = {"harbour", "north_sea", "winter"};
    for (int i = 0; i < rows->count(); ++i) {
        QCOMPARE(rows->item(i)->text(), names.at(i));
        // Rows alternate between two greys; a point right of the text shows the row's own.
        const QRect row = rows->visualItemRect(rows->item(i));
        QVERIFY(rows->viewport()->rect().contains(row));
        const QPoint at = rows->viewport()->mapTo(rows, row.center() + QPoint(row.width() / 2 - 8, 0));
        probes << NamedSample{"listWidget", at, i % 2 ? QColor(120, 120, 120) : QColor(145, 145, 145)};
    }
    verifySamples(picture, &f->window, samplesBelow(&f->window, list, probes));
}

void TestEchosounderSetupScreenshots::resetDialog()
{
    FOUND(button("main_setup_btn"))->click();
    FOUND(button("reset_btn"))->click();
    auto* dialog = f->window.findChild<SystemResetDialog*>();
    QVERIFY(dialog);
    save("es_setup_reset_dialog");
    verifyResetDialog(dialog);
    NAMED_CHILD(QPushButton, dialog, "cancel_btn")->click();
    f->shortPressConfig();
}

// On a 1280 x 768 window the restart dialog covers the window and draws its form at 1.6 times its design size,
// placed as at 800 x 480 (frame 60 px from the left and top of 800 x 480, 69 and 89 px from the right and
// bottom); its fonts are scaled by 1.6 too, and its texts still fit. The window goes back to its size after.
void TestEchosounderSetupScreenshots::resetDialogScaled()
{
    QWidget* background = FOUND(f->widget<QWidget>("custom_layout"));
    const auto restore = qScopeGuard([this, background] {
        f->window.resize(800, 480);
        QTRY_COMPARE_WITH_TIMEOUT(background->size(), QSize(800, 480), eventualWaitMs);
    });
    f->window.resize(1280, 768);
    QTRY_COMPARE_WITH_TIMEOUT(background->size(), QSize(1280, 768), eventualWaitMs);
    FOUND(button("main_setup_btn"))->click();
    FOUND(button("reset_btn"))->click();
    auto* dialog = f->window.findChild<SystemResetDialog*>();
    QVERIFY(dialog && dialog->isVisible());
    const QImage image = f->window.grab().toImage();
    QVERIFY(image.save("es_setup_reset_dialog_1280x768.png"));
    const auto close = qScopeGuard([this, dialog] {
        NAMED_CHILD(QPushButton, dialog, "cancel_btn")->click();
        f->shortPressConfig();
    });

    QCOMPARE(areaIn(background, dialog), background->rect());
    const QWidget* frame = NAMED_CHILD(QWidget, dialog, "framed_dialog");
    const QRect framed = areaIn(background, frame);
    QCOMPARE(framed, QRect(96, 96, 1073, 529));
    QCOMPARE(areaIn(background, NAMED_CHILD(QWidget, dialog, "cancel_btn")),
             QRect(800, 400, 225, 81).translated(framed.topLeft()));
    QCOMPARE(NAMED_CHILD(QWidget, dialog, "restart_btn")->font().pixelSize(), 25);
    QCOMPARE(NAMED_CHILD(QWidget, dialog, "title_label")->font().pixelSize(), 29);
    // The grey rim on all four sides of the frame, where the scaled frame has it.
    const QRect inWindow = areaIn(&f->window, frame);
    for (const QPoint& at : {QPoint(inWindow.left() + 2, inWindow.center().y()),
                             QPoint(inWindow.right() - 2, inWindow.center().y()),
                             QPoint(inWindow.center().x(), inWindow.top() + 2),
                             QPoint(inWindow.center().x(), inWindow.bottom() - 2)})
        QVERIFY2(image.pixelColor(at) == dialogRim,
                 qPrintable(QString("%1,%2: %3").arg(at.x()).arg(at.y()).arg(rgbText(image.pixelColor(at)))));
    verifyTextsFit(dialog);
}

void TestEchosounderSetupScreenshots::verifyResetDialog(const SystemResetDialog* dialog)
{
    QVERIFY(dialog->isVisible());
    verifyTextsFit(&f->window);
    VERIFY_SHOWN_WHOLE(&f->window,
                {"framed_dialog", "title_label", "restart_btn", "title_label_3", "restore_except_io_btn",
                 "title_label_4", "restore_all_btn", "title_label_5", "cancel_btn"}, dialog);
    // Fixed colours, whatever the theme: grey rim, grey buttons, green texts.
    verifySamples(picture, &f->window, samplesBelow(&f->window, dialog,
                 {{"framed_dialog", {2, 150}, dialogRim},
                  {"restart_btn", {4, 25}, dialogButton},
                  {"restore_except_io_btn", {4, 25}, dialogButton},
                  {"restore_all_btn", {4, 25}, dialogButton},
                  {"cancel_btn", {4, 25}, dialogButton}}));
    for (const char* name : {"title_label", "title_label_3", "title_label_4", "title_label_5", "restart_btn",
                             "cancel_btn"}) {
        const QColor text = QByteArray(name).endsWith("_btn") ? dialogButtonText : dialogText;
        const int green = pixelsNear(picture, &f->window, NAMED_CHILD(QWidget, dialog, name), text, 8);
        QVERIFY2(green > 20, qPrintable(QString("%1: %2").arg(name).arg(green)));
    }
}

void TestEchosounderSetupScreenshots::interferenceWarning()
{
    FOUND(button("transducer_setup_btn"))->click();
    f->shortPressConfig();
    QVERIFY(f->window.getCustomDialog()->isVisible());
    saveWindowPicture(f->window, "es_setup_interference_warning");
    picture = f->window.grab().toImage();
    verifyWarning();
}

void TestEchosounderSetupScreenshots::verifyWarning()
{
    const CustomDialog* dialog = f->window.getCustomDialog();
    QCOMPARE(f->text("title_label_right"), QString("ES Setup"));
    verifyTextsFit(&f->window);
    VERIFY_SHOWN_WHOLE(&f->window, {"dialog_widget", "label", "cancel_btn", "icon_label"}, dialog);
    // An information: one button on the right, labelled OK, and the information icon on the frame's corner.
    QCOMPARE(notShownWhole(dialog, {"ok_btn"}), QStringList{"ok_btn: hidden"});
    QCOMPARE(NAMED_CHILD(QPushButton, dialog, "cancel_btn")->text(), QString("OK"));
    verifyPicture(picture, &f->window, NAMED_CHILD(QWidget, dialog, "icon_label"),
                  QImage(":/Resources/information"));
    verifySamples(picture, &f->window, samplesBelow(&f->window, dialog,
                 {{"dialog_widget", {2, 100}, dialogRim}, {"cancel_btn", {10, 25}, dialogButton}}));
    for (const char* name : {"label", "cancel_btn"}) {
        const QColor text = QByteArray(name).endsWith("_btn") ? dialogButtonText : dialogText;
        const int green = pixelsNear(picture, &f->window, NAMED_CHILD(QWidget, dialog, name), text, 8);
        QVERIFY2(green > 20, qPrintable(QString("%1: %2").arg(name).arg(green)));
    }
}

QTEST_MAIN(TestEchosounderSetupScreenshots)
#include "tst_essetupsetupscreenshots.moc"
