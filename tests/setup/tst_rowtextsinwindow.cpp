/*
 * Measures text rectangles, widget positions and grabbed pixels in one main window that the tests
 * share. showAtSize creates the window on first use and gives it the wanted size, open walks to a
 * page by clicking buttons, and the test then inspects what is visible. Size, theme and page carry
 * over from one data row to the next, so a test sets its size and page before it measures. The
 * grabs are also saved as PNG files in the current directory.
 */
#include <QLabel>
#include <QStackedWidget>
#include <QStyle>
#include <QTest>

#include "EventualWait.h"
#include "../screens/MainWindowFixture.h"
#include "ScreenChecks.h"
#include "SetupScreenPaths.h"
#include "TextEntryOpening.h"
#include "widgets/PasswordWidget.h"
#include "widgets/ThemeColorSingleton.h"

// In the main window as the program builds it (theme applied as at start), at both supported display sizes:
// the titles of setting rows keep clear of the value buttons laid over their rows, and the white backgrounds of
// the login pad, the simulation strip and the text entry screen (in every theme) are painted over what lies
// beneath them.
class TestRowTextsInWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void titleClearOfItsButton_data();
    void titleClearOfItsButton();
    void captionClearOfDepthFigures_data();
    void captionClearOfDepthFigures();
    void whiteBackgrounds_data();
    void whiteBackgrounds();

private:
    void showAtSize(const QSize& size);
    void open(const QStringList& path);
    QScopedPointer<MainWindow> f;
};

namespace {

const QList<QSize> sizes = {QSize(800, 480), QSize(1280, 768)};

QString sizeName(const QSize& size)
{
    return QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
}

// Where the label draws its text, in the window's coordinates.
QRect drawnTextRect(const QLabel* label, const QWidget* window)
{
    // Follows the way a label lays out its text: the margin comes off all four sides, and the
    // indent then applies at the edge the text is aligned to.
    QRect room = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(), -label->margin());
    const Qt::Alignment align = label->alignment();
    // indent() is negative when none has been set, which counts as zero here.
    const int indent = qMax(0, label->indent());
    if (align & Qt::AlignLeft)
        room.setLeft(room.left() + indent);
    if (align & Qt::AlignRight)
        room.setRight(room.right() - indent);
    // Wrapping and tabs have to match the label's own drawing, or the measured text would break
    // into different lines and have another size.
    const int flags = int(align) | Qt::TextExpandTabs | (label->wordWrap() ? Qt::TextWordWrap : 0);
    const QRect text = label->fontMetrics().boundingRect(room, flags, label->text());
    return text.translated(label->mapTo(window, QPoint()));
}

} // namespace

void TestRowTextsInWindow::initTestCase()
{
    fixScreenClock();
}

void TestRowTextsInWindow::cleanupTestCase()
{
    f.reset();
}

void TestRowTextsInWindow::showAtSize(const QSize& size)
{
    // Reached once, by whichever data row runs first. The theme is chosen before the window is
    // constructed, so the window is built with it in place.
    if (!f) {
        ThemeColorSingleton::instance()->setColor(Green);
        f.reset(new MainWindow);
        f->show();
        f->window.initialize();
    }
    if (f->window.size() != size) {
        f->window.resize(size);
        // A resize may take effect later, through the window system, so the size is polled while
        // events are processed.
        QTRY_COMPARE_WITH_TIMEOUT(f->window.size(), size, eventualWaitMs);
    }
}

// From the setup menu's start page by its buttons, as the operator goes.
void TestRowTextsInWindow::open(const QStringList& path)
{
    // The number of presses depends on the page the previous row left open. The limit of four
    // keeps the loop from running forever if the start page is not reached.
    for (int press = 0; press < 4 && FOUND(f->setupSystems())->currentIndex() != 0; ++press)
        f->shortPressConfig();
    if (FOUND(f->stack("stacked_basescreen"))->currentIndex() != 0)
        f->shortPressConfig();
    QCOMPARE(FOUND(f->stack("stacked_basescreen"))->currentIndex(), 0);
    for (const QString& button : path) {
        QPushButton* next = FOUND(f->button(button));
        // The buttons are pressed in path order, and a missing one ends the walk before it is
        // used.
        QVERIFY(next);
        next->click();
    }
}

