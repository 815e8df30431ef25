/*
 * Runs the setup menu: it builds the form on demand, opens the setup page that belongs to a
 * pressed button and changes the displayed system once the user agrees. The calls to build and
 * initialize may come in either order, and the later one initialises the pages. Public functions
 * that reach into the form build it first, while the handlers connected in build rely on it being
 * there. A choice of system is kept in system_index, system_name and page_index while the shared
 * dialog is open, and changeCurrentSystem then applies it. Titles leave as signals, mostly taken
 * from the accessible names of pages.
 */
#include "screens/SetupScreens.h"

#include <QPushButton>
#include <QRegularExpression>

#include "data/DataSingleton.h"
#include "data/ESDataClass.h"
#include "data/ESKX70Setup.h"
#include "data/ESSetup.h"
#include "propertyinfo/DataInfoSingleton.h"
#include "propertyinfo/ESDataInfoClass.h"
#include "propertyinfo/PropertyInfo.h"
#include "propertyinfo/RuntimeDataInfo.h"
#include "propertyinfo/RuntimePropertyInfo.h"
#include "propertyinfo/SetupPropertyInfo.h"
#include "screens/BaseScreen.h"
#include "screens/BuildWhenPlaced.h"
#include "setup/AutoTvgDialogHandler.h"
#include "setup/DuR210Setup.h"
#include "setup/EsSetupScreens.h"
#include "setup/SystemMenuWidgetContainer.h"
#include "setup/SystemSetupWidget.h"
#include "setup/SystemSetupWidgetContainer.h"
#include "ui_SetupScreens.h"
#include "widgets/CustomDialog.h"

namespace {
const int paired = 0;
const int repeater = 1;
const int disconnected = 2;
// This is compared with the unit's SystemInNormalOrStandbyMode, not with the tile states above,
// although repeater is 1 as well.
const int standby = 1;
const int recommendedAutoTvg = 65;

const QString evenButtonStyle = QStringLiteral(
    "QPushButton{background-color:rgb(206, 206, 206); color:rgb(0, 0, 0); border-style: transparent;} "
    "QPushButton:WindowsHover{color:rgb(250, 250, 250);}");
const QString oddButtonStyle = QStringLiteral(
    "QPushButton{background-color:rgb(149, 149, 149); color:rgb(0, 0, 0); border-style: transparent;} "
    "QPushButton:WindowsHover{color:rgb(250, 250, 250);}");

// Both callers test the result for null.
PropertyInfo* depthBelowTransducer()
{
    return ESDataInfoClass::instance()->getRuntimeDataInfo()->getRuntimePropertyInfo("DepthTransducer");
}
} // namespace

SetupScreens::SetupScreens(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::SetupScreens())
    , autoTvgQuestion(new AutoTvgDialogHandler(this))
{
    // The auto-TVG question follows received setups from the start, whether the pages are built or not.
    autoTvgQuestion->setSetup(ESDataClass::instance()->getSetup());
    autoTvgQuestion->setRecommendedTvg(recommendedAutoTvg);
    // When build runs here, aboutToBuild and builtNow go out before the creator can connect to
    // them; isBuilt tells it instead.
    if (BuildWhenPlaced::buildsNow(parent))
        build();
}

