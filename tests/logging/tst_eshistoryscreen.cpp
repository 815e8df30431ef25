/*
 * Builds an ESHistoryScreen on a container with two channel loggers and drives it as a user would,
 * by clicking buttons and changing local settings. Data flows from the loggers into one model per
 * channel; a single filter proxy stands before the table and takes the model of the shown channel
 * as its source. The first tests pin down the form itself: names, classes, texts, geometry and
 * style sheets. The others check that both graphs follow the zoom and move buttons, and that the
 * table follows channel and mark type. init() and cleanup() give each test its own screen,
 * container and fixture.
 */
#include <QButtonGroup>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTableView>
#include <QtTest>
#include <cmath>
#include <memory>

#include "HistoryContainerFixture.h"
#include "HistoryViewFixture.h"
#include "NamedChild.h"
#include "core/ApplicationClock.h"
#include "logging/ESHistoryFilterProxyModel.h"
#include "logging/ESHistoryModel.h"
#include "logging/ESHistoryScreen.h"
#include "logging/ESHistoryWidget.h"
#include "logging/HistoryLoggerContainer.h"

using namespace HistoryView;

namespace {

// The expected sheets are compared character for character, including blank lines and the closing
// comments. h1 and h2 differ just in where one blank line stands, so they cannot be merged into
// one constant.
const char* const h1 = "QPushButton{\nborder: 2px solid rgb(140, 140, 140);\nborder-radius: 7px;\n}\n\nQPushButton:!checked{\nbackground-color: rgb(195, 195, 195);\n}\n\nQPushButton:WindowsHover{\ncolor:rgb(250, 250, 250);\n}\n/*selector=*=s*//*theme1:background-color*/";
const char* const h2 = "QPushButton{\nborder: 2px solid rgb(140, 140, 140);\nborder-radius: 7px;\n}\n\nQPushButton:!checked{\nbackground-color: rgb(195, 195, 195);\n}\nQPushButton:WindowsHover{\ncolor:rgb(250, 250, 250);\n}\n\n/*selector=*=s*//*theme1:background-color*/";
// The disabled face is grey 180 at alpha 80, which over black gives 180 * 80 / 255, about 56. Text
// of grey 90 is hard to read on that, so styleSheets() expects an added rule that raises it to
// 129, written #818181.
const char* const h3 = "QPushButton:enabled{\nbackground-color:rgba(180,180,180, 170);\ncolor: black;\nborder: 1px solid rgb(60,60,60);\nborder-radius: 2px;\n}\n\nQPushButton:WindowsHover{\nbackground-color:rgba(140,140,140, 170);\n}\n\nQPushButton:pressed{\nbackground-color:rgba(100,100,100, 170);\ncolor: black;\nborder: 2px solid rgb(20,20,20);\nborder-radius: 2px;\n}\n\nQPushButton:!enabled{\nbackground-color:rgba(180,180,180, 80);\ncolor: rgb(90, 90, 90);\nborder: 1px solid rgb(90, 90, 90);\nborder-radius: 2px;\n}\n\n/*selector=*=s*//*theme1:color*/";
// The arrow images are named by resource path inside this sheet; styleSheets() loads the same
// paths separately.
const char* const h4 = "QTableView{\nbackground-color:black;\ngridline-color:grey;\ncolor:rgb(82, 255, 96);\nborder:1px solid grey;\n}\n\nQHeaderView::section{\nbackground-color: rgb(149, 149, 149);\ncolor:black;\nborder:1px solid grey;\n}\n\n/*selector=*=s*//*theme1:color*/\n/*selector=notUsed-*=s*//*theme1:gridline-color*/\n\n/*selector=notUsed-QHeaderView::section=s*//*theme1:color*/\n/*selector=notUsed-QHeaderView::section=s*//*theme1:border-color*/\n\nQScrollBar:vertical {               \n\tbackground:rgb(186, 186, 186);\n    width:25px;    \n\tborder:1px solid rgb(140, 140, 140);\n\tborder-radius: 5px;\n\tpadding-top: 0px;\n\tpadding-bottom: 0px;\n\n}\n   QScrollBar::handle:vertical {\n    background: rgb(84, 84, 84);\n    min-height: 25px;\n\tborder:1px solid rgb(121, 121, 121);\n\tborder-radius: 5px;\n\tmargin-top:27px;\n\tmargin-bottom:27px;\n}\n\nQScrollBar::add-line:vertical {\n     background:rgb(160, 160, 160);\n\t border: 1px solid rgb(50, 50, 50);\n     width: 25px;\n     height: 25px;\n     subcontrol-position: bottom;\n     subcontrol-origin: margin;\n }\n\n QScrollBar::sub-line:vertical {\n    background:rgb(160, 160, 160);\n\t border: 1px solid rgb(50, 50, 50);\n     width: 25px;\n     height: 25px;\n     subcontrol-position: top;\n     subcontrol-origin: margin;\n }\n\nQScrollBar::up-arrow:vertical {\n     width: 15px;\n     height: 15px;\n\timage: url(:/Resources/arrow_up_scrollbar.png);\n }\n\nQScrollBar::down-arrow:vertical {\n     width: 15px;\n     height: 15px;\n\timage: url(:/Resources/arrow_down_scrollbar.png);\n }\n\nQScrollBar::add-page:vertical{\nbackground:none;\n}\n\nQScrollBar::sub-page:vertical{\nbackground:none;\n}\n\nQScrollArea{\nspacing:0px;\n}";

} // namespace