void TestRowTextsInWindow::titleClearOfItsButton_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QStringList>("path");
    QTest::addColumn<QString>("title");
    const QList<std::tuple<QString, QStringList, QString>> rows = {
        {"runtime page A", {"es_runtime_setup_btn", "page_a_btn"}, "Echogram Colour"},
        {"runtime page B", {"es_runtime_setup_btn", "page_b_btn"}, "Echogram Colour"},
        {"runtime page C", {"es_runtime_setup_btn", "page_c_btn"}, "Echogram Colour"},
        {"sensor", {"es_diagnostics_setup_btn", "page_sensor_btn"}, "Output Power Ch1"},
        {"sensor", {"es_diagnostics_setup_btn", "page_sensor_btn"}, "Output Power Ch2"},
        {"sensor", {"es_diagnostics_setup_btn", "page_sensor_btn"}, "Hours Since \nTransceiver Reboot"},
        {"pinging", {"es_diagnostics_setup_btn", "page_pinging_btn"}, "Pinging frequency"},
    };
    // Seven titles at two sizes give 14 rows. The title is part of the tag because three of the
    // entries share the name "sensor".
    for (const QSize& size : sizes)
        for (const auto& row : rows)
            QTest::newRow(qPrintable(sizeName(size) + " " + std::get<0>(row) + " " + std::get<2>(row)))
                << size << std::get<1>(row) << std::get<2>(row);
}

void TestRowTextsInWindow::titleClearOfItsButton()
{
    QFETCH(QSize, size);
    QFETCH(QStringList, path);
    QFETCH(QString, title);
    showAtSize(size);
    open(path);
    // This grab's image is dropped; rendering the window once gets pending layout work done before
    // positions are read.
    f->window.grab();
    const QLabel* label = nullptr;
    // Titles such as "Echogram Colour" exist on several pages, so visibility picks out the label
    // of the page just opened.
    for (const QLabel* candidate : f->window.findChildren<QLabel*>())
        if (candidate->text() == title && candidate->isVisible())
            label = candidate;
    QVERIFY2(label, "the title is not shown");
    const QRect text = drawnTextRect(label, &f->window);
    // What is stacked above the label in its row and shows a face of its own.
    const QObjectList& siblings = label->parentWidget()->children();
    // Children are painted in list order, so starting behind the label leaves just the siblings
    // that can cover it.
    for (int i = siblings.indexOf(const_cast<QLabel*>(label)) + 1; i < siblings.size(); ++i) {
        const auto* button = qobject_cast<const QPushButton*>(siblings.at(i));
        if (!button || !button->isVisible())
            continue;
        // Tested against the drawn text, not the whole label, because the buttons are meant to lie
        // over the label's empty part. Both rectangles are in window coordinates.
        const QRect face(button->mapTo(&f->window, QPoint()), button->size());
        QVERIFY2(!face.intersects(text), qPrintable(QStringLiteral("%1 covered by %2: text %3,%4 %5x%6, button at %7")
                                                        .arg(title, button->objectName())
                                                        .arg(text.x()).arg(text.y()).arg(text.width())
                                                        .arg(text.height()).arg(face.x())));
    }
    f->window.grab().save(QStringLiteral("%1_%2.png").arg(sizeName(size), path.last()));
}

void TestRowTextsInWindow::captionClearOfDepthFigures_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("page");
    for (const QSize& size : sizes)
        for (const char* page : {"page_a_btn", "page_b_btn", "page_c_btn"})
            QTest::newRow(qPrintable(sizeName(size) + " preview " + page)) << size << QString(page);
}

