#include "setup/ESRuntimeSetupScreen.h"

#include <QDebug>

#include "core/PacedAction.h"
#include "core/SystemInformation.h"
#include "data/ESDataClass.h"
#include "data/ESLocalSetup.h"
#include "data/ESRuntimeScreenSetup.h"
#include "data/ESSetup.h"
#include "data/ESSetupSetup.h"
#include "data/ESTransducerSelectSetup.h"
#include "data/EsTransducerSetup.h"
#include "echogram/EchogramColorPalettes.h"
#include "screens/BaseScreen.h"
#include "screens/PrimaryChannelRule.h"
#include "screens/RuntimeScreens.h"
#include "ui_ESRuntimeSetupScreen.h"
#include "widgets/TextFitting.h"

namespace {
const int primaryApproved = 0;
const int colourBarDrop = 30;

ESRuntimeScreenSetup* pageSetup(const QString& letter)
{
    return ESDataClass::instance()->getLocalSetup()->getRuntimeScreenSetup(letter);
}

QString pageLetter(int index)
{
    switch (index) {
    case 0:
        return QStringLiteral("A");
    case 1:
        return QStringLiteral("B");
    default:
        return QStringLiteral("C");
    }
}
} // namespace

ESRuntimeSetupScreen::ESRuntimeSetupScreen(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::ESRuntimeSetupScreen)
{
    ui->setupUi(this);
    primaryPageLock = new PacedAction([this] { showPrimaryPageLocked(); }, PacedAction::frameIntervalMs,
                                      QStringLiteral("primary_page_lock_frame_timer"), this);
    // Setting titles and page captions keep their whole text in their fixed rectangles.
    TextFitter::keepWholeBelow(this);
    if (SystemInformation::instance()->isHdx100) {
        // One channel: page A only, with its "Show Page" row scrolled out of reach.
        ui->page_a_btn->hide();
        ui->page_b_btn->hide();
        ui->page_c_btn->hide();
        for (QWidget* widget : {static_cast<QWidget*>(ui->label_weak), static_cast<QWidget*>(ui->label_strength),
                                static_cast<QWidget*>(ui->label_strong),
                                static_cast<QWidget*>(ui->echogram_color_bar)})
            widget->move(widget->x(), widget->y() + colourBarDrop);
        const int row = ui->label_37->height();
        ui->grpBox_RuntimeScreenSetupA->move(0, -row);
        const QSize contents(ui->scrollAreaWidgetContents_A->width(), ui->scrollAreaWidgetContents_A->height() - row);
        ui->scrollAreaWidgetContents_A->setBaseSize(contents);
        ui->scrollAreaWidgetContents_A->resize(contents);
    } else {
        connect(ui->es_rt_st_btn_group, QOverload<QAbstractButton*>::of(&QButtonGroup::buttonClicked), this,
                &ESRuntimeSetupScreen::navigationButtonClicked);
        // The primary channel's page is switched on by the rule, which holds whether this page is built or not;
        // the page locks that page's "Show Page" button, from the flag it finds on.
        PrimaryChannelRule::keep(this);
        EsTransducerSetup* channel_1 =
            ESDataClass::instance()->getSetup()->getSetupSetup()->TransducerSelectSetup()->TransducerSetup1();
        connect(channel_1, &EsTransducerSetup::ApprovedPrimaryChanged, this,
                &ESRuntimeSetupScreen::channel_1_PrimaryChanged);
        channel_1_PrimaryChanged(channel_1->ApprovedPrimary());
    }
    ui->ls_st_BottomBar1_RuntimeScreenSetupA_btn->setEnabled(false);
}

ESRuntimeSetupScreen::~ESRuntimeSetupScreen()
{
    delete ui;
}