// The history screen: its form, its buttons driving both graphs, the table of the shown channel filtered by
// mark type, and pictures of both pages, kept to inspect.
class TestESHistoryScreen : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls initTestCase() once before the first test, and init() and cleanup() around
    // each test and each row of a data table.
    void initTestCase();
    void init();
    void cleanup();
    void formMembers();
    void formTexts();
    void styleSheets();
    void tableFitsItsDesignSize();
    void zoomAndMoveButtons();
    void pageButtons();
    void shownChannel();
    void proxyDetachedDuringRebuild();
    void markTypes_data();
    void markTypes();
    void pictures();

private:
    // Widgets are looked up by their object names, so renaming one in the form breaks the tests
    // that use it.
    template <typename T>
    T* child(const char* name) const
    {
        return namedChild<T>(screen.get(), QLatin1String(name));
    }
    // Channel 1: 60 data points (10 rows) and the marks given; channel 2: 12 data points (2 rows).
    void fill(const QStringList& marks = {});

    // The order matters: the container uses the device of the fixture, and the screen reads the
    // loggers of the container. Members are destroyed in reverse, so the user goes before what it
    // uses.
    std::unique_ptr<HistoryContainerFixture> fixture;
    std::unique_ptr<HistoryLoggerContainer> container;
    std::unique_ptr<ESHistoryScreen> screen;
};

void TestESHistoryScreen::initTestCase()
{
    // Asks for the shared instance once up front, since init() takes the runtime for the container
    // from it.
    ESDataClass::instance();
}

void TestESHistoryScreen::init()
{
    // The reset has to come before the mark type is set, or it would undo it, and both come before
    // the screen is built. The value 3 lists every mark type.
    resetSettings();
    localSettings()->setMarkTypeToShowOnHistoryScreen(3);
    fixture.reset(new HistoryContainerFixture);
    container.reset(new HistoryLoggerContainer(true, ESDataClass::instance()->getRuntime(), {false, false},
                                               fixture->device.get()));
    screen.reset(new ESHistoryScreen);
    screen->resize(800, 448);
}

void TestESHistoryScreen::cleanup()
{
    // Takes things down from user to used: the screen, then the loggers it shows, then the device
    // behind them.
    screen.reset();
    container.reset();
    fixture.reset();
}

void TestESHistoryScreen::fill(const QStringList& marks)
{
    // Six data points make one table row, so 60 points give 10 rows, and the 12 points of the
    // second channel give 2.
    feed(*container->historyLogger(0), 60);
    for (const QString& text : marks)
        container->historyLogger(0)->addMarkData(mark(newest(), text));
    feed(*container->historyLogger(1), 12);
    // The loggers are handed over after they are filled, so the screen starts with an existing
    // history. Tests that want a live update add data after fill().
    screen->setHistoryLoggers(container.get());
}

