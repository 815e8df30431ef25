/*
 * Runs the setup menu inside one real main window and checks its layout, colours, page switching,
 * button binding, titles, the standby command, the system question and the system tiles. Tests act
 * through clicks or by emitting a widget's signal, then read the result from widgets, data objects
 * or signal spies. The window, the menu pointer and the data singletons are shared by the whole
 * run, so a state left by one test is met by the next. Most tests therefore first set the stacked
 * page or value they depend on, and create their spies after that.
 */
#include <QButtonGroup>
#include <QCheckBox>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTest>

#include "../screens/MainWindowFixture.h"
#include "ImageSamples.h"
#include "NamedChild.h"
#include "data/DataSingleton.h"
#include "data/ESDataClass.h"
#include "propertyinfo/DataInfoSingleton.h"
#include "data/ESKX70Setup.h"
#include "data/ESOptionsSetup.h"
#include "data/ESSetupSetup.h"
#include "data/ESSetup.h"
#include "data/SerializableClass.h"
#include "nmea/SignalEmitter.h"
#include "propertyinfo/ESDataInfoClass.h"
#include "propertyinfo/RuntimeDataInfo.h"
#include "propertyinfo/RuntimePropertyInfo.h"
#include "propertyinfo/SetupPropertyInfo.h"
#include "screens/SetupScreens.h"
#include "setup/EsSetupScreens.h"
#include "setup/SystemMenuWidgetContainer.h"
#include "setup/SystemSetupWidget.h"
#include "setup/SystemSetupWidgetContainer.h"
#include "widgets/CustomColorDefinitions.h"
#include "widgets/CustomDialog.h"

class TestSetupMenu : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs this once before the first test, and init() before each test function and again
    // before each data row.
    void initTestCase();
    void init();
    void menuOrder();
    void menuColours();
    void hiddenAndCollapsed();
    void menuNavigation_data();
    void menuNavigation();
    void bindingByName();
    void leftTitle();
    void standbyCommand();
    void displayedSystemQuestion_data();
    void displayedSystemQuestion();
    void displayedSystemWithoutQuestion();
    void systemStates();
    void refreshCycle();

private:
    // Owns the window and with it the widgets the tests look up, so menu and other raw pointers
    // are valid only while this is set.
    QScopedPointer<MainWindow> f;
    SetupScreens* menu = nullptr;
    QPushButton* button(const char* name) { return f->button(name); }
    // The tests use its pages by index: 0 is the neutral starting page, 1 holds the ES setup
    // pages, 2 is display setup and 3 is used for the system tiles.
    QStackedWidget* systems() { return f->setupSystems(); }
};

namespace {
// Listed from top to bottom as the menu shows them. The position matters: menuOrder() derives the
// expected y and caption from it, and menuColours() derives the grey from whether it is even or
// odd. A new entry also needs its caption in menuOrder() and changes the counts of 11 and 13 used
// below.
const char* const menuButtons[] = {"es_runtime_setup_btn", "es_alert_setup_btn",   "es_diagnostics_setup_btn",
                                   "es_es_setup_btn",      "es_comms_setup_btn",   "es_history_setup_btn",
                                   "es_aux_setup_btn",     "es_kx70_setup_btn",    "es_logging_setup_btn",
                                   "dur210_setup_screens_btn", "es_print_setup_btn"};
// Contains the system name that displayedSystemQuestion() passes to systemSelected(), so the two
// must change together.
const QString question = "You are about to change the system that is displayed on the screen. Are you sure you "
                         "want to display VP2 SYS 3?";

} // namespace

void TestSetupMenu::initTestCase()
{
    // Created here and not in a constructor because widgets need the application object to exist.
    f.reset(new MainWindow);
    // Must be shown, since isVisible() is false for a child of a window that is not, and several
    // tests rely on it.
    f->show();
    menu = FOUND(f->widget<SetupScreens>("setup_screens"));
}

void TestSetupMenu::init()
{
    // A "yes" row of displayedSystemQuestion() ends with index "2"; resetting both strings keeps
    // that from reaching the next row or test.
    BaseScreen::setCurrentSystemIndex("0");
    BaseScreen::setCurrentSystemPageIndex("0");
}