// Preview on: the runtime pages move into the holder, scaled and deaf to touches, on the page they show now.
void ESRuntimeSetupScreen::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    auto* main_window = qobject_cast<BaseScreen*>(window());
    runtimeScreens = main_window ? main_window->getRuntimeScreens() : nullptr;
    if (!runtimeScreens)
        return;
    if (SystemInformation::instance()->isHdx100) {
        ui->stacked_es_rt_setup->setCurrentIndex(0);
    } else {
        const int shown = runtimeScreens->getCurrentChannel();
        ui->stacked_es_rt_setup->setCurrentIndex(shown);
        if (QAbstractButton* selector = pageButton(shown))
            selector->setChecked(true);
    }
    // A second show while the pages are already in the preview must not take the holder for their home.
    auto* home = qobject_cast<QStackedWidget*>(runtimeScreens->parentWidget());
    if (home && !runtimeScreens->isInSetupPreview())
        runtimeScreensHome = home;
    runtimeScreens->moveToParent(ui->es_rt_holder);
    runtimeScreens->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    runtimeScreens->getSystemsStack()->setCurrentIndex(0);
    runtimeScreens->show();
    connectEchoColourOfCurrentPage();
    updateEchogramColorBar(-1);
}

// Preview off: the runtime pages go back into the stack they were taken from, at full size.
void ESRuntimeSetupScreen::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    disconnectEchoColours();
    if (!runtimeScreens)
        return;
    if (!runtimeScreensHome) {
        qDebug() << "ESRuntimeSetupScreen::hideEvent: no stack to give the runtime pages back to";
        return;
    }
    runtimeScreens->moveToParent(runtimeScreensHome);
    runtimeScreensHome->addWidget(runtimeScreens);
    runtimeScreens->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    runtimeScreens->getSystemsStack()->setCurrentIndex(0);
    runtimeScreensHome = nullptr;
}

QAbstractButton* ESRuntimeSetupScreen::pageButton(int index) const
{
    switch (index) {
    case 0:
        return ui->page_a_btn;
    case 1:
        return ui->page_b_btn;
    case 2:
        return ui->page_c_btn;
    default:
        return nullptr;
    }
}

void ESRuntimeSetupScreen::navigationButtonClicked(QAbstractButton* button)
{
    const QString name = button->objectName();
    int index = -1;
    if (name.contains(QLatin1String("page_a")))
        index = 0;
    else if (name.contains(QLatin1String("page_b")))
        index = 1;
    else if (name.contains(QLatin1String("page_c")))
        index = 2;
    if (index >= 0) {
        ui->stacked_es_rt_setup->setCurrentIndex(index);
        if (runtimeScreens)
            runtimeScreens->getStackedEsRuntime()->setCurrentIndex(index);
    }
    connectEchoColourOfCurrentPage();
    updateEchogramColorBar(-1);
}

void ESRuntimeSetupScreen::connectEchoColourOfCurrentPage()
{
    const int current = ui->stacked_es_rt_setup->currentIndex();
    if (current < 0 || current > 2)
        return;
    for (int index = 0; index < 3; ++index) {
        ESRuntimeScreenSetup* setup = pageSetup(pageLetter(index));
        if (index == current)
            connect(setup, &ESRuntimeScreenSetup::EchoColourChanged, this,
                    &ESRuntimeSetupScreen::updateEchogramColorBar, Qt::UniqueConnection);
        else
            disconnect(setup, &ESRuntimeScreenSetup::EchoColourChanged, this,
                       &ESRuntimeSetupScreen::updateEchogramColorBar);
    }
}

void ESRuntimeSetupScreen::disconnectEchoColours()
{
    for (int index = 0; index < 3; ++index)
        disconnect(pageSetup(pageLetter(index)), &ESRuntimeScreenSetup::EchoColourChanged, this,
                   &ESRuntimeSetupScreen::updateEchogramColorBar);
}

void ESRuntimeSetupScreen::updateEchogramColorBar(int color_index)
{
    if (color_index == -1)
        color_index = pageSetup(pageLetter(ui->stacked_es_rt_setup->currentIndex()))->getEchoColour();
    ui->echogram_color_bar->setColorsVector(ESDataClass::instance()->getColorPalettes()->getColorTable(color_index));
}

// The runtime page of the primary transducer may not be switched off: it is switched on at once, and its
// "Show Page" button is locked once a frame, as channel 1 was last received.
void ESRuntimeSetupScreen::channel_1_PrimaryChanged(int v)
{
    channel1Primary = v == primaryApproved;
    primaryPageLock->request();
}

void ESRuntimeSetupScreen::showPrimaryPageLocked()
{
    ui->ls_st_ShowPage_RuntimeScreenSetupA_btn->setEnabled(!channel1Primary);
    ui->ls_st_ShowPage_RuntimeScreenSetupB_btn->setEnabled(channel1Primary);
}
