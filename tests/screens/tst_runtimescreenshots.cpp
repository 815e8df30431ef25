#include <QDir>
#include <QFrame>
#include <QScopeGuard>
#include <QTest>

#include "MainWindowFixture.h"
#include "NamedChild.h"
#include "RuntimePagesFixture.h"
#include "ImageSamples.h"
#include "ScreenChecks.h"
#include "propertyinfo/ESDataInfoClass.h"
#include "propertyinfo/SetupPropertyInfo.h"
#include "widgets/ThemeColorSingleton.h"

// Pictures of the runtime pages, kept to inspect: written into the working folder and, when SCREENSHOT_DIR names a
// folder, there too. Each picture is also checked: every text fits its widget, the page's views and buttons
// lie wholly on the pages, and the grey rows, the arrows and the captions have the colours of the theme.
class TestRuntimeScreenshots : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void pages_data();
    void pages();
    void columnHidden();
    void pageCSpacingPainted();
    void inThePreview();

private:
    QImage save(QWidget* widget, const QString& name, const QSize& size);
    QScopedPointer<MainWindow> f;
};

namespace {

const QColor brightGreen(82, 255, 96);
const QColor paleYellow(175, 160, 0);
// The grey behind the brightness and navigation rows.
const QColor rowGrey(93, 93, 93);

// The object names of the buttons of a page (0 to 2), information column first, then bottom bars.
QStringList pageButtons(int page)
{
    const QString suffix = "_RuntimeScreenSetup" + QString(QChar('A' + page)) + "_btn_" + QString::number(page + 1);
    QStringList names;
    for (int i = 1; i <= 5; ++i)
        names << "es_rt_Information" + QString::number(i) + suffix;
    for (int i = 1; i <= 3; ++i)
        names << "es_rt_BottomBar" + QString::number(i) + suffix;
    return names;
}

// The brightness and navigation rows below the information column.
const QStringList controls = {"brightness_inc_button", "brightness_red_button", "navigate_left_button",
                              "navigate_right_button", "transp_label_3", "transp_label_4",
                              "arrow_up", "arrow_down", "arrow_left", "arrow_right"};

// The part of the picture of root the widget covers.
QRect visibleAreaIn(const QWidget* root, const QWidget* widget)
{
    return areaIn(root, widget).intersected(root->rect());
}

// A rectangle as the failure messages show it.
QString describe(const QRect& rect)
{
    return QString("%1,%2 %3x%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

// The controls below the information column: grey rows, arrows and captions in the theme colour.
void verifyControls(const QImage& image, const QWidget* root, const QWidget* runtime, const QColor& theme)
{
    for (const char* row : {"rt_label", "rt_label_2"}) {
        const QRect area = visibleAreaIn(root, NAMED_CHILD(QWidget, runtime, row));
        QVERIFY2(pixelsNear(image, area, rowGrey, 0) > area.width() * area.height() * 3 / 4, row);
    }
    for (const char* arrow : {"arrow_up", "arrow_down", "arrow_left", "arrow_right"}) {
        const QRect area = visibleAreaIn(root, NAMED_CHILD(QWidget, runtime, arrow));
        QVERIFY2(pixelsNear(image, area, theme, 0) >= area.width() * area.height() / 20, arrow);
    }
    for (const char* caption : {"transp_label_3", "transp_label_4"})
        QVERIFY2(pixelsNear(image, visibleAreaIn(root, NAMED_CHILD(QWidget, runtime, caption)), theme, 0) >= 20,
                 caption);
}

} // namespace

void TestRuntimeScreenshots::initTestCase()
{
    fixScreenClock();
    f.reset(new MainWindow);
    f->show();
    f->window.initialize();
    // The theme in force at start, as the dimming presets apply it when the program starts.
    ThemeColorSingleton::instance()->setColor(Bright_Green);
    // The settings of bottom bars 2 and 3 show their values, as all settings do once the central object has
    // started: only so do the pages learn that these bars are wanted.
    ESDataInfoClass* infos = ESDataInfoClass::instance();
    for (const char* page : {"A", "B", "C"})
        for (const char* bar : {"BottomBar2", "BottomBar3"}) {
            PropertyInfo* info = infos->getSetupPropertyInfo("ls", bar, QString("RuntimeScreenSetup") + page);
            info->updateGUI();
        }
    for (const QString& bar : pageButtons(0).mid(5))
        QCOMPARE(FOUND(f->widget(bar))->accessibleDescription(), QString("ON"));
}

QImage TestRuntimeScreenshots::save(QWidget* widget, const QString& name, const QSize& size)
{
    const QImage image = widget->grab().toImage();
    [&] {
        QCOMPARE(image.size(), size);
        QVERIFY(image.save(name + ".png"));
        const QString extra = qEnvironmentVariable("SCREENSHOT_DIR");
        if (!extra.isEmpty())
            QVERIFY(QDir(extra).exists() && image.save(QDir(extra).filePath(name + ".png")));
    }();
    return image;
}

void TestRuntimeScreenshots::pages_data()
{
    QTest::addColumn<int>("palette");
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("split");
    for (int palette : {0, 5}) {
        const QString theme = palette == 0 ? "bright_green" : "pale_yellow";
        QTest::newRow(qPrintable("page_a_" + theme)) << palette << 0 << 0;
        QTest::newRow(qPrintable("page_b_" + theme)) << palette << 1 << 0;
        QTest::newRow(qPrintable("page_c_vertical_" + theme)) << palette << 2 << 0;
        QTest::newRow(qPrintable("page_c_horizontal_" + theme)) << palette << 2 << 1;
    }
}

void TestRuntimeScreenshots::pages()
{
    QFETCH(int, palette);
    QFETCH(int, page);
    QFETCH(int, split);
    ThemeColorSingleton::instance()->setColor(enum_ColorPalette(palette));
    pageSetup(2)->setEchogramSplit(split);
    RuntimeScreens* runtime = f->window.getRuntimeScreens();
    runtime->getStackedEsRuntime()->setCurrentIndex(page);
    // The page is laid out, as the event loop does before the screen is drawn.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const QImage image = save(&f->window, QString("runtime_") + QTest::currentDataTag(), QSize(800, 480));
    const QString holder = "es_runtime_holder_" + QString::number(page + 1);
    const QWidget* layout = NAMED_CHILD(QWidget, runtime, "es_runtime_" + QString::number(page + 1));
    const QList<QFrame*> views = layout->findChildren<QFrame*>(QString(), Qt::FindDirectChildrenOnly);
    QList<QRect> viewAreas;
    for (const QFrame* view : views)
        viewAreas << areaIn(runtime, view);
    pageSetup(2)->setEchogramSplit(0);
    ThemeColorSingleton::instance()->setColor(Bright_Green);

    verifyTextsFit(&f->window);
    VERIFY_SHOWN_WHOLE(runtime, QStringList{holder} + pageButtons(page) + controls);
    QCOMPARE(NAMED_CHILD(QWidget, runtime, holder)->size(), QSize(628, 447));
    // Pages A and B show one echogram filling the holder; page C two, beside or below each other 10 pixels
    // apart, the selected one framed in the theme colour.
    const QColor theme = palette == 0 ? brightGreen : paleYellow;
    QCOMPARE(views.size(), page == 2 ? 2 : 1);
    if (page < 2) {
        QCOMPARE(viewAreas[0], QRect(0, 0, 628, 447));
    } else {
        const QRect first = viewAreas[0];
        const QRect second = viewAreas[1];
        const QString placed = describe(first) + " and " + describe(second);
        if (split == 0)
            QVERIFY2(second.left() == first.right() + 11 && second.top() == first.top(), qPrintable(placed));
        else
            QVERIFY2(second.top() == first.bottom() + 11 && second.left() == first.left(), qPrintable(placed));
        QVERIFY2(QRect(0, 0, 628, 447).contains(first.united(second)), qPrintable(placed));
        const QRect framed = viewAreas[views[0]->frameShape() == QFrame::Box ? 0 : 1].translated(
            runtime->mapTo(&f->window, QPoint(0, 0)));
        const QRect leftEdge = QRect(framed.left(), framed.top(), 2, framed.height()).intersected(image.rect());
        QVERIFY(pixelsNear(image, leftEdge, theme, 0) >= leftEdge.height());
    }
    verifyControls(image, &f->window, runtime, theme);
}

void TestRuntimeScreenshots::columnHidden()
{
    RuntimeScreens* runtime = f->window.getRuntimeScreens();
    runtime->getStackedEsRuntime()->setCurrentIndex(0);
    const QImage shown = f->window.grab().toImage();
    pageSetup(0)->setInformation(1);
    expire(NAMED_CHILD(QTimer, runtime, "info_hide_timer"));
    QVERIFY(!runtime->isSideInfoShown());
    const QImage image = save(&f->window, "runtime_page_a_column_hidden", QSize(800, 480));
    QWidget* holder = NAMED_CHILD(QWidget, runtime, "es_runtime_holder_1");
    const QRect widened = holder->geometry();
    // The page's widgets from the bottom of the stacking order to its top.
    const QList<QWidget*> order =
        holder->parentWidget()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    pageSetup(0)->setInformation(0);
    runtime->showBottomAndSideInfo();

    verifyTextsFit(&f->window);
    // The echogram takes the whole width over the information column; the bottom bars stay above it.
    QCOMPARE(widened, QRect(0, 0, 800, 447));
    const QStringList buttons = pageButtons(0);
    for (const QString& name : buttons) {
        const int index = order.indexOf(NAMED_CHILD(QWidget, runtime, name));
        QVERIFY2(name.contains("BottomBar") == (index > order.indexOf(holder)), qPrintable(name));
    }
    VERIFY_SHOWN_WHOLE(runtime, buttons.mid(5));
    // The depth scale went with the echogram's right edge: none of its digits are left where they stood.
    const QRect formerScale(500, 110, 100, 300);
    QVERIFY(pixelsNear(shown, formerScale, brightGreen, 0) >= 500);
    QCOMPARE(pixelsNear(image, formerScale, brightGreen, 0), 0);
}

// Page C side by side without echo data: the column between its two views is painted in the views' own black,
// so no stale pixels show there. The page is drawn over a marker colour that only an unpainted pixel keeps.
void TestRuntimeScreenshots::pageCSpacingPainted()
{
    RuntimeScreens* runtime = f->window.getRuntimeScreens();
    pageSetup(2)->setEchogramSplit(0);
    runtime->getStackedEsRuntime()->setCurrentIndex(2);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QWidget* layout = NAMED_CHILD(QWidget, runtime, "es_runtime_3");
    const QList<QFrame*> views = layout->findChildren<QFrame*>(QString(), Qt::FindDirectChildrenOnly);
    QCOMPARE(views.size(), 2);
    const QColor marker(255, 0, 255);
    QImage image(layout->size(), QImage::Format_RGB32);
    image.fill(marker);
    layout->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    QVERIFY(image.save("runtime_page_c_spacing.png"));
    runtime->getStackedEsRuntime()->setCurrentIndex(0);

    const QRect first = views[0]->geometry();
    const QRect second = views[1]->geometry();
    const QRect spacing(first.right() + 1, first.top(), second.left() - first.right() - 1, first.height());
    QCOMPARE(spacing.width(), 10);
    QCOMPARE(pixelsNear(image, spacing, marker, 0), 0);
    QCOMPARE(pixelsNear(image, spacing, Qt::black, 0), spacing.width() * spacing.height());
    QCOMPARE(pixelsNear(image, layout->rect(), marker, 0), 0);
}

void TestRuntimeScreenshots::inThePreview()
{
    RuntimeScreens* runtime = f->window.getRuntimeScreens();
    QWidget holder;
    holder.setAccessibleDescription("Runtime Setup Screen");
    holder.resize(500, 335);
    runtime->moveToParent(&holder);
    // The pages go back into the main window however the checks end.
    const auto giveBack = qScopeGuard([this, runtime] {
        QStackedWidget* home = FOUND(f->stack("stacked_basescreen"));
        runtime->moveToParent(home);
        home->insertWidget(1, runtime);
        home->setCurrentIndex(1);
    });
    runtime->show();
    // The preview is on screen, as it is in the runtime-page setup screen.
    holder.show();
    for (int page = 0; page < 3; ++page) {
        runtime->getStackedEsRuntime()->setCurrentIndex(page);
        const QImage image = save(&holder, "runtime_preview_page_" + QString(QChar('a' + page)), QSize(500, 335));
        verifyTextsFit(&holder);
        VERIFY_SHOWN_WHOLE(&holder, pageButtons(page) + controls);
        // The pages drawn at 0.625 by 0.75: the information column from x 394, 106 wide.
        const QWidget* info = NAMED_CHILD(QWidget, runtime, pageButtons(page).first());
        QCOMPARE(visibleAreaIn(&holder, info), QRect(394, 0, 106, 47));
        verifyControls(image, &holder, runtime, brightGreen);
    }
}

QTEST_MAIN(TestRuntimeScreenshots)
#include "tst_runtimescreenshots.moc"