void TestSetupMenu::menuOrder()
{
    const QStringList texts = {"RUNTIME SCREEN SETUP", "ALERT SETUP",   "DIAGNOSTICS",   "ES SETUP",
                               "COMMUNICATION SETUP",  "24 HOURS HISTORY", "AUX SETUP", "KX70 SETUP",
                               "LOGGING SETUP",        "DISPLAY SETUP", "PRINT SETUP"};
    for (int i = 0; i < 11; ++i) {
        QPushButton* item = FOUND(button(menuButtons[i]));
        // Entries are stacked without gaps at a pitch of 90, so entry 3 is at y 270 and the last,
        // entry 10, at y 900.
        QCOMPARE(item->pos(), QPoint(0, 90 * i));
        QCOMPARE(item->text(), texts[i]);
    }
    QWidget* contents = FOUND(f->widget("scaContents_es_setup_menu"));
    // 11 entries of 90 give the height of 990. Both the base size and the actual size are checked,
    // so a layout that resized the contents would be noticed.
    QCOMPARE(contents->baseSize(), QSize(380, 990));
    QCOMPARE(contents->size(), QSize(380, 990));
}

// The entries alternate between two greys with black text. On hover, which a touch screen keeps on the entry
// touched last, the text takes the white of the menu's style moved in lightness until it reads on the entry's
// grey: a contrast of at least 3 to 1 (the white itself reached 1.6 on the lighter grey, 2.9 on the darker).
void TestSetupMenu::menuColours()
{
    // The form's sheet, its hover text then moved to a readable lightness by a rule of its own.
    const QString style = "QPushButton{background-color:rgb(%1, %1, %1); color:rgb(0, 0, 0); border-style: "
                          "transparent;} QPushButton:hover{color:rgb(250, 250, 250);}QPushButton:hover{color:%2;}";
    // The first arg() fills all three %1 markers with the grey, the second fills %2. Of the two
    // hover rules the later one wins, being equally specific. Entry 0 gets 206 and entry 1 gets
    // 149.
    for (int i = 0; i < 11; ++i) {
        const int grey = i % 2 ? 149 : 206;
        const QColor hover = CustomColorDefinitions::readableOn(QColor(250, 250, 250), QColor(grey, grey, grey));
        QCOMPARE(FOUND(button(menuButtons[i]))->styleSheet(),
                 style.arg(grey).arg(QString("rgb(%1, %2, %3)").arg(hover.red()).arg(hover.green()).arg(hover.blue())));
    }

    // One entry of each grey is enough for the rendering check, as the loop above has already
    // compared every style sheet.
    for (const auto& [name, grey] : {std::make_pair("es_runtime_setup_btn", 206), std::make_pair("es_alert_setup_btn", 149)}) {
        QPushButton* item = FOUND(button(name));
        const QColor face(grey, grey, grey);
        // Filled with white before each rendering, so that no pixel of an earlier one can be
        // mistaken for text.
        QImage image(item->size(), QImage::Format_ARGB32);
        image.fill(Qt::white);
        item->render(&image);
        QCOMPARE(image.pixelColor(10, 10), face);
        // Hovered: the text's ink, its pixel farthest from the face, reads on it.
        item->setAttribute(Qt::WA_UnderMouse, true);
        image.fill(Qt::white);
        item->render(&image);
        item->setAttribute(Qt::WA_UnderMouse, false);
        // Starts at the face colour, whose contrast with itself is the lowest possible, so any
        // text pixel replaces it. Taking the extreme pixel matters because smoothed glyph edges
        // are blends of text and face and would give too low a contrast.
        QColor ink = face;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (luminanceContrast(image.pixelColor(x, y), face) > luminanceContrast(ink, face))
                    ink = image.pixelColor(x, y);
        QVERIFY2(luminanceContrast(ink, face) >= 3.0,
                 qPrintable(QString("%1: %2 on %3").arg(name, ink.name(), face.name())));
    }
}