void SetupScreens::build()
{
    if (built)
        return;
    // Set before the work, so that a call coming back into build while it runs returns at once and
    // setupUi runs only once. Receivers of aboutToBuild are called before the form's widgets
    // exist.
    built = true;
    emit aboutToBuild();
    ui->setupUi(this);

    ui->system_setup_btn->hide();
    // The system choice is shrunk to nothing rather than hidden, and code still uses it, for
    // example to restore the selected system.
    ui->system_select_widget->resize(0, 0);
    ui->system_setup_btn->setEnabled(false);
    ui->es_enviromentaltestscreen_setup_btn->hide();

    arrangeMenuButtons();

    connect(ui->system_select_widget, &SystemMenuWidgetContainer::systemSelected, this, &SetupScreens::selectSystem);
    connect(ui->system_select_widget, &SystemMenuWidgetContainer::displaySelected, this,
            &SetupScreens::selectDisplay);
    connect(ui->system_setup, &SystemSetupWidgetContainer::systemSelected, this, &SetupScreens::slotSystemSelected);
    connect(ui->setup_btngroup, QOverload<QAbstractButton*>::of(&QButtonGroup::buttonClicked), this,
            &SetupScreens::esSetupButtonWasClicked);
    connect(ui->es_setup_screens, &EsSetupScreens::signalRightTitleLabelText, this,
            &SetupScreens::signalRightTitleLabelText);
    if (PropertyInfo* depth = depthBelowTransducer())
        connect(depth, &PropertyInfo::valueChanged, this, [this] {
            // Depth changes send no title while the menu is hidden; showEvent sends the current
            // depth when it comes back.
            if (isVisible())
                emitDepthTitle();
        });

    // The binding searches the child widgets by name, so it has to follow setupUi.
    bindSetupButtons();
    // An initialize call that came before the build left this step to be done here.
    if (initialized)
        initializePages();
    emit builtNow();
}

SetupScreens::~SetupScreens()
{
    // This frees only the struct of pointers; the widgets themselves are deleted by their Qt
    // parents.
    delete ui;
}

void SetupScreens::arrangeMenuButtons()
{
    // The order of this list is the order on the screen, from top to bottom.
    const QList<QPushButton*> menu = {
        ui->es_runtime_setup_btn, ui->es_alert_setup_btn,   ui->es_diagnostics_setup_btn, ui->es_es_setup_btn,
        ui->es_comms_setup_btn,   ui->es_history_setup_btn, ui->es_aux_setup_btn,         ui->es_kx70_setup_btn,
        ui->es_logging_setup_btn, ui->dur210_setup_screens_btn, ui->es_print_setup_btn};
    // The content is sized by hand from the first button, so the buttons need equal heights: 11
    // buttons of height 60 make 660, and the third one starts at 120. A button of another height
    // would overlap its neighbour or leave a gap.
    const QSize menu_size(menu.first()->width(), menu.size() * menu.first()->height());
    ui->scaContents_es_setup_menu->setBaseSize(menu_size);
    ui->scaContents_es_setup_menu->resize(menu_size);
    for (int i = 0; i < menu.size(); ++i) {
        QPushButton* button = menu.at(i);
        button->move(button->x(), i * button->height());
        button->show();
        button->raise();
        button->setStyleSheet(i % 2 ? oddButtonStyle : evenButtonStyle);
    }
}

void SetupScreens::bindSetupButtons()
{
    bindSetupButtons(this);
}

void SetupScreens::bindSetupButtons(QWidget* root)
{
    static const QRegularExpression settingButton(QStringLiteral("((es)|(ls))_st_"));
    const QList<QPushButton*> buttons = root->findChildren<QPushButton*>(settingButton);
    ESDataInfoClass* descriptors = ESDataInfoClass::instance();
    for (QPushButton* button : buttons) {
        // "ls_st_DigitalFontSize_RuntimeScreenSetupA_btn" gives "ls", the property
        // "DigitalFontSize" and the group "RuntimeScreenSetupA". Property and group names must
        // therefore hold no underscore. Names with fewer than four parts are passed over, as are
        // those without a descriptor.
        const QStringList parts = button->objectName().split(QLatin1Char('_'));
        if (parts.size() < 4)
            continue;
        if (SetupPropertyInfo* info = descriptors->getSetupPropertyInfo(parts.at(0), parts.at(2), parts.at(3)))
            info->setButton(button);
    }
}

void SetupScreens::initialize()
{
    if (initialized)
        return;
    // The flag is set even when nothing is built yet, so that build knows to initialise the pages.
    // The dialog is found through window(), so this must be called when the menu already sits in
    // the main window; a later call would not look for it again.
    initialized = true;
    autoTvgQuestion->setCustomDialog(sharedDialog());
    if (built)
        initializePages();
}