void TestESHistoryScreen::formMembers()
{
    QCOMPARE(screen->objectName(), QStringLiteral("ESHistoryScreen"));
    QCOMPARE(screen->size(), QSize(800, 448));
    QCOMPARE(screen->accessibleDescription(), QStringLiteral("ES History Screen"));
    QCOMPARE(screen->windowTitle(), QStringLiteral("Form"));

    // Pairs each object name with the exact class expected under it.
    const QList<QPair<const char*, const char*>> members = {
        {"page_graph_btn", "QPushButton"}, {"page_table_btn", "QPushButton"}, {"scrollArea_4", "ScaledScrollArea"},
        {"scrollAreaWidgetContents_5", "QWidget"}, {"grpBox_es_history_setup", "QGroupBox"}, {"label_49", "QLabel"},
        {"ls_st_MarkTypeToShowOnHistoryScreen_OtherLocalSettings_btn", "QPushButton"}, {"label_55", "QLabel"},
        {"ls_st_HistoryShowChannel_OtherLocalSettings_btn", "QPushButton"},
        {"ls_st_HistoryRange_OtherLocalSettings_btn", "QPushButton"}, {"label_54", "QLabel"}, {"label_56", "QLabel"},
        {"es_st_Recording_HistorySetup_btn", "QPushButton"}, {"label_57", "QLabel"},
        {"ls_st_ShowMarksOnHistoryScreen_OtherLocalSettings_btn", "QPushButton"},
        {"es_history_stacked_widget", "QStackedWidget"}, {"page_graph", "QWidget"},
        {"channels_graph_stack", "QStackedWidget"}, {"graph_page_ch1", "QWidget"},
        {"graph_widget_ch1", "ESHistoryWidget"}, {"graph_page_ch2", "QWidget"}, {"graph_widget_ch2", "ESHistoryWidget"},
        {"move_right_btn", "QPushButton"}, {"zoom_out_btn", "QPushButton"}, {"zoom_in_btn", "QPushButton"},
        {"move_left_btn", "QPushButton"}, {"page_table", "QWidget"}, {"tableView", "QTableView"},
        {"history_navigation_btn_grp", "QButtonGroup"}};
    // Guards the list itself: dropping an entry from it would otherwise quietly reduce what is
    // checked.
    QCOMPARE(members.size(), 29);
    for (const auto& member : members) {
        QObject* object = NAMED_CHILD(QObject, screen.get(), QLatin1String(member.first));
        // The meta-object names the actual class and not a base, so a plain QScrollArea in place
        // of the ScaledScrollArea would fail.
        QCOMPARE(object->metaObject()->className(), member.second);
    }

    auto* group = FOUND(child<QButtonGroup>("history_navigation_btn_grp"));
    // The group returns its buttons in the order they were added, so this also fixes graph before
    // table.
    QCOMPARE(group->buttons(), (QList<QAbstractButton*>{FOUND(child<QPushButton>("page_graph_btn")),
                                                        FOUND(child<QPushButton>("page_table_btn"))}));
    // Exclusive means that checking one page button releases the other, so the buttons cannot show
    // two pages as chosen.
    QVERIFY(group->exclusive());
    QCOMPARE(FOUND(child<QStackedWidget>("es_history_stacked_widget"))->geometry(), QRect(0, 0, 508, 380));
    QCOMPARE(FOUND(child<ESHistoryWidget>("graph_widget_ch2"))->geometry(), QRect(0, 0, 508, 380));
    QCOMPARE(FOUND(child<QPushButton>("es_st_Recording_HistorySetup_btn"))->geometry(), QRect(165, 203, 100, 40));
    QCOMPARE(FOUND(child<QLabel>("label_54"))->geometry(), QRect(0, 192, 291, 64));
    QCOMPARE(FOUND(child<QWidget>("scrollAreaWidgetContents_5"))->size(), QSize(291, 320));
    // The setting buttons lie above their captions, the zoom buttons above the graphs.
    const QObjectList rows = FOUND(child<QGroupBox>("grpBox_es_history_setup"))->children();
    QVERIFY(rows.indexOf(FOUND(child<QPushButton>("ls_st_HistoryRange_OtherLocalSettings_btn"))) > rows.indexOf(FOUND(child<QLabel>("label_56"))));
    // Placed earlier in the list than the stack, the zoom buttons would be covered by the graphs.
    const QObjectList graphPage = FOUND(child<QWidget>("page_graph"))->children();
    QVERIFY(graphPage.indexOf(FOUND(child<QPushButton>("zoom_in_btn"))) > graphPage.indexOf(FOUND(child<QStackedWidget>("channels_graph_stack"))));
}