void TestSetupMenu::hiddenAndCollapsed()
{
    QVERIFY(FOUND(button("es_enviromentaltestscreen_setup_btn"))->isHidden());
    QPushButton* windows = FOUND(button("es_windowsscreen_setup_btn"));
    // The same place as the print entry, the eleventh. Siblings later in the child list are
    // painted on top, so the order checked next is what lets the print entry cover this one.
    QCOMPARE(windows->y(), 900);
    const QObjectList order = windows->parentWidget()->children();
    QVERIFY(order.indexOf(windows) < order.indexOf(FOUND(button("es_print_setup_btn"))));
    auto* group = NAMED_CHILD(QButtonGroup, menu, "setup_btngroup");
    // The 11 entries of the menu plus the two special buttons checked here, which stay in the
    // group although they are not part of the visible list.
    QCOMPARE(group->buttons().size(), 13);
    QVERIFY(group->buttons().contains(windows));
    QVERIFY(group->buttons().contains(FOUND(button("es_enviromentaltestscreen_setup_btn"))));
    QVERIFY(FOUND(button("system_setup_btn"))->isHidden());
    QVERIFY(!FOUND(button("system_setup_btn"))->isEnabled());
    // Takes no room on the screen, yet the object must exist: the displayed system tests emit its
    // systemSelected signal.
    QCOMPARE(FOUND(f->widget("system_select_widget"))->size(), QSize(0, 0));
}

void TestSetupMenu::menuNavigation_data()
{
    QTest::addColumn<QString>("menuButton");
    QTest::addColumn<int>("systemPage");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("title");
    QTest::newRow("runtime setup") << "es_runtime_setup_btn" << 1 << "page_es_runtime_setup" << "ES Runtime Setup";
    QTest::newRow("diagnostics") << "es_diagnostics_setup_btn" << 1 << "page_es_diagnostics_setup"
                                 << "ES Diagnostics Setup";
    QTest::newRow("echosounder setup") << "es_es_setup_btn" << 1 << "page_es_es_setup" << "ES Setup";
    QTest::newRow("communications") << "es_comms_setup_btn" << 1 << "page_es_comms_setup"
                                    << "ES Communications Setup";
    QTest::newRow("print") << "es_print_setup_btn" << 1 << "page_es_print_setup" << "Print Setup";
    // An empty page means the ES stack is expected to stay where menuNavigation() put it, as
    // display setup is on another page of the outer stack.
    QTest::newRow("display setup") << "dur210_setup_screens_btn" << 2 << "" << "Display Setup";
    // An empty button name selects the call to openDiagnosticsSetup() instead of a click; the
    // outcome must equal the "diagnostics" row.
    QTest::newRow("diagnostics from the main window") << "" << 1 << "page_es_diagnostics_setup"
                                                      << "ES Diagnostics Setup";
}

void TestSetupMenu::menuNavigation()
{
    QFETCH(QString, menuButton);
    QFETCH(int, systemPage);
    QFETCH(QString, page);
    QFETCH(QString, title);
    FOUND(systems())->setCurrentIndex(0);
    QStackedWidget* esStack = FOUND(f->stack("stacked_es_setup"));
    // A page none of the rows leads to, page_es_kx70_setup, so a row that fails to switch cannot
    // pass by accident.
    esStack->setCurrentIndex(8);
    // Created after both stacks are preset, so the single title counted below comes from the
    // navigation itself.
    QSignalSpy titles(menu, &SetupScreens::signalRightTitleLabelText);
    if (menuButton.isEmpty())
        menu->openDiagnosticsSetup();
    else
        FOUND(button(qPrintable(menuButton)))->click();
    QCOMPARE(FOUND(systems())->currentIndex(), systemPage);
    QCOMPARE(esStack->currentWidget()->objectName(), page.isEmpty() ? QString("page_es_kx70_setup") : page);
    QCOMPARE(titles.count(), 1);
    QCOMPARE(titles.at(0).at(0).toString(), title);
}