void SetupScreens::initializePages()
{
    // Reached from whichever of build and initialize comes second, because it needs the built
    // widgets as well as the main window's dialog.
    ui->es_setup_screens->initialize();
    ui->es_setup_screens->setCustomDialog(sharedDialog());
}

CustomDialog* SetupScreens::sharedDialog() const
{
    // The cast gives null when the top-level window is not a BaseScreen, for instance when this
    // widget stands on its own, so callers must cope with having no dialog.
    auto* main_window = qobject_cast<BaseScreen*>(window());
    return main_window ? main_window->getCustomDialog() : nullptr;
}

QStackedWidget* SetupScreens::getStackedSystems()
{
    build();
    return ui->stacked_systems;
}

QStackedWidget* SetupScreens::getStackedSetupMenus()
{
    build();
    return ui->stacked_setup_menus;
}

EchoScopeWidget* SetupScreens::getEchoScopeWidget()
{
    build();
    return ui->es_setup_screens->getEchoScopeWidget();
}

ESHistoryScreen* SetupScreens::getHistoryScreen()
{
    build();
    return ui->es_setup_screens->getHistoryScreen();
}

CommunicationInformationTable* SetupScreens::getCommunicationInformationWidget()
{
    build();
    return ui->es_setup_screens->getCommunicationInformationWidget();
}

void SetupScreens::openDiagnosticsSetup()
{
    build();
    // Goes through the click handler, so the page, the stack and the title change just as with a
    // press of the button.
    esSetupButtonWasClicked(ui->es_diagnostics_setup_btn);
}

QStackedWidget* SetupScreens::getSetupStack(const QString& name)
{
    build();
    if (name.contains(QLatin1String("es"), Qt::CaseInsensitive))
        return ui->es_setup_screens->getStackedWidget();
    return ui->dur210_setup_screens->getStackedWidget();
}

void SetupScreens::selectDisplay()
{
    build();
    ui->stacked_systems->setCurrentIndex(2);
    emit signalRightTitleLabelText(ui->stacked_systems->currentWidget()->accessibleName());
}

void SetupScreens::viewPreviouslySelectedSystem()
{
    build();
    ui->system_select_widget->restoreSelectedSystem();
}

void SetupScreens::esSetupButtonWasClicked(QAbstractButton* button)
{
    const QString name = button->objectName();
    const QStringList parts = name.split(QLatin1Char('_'));
    // The display button is handled first because its page is opened by a fixed index and not by
    // the page name derived below.
    if (name.contains(QLatin1String("dur210_setup_screens"), Qt::CaseInsensitive)) {
        selectDisplay();
        return;
    }
    // "es_alert_setup_btn" leads to "page_es_alert_setup". The object names of buttons and pages
    // must keep this match; with no matching page the stack stays where it is and the title of its
    // current page is sent.
    const QString page_name =
        "page_" + parts.value(0) + "_" + parts.value(1) + "_" + parts.value(2);
    // Page 0 of this stack belongs to no setup menu, so menu 0 opens page 1.
    ui->stacked_systems->setCurrentIndex(ui->stacked_setup_menus->currentIndex() + 1);
    QStackedWidget* stack = getSetupStack(name);
    QWidget* target = stack->currentWidget();
    for (int i = 0; i < stack->count(); ++i) {
        if (stack->widget(i)->objectName() == page_name) {
            target = stack->widget(i);
            break;
        }
    }
    stack->setCurrentWidget(target);
    emit signalRightTitleLabelText(target ? target->accessibleName() : QString());
}