void TestESHistoryScreen::formTexts()
{
    // No loggers are set in this test, so the texts are those of the screen as it was built.
    auto* graphButton = FOUND(child<QPushButton>("page_graph_btn"));
    auto* tableButton = FOUND(child<QPushButton>("page_table_btn"));
    QCOMPARE(graphButton->text(), QStringLiteral("Graph"));
    QVERIFY(graphButton->isChecked());
    QCOMPARE(tableButton->text(), QStringLiteral("Table"));
    QVERIFY(!tableButton->isChecked());

    // Each entry holds the button name, then its visible text and its accessible name.
    const QList<QPair<const char*, QPair<QString, QString>>> settings = {
        {"ls_st_ShowMarksOnHistoryScreen_OtherLocalSettings_btn", {"500 m", "Log To"}},
        {"ls_st_MarkTypeToShowOnHistoryScreen_OtherLocalSettings_btn", {"None", "Mode"}},
        {"ls_st_HistoryRange_OtherLocalSettings_btn", {"500 m", "Log To"}},
        {"es_st_Recording_HistorySetup_btn", {"ON", "Mode"}},
        {"ls_st_HistoryShowChannel_OtherLocalSettings_btn", {"Channel 1", "Log To"}}};
    for (const auto& setting : settings) {
        auto* button = FOUND(child<QPushButton>(setting.first));
        QCOMPARE(button->text(), setting.second.first);
        QCOMPARE(button->accessibleName(), setting.second.second);
        // These buttons are not toggles, even where the text is ON, so the state is shown by the
        // text and not by a checked look.
        QVERIFY(!button->isCheckable());
    }
    QCOMPARE(FOUND(child<QLabel>("label_49"))->text(), QStringLiteral("Mark Type\nTo Show"));
    QCOMPARE(FOUND(child<QLabel>("label_55"))->text(), QStringLiteral("Show Channel"));
    QCOMPARE(FOUND(child<QPushButton>("zoom_in_btn"))->text(), QStringLiteral("+"));
    QCOMPARE(FOUND(child<QPushButton>("zoom_out_btn"))->text(), QStringLiteral("-"));
    QCOMPARE(FOUND(child<QPushButton>("move_left_btn"))->text(), QString());
    // The move buttons carry no text, so without an icon they would be blank.
    QVERIFY(!FOUND(child<QPushButton>("move_left_btn"))->icon().isNull());
    QVERIFY(!FOUND(child<QPushButton>("move_right_btn"))->icon().isNull());
}

void TestESHistoryScreen::styleSheets()
{
    QCOMPARE(FOUND(child<QPushButton>("page_graph_btn"))->styleSheet(), QString::fromUtf8(h1));
    QCOMPARE(FOUND(child<QPushButton>("page_table_btn"))->styleSheet(), QString::fromUtf8(h2));
    // The form's sheet, the grey text of a disabled button then lightened until it reads on its face over the
    // graph's black, rgb(56, 56, 56).
    QCOMPARE(FOUND(child<QWidget>("page_graph"))->styleSheet(),
             QString::fromUtf8(h3) + "\nQPushButton:!enabled{color:#818181;}");
    // Checked here as a whole, because the same sheet styles the cells, the header and the scroll
    // bar of the table.
    QCOMPARE(FOUND(child<QTableView>("tableView"))->styleSheet(), QString::fromUtf8(h4));
    QCOMPARE(FOUND(child<QLabel>("label_57"))->styleSheet(), QStringLiteral("background-color:rgb(149, 149, 149);"));
    QCOMPARE(FOUND(child<QLabel>("label_49"))->styleSheet(), QStringLiteral("background-color:rgb(206, 206, 206);"));
    // The zoom button has no sheet of its own: it lies on page_graph and inherits the button rules
    // from there. A sheet set on it could override them.
    QCOMPARE(FOUND(child<QPushButton>("zoom_in_btn"))->styleSheet(), QString());
    // A wrong path in a style sheet causes no test failure by itself, just a missing picture, so
    // the images are loaded directly.
    for (const char* image : {":/Resources/arrow_left.png", ":/Resources/arrow_right.png",
                              ":/Resources/arrow_up_scrollbar.png", ":/Resources/arrow_down_scrollbar.png"})
        QVERIFY2(!QImage(QString::fromLatin1(image)).isNull(), image);
}