void TestSetupMenu::bindingByName()
{
    // Added to the menu itself, so that they come after every setup page's own buttons in object-tree order.
    QWidget* page = menu;
    auto add = [page](const char* name) {
        auto* made = new QPushButton("placeholder", page);
        made->setObjectName(name);
        return made;
    };
    // Two buttons for the same setting, the second with a numeric suffix. Binding follows
    // object-tree order and the last match wins, so the descriptor must end up with the second and
    // the first must do nothing when pressed.
    QPushButton* first = add("es_st_SpeedOfSound_OptionsSetup_btn");
    QPushButton* second = add("es_st_SpeedOfSound_OptionsSetup_btn_2");
    QPushButton* local = add("ls_st_DigitalFontSize_RuntimeScreenSetupA_btn");
    // Right prefix but no such property, while the next has a known property and an unknown
    // prefix. Both must keep their placeholder text.
    QPushButton* unknown = add("es_st_NoSuchThing_OptionsSetup_btn");
    QPushButton* otherPrefix = add("xs_st_SpeedOfSound_OptionsSetup_btn");
    menu->bindSetupButtons();

    ESDataInfoClass* descriptors = ESDataInfoClass::instance();
    SetupPropertyInfo* speed = descriptors->getSetupPropertyInfo("es", "SpeedOfSound", "OptionsSetup");
    SetupPropertyInfo* font = descriptors->getSetupPropertyInfo("ls", "DigitalFontSize", "RuntimeScreenSetupA");
    QCOMPARE(speed->getButton(), second);
    QCOMPARE(second->text(), speed->getText());
    QCOMPARE(font->getButton(), local);
    QCOMPARE(local->text(), font->getText());
    QCOMPARE(unknown->text(), QString("placeholder"));
    QCOMPARE(otherPrefix->text(), QString("placeholder"));
    // What a press of a SpeedOfSound button can change: the setting, or an overlay asking for more.
    ESOptionsSetup* options = ESDataClass::instance()->getSetup()->getSetupSetup()->OptionsSetup();
    QWidget* background = FOUND(f->widget("custom_layout"));
    // Condenses the setting and the visible direct children of the background into one string, for
    // example "0 " when the value is 0 and no overlay is open. Comparing strings before and after
    // a press then covers either kind of effect.
    auto reaction = [background, options] {
        QStringList shown;
        for (QWidget* overlay : background->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            if (overlay->isVisible())
                shown << overlay->objectName() + "/" + overlay->metaObject()->className();
        return QString::number(options->SpeedOfSound()) + " " + shown.join(",");
    };
    const QString before = reaction();
    // The unbound button is pressed first, while the state is still untouched; after the second
    // press an overlay may be open.
    QTest::mouseClick(first, Qt::LeftButton);
    QCOMPARE(reaction(), before);
    QTest::mouseClick(second, Qt::LeftButton);
    QVERIFY(reaction() != before);
}

void TestSetupMenu::leftTitle()
{
    RuntimePropertyInfo* depth = ESDataInfoClass::instance()->getRuntimeDataInfo()->getRuntimePropertyInfo(
        "DepthTransducer");
    FOUND(f->stack("stacked_basescreen"))->setCurrentIndex(0);
    QSignalSpy lefts(menu, &SetupScreens::signalLeftTitleLabelText);
    // Emitted by hand to trigger the update. The expected title is built from the descriptor's
    // getText(), not from the argument.
    emit depth->valueChanged("12.5");
    QCOMPARE(lefts.count(), 1);
    QCOMPARE(lefts.at(0).at(0).toString(), "DBT: " + depth->getText());

    // With another base page in front, a new depth must not produce a title. Coming back to page 0
    // must emit it once, so the title is up to date without waiting for the next value.
    FOUND(f->stack("stacked_basescreen"))->setCurrentIndex(1);
    lefts.clear();
    emit depth->valueChanged("13.5");
    QCOMPARE(lefts.count(), 0);
    FOUND(f->stack("stacked_basescreen"))->setCurrentIndex(0);
    QCOMPARE(lefts.count(), 1);
    QCOMPARE(lefts.at(0).at(0).toString(), "DBT: " + depth->getText());
}

void TestSetupMenu::standbyCommand()
{
    ESKX70Setup* unit = ESDataClass::instance()->getSetup()->getKX70Setup();
    // Gives the first click a real change from 0 to 1. Without it a value of 1 left over would
    // make the change count 0.
    unit->setSystemInNormalOrStandbyMode(0);
    // Leaving the page of an earlier test may hide the echo scope, which reports its closing: done before the spies.
    FOUND(systems())->setCurrentIndex(0);
    QSignalSpy changes(unit, &ESKX70Setup::SystemInNormalOrStandbyModeChanged);
    QSignalSpy sent(SerializableClass::signalEmitter(), &SignalEmitter::signalEmitString);
    const QString record = "Type_Setup,SingleProperty,ESSetup,KX70Setup,SystemInNormalOrStandbyMode=1";
    FOUND(button("system_standby_btn"))->click();
    QCOMPARE(unit->SystemInNormalOrStandbyMode(), 1);
    QCOMPARE(changes.count(), 1);
    QCOMPARE(changes.at(0).at(0).toInt(), 1);
    const auto texts = [&sent] {
        QStringList list;
        for (const QList<QVariant>& arguments : sent)
            list << arguments.at(0).toString();
        return list;
    };
    QCOMPARE(texts(), QStringList{record});
    // The value is already 1, so no change is signalled, but the command record is still sent
    // again: two records against one change.
    FOUND(button("system_standby_btn"))->click();
    QCOMPARE(changes.count(), 1);
    QCOMPARE(texts(), QStringList({record, record}));
    // init() does not reset this value, so the test restores it itself.
    unit->setSystemInNormalOrStandbyMode(0);
}

void TestSetupMenu::displayedSystemQuestion_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("index");
    QTest::newRow("yes") << "ok_btn" << "2";
    QTest::newRow("no") << "cancel_btn" << "0";
    QTest::newRow("asked twice, then yes") << "twice" << "2";
}

