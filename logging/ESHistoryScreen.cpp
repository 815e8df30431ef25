/*
 * Shows the history of two channels as graphs and as a filtered table, one channel at a time. Each
 * channel has its own model, and a single filter proxy between model and table view is switched
 * from one to the other by changeShownChannel(). Local settings choose the channel and the kind of
 * marks; the proxy applies the latter. setHistoryLoggers() has to follow the constructor to bring
 * in data. A new source or a resize is followed by fitTable(), because the column widths do not
 * survive a new source.
 */
#include "logging/ESHistoryScreen.h"

#include <QHeaderView>
#include <QRegularExpression>
#include <QScrollBar>

#include "data/ESDataClass.h"
#include "data/ESLocalSetup.h"
#include "data/ESOtherLocalSettings.h"
#include "data/OptionIndex.h"
#include "logging/ESHistoryFilterProxyModel.h"
#include "logging/ESHistoryModel.h"
#include "logging/HistoryLoggerContainer.h"
#include "ui_ESHistoryScreen.h"
#include "widgets/CustomLayout.h"
#include "widgets/ReadableText.h"
#include "widgets/ThemeColorSingleton.h"

ESHistoryScreen::ESHistoryScreen(QWidget* parent)
    : QWidget(parent), ui(nullptr), timeColumnShare(0.4f), depthColumnShare(0.2f), messageColumnShare(0.4f),
      visibleRows(16)
{
    ui = new Ui::ESHistoryScreen;
    ui->setupUi(this);
    // A disabled zoom or move button shows its grey text on a translucent grey face, rgba(180, 180, 180, 80), over
    // the graph's black, on which it hardly reads: the text is lightened until it reads on that face.
    const int disabledFace = qRound(180 * 80 / 255.0);
    ReadableText::append(ui->page_graph, ReadableText::rule(QStringLiteral("QPushButton:!enabled"), QColor(90, 90, 90),
                                                            QColor(disabledFace, disabledFace, disabledFace)));

    ui->graph_widget_ch1->setChannel(0);
    ui->graph_widget_ch2->setChannel(1);

    channel1Model = new ESHistoryModel(0, this);
    channel2Model = new ESHistoryModel(1, this);
    filterModel = new ESHistoryFilterProxyModel(this);

    // Connected before the loggers are set, so that the first fill also runs with the table
    // detached.
    connect(channel1Model, &ESHistoryModel::aboutToInitialize, this, [this] { setModelEnabled(0, false); });
    connect(channel1Model, &ESHistoryModel::finishedInitialization, this, [this] { setModelEnabled(0, true); });
    connect(channel2Model, &ESHistoryModel::aboutToInitialize, this, [this] { setModelEnabled(1, false); });
    connect(channel2Model, &ESHistoryModel::finishedInitialization, this, [this] { setModelEnabled(1, true); });

    ESOtherLocalSettings* local = ESDataClass::instance()->getLocalSetup()->getOtherLocalSettings();
    // Gives the proxy a source before the view receives the proxy.
    changeShownChannel(local->getHistoryShowChannel());

    ui->tableView->setModel(filterModel);
    ui->tableView->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    ui->tableView->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    ui->tableView->verticalHeader()->hide();
    ui->tableView->horizontalHeader()->show();
    QFont headerFont = ui->tableView->horizontalHeader()->font();
    headerFont.setPixelSize(13);
    headerFont.setBold(true);
    ui->tableView->horizontalHeader()->setFont(headerFont);

    // The theme rules of the table's style sheet are evaluated anew when the theme changes.
    connect(ThemeColorSingleton::instance(), &ThemeColorSingleton::colorChanged, this,
            [this] { ui->tableView->setStyleSheet(ui->tableView->styleSheet()); });

    ui->scrollAreaWidgetContents_5->resize(ui->scrollAreaWidgetContents_5->width(), 5 * ui->label_49->height());

    updateZoomButtons();

    connect(ui->history_navigation_btn_grp, QOverload<QAbstractButton*>::of(&QButtonGroup::buttonClicked), this,
            &ESHistoryScreen::navigationButtonClicked);
    connect(local, &ESOtherLocalSettings::MarkTypeToShowOnHistoryScreenChanged, this,
            &ESHistoryScreen::changeShownMarkType);
    connect(local, &ESOtherLocalSettings::HistoryShowChannelChanged, this, &ESHistoryScreen::changeShownChannel);
    // Made after the start has announced every setting (in a setup menu built later), the screen takes them at
    // once.
    changeShownMarkType(local->getMarkTypeToShowOnHistoryScreen());
    changeShownChannel(local->getHistoryShowChannel());
}

ESHistoryScreen::~ESHistoryScreen()
{
    delete ui;
}

void ESHistoryScreen::setHistoryLoggers(HistoryLoggerContainer* container)
{
    ui->graph_widget_ch1->setHistoryLogger(container->historyLogger(0));
    channel1Model->setHistoryLogger(container->historyLogger(0));
    // A logger for channel 0 is required; with one channel the second model stays empty.
    if (container->historyLoggerCount() >= 2) {
        ui->graph_widget_ch2->setHistoryLogger(container->historyLogger(1));
        channel2Model->setHistoryLogger(container->historyLogger(1));
    }
}