void TestESHistoryScreen::tableFitsItsDesignSize()
{
    fill();
    // Shown first, so that the sizes are read after the layout has been applied.
    screen->show();
    auto* table = FOUND(child<QTableView>("tableView"));
    // The columns share 420 pixels in the ratio 2:1:2, that is 168, 84 and 168.
    QCOMPARE(table->columnWidth(0), 168);
    QCOMPARE(table->columnWidth(1), 84);
    QCOMPARE(table->columnWidth(2), 168);
    QCOMPARE(table->verticalHeader()->defaultSectionSize(), 22);
    QCOMPARE(table->horizontalHeader()->height(), 24);
    // Asks isHidden() and not isVisible(): the graph page is in front at the start, so the header
    // is not visible even when nobody has hidden it.
    QVERIFY(!table->horizontalHeader()->isHidden());
    QVERIFY(table->verticalHeader()->isHidden());
    // pixelSize() gives -1 for a font set in points, so this also requires a size set in pixels.
    QCOMPARE(table->horizontalHeader()->font().pixelSize(), 13);
    QVERIFY(table->horizontalHeader()->font().bold());
}

void TestESHistoryScreen::zoomAndMoveButtons()
{
    fill();
    auto* zoomIn = FOUND(child<QPushButton>("zoom_in_btn"));
    auto* zoomOut = FOUND(child<QPushButton>("zoom_out_btn"));
    auto* left = FOUND(child<QPushButton>("move_left_btn"));
    auto* right = FOUND(child<QPushButton>("move_right_btn"));
    // Gives the four states in the order zoom in, zoom out, left, right, to be compared in one go.
    auto enabled = [&] {
        return QList<bool>{zoomIn->isEnabled(), zoomOut->isEnabled(), left->isEnabled(), right->isEnabled()};
    };
    // With the whole day shown there is nothing to zoom out to and no older or newer span to move
    // to, which leaves zooming in.
    QCOMPARE(enabled(), (QList<bool>{true, false, false, false}));

    screen->show();
    // Each click halves the span, so two clicks go from 24 hours over 12 to 6.
    QTest::mouseClick(zoomIn, Qt::LeftButton);
    QTest::mouseClick(zoomIn, Qt::LeftButton);
    // One move goes back by the span shown, here 6 hours. That leaves room in both directions, so
    // all four buttons are enabled.
    QTest::mouseClick(left, Qt::LeftButton);
    QCOMPARE(enabled(), (QList<bool>{true, true, true, true}));
    // The graph of the second channel is not in front but has to follow as well, or a change of
    // channel would jump to another span.
    for (const char* name : {"graph_widget_ch1", "graph_widget_ch2"}) {
        QCOMPARE(FOUND(child<ESHistoryWidget>(name))->getShownHours(), 6);
        QCOMPARE(FOUND(child<ESHistoryWidget>(name))->getHoursBack(), 6);
    }
    // Undoes the steps in reverse: forward to the present, then from 6 hours over 12 back to 24,
    // which must restore the first button states.
    QTest::mouseClick(right, Qt::LeftButton);
    QTest::mouseClick(zoomOut, Qt::LeftButton);
    QTest::mouseClick(zoomOut, Qt::LeftButton);
    QCOMPARE(enabled(), (QList<bool>{true, false, false, false}));
}