void TestSetupMenu::displayedSystemQuestion()
{
    QFETCH(QString, answer);
    QFETCH(QString, index);
    CustomDialog* dialog = f->window.getCustomDialog();
    auto* systemMenu = FOUND(f->widget<SystemMenuWidgetContainer>("system_select_widget"));
    QSignalSpy titles(menu, &SetupScreens::signalRightTitleLabelText);
    AbstractDataClass* data = DataSingleton::instance()->data();
    AbstractDataInfoClass* descriptors = DataInfoSingleton::instance()->getDataInfo();
    emit systemMenu->systemSelected("VP2 SYS 3", 2);
    // A second request while the question is open must still lead to one answer and one title.
    if (answer == "twice")
        emit systemMenu->systemSelected("VP2 SYS 3", 2);
    QVERIFY(dialog->isVisible());
    QCOMPARE(NAMED_CHILD(QLabel, dialog, "label")->text(), question);
    QCOMPARE(NAMED_CHILD(QPushButton, dialog, "ok_btn")->text(), QString("Yes"));
    QCOMPARE(NAMED_CHILD(QPushButton, dialog, "cancel_btn")->text(), QString("No"));
    QCOMPARE(titles.count(), 0);

    // "twice" is not a button name and is answered with the Yes button; the other rows name their
    // button directly.
    QTest::mouseClick(NAMED_CHILD(QPushButton, dialog, answer == "twice" ? "ok_btn" : qPrintable(answer)),
                      Qt::LeftButton);
    QCOMPARE(BaseScreen::getCurrentSystemIndex(), index);
    QCOMPARE(BaseScreen::getCurrentSystemPageIndex(), index);
    // Compared by address: even after "yes" both singletons must still hand out the same objects
    // as before the question.
    QCOMPARE(DataSingleton::instance()->data(), data);
    QCOMPARE(DataInfoSingleton::instance()->getDataInfo(), descriptors);
    QCOMPARE(FOUND(f->stack("stacked_setup_menus"))->currentIndex(), 0);
    // Later answers to other questions reach the setup menu no more.
    const int answered = titles.count();
    // Set to "0" so that a leftover connection to the dialog would show, by moving the index back
    // to "2" or by adding a title. The row's own index is put back afterwards.
    BaseScreen::setCurrentSystemIndex("0");
    emit dialog->okButtonClicked();
    emit dialog->cancelButtonClicked();
    QCOMPARE(titles.count(), answered);
    QCOMPARE(BaseScreen::getCurrentSystemIndex(), QString("0"));
    BaseScreen::setCurrentSystemIndex(index);
    if (index == "2") {
        QCOMPARE(titles.count(), 1);
        QCOMPARE(titles.at(0).at(0).toString(), QString());
        QCOMPARE(systemMenu->getSelectedSystem(), 2);
    } else {
        QCOMPARE(titles.count(), 0);
    }
}