void ESHistoryScreen::navigationButtonClicked(QAbstractButton* button)
{
    // Buttons are told apart by parts of their object names, so one renamed in the form would no
    // longer switch the page.
    const QString name = button->objectName();
    if (name.contains(QLatin1String("page_graph"))) {
        ui->es_history_stacked_widget->setCurrentIndex(0);
    } else if (name.contains(QLatin1String("page_table"))) {
        ui->es_history_stacked_widget->setCurrentIndex(1);
        // Rows run from oldest to newest, so the end of the scroll range shows the latest.
        QScrollBar* bar = ui->tableView->verticalScrollBar();
        bar->setValue(bar->maximum());
    }
}

// Qt connects this slot by its name when setupUi() runs, so it and the button must keep matching
// names. Both graphs are stepped, also the one not shown, so that they stay in step when the
// channel changes.
void ESHistoryScreen::on_zoom_in_btn_clicked()
{
    ui->graph_widget_ch1->zoomIn();
    ui->graph_widget_ch2->zoomIn();
    updateZoomButtons();
}

void ESHistoryScreen::on_zoom_out_btn_clicked()
{
    ui->graph_widget_ch1->zoomOut();
    ui->graph_widget_ch2->zoomOut();
    updateZoomButtons();
}

void ESHistoryScreen::on_move_left_btn_clicked()
{
    ui->graph_widget_ch1->moveLeft();
    ui->graph_widget_ch2->moveLeft();
    updateZoomButtons();
}

void ESHistoryScreen::on_move_right_btn_clicked()
{
    ui->graph_widget_ch1->moveRight();
    ui->graph_widget_ch2->moveRight();
    updateZoomButtons();
}

// Asks only the first graph, which speaks for both because every step is applied to both.
void ESHistoryScreen::updateZoomButtons()
{
    ui->zoom_in_btn->setEnabled(ui->graph_widget_ch1->canZoomIn());
    ui->zoom_out_btn->setEnabled(ui->graph_widget_ch1->canZoomOut());
    ui->move_right_btn->setEnabled(ui->graph_widget_ch1->canMoveRight());
    ui->move_left_btn->setEnabled(ui->graph_widget_ch1->canMoveLeft());
}

void ESHistoryScreen::changeShownMarkType(int type)
{
    static const QString alertWords = QStringLiteral("(Alarm)|(Alert)|(Alr)|(Warn)|(Manual)|(Reboot)");
    switch (type) {
    case 0:
        // Shows alert rows that do not also contain "auto"; data rows, whose message is empty, are
        // hidden.
        filterModel->setFilter(QRegularExpression(alertWords), QRegularExpression(QStringLiteral("auto")), 2);
        break;
    case 1:
        // Mode 1 lets the inclusion win: a message with "Range" shows even beside an alert word,
        // and so do messages with none of the words, such as the empty ones of data rows.
        filterModel->setFilter(QRegularExpression(QStringLiteral("Range")),
                               QRegularExpression(QStringLiteral("(auto)|") + alertWords), 1);
        break;
    case 2:
        // In mode 2 "auto" must occur, and a message that also has "Range" or an alert word is
        // hidden.
        filterModel->setFilter(QRegularExpression(QStringLiteral("auto")),
                               QRegularExpression(QStringLiteral("(Range)|") + alertWords), 2);
        break;
    default:
        filterModel->setFilter(QRegularExpression(), QRegularExpression(), 0);
        break;
    }
}

void ESHistoryScreen::changeShownChannel(int channel)
{
    // Brought within the options first, because the value becomes a page index.
    channel = OptionIndex::within(ESDataClass::instance()->getLocalSetup()->getOtherLocalSettings(),
                                  "HistoryShowChannel", channel);
    shownChannel = channel;
    ui->channels_graph_stack->setCurrentIndex(channel);
    filterModel->setSourceModel(channel == 0 ? channel1Model : channel2Model);
    // A new source resets the columns to their default widths.
    fitTable();
}

void ESHistoryScreen::setModelEnabled(int channel, bool enabled)
{
    // A refill of the hidden channel does not touch the table.
    if (channel != shownChannel)
        return;
    if (enabled) {
        filterModel->setSourceModel(shownChannel == 0 ? channel1Model : channel2Model);
        fitTable();
    } else {
        // Without a source the table is empty, so the rows added one by one during the refill do
        // not pass through the filter and the view.
        filterModel->setSourceModel(nullptr);
    }
}

void ESHistoryScreen::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    fitTable();
}

void ESHistoryScreen::fitTable()
{
    QTableView* table = ui->tableView;
    // Before the display scaling has recorded the design size, the table still has it.
    const QSize design = table->baseSize().isEmpty() ? table->size() : table->baseSize();
    // With a design width of 528 and a scale of 1.5, w is 750 and the columns get 300, 150 and
    // 300.
    const int w = int((design.width() - 28) * CustomLayout::getScaleFactorX());
    table->setColumnWidth(0, int(w * timeColumnShare));
    table->setColumnWidth(1, int(w * depthColumnShare));
    table->setColumnWidth(2, int(w * messageColumnShare));
    // A design height of 400 at a scale of 1.5 gives 600, and a sixteenth of it, cut to 37, is one
    // row.
    const int rowHeight = int(design.height() * CustomLayout::getScaleFactorY()) / visibleRows;
    table->verticalHeader()->setDefaultSectionSize(rowHeight);
    // A tenth higher than a row, cut to whole pixels: 37 gives 40.
    table->horizontalHeader()->setFixedHeight(int(table->verticalHeader()->defaultSectionSize() * 1.1));
}