void SetupScreens::selectSystem(const QString& name, int index)
{
    // The choice is stored before the question is asked, since the dialog's signal brings no data
    // back to changeCurrentSystem. After a refusal these members still hold the refused choice,
    // while the displayed system is unchanged.
    system_index = index;
    system_name = name;
    if (name.contains(QLatin1String("VP1"), Qt::CaseInsensitive))
        page_index = 1;
    else if (name.contains(QLatin1String("VP2"), Qt::CaseInsensitive))
        page_index = 2;
    else
        page_index = 0;

    // Choosing the system already on display needs no question, only the menu and the title.
    if (system_index == BaseScreen::getCurrentSystemIndex().toInt()) {
        ui->stacked_setup_menus->setCurrentIndex(page_index);
        ui->system_select_widget->selectSystem(system_index);
        emit signalRightTitleLabelText(ui->stacked_setup_menus->currentWidget()->accessibleName());
        return;
    }
    CustomDialog* dialog = sharedDialog();
    if (!dialog)
        return;
    // The dialog is shared, so these connections last for one question only; left in place, the OK
    // to some other question would change the system. UniqueConnection keeps a second choice made
    // before the answer from running the change twice.
    connect(dialog, &CustomDialog::okButtonClicked, this, &SetupScreens::changeCurrentSystem, Qt::UniqueConnection);
    connect(dialog, &CustomDialog::cancelButtonClicked, this, &SetupScreens::forgetQuestion, Qt::UniqueConnection);
    dialog->showDialog("You are about to change the system that is displayed on the screen. Are you sure you "
                       "want to display "
                           + system_name + "?",
                       "q", 0);
}

void SetupScreens::forgetQuestion()
{
    // Both connections go, whichever button was pressed.
    if (CustomDialog* dialog = sharedDialog()) {
        disconnect(dialog, &CustomDialog::okButtonClicked, this, &SetupScreens::changeCurrentSystem);
        disconnect(dialog, &CustomDialog::cancelButtonClicked, this, &SetupScreens::forgetQuestion);
    }
}

void SetupScreens::changeCurrentSystem()
{
    // Dropped first, so that nothing done below can bring the same answer back here.
    forgetQuestion();
    ui->stacked_setup_menus->setCurrentIndex(page_index);
    BaseScreen::setCurrentSystemIndex(QString::number(system_index));
    BaseScreen::setCurrentSystemPageIndex(QString::number(page_index));
    ui->system_select_widget->selectSystem(system_index);

    QString type;
    // The tests run in order, so a name holding both "vp1" and "es" counts as "vp1". The type is
    // passed to the data classes and to their descriptors alike, which keeps the two on the same
    // system.
    if (system_name.contains(QLatin1String("vp1"), Qt::CaseInsensitive))
        type = QStringLiteral("vp1");
    else if (system_name.contains(QLatin1String("vp2"), Qt::CaseInsensitive))
        type = QStringLiteral("vp2");
    else if (system_name.contains(QLatin1String("es"), Qt::CaseInsensitive))
        type = QStringLiteral("es");
    DataSingleton::instance()->selectDataClass(type);
    DataInfoSingleton::instance()->changeCurrentSystem(type);

    // widget() returns null for an index outside the stack, hence the test before its name is
    // read.
    QWidget* page = ui->stacked_systems->widget(page_index + 1);
    emit signalRightTitleLabelText(getSetupStack(page ? page->objectName() : QString())->accessibleName());
}

void SetupScreens::changeSystem()
{
}

void SetupScreens::slotEnteredInnerMenu(QStackedWidget* stack)
{
    emit sigEnteredInnerMenu(stack);
}

void SetupScreens::on_system_setup_btn_clicked()
{
    // The system setup page would be opened here; the button is hidden and disabled in this configuration.
    ui->stacked_systems->setCurrentIndex(5);
}