void TestESHistoryScreen::pageButtons()
{
    // 1200 points give 200 rows. At 22 pixels each that is 4400 pixels, far more than the 380 of
    // the page, so the table has to scroll.
    feed(*container->historyLogger(0), 6 * 200);
    screen->setHistoryLoggers(container.get());
    screen->show();
    auto* stack = FOUND(child<QStackedWidget>("es_history_stacked_widget"));
    auto* table = FOUND(child<QTableView>("tableView"));
    QCOMPARE(stack->currentIndex(), 0);

    QTest::mouseClick(FOUND(child<QPushButton>("page_table_btn")), Qt::LeftButton);
    QCOMPARE(stack->currentIndex(), 1);
    QVERIFY(FOUND(child<QPushButton>("page_table_btn"))->isChecked());
    // Without this check the next one would prove nothing, as value and maximum are both 0 in a
    // table that does not scroll.
    QVERIFY(table->verticalScrollBar()->maximum() > 0);
    // Opening the table page brings the end of the list into view.
    QCOMPARE(table->verticalScrollBar()->value(), table->verticalScrollBar()->maximum());

    QTest::mouseClick(FOUND(child<QPushButton>("page_graph_btn")), Qt::LeftButton);
    QCOMPARE(stack->currentIndex(), 0);
}

void TestESHistoryScreen::shownChannel()
{
    fill({QStringLiteral("Manual 1")});
    // The value 1 lists depth rows and basic marks, so the manual mark drops out and 10 of the 11
    // rows remain.
    localSettings()->setMarkTypeToShowOnHistoryScreen(1);
    QCOMPARE(screen->proxyModel()->rowCount(), 10);

    // Added after the loggers were handed over, so the row has to arrive through a live update of
    // a channel that is not shown.
    container->historyLogger(1)->addMarkData(mark(newest(), QStringLiteral("Warn x")));
    // The setting counts from 0, so 1 stands for the second channel.
    localSettings()->setHistoryShowChannel(1);
    QCOMPARE(screen->getShownChannel(), 1);
    QCOMPARE(FOUND(child<QStackedWidget>("channels_graph_stack"))->currentIndex(), 1);
    // The proxy stays the same object and changes its source, which is how the chosen filter
    // carries over to the other channel.
    QCOMPARE(screen->proxyModel()->sourceModel(), screen->channelModel(1));
    // Two rows from 12 data points plus the new mark; the model itself is not filtered.
    QCOMPARE(screen->channelModel(1)->rowCount(), 3);
    // The same filter: the warning stays out.
    QCOMPARE(screen->proxyModel()->rowCount(), 2);

    localSettings()->setHistoryShowChannel(0);
    QCOMPARE(FOUND(child<QStackedWidget>("channels_graph_stack"))->currentIndex(), 0);
    QCOMPARE(screen->proxyModel()->sourceModel(), screen->channelModel(0));
}

void TestESHistoryScreen::proxyDetachedDuringRebuild()
{
    fill();
    // Collects the source of the proxy at the moment each rebuild is announced. The state cannot
    // be checked afterwards, because the source is back by then.
    QList<QAbstractItemModel*> during;
    // Slots on one signal run in the order they were connected. The screen was set up before, so
    // the lambda sees what the screen has already done in response.
    connect(screen->channelModel(0), &ESHistoryModel::aboutToInitialize, this,
            [&] { during << screen->proxyModel()->sourceModel(); });
    // A rebuild of the channel not shown leaves the table alone.
    connect(screen->channelModel(1), &ESHistoryModel::aboutToInitialize, this,
            [&] { during << screen->proxyModel()->sourceModel(); });
    // Emitting the signal by hand causes a rebuild with unchanged data, so differences in the
    // table can come just from detaching and attaching.
    emit container->historyLogger(0)->completeHistoryChanged();
    emit container->historyLogger(1)->completeHistoryChanged();
    // The first entry is null, since the shown channel is cut off from the proxy before its model
    // is reset. The second still names the model of channel 0, as the other channel does not
    // concern the table.
    QCOMPARE(during, (QList<QAbstractItemModel*>{nullptr, screen->channelModel(0)}));
    QCOMPARE(screen->proxyModel()->sourceModel(), screen->channelModel(0));
    // The source must be attached again with its rows, or the table would stay empty after a
    // rebuild.
    QCOMPARE(screen->proxyModel()->rowCount(), 10);
}

void TestESHistoryScreen::markTypes_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QStringList>("listed");

    // Besides ten depth rows, listed only with the values 1 and 3: the marks that are listed.
    QTest::newRow("alarms and manual") << 0 << QStringList{"Manual", "Warn x"};
    // Range auto is listed here and not under the other marks, although it contains auto just as
    // auto gain does.
    QTest::newRow("basic") << 1 << QStringList{"Range 50", "Range auto"};
    QTest::newRow("other") << 2 << QStringList{"auto gain"};
    // Alarm auto appears in this row alone; the choice of alarms and manual marks leaves it out.
    QTest::newRow("all") << 3 << QStringList{"Manual", "Alarm auto", "Range 50", "Warn x", "auto gain", "Range auto"};
}