void TestSetupMenu::displayedSystemWithoutQuestion()
{
    CustomDialog* dialog = f->window.getCustomDialog();
    auto* systemMenu = FOUND(f->widget<SystemMenuWidgetContainer>("system_select_widget"));
    QSignalSpy titles(menu, &SetupScreens::signalRightTitleLabelText);
    // init() has made system 0 the current one, and choosing it must open no dialog and set the
    // title at once. The later okButtonClicked shows that no answer is being waited for.
    emit systemMenu->systemSelected("ES SYS 1", 0);
    QVERIFY(dialog->isHidden());
    QCOMPARE(titles.count(), 1);
    QCOMPARE(titles.at(0).at(0).toString(), QString("ES System Setup"));
    emit dialog->okButtonClicked();
    QCOMPARE(titles.count(), 1);
}

void TestSetupMenu::systemStates()
{
    const QVector<SystemSetupWidget*> tiles = SystemSetupWidgetContainer::getSystemWidgets();
    QCOMPARE(tiles.size(), 8);
    auto* paired = NAMED_CHILD(QCheckBox, menu, "checkBox_paired");
    auto* repeaterBox = NAMED_CHILD(QCheckBox, menu, "checkBox_repeater");
    auto states = [&tiles] {
        QList<int> values;
        for (SystemSetupWidget* tile : tiles)
            values << tile->getState();
        return values;
    };
    // With no tile selected, the click on the paired box below applies to all eight tiles; with
    // one selected it applies to that tile alone.
    for (SystemSetupWidget* tile : tiles)
        tile->setSelected(false);
    tiles[0]->setState(0);

    FOUND(systems())->setCurrentIndex(3);
    paired->click();
    QCOMPARE(states(), QList<int>({1, 1, 1, 1, 1, 1, 1, 1}));

    // Selecting tile 6 loads its details into the form. Its state is 1 here, which goes with the
    // repeater box; state 0 goes with the paired box, as the end of the test shows.
    emit tiles[6]->signalSystemSelected(tiles[6]);
    QCOMPARE(NAMED_CHILD(QLabel, menu, "type_label")->text(), QString("VP1"));
    QCOMPARE(NAMED_CHILD(QLabel, menu, "ID_label")->text(), QString("1234"));
    QVERIFY(repeaterBox->isChecked());
    paired->click();
    QCOMPARE(states(), QList<int>({1, 1, 1, 1, 1, 1, 0, 1}));
    repeaterBox->click();
    QCOMPARE(tiles[6]->getState(), 0);
    QVERIFY(paired->isChecked());
}

void TestSetupMenu::refreshCycle()
{
    const QVector<SystemSetupWidget*> tiles = SystemSetupWidgetContainer::getSystemWidgets();
    // The tiles' page must be in front, or isVisible() would be false for every tile whatever the
    // refresh did.
    FOUND(systems())->setCurrentIndex(3);
    for (SystemSetupWidget* tile : tiles) {
        // Shown and selected on purpose, so the first refresh has something to undo on each tile.
        tile->show();
        tile->setSelected(true);
    }
    QPushButton* refresh = FOUND(button("refresh_button"));
    refresh->click();
    for (int i = 0; i < tiles.size(); ++i) {
        QVERIFY(!tiles[i]->isSelected());
        // After the first refresh tile 0 is back at state 0 and visible, the others are at 2 and
        // hidden. The second refresh reveals just the next one, tile 1.
        QCOMPARE(tiles[i]->getState(), i == 0 ? 0 : 2);
        QCOMPARE(tiles[i]->isVisible(), i == 0);
    }
    refresh->click();
    QVERIFY(tiles[1]->isVisible());
    QVERIFY(tiles[2]->isHidden());
}

// Builds the application object before the test object, and so destroys the window first. The moc
// include below is needed because a Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestSetupMenu)
#include "tst_setupmenu.moc"