void SetupScreens::slotSystemSelected(int index)
{
    const QVector<SystemSetupWidget*> tiles = SystemSetupWidgetContainer::getSystemWidgets();
    // Nothing is shown for an index without a tile.
    if (index < 0 || index >= tiles.size())
        return;
    SystemSetupWidget* tile = tiles.at(index);
    ui->type_label->setText(tile->getType());
    ui->ID_label->setText(tile->getId());
    // setChecked does not emit clicked, so showing a tile's state here does not run the
    // on_checkBox handlers, which would change it. A state other than paired or repeater shows as
    // disconnected.
    if (tile->getState() == paired)
        ui->checkBox_paired->setChecked(true);
    else if (tile->getState() == repeater)
        ui->checkBox_repeater->setChecked(true);
    else
        ui->checkBox_disconnected->setChecked(true);
}

void SetupScreens::on_checkBox_paired_clicked()
{
    // Tiles that were paired become repeaters before the selected one is paired, so at most one is
    // paired afterwards.
    for (SystemSetupWidget* tile : SystemSetupWidgetContainer::getSystemWidgets()) {
        if (tile->getState() == paired)
            tile->setState(repeater);
    }
    if (SystemSetupWidget* selected = SystemSetupWidgetContainer::getSelectedSystem()) {
        selected->setState(paired);
        repaint();
    }
}

void SetupScreens::setSelectedSystemState(int state)
{
    SystemSetupWidget* selected = SystemSetupWidgetContainer::getSelectedSystem();
    if (!selected)
        return;
    // A paired system cannot be turned into a repeater or disconnected directly: the paired box is
    // ticked again and the state kept. It gives up the pairing when another tile is paired or the
    // list is refreshed.
    if (selected->getState() == paired) {
        ui->checkBox_paired->setChecked(true);
        return;
    }
    selected->setState(state);
    repaint();
}

void SetupScreens::on_checkBox_repeater_clicked()
{
    setSelectedSystemState(repeater);
}

void SetupScreens::on_checkBox_disconnected_clicked()
{
    setSelectedSystemState(disconnected);
}

void SetupScreens::on_refresh_button_clicked()
{
    const QVector<SystemSetupWidget*> tiles = SystemSetupWidgetContainer::getSystemWidgets();
    // Counted before any tile is shown or hidden. isVisible is also false for a tile whose parent
    // is hidden.
    int count = 0;
    for (SystemSetupWidget* tile : tiles)
        count += tile->isVisible() ? 1 : 0;
    for (SystemSetupWidget* tile : tiles) {
        tile->setSelected(false);
        if (tile->getState() == paired)
            tile->setState(repeater);
    }
    if (!tiles.isEmpty())
        tiles.first()->setState(paired);
    // Each refresh reveals one more tile: with 3 visible, index 3, the fourth, is shown. This
    // relies on the visible tiles being the first ones of the list. With 8 visible, indexes 1 to 7
    // are disconnected and hidden, and the round starts again from the first tile.
    if (count >= 1 && count <= 7 && count < tiles.size()) {
        tiles.at(count)->show();
    } else if (count == 8) {
        for (int i = 1; i < 8 && i < tiles.size(); ++i) {
            tiles.at(i)->setState(disconnected);
            tiles.at(i)->hide();
        }
    }
    repaint();
}

void SetupScreens::on_system_standby_btn_clicked()
{
    ESKX70Setup* unit = ESDataClass::instance()->getSetup()->getKX70Setup();
    // The setter is skipped when the unit is already in standby, but the property is serialised on
    // each press. This button does not lead back to normal mode.
    if (unit->SystemInNormalOrStandbyMode() != standby)
        unit->setSystemInNormalOrStandbyMode(standby);
    unit->serializeSinglePropertyByName("SystemInNormalOrStandbyMode");
}

void SetupScreens::emitDepthTitle()
{
    PropertyInfo* depth = depthBelowTransducer();
    // A depth text of "12.3" gives "DBT: 12.3"; without a descriptor only the prefix is sent.
    emit signalLeftTitleLabelText("DBT: " + (depth ? depth->getText() : QString()));
}

void SetupScreens::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // This uses nothing of the form, so it also works when the menu is shown before it is built.
    emitDepthTitle();
}