// The caption of each echogram in the runtime-page setup preview ("FWD/50kHz/DBT(P)") keeps clear of the
// figures of the depth scale beside it.
void TestRowTextsInWindow::captionClearOfDepthFigures()
{
    QFETCH(QSize, size);
    QFETCH(QString, page);
    showAtSize(size);
    open({"es_runtime_setup_btn", page});
    const QImage image = f->window.grab().toImage();
    image.save(QStringLiteral("%1_preview_%2.png").arg(sizeName(size), page));
    int captions = 0;
    for (const QWidget* caption : f->window.findChildren<QWidget*>("infoLabel")) {
        if (!caption->isVisible())
            continue;
        ++captions;
        // Relative to the parent, like the geometry of the figures below, which is why the search
        // for them is limited to direct children.
        const QRect area = caption->geometry();
        for (const QLabel* figure : caption->parentWidget()->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly)) {
            // Labels whose text does not parse as a number are no depth figures and are skipped.
            bool number = false;
            figure->text().trimmed().toDouble(&number);
            if (figure->isVisible() && number)
                QVERIFY2(!figure->geometry().intersects(area),
                         qPrintable(QStringLiteral("caption %1,%2 %3x%4 runs into the figure %5 at %6")
                                        .arg(area.x()).arg(area.y()).arg(area.width()).arg(area.height())
                                        .arg(figure->text()).arg(figure->x())));
        }
    }
    // Without a visible caption the loop would check nothing and still pass.
    QVERIFY(captions > 0);
}

void TestRowTextsInWindow::whiteBackgrounds_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("screen");
    QTest::addColumn<int>("theme");
    const QStringList themes = themeNames();
    for (const QSize& size : sizes) {
        for (const char* screen : {"login pad", "simulation strip"})
            QTest::newRow(qPrintable(sizeName(size) + " " + screen)) << size << QString(screen) << int(Green);
        // Opened over the junction box's page, whose table and version show through where it is not painted.
        for (int theme = 0; theme < themes.size(); ++theme)
            QTest::newRow(qPrintable(sizeName(size) + " text entry " + themes[theme]))
                << size << QString("text entry") << theme;
    }
}

void TestRowTextsInWindow::whiteBackgrounds()
{
    QFETCH(QSize, size);
    QFETCH(QString, screen);
    QFETCH(int, theme);
    showAtSize(size);
    // Has to follow showAtSize, which sets Green when it creates the window.
    ThemeColorSingleton::instance()->setColor(enum_ColorPalette(theme));
    const bool textEntry = screen == QLatin1String("text entry");
    open({textEntry ? "es_kx70_setup_btn" : "es_alert_setup_btn"});
    QWidget* shown = nullptr;
    if (textEntry) {
        // As the operator opens it: by the address's value button.
        shown = FOUND(openTextEntry(f->window, FOUND(f->button("es_st_IP_KX70Setup_btn_s"))));
        QCOMPARE(QRect(shown->mapTo(&f->window, QPoint()), shown->size()), f->window.rect());
    } else {
        shown = screen == QLatin1String("login pad") ? f->window.getPasswordWidget()
                                                     : FOUND(f->widget("simulation_control_widget"));
        QVERIFY(shown);
        shown->show();
        shown->raise();
    }
    const QImage image = f->window.grab().toImage();
    image.save(QStringLiteral("%1.png").arg(QString(QTest::currentDataTag()).replace(' ', '_')));
    const QRect area(shown->mapTo(&f->window, QPoint()), shown->size());
    // The pad's face without its children (the line of the password, the keyboard); the strip's margins and
    // the gaps between its controls.
    QRegion face = QRegion(area);
    // Cutting out the visible children leaves the widget's own background.
    for (const QWidget* child : shown->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (child->isVisible())
            face -= QRect(child->mapTo(&f->window, QPoint()), child->size());
    // Keeps the pixel reads below within the grabbed image.
    face &= QRegion(image.rect());
    int pixels = 0;
    int white = 0;
    for (const QRect& part : face) {
        for (int y = part.top(); y <= part.bottom(); ++y)
            for (int x = part.left(); x <= part.right(); ++x) {
                ++pixels;
                // The comparison adds 1 for a white pixel and 0 for any other.
                white += image.pixelColor(x, y) == QColor(Qt::white);
            }
    }
    // Comes before the checks because a failing one returns at once, and the widget would then
    // stay open over the shared window for the next row.
    shown->hide();
    // With no pixels left the next check would compare 0 with 0 and pass.
    QVERIFY2(pixels > 0, "nothing of the background is left to see");
    QVERIFY2(white == pixels, qPrintable(QStringLiteral("%1 of %2 background pixels white").arg(white).arg(pixels)));
}

QTEST_MAIN(TestRowTextsInWindow)
#include "tst_rowtextsinwindow.moc"