void TestESHistoryScreen::markTypes()
{
    QFETCH(int, value);
    QFETCH(QStringList, listed);
    // Six marks on top of the ten depth rows make the 16 rows expected below.
    const QStringList marks{"Manual", "Alarm auto", "Range 50", "Warn x", "auto gain", "Range auto"};
    fill(marks);
    // Before the first change every row is listed.
    QCOMPARE(screen->proxyModel()->rowCount(), 16);

    // For the row with value 3 this sets what init() had already set, so the list must stay
    // complete without a change.
    localSettings()->setMarkTypeToShowOnHistoryScreen(value);
    QStringList shownMarks;
    int depthRows = 0;
    ESHistoryFilterProxyModel* proxy = screen->proxyModel();
    for (int row = 0; row < proxy->rowCount(); ++row) {
        // Column 2 holds the message. Depth rows have none there, which is how the loop tells them
        // from marks.
        const QString message = proxy->index(row, 2).data().toString();
        if (message.isEmpty())
            ++depthRows;
        else
            shownMarks << message;
    }
    const bool depthRowsListed = value == 1 || value == 3;
    QCOMPARE(depthRows, depthRowsListed ? 10 : 0);
    // Compares order as well as content: the filter may leave marks out but must not rearrange
    // them.
    QCOMPARE(shownMarks, listed);
}

void TestESHistoryScreen::pictures()
{
    // A day that ends now: live marks bring older marks' ages up to the present.
    HistoryLogger* logger = container->historyLogger(0);
    const QDateTime last = currentUtcDateTime();
    // Counts down so that the oldest point is added first and the one for the present last. At 10
    // seconds a step, a day takes 8640 points.
    for (int i = HistoryLogger::maxDataPoints - 1; i >= 0; --i) {
        // One full wave takes about 3770 points, or ten and a half hours, so the day shows a
        // little over two waves, with the depth running between 8 and 16.
        const double phase = i / 600.0;
        const float transducer = float(12.0 + 4.0 * std::sin(phase));
        // The other two depths lie 1.5 under and 2.5 over the first, which keeps the curves apart
        // in the picture.
        logger->addHistoryData(point(last.addSecs(-10 * i), transducer, transducer - 1.5f, transducer + 2.5f));
        // Sets a mark every 216 points, or 36 minutes. The test against 432 alternates the kind: i
        // = 100 gives a manual mark, 316 a range mark, 532 a manual one again.
        if (i % 216 == 100)
            logger->addMarkData(mark(last.addSecs(-10 * i), i % 432 == 100 ? QStringLiteral("Manual %1").arg(i)
                                                                          : QStringLiteral("Range auto %1").arg(i)));
    }
    screen->setHistoryLoggers(container.get());
    screen->show();
    // save() returns false when the file cannot be written, so the test needs a writable working
    // directory. The content of the picture is not compared.
    QVERIFY(screen->grab().save(QStringLiteral("history_graph_24h.png")));
    for (int i = 0; i < 3; ++i)
        QTest::mouseClick(FOUND(child<QPushButton>("zoom_in_btn")), Qt::LeftButton);
    // Three halvings lead from 24 hours to 3, matching the name of the next picture.
    QCOMPARE(FOUND(child<ESHistoryWidget>("graph_widget_ch1"))->getShownHours(), 3);
    QVERIFY(screen->grab().save(QStringLiteral("history_graph_3h.png")));
    // Switching the page first is needed because grab() renders the screen as it currently stands.
    QTest::mouseClick(FOUND(child<QPushButton>("page_table_btn")), Qt::LeftButton);
    QVERIFY(screen->grab().save(QStringLiteral("history_table.png")));
}

// Widgets need a full QApplication, which this macro creates, so a platform plugin must be
// available where the test runs.
QTEST_MAIN(TestESHistoryScreen)
#include "tst_eshistoryscreen.moc"
